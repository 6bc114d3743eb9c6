#include "platform/dos_path.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::platform {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

unsigned char byteAt(std::string_view text, std::size_t i) {
  return static_cast<unsigned char>(text[i]);
}

// Length of the character that starts at `i`.
std::size_t charLength(std::string_view text, std::size_t i) {
  return text::isLeadByte(byteAt(text, i)) && i + 1 < text.size() ? 2 : 1;
}

unsigned char foldAscii(unsigned char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<unsigned char>(c + 0x20) : c;
}

// Splits at backslashes that are characters of their own.
std::vector<std::string_view> splitAtBackslashes(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); i += charLength(text, i)) {
    if (text[i] != '\\') continue;
    pieces.push_back(text.substr(start, i - start));
    start = i + 1;
  }
  pieces.push_back(text.substr(start));
  return pieces;
}

// In place, so that building a deep path costs its length, not its length
// times its depth.
void appendNative(std::string& path, std::string_view name) {
  if (path.empty() || path.back() != '/') path += '/';
  path += name;
}

// The native spelling of `cp932Name` inside `directory`: the name itself when
// it exists, else the first entry in CP932 order that is equal ignoring
// ASCII case (an exact CP932 match first, for names whose UTF-8 form does
// not come back the same). nullopt when nothing matches.
std::optional<std::string> findEntry(const std::string& directory,
                                     const std::string& utf8Name,
                                     std::string_view cp932Name) {
  struct stat st {};
  if (lstat(joinNative(directory, utf8Name).c_str(), &st) == 0) return utf8Name;

  std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
  if (!dir) return std::nullopt;
  std::optional<std::string> bestNative;
  std::string bestCp932;
  bool bestExact = false;
  while (const dirent* entry = readdir(dir.get())) {
    const std::string_view native = entry->d_name;
    if (native == "." || native == "..") continue;
    auto cp932 = text::utf8ToCp932(native);
    if (!cp932 || !equalsIgnoringAsciiCase(*cp932, cp932Name)) continue;
    const bool exact = *cp932 == cp932Name;
    const bool better = !bestNative || (exact && !bestExact) ||
                        (exact == bestExact && *cp932 < bestCp932);
    if (!better) continue;
    bestNative = std::string(native);
    bestCp932 = std::move(*cp932);
    bestExact = exact;
  }
  return bestNative;
}

// The CP932 name with its whole-character ASCII letters in lower case: two
// names are equal ignoring ASCII case when their keys are equal.
std::string foldedKey(std::string_view cp932) {
  std::string key(cp932);
  for (std::size_t i = 0; i < key.size(); i += charLength(key, i))
    key[i] = static_cast<char>(foldAscii(byteAt(key, i)));
  return key;
}

NativePathResult failure(std::string error) {
  NativePathResult result;
  result.error = std::move(error);
  return result;
}

template <typename Lookup>
NativePathResult toNativeWith(const DriveTable& drives, std::string_view dosPath,
                              Lookup&& lookup) {
  if (dosPath.empty()) return failure("empty path");

  // The working directory is looked at only for paths that need it; a
  // search opens every target by its full path.
  const bool hasDrive = dosPath.size() >= 2 && dosPath[1] == ':';
  const bool fromRoot = hasDrive && dosPath.size() > 2 && dosPath[2] == '\\';
  const DriveTable::Location current =
      fromRoot ? DriveTable::Location{} : drives.current();
  int drive = current.drive;
  std::string_view rest = dosPath;
  if (hasDrive) {
    drive = driveNumber(dosPath[0]);
    if (drive == 0)
      return failure("\"" + text::cp932ToUtf8(dosPath.substr(0, 2)) +
                     "\" is not a drive");
    rest.remove_prefix(2);
  }
  if (!drives.has(drive)) {
    if (drive == 0) return failure("no drive is defined");
    return failure(std::string("drive ") + driveLetter(drive) +
                   ": is not defined");
  }

  // A path without a leading backslash continues the drive's current
  // directory, which is the root for every drive but the current one.
  std::string whole;
  if (!rest.empty() && rest[0] == '\\') {
    whole = rest.substr(1);
  } else {
    if (drive == current.drive && !current.directory.empty()) {
      whole = std::string_view(current.directory).substr(1);
      if (!rest.empty()) whole += '\\';
    }
    whole += rest;
  }

  std::vector<std::string_view> names;
  if (!whole.empty()) {
    names = splitAtBackslashes(whole);
    if (names.size() > 1 && names.back().empty()) names.pop_back();
  }

  std::vector<std::string> utf8Names;
  utf8Names.reserve(names.size());
  std::string spelled = drives.root(drive);
  for (std::string_view name : names) {
    if (name.empty()) return failure("doubled backslash in the path");
    if (name == "." || name == "..")
      return failure("\".\" and \"..\" are not allowed in a path");
    if (name.find('/') != std::string_view::npos ||
        name.find('\0') != std::string_view::npos)
      return failure("\"" + text::cp932ToUtf8(name) +
                     "\" is not a valid name");
    auto utf8 = text::cp932ToUtf8Strict(name);
    if (!utf8)
      return failure("\"" + text::cp932ToUtf8(name) +
                     "\" has no native form");
    appendNative(spelled, *utf8);
    utf8Names.push_back(std::move(*utf8));
  }

  NativePathResult result;
  result.ok = true;
  // A path that exists as spelled needs no lookup: every component is then
  // found by its own name, which the lookup tries first. This keeps a deep
  // path at one system call instead of one per component, each as long as
  // the path so far.
  struct stat st {};
  if (names.empty() || lstat(spelled.c_str(), &st) == 0) {
    result.nativePath = std::move(spelled);
    return result;
  }

  std::string native = drives.root(drive);
  bool resolving = true;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (resolving) {
      auto found = lookup(native, utf8Names[i], names[i]);
      if (found) {
        appendNative(native, *found);
        continue;
      }
      resolving = false;
    }
    appendNative(native, utf8Names[i]);
  }
  result.nativePath = std::move(native);
  return result;
}

}  // namespace

std::string joinNative(const std::string& directory, std::string_view name) {
  std::string path = directory;
  appendNative(path, name);
  return path;
}

std::size_t findLastBackslash(std::string_view text) {
  std::size_t last = std::string_view::npos;
  for (std::size_t i = 0; i < text.size(); i += charLength(text, i))
    if (text[i] == '\\') last = i;
  return last;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size();) {
    const std::size_t length = charLength(a, i);
    if (length != charLength(b, i)) return false;
    if (length == 2) {
      if (a.substr(i, 2) != b.substr(i, 2)) return false;
    } else if (foldAscii(byteAt(a, i)) != foldAscii(byteAt(b, i))) {
      return false;
    }
    i += length;
  }
  return true;
}

bool looksNative(std::string_view typed) {
  return typed.starts_with("/") || typed == "~" || typed.starts_with("~/");
}

std::optional<std::string> toDosDirectory(const DriveTable& drives,
                                          std::string_view nativePath) {
  std::optional<std::string> dos = toDos(drives, nativePath);
  if (dos && findLastBackslash(*dos) + 1 != dos->size()) *dos += '\\';
  return dos;
}

std::optional<std::string> DirectoryCache::find(const std::string& directory,
                                                std::string_view cp932Name) {
  auto [it, added] = folders_.try_emplace(directory);
  Index& index = it->second;
  if (added) {
    std::unique_ptr<DIR, DirCloser> dir(opendir(directory.c_str()));
    if (!dir) return std::nullopt;
    std::unordered_map<std::string, std::string> firstCp932;  // per folded key
    while (const dirent* entry = readdir(dir.get())) {
      const std::string_view native = entry->d_name;
      if (native == "." || native == "..") continue;
      auto cp932 = text::utf8ToCp932(native);
      if (!cp932) continue;
      std::string key = foldedKey(*cp932);
      auto first = firstCp932.find(key);
      if (first == firstCp932.end() || *cp932 < first->second) {
        firstCp932[key] = *cp932;
        index.folded[key] = std::string(native);
      }
      index.exact.try_emplace(std::move(*cp932), std::string(native));
    }
  }
  if (auto exact = index.exact.find(std::string(cp932Name));
      exact != index.exact.end())
    return exact->second;
  if (auto folded = index.folded.find(foldedKey(cp932Name));
      folded != index.folded.end())
    return folded->second;
  return std::nullopt;
}

NativePathResult toNative(const DriveTable& drives, std::string_view dosPath) {
  return toNativeWith(drives, dosPath, [](const std::string& directory,
                                          const std::string& utf8Name,
                                          std::string_view cp932Name) {
    return findEntry(directory, utf8Name, cp932Name);
  });
}

NativePathResult toNative(const DriveTable& drives, std::string_view dosPath,
                          DirectoryCache& cache) {
  return toNativeWith(drives, dosPath, [&cache](const std::string& directory,
                                                const std::string& utf8Name,
                                                std::string_view cp932Name)
                                           -> std::optional<std::string> {
    struct stat st {};
    if (lstat(joinNative(directory, utf8Name).c_str(), &st) == 0) return utf8Name;
    return cache.find(directory, cp932Name);
  });
}

std::optional<std::string> toDos(const DriveTable& drives,
                                 std::string_view nativePath) {
  if (!looksNative(nativePath)) return std::nullopt;
  std::string path(nativePath);
  if (path[0] == '~') {
    const char* home = std::getenv("HOME");
    if (home == nullptr || *home == '\0') return std::nullopt;
    path = std::string(home) + path.substr(1);
  }
  std::error_code error;
  std::filesystem::path canonical =
      std::filesystem::weakly_canonical(std::filesystem::path(path), error);
  if (error) return std::nullopt;
  std::string canonicalText = canonical.string();
  while (canonicalText.size() > 1 && canonicalText.back() == '/')
    canonicalText.pop_back();

  auto location = drives.locate(canonicalText);
  if (!location) return std::nullopt;
  std::string dos(1, driveLetter(location->drive));
  dos += ':';
  dos += location->directory.empty() ? std::string("\\") : location->directory;
  return dos;
}

}  // namespace mzrw::platform
