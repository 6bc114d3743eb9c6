// DOS paths to native paths and back. Every component of a DOS path is
// looked up in the real directory: an exact match first, else the first name
// (in CP932 byte order) that is equal ignoring ASCII case. A component that
// is not found keeps its own spelling, so a file yet to be created can be
// named; the path then simply fails to open.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/drive_table.h"

namespace mzrw::platform {

struct NativePathResult {
  bool ok = false;
  std::string nativePath;  // UTF-8, no trailing slash except a bare "/"
  std::string error;       // UTF-8, for the user, when !ok
};

// Accepts "X:\A\B", "X:A\B" (against X's current directory), "\A\B" (root
// of the current drive) and "A\B" (current drive and directory); one trailing
// backslash is allowed. Fails, rather than guess, on "." or ".." components,
// doubled backslashes, an unmapped or invalid drive, an empty path, a NUL or
// "/" in a name, and a name that has no UTF-8 form. Backslashes are found by
// a character walk, so the second byte of a double-byte character is never a
// separator.
NativePathResult toNative(const DriveTable& drives, std::string_view dosPath);

// Remembers the folders a series of toNative calls has looked into, so that
// opening every file of a large folder reads that folder once, not once per
// file. The folders are assumed not to change while the cache is in use.
class DirectoryCache {
 public:
  // The entry of `directory` equal to `cp932Name` ignoring ASCII case: an
  // exact CP932 match first, else the first in CP932 order.
  std::optional<std::string> find(const std::string& directory,
                                  std::string_view cp932Name);

 private:
  struct Index {
    std::unordered_map<std::string, std::string> exact;   // CP932 -> native
    std::unordered_map<std::string, std::string> folded;  // folded -> native
  };
  std::unordered_map<std::string, Index> folders_;
};

NativePathResult toNative(const DriveTable& drives, std::string_view dosPath,
                          DirectoryCache& cache);

// The DOS form (CP932) of a native path a user typed ("/home/me/corpus"):
// made absolute and canonical (the part that exists), then written below the
// drive with the longest matching root. nullopt when the path is not
// absolute, lies under no root, or a name has no CP932 form or holds a
// backslash.
std::optional<std::string> toDos(const DriveTable& drives,
                                 std::string_view nativePath);

// True when a typed path looks native rather than DOS: it begins with "/"
// or "~/".
bool looksNative(std::string_view typed);

// A directory field's native path in its DOS form, ending in one backslash
// ("/home/me/corpus" -> "C:\HOME\ME\CORPUS\"); nullopt as for toDos.
std::optional<std::string> toDosDirectory(const DriveTable& drives,
                                          std::string_view nativePath);

// `name` inside the native folder `directory` ("/" + "a" is "/a").
std::string joinNative(const std::string& directory, std::string_view name);

// Offset of the last backslash that is a character of its own (not the
// second byte of a double-byte character), or npos.
std::size_t findLastBackslash(std::string_view text);

// Equality ignoring the case of ASCII letters that are whole characters.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

}  // namespace mzrw::platform
