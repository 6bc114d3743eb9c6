// The files a search reads: those matching the target specification
// (optionally with every file of every subdirectory below), then those a
// response file lists, in that order. Paths are CP932 DOS paths.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mzrw::platform {
class DriveTable;
}

namespace mzrw::search {

class RunControl;

// Duplicates are kept.
using TargetFileList = std::vector<std::string>;

enum class CollectOutcome {
  Collected,
  // The target directory could not be listed: no target at all, the
  // response file is not read either.
  ListingFailed,
};

// A target, or a folder of a recursive walk, that could not be read.
struct UnreadTarget {
  std::string path;    // CP932 DOS form, as listed
  std::string reason;  // the system's reason, UTF-8
};

// A name left out of the search although it matched: a file or folder
// that no DOS path can name (its name is not UTF-8, has no CP932 form, or
// holds a backslash), or a response-file wildcard whose folder cannot be
// listed.
struct LeftOutTarget {
  std::string shown;   // UTF-8: the DOS folder, then the name; bytes that
                       // are no UTF-8 as \xHH
  std::string reason;  // UTF-8
  bool isFolder = false;
};

struct TargetCollection {
  TargetFileList files;
  CollectOutcome outcome = CollectOutcome::Collected;
  std::string error;                // UTF-8 reason of a listing failure
  bool responseFileOpened = false;  // a response path was given and opened
  std::string responseError;        // why a given response file did not open
  // Set for the files of the recursive walk that are no regular files
  // (links to folders, FIFOs, sockets): listed, as the walk lists every
  // entry, but no file anybody asked for, so they fail to open quietly.
  // Empty when there are none.
  std::vector<bool> walkedOther;
  // Where each file was found by a listing (native path), so that opening
  // it needs no lookup; empty for a name read from the response file, which
  // is resolved when it is opened. As long as `files`.
  std::vector<std::string> nativePaths;
  // A target named without wildcards that is missing or no regular file.
  std::vector<UnreadTarget> namedFailures;
  // Folders below the target directory that could not be listed.
  std::vector<UnreadTarget> folderFailures;
  // Matching names no DOS path can stand for, and response-file wildcards
  // whose folder is missing.
  std::vector<LeftOutTarget> leftOut;

  bool isWalkedOther(std::size_t index) const {
    return index < walkedOther.size() && walkedOther[index];
  }
};

// Response-file lines are read in pieces of at most this many bytes.
constexpr std::size_t kResponseLineBytes = 254;

// `targetSpecification` is a directory with a backslash and a file-name
// pattern ("C:\TEXT\*.TXT"), or empty. Without `recurse` the matching files
// come upper-cased (but for names that differ from another only in case,
// which keep their own); with it the matching files of the directory and then
// every file below its subdirectories come as listed. `control`, when given,
// is pumped once per entry of the subdirectory walk, and a stop request cuts
// the walk short.
TargetCollection CollectTargetFiles(const platform::DriveTable& drives,
                                    std::string_view targetSpecification,
                                    bool recurse, std::string_view responsePath,
                                    RunControl* control = nullptr);

// The names of one response-file line: none for a comment ("#" or ";"
// first), else the pieces between blanks, commas, tabs and the full-width
// blank, slash and middle dot.
std::vector<std::string> SplitResponseLine(std::string_view line);

}  // namespace mzrw::search
