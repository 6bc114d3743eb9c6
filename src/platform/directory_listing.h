// Directory listings by DOS directory and DOS wildcard pattern. Names are
// CP932; a native name without a CP932 form, or whose CP932 form holds a
// backslash character, cannot be addressed by a DOS path: it is left out of
// the entries and listed apart, so that a search can say so.
// Results are sorted in ascending CP932 byte order, the same on every machine.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/drive_table.h"

namespace mzrw::platform {

struct DirectoryEntry {
  std::string name;           // CP932
  std::string nativeName;     // UTF-8, as the folder holds it
  bool isDirectory = false;   // after following a symbolic link
  bool isRegularFile = false; // after following a symbolic link
  bool isSymlink = false;
  // A real directory, not reached through a symbolic link: the only kind a
  // recursive walk descends into, so a link back up the tree cannot loop.
  bool isExactlyDirectory = false;
};

// An entry of the selection that no DOS path can name: its name is not
// UTF-8 or has no CP932 form, or its CP932 form holds a backslash.
struct UnnamedEntry {
  std::string nativeName;  // as the folder holds it: bytes, perhaps no UTF-8
  std::string shownName;   // UTF-8: each byte that is no UTF-8 as \xHH
  std::string reason;      // UTF-8
  bool isDirectory = false;    // a real directory (no link)
  bool isRegularFile = false;  // after following a symbolic link
};

struct ListingResult {
  bool ok = false;
  // The folder that was read, so that an entry opens without resolving its
  // DOS path again.
  std::string nativeDirectory;
  std::vector<DirectoryEntry> entries;
  // Left out of `entries`, in native byte order. For a pattern, a name is
  // matched with "?" standing for each character that has no CP932 form.
  std::vector<UnnamedEntry> unnamed;
  // For a pattern: the CP932 names that match but are no regular files
  // (folders, FIFOs, dangling links), in no order. A name equal to a file's
  // but for case makes that file's upper-cased name ambiguous.
  std::vector<std::string> otherMatches;
  std::string error;   // UTF-8: the path problem or the system's reason
  std::string reason;  // the same without the native path
};

// Regular files (symbolic links to regular files count) whose name does not
// begin with "." and matches `pattern`.
ListingResult listFiles(const DriveTable& drives, std::string_view dosDirectory,
                        std::string_view pattern);

// Real subdirectories (no symbolic links), names not beginning with ".".
ListingResult listSubdirectories(const DriveTable& drives,
                                 std::string_view dosDirectory);

// Every entry whose name does not begin with ".", of any kind; for the
// recursive walk, which descends only where isExactlyDirectory is set.
ListingResult listAllEntries(const DriveTable& drives,
                             std::string_view dosDirectory);

// DOS wildcard match of a CP932 name, walking both by characters: "?" is one
// character (a double-byte character whole), "*" any run of characters, ASCII
// letters match either case. A pattern ending in ".*" also matches a name
// without a dot by the part before it (so "*.*" matches every name), and one
// ending in a single "." also matches a name without a dot by the part before.
bool matchesWildcard(std::string_view pattern, std::string_view name);

// The same pattern taken apart once, for matching every name of a folder;
// it keeps views of `pattern`, which must outlive it.
class WildcardPattern {
 public:
  explicit WildcardPattern(std::string_view pattern);
  bool matches(std::string_view name) const;

 private:
  std::vector<std::string_view> characters_;  // of the pattern's own bytes
  std::vector<std::string_view> stem_;        // without its final ".*" or "."
  bool stemOnly_ = false;                     // a name without a dot may match stem_
};

}  // namespace mzrw::platform
