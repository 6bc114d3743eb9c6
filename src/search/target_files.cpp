#include "search/target_files.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "platform/directory_listing.h"
#include "platform/dos_path.h"
#include "platform/drive_table.h"
#include "platform/file_kind.h"
#include "platform/path_spec.h"
#include "platform/text_reader.h"
#include "search/run_control.h"
#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

std::string upperCased(std::string path) {
  text::UpperAsciiLetters(path);
  return path;
}

// The DOS paths of the files of a listing of `directory` (with its
// backslash), upper-cased as targets without recursion are, except where the
// upper-cased form could name another entry: a file whose name differs from
// another matching name only in case keeps its own spelling, so that each
// file is searched once, under its own name. Matching ignores ASCII case,
// so every such name is in the listing. A folder spelled otherwise than
// its upper-cased form finds keeps the spelling given.
void appendUpperCased(const platform::DriveTable& drives, const std::string& directory,
                      const platform::ListingResult& listing, TargetCollection& out) {
  std::string prefix = upperCased(directory);
  if (prefix != directory) {
    const platform::NativePathResult native = platform::toNative(drives, directory);
    if (!native.ok || platform::toNative(drives, prefix).nativePath != native.nativePath)
      prefix = directory;
  }
  std::vector<std::string> upper;
  upper.reserve(listing.entries.size());
  std::unordered_map<std::string_view, int> sharing;
  sharing.reserve(listing.entries.size() + listing.otherMatches.size());
  for (const platform::DirectoryEntry& entry : listing.entries)
    upper.push_back(upperCased(entry.name));
  std::vector<std::string> others;
  others.reserve(listing.otherMatches.size());
  for (const std::string& name : listing.otherMatches) others.push_back(upperCased(name));
  for (const std::string& name : upper) ++sharing[name];
  for (const std::string& name : others) ++sharing[name];
  // Each name then resolves to the entry it was made from: no other entry
  // equals it but for case.
  for (std::size_t i = 0; i < listing.entries.size(); ++i) {
    const platform::DirectoryEntry& entry = listing.entries[i];
    out.files.push_back(prefix + (sharing[upper[i]] > 1 ? entry.name : upper[i]));
    out.nativePaths.push_back(platform::joinNative(listing.nativeDirectory, entry.nativeName));
  }
}

// The entries of a listing of `directory` (with its backslash) that no DOS
// path can name.
void noteUnnamed(const std::string& directory, const platform::ListingResult& listing,
                 bool folders, std::vector<LeftOutTarget>& out) {
  for (const platform::UnnamedEntry& entry : listing.unnamed)
    out.push_back({text::cp932ToUtf8(directory) + entry.shownName, entry.reason, folders});
}

// Directory (with its backslash) and pattern of a target specification.
void splitSpecification(const platform::DriveTable& drives,
                        std::string_view spec, std::string& directory,
                        std::string& pattern) {
  const std::size_t slash = platform::findLastBackslash(spec);
  if (slash != std::string_view::npos && slash + 1 < spec.size()) {
    directory.assign(spec.substr(0, slash + 1));
    pattern.assign(spec.substr(slash + 1));
    return;
  }
  platform::SplitPathSpec(drives, directory, pattern, spec);
}

class Collector {
 public:
  Collector(const platform::DriveTable& drives, RunControl* control,
            TargetCollection& result)
      : drives_(drives), control_(control), result_(result) {}

  bool stopped() const { return control_ && control_->StopRequested.load(); }

  // Every entry below `directory` (no trailing backslash); only real
  // directories are entered, so links cannot make the walk loop.
  void walk(const std::string& directory) {
    const platform::ListingResult listing =
        platform::listAllEntries(drives_, directory + "\\");
    if (!listing.ok) {
      result_.folderFailures.push_back({directory, listing.reason});
      return;
    }
    // Links to folders, FIFOs and the like pass quietly, named or not.
    for (const platform::UnnamedEntry& entry : listing.unnamed) {
      if (!entry.isDirectory && !entry.isRegularFile) continue;
      result_.leftOut.push_back({text::cp932ToUtf8(directory + "\\") + entry.shownName,
                                 entry.reason, entry.isDirectory});
    }
    for (const platform::DirectoryEntry& entry : listing.entries) {
      if (control_) control_->PumpOneMessage();
      if (stopped()) return;
      if (entry.name.empty() || entry.name.front() == '.') continue;
      std::string path = directory + "\\" + entry.name;
      if (entry.isExactlyDirectory) {
        walk(path);
        if (stopped()) return;
        continue;
      }
      if (!entry.isRegularFile) {
        result_.walkedOther.resize(result_.files.size() + 1);
        result_.walkedOther.back() = true;
      }
      result_.files.push_back(std::move(path));
      result_.nativePaths.push_back(
          platform::joinNative(listing.nativeDirectory, entry.nativeName));
    }
  }

 private:
  const platform::DriveTable& drives_;
  RunControl* control_;
  TargetCollection& result_;
};

// A name without wildcards that lists nothing: say whether it is missing or
// a file of another kind, as the user named it.
void checkNamedTarget(const platform::DriveTable& drives,
                      const std::string& path, TargetCollection& result) {
  const platform::NativePathResult native = platform::toNative(drives, path);
  if (!native.ok) {
    result.namedFailures.push_back({path, native.error});
    return;
  }
  struct stat st {};
  if (::stat(native.nativePath.c_str(), &st) != 0) {
    result.namedFailures.push_back({path, std::strerror(errno)});
    return;
  }
  std::string reason = platform::notRegularFileReason(st.st_mode);
  if (!reason.empty()) result.namedFailures.push_back({path, std::move(reason)});
}

bool collectSpecification(const platform::DriveTable& drives,
                          std::string_view spec, bool recurse,
                          RunControl* control, TargetCollection& result) {
  std::string directory;
  std::string pattern;
  splitSpecification(drives, spec, directory, pattern);
  const platform::ListingResult files =
      platform::listFiles(drives, directory, pattern);
  if (!files.ok) {
    result.outcome = CollectOutcome::ListingFailed;
    result.error = files.error;
    return false;
  }
  if (recurse) {
    for (const platform::DirectoryEntry& entry : files.entries) {
      result.files.push_back(directory + entry.name);
      result.nativePaths.push_back(platform::joinNative(files.nativeDirectory, entry.nativeName));
    }
  } else {
    appendUpperCased(drives, directory, files, result);
  }
  noteUnnamed(directory, files, false, result.leftOut);
  if (files.entries.empty() && pattern.find_first_of("*?") == std::string::npos)
    checkNamedTarget(drives, directory + pattern, result);
  if (!recurse) return true;

  const platform::ListingResult subdirectories =
      platform::listSubdirectories(drives, directory);
  if (!subdirectories.ok) return true;
  noteUnnamed(directory, subdirectories, true, result.leftOut);
  Collector collector(drives, control, result);
  for (const platform::DirectoryEntry& entry : subdirectories.entries) {
    if (collector.stopped()) break;
    collector.walk(directory + entry.name);
  }
  return true;
}

// On failure `error` holds the reason the name as given did not open.
bool openResponseFile(const platform::DriveTable& drives, std::string path,
                      platform::TextReader& reader, std::string& error) {
  auto tryOpen = [&](const std::string& dosPath, std::string* reason) {
    const platform::NativePathResult native = platform::toNative(drives, dosPath);
    if (!native.ok) {
      if (reason) *reason = native.error;
      return false;
    }
    return reader.open(native.nativePath, reason);
  };
  if (tryOpen(path, &error)) return true;
  const std::size_t slash = platform::findLastBackslash(path);
  const std::string_view name =
      std::string_view(path).substr(slash == std::string::npos ? 0 : slash + 1);
  if (!name.empty() && name.back() == '.') {
    path += "lst";
  } else if (name.find('.') == std::string_view::npos) {
    path += ".lst";
  } else {
    return false;
  }
  return tryOpen(path, nullptr);
}

void expandWildcardName(const platform::DriveTable& drives, const std::string& name,
                        TargetCollection& result) {
  std::string directory;
  std::string pattern;
  if (platform::SplitPathSpec(drives, directory, pattern, name) != 0) {
    result.leftOut.push_back({text::cp932ToUtf8(name), std::strerror(ENOENT), false});
    return;
  }
  const platform::ListingResult files =
      platform::listFiles(drives, directory, pattern);
  if (!files.ok) {
    result.leftOut.push_back({text::cp932ToUtf8(name), files.reason, false});
    return;
  }
  appendUpperCased(drives, directory, files, result);
  noteUnnamed(directory, files, false, result.leftOut);
}

void collectResponseFile(const platform::DriveTable& drives,
                         std::string_view responsePath,
                         TargetCollection& result) {
  platform::TextReader reader;
  if (!openResponseFile(drives, std::string(responsePath), reader,
                        result.responseError))
    return;
  result.responseError.clear();
  result.responseFileOpened = true;
  char line[kResponseLineBytes + 1];
  while (reader.read(line, sizeof line) > 0) {
    for (std::string& name : SplitResponseLine(line)) {
      if (name.find_first_of("*?") != std::string::npos) {
        expandWildcardName(drives, name, result);
      } else {
        result.files.push_back(std::move(name));
        result.nativePaths.emplace_back();
      }
    }
  }
}

// Length of the separator that begins at `i`, or 0.
std::size_t separatorAt(std::string_view line, std::size_t i) {
  const auto c = static_cast<unsigned char>(line[i]);
  if (c == ' ' || c == ',' || c == '\t') return 1;
  if (c == 0x81 && i + 1 < line.size()) {
    const auto d = static_cast<unsigned char>(line[i + 1]);
    if (d == 0x40 || d == 0x5E || d == 0x45) return 2;
  }
  return 0;
}

}  // namespace

std::vector<std::string> SplitResponseLine(std::string_view line) {
  std::vector<std::string> names;
  // The text ends at a zero byte or the line feed.
  line = line.substr(0, line.find('\0'));
  line = line.substr(0, line.find('\n'));
  if (line.empty() || line.front() == '#' || line.front() == ';') return names;
  std::size_t start = 0;
  for (std::size_t i = 0; i < line.size();) {
    const std::size_t sep = separatorAt(line, i);
    if (sep > 0) {
      if (i > start) names.emplace_back(line.substr(start, i - start));
      i += sep;
      start = i;
      continue;
    }
    i += (text::isLeadByte(static_cast<unsigned char>(line[i])) &&
          i + 1 < line.size())
             ? 2
             : 1;
  }
  if (start < line.size()) names.emplace_back(line.substr(start));
  return names;
}

TargetCollection CollectTargetFiles(const platform::DriveTable& drives,
                                    std::string_view targetSpecification,
                                    bool recurse, std::string_view responsePath,
                                    RunControl* control) {
  TargetCollection result;
  if (!targetSpecification.empty() &&
      !collectSpecification(drives, targetSpecification, recurse, control,
                            result)) {
    return result;
  }
  if (!responsePath.empty()) collectResponseFile(drives, responsePath, result);
  return result;
}

}  // namespace mzrw::search
