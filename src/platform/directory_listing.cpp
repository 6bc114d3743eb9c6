#include "platform/directory_listing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/dos_path.h"
#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::platform {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { closedir(dir); }
};

enum class Selection { kMatchingFiles, kSubdirectories, kAll };

std::vector<std::string_view> characters(std::string_view text) {
  std::vector<std::string_view> chars;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length =
        text::isLeadByte(static_cast<unsigned char>(text[i])) &&
                i + 1 < text.size()
            ? 2
            : 1;
    chars.push_back(text.substr(i, length));
    i += length;
  }
  return chars;
}

bool sameCharacter(std::string_view patternChar, std::string_view nameChar) {
  if (patternChar == "?") return true;
  return equalsIgnoringAsciiCase(patternChar, nameChar);
}

// Length of the character of `text` that starts at `i`.
std::size_t characterAt(std::string_view text, std::size_t i) {
  return text::isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// Glob match with one star backtrack point, which is enough because a later
// star only ever needs the earliest match of what lies between stars. The
// name is walked in place (by byte offsets of its characters), as it is
// matched once per entry of a folder.
bool glob(const std::vector<std::string_view>& pattern, std::string_view name) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starP = std::string_view::npos;
  std::size_t starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == "*") {
      starP = p++;
      starN = n;
      continue;
    }
    const std::size_t length = characterAt(name, n);
    if (p < pattern.size() && sameCharacter(pattern[p], name.substr(n, length))) {
      ++p;
      n += length;
      continue;
    }
    if (starP == std::string_view::npos) return false;
    p = starP + 1;
    starN += characterAt(name, starN);
    n = starN;
  }
  while (p < pattern.size() && pattern[p] == "*") ++p;
  return p == pattern.size();
}

// Length of the UTF-8 sequence at `i`, 0 when the bytes there are none.
std::size_t utf8SequenceAt(std::string_view text, std::size_t i) {
  const auto c = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  if (c < 0x80) return 1;
  if (c >= 0xC2 && c <= 0xDF) length = 2;
  else if (c >= 0xE0 && c <= 0xEF) length = 3;
  else if (c >= 0xF0 && c <= 0xF4) length = 4;
  else return 0;
  if (i + length > text.size()) return 0;
  for (std::size_t k = 1; k < length; ++k) {
    if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
  }
  return length;
}

// A name without a CP932 form: why, and its CP932 form with "?" for every
// character (or byte that is no UTF-8) that has none, to match a pattern.
// Also the name for people: UTF-8, each byte that is no UTF-8 as \xHH.
struct LossyName {
  std::string cp932;
  std::string shown;
  std::string reason;
};

LossyName lossyCp932(std::string_view native) {
  LossyName result;
  bool validUtf8 = true;
  for (std::size_t i = 0; i < native.size();) {
    const std::size_t length = utf8SequenceAt(native, i);
    if (length == 0) {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto c = static_cast<unsigned char>(native[i]);
      result.cp932 += '?';
      result.shown += "\\x";
      result.shown += kHex[c >> 4];
      result.shown += kHex[c & 0xF];
      validUtf8 = false;
      ++i;
      continue;
    }
    const std::string_view character = native.substr(i, length);
    const auto converted = text::utf8ToCp932(character);
    result.cp932 += converted ? *converted : std::string("?");
    result.shown += character;
    i += length;
  }
  result.reason = validUtf8 ? "the name has no Shift-JIS (CP932) form"
                            : "the name is not valid UTF-8";
  return result;
}

// The file type bits of a directory entry's own kind, when the folder
// says it (most file systems do).
bool modeOfType(unsigned char type, mode_t& mode) {
  switch (type) {
    case DT_REG: mode = S_IFREG; return true;
    case DT_DIR: mode = S_IFDIR; return true;
    case DT_LNK: mode = S_IFLNK; return true;
    case DT_FIFO: mode = S_IFIFO; return true;
    case DT_SOCK: mode = S_IFSOCK; return true;
    case DT_CHR: mode = S_IFCHR; return true;
    case DT_BLK: mode = S_IFBLK; return true;
    default: return false;  // DT_UNKNOWN: ask
  }
}

ListingResult failure(std::string reason, const std::string& nativePath = {}) {
  ListingResult result;
  result.error = nativePath.empty() ? reason : nativePath + ": " + reason;
  result.reason = std::move(reason);
  return result;
}

ListingResult list(const std::string& nativeDirectory, Selection selection,
                   std::string_view pattern) {
  std::unique_ptr<DIR, DirCloser> dir(opendir(nativeDirectory.c_str()));
  if (!dir) return failure(std::strerror(errno), nativeDirectory);
  const int dirFd = dirfd(dir.get());

  ListingResult result;
  result.ok = true;
  result.nativeDirectory = nativeDirectory;
  const WildcardPattern wildcard(pattern);
  for (;;) {
    errno = 0;
    const dirent* entry = readdir(dir.get());
    if (entry == nullptr) break;
    const char* native = entry->d_name;
    if (native[0] == '.') continue;
    auto name = text::utf8ToCp932(native);
    std::string unnamedReason;
    std::string shownName;
    if (!name) {
      LossyName lossy = lossyCp932(native);
      name = std::move(lossy.cp932);
      shownName = std::move(lossy.shown);
      unnamedReason = std::move(lossy.reason);
    } else if (findLastBackslash(*name) != std::string_view::npos) {
      shownName = native;
      unnamedReason = "the name holds a backslash, which a DOS path cannot hold";
    }
    if (selection == Selection::kMatchingFiles && !wildcard.matches(*name))
      continue;

    // The kind the folder gives tells all but what a link points to, so a
    // folder of many files costs no system call per file.
    mode_t ownMode = 0;
    if (!modeOfType(entry->d_type, ownMode)) {
      struct stat own {};
      if (fstatat(dirFd, native, &own, AT_SYMLINK_NOFOLLOW) != 0) continue;
      ownMode = own.st_mode;
    }
    mode_t targetMode = ownMode;
    const bool isSymlink = S_ISLNK(ownMode);
    // A dangling link is kept as an entry of no kind.
    struct stat target {};
    if (isSymlink && fstatat(dirFd, native, &target, 0) == 0) targetMode = target.st_mode;

    DirectoryEntry item;
    item.name = std::move(*name);
    item.isDirectory = S_ISDIR(targetMode);
    item.isRegularFile = S_ISREG(targetMode);
    item.isSymlink = isSymlink;
    item.isExactlyDirectory = S_ISDIR(ownMode);
    if (selection == Selection::kMatchingFiles && !item.isRegularFile) {
      if (unnamedReason.empty()) result.otherMatches.push_back(std::move(item.name));
      continue;
    }
    if (selection == Selection::kSubdirectories && !item.isExactlyDirectory)
      continue;
    if (!unnamedReason.empty()) {
      result.unnamed.push_back({native, std::move(shownName), std::move(unnamedReason),
                                item.isExactlyDirectory, item.isRegularFile});
      continue;
    }
    item.nativeName = native;
    result.entries.push_back(std::move(item));
  }
  if (errno != 0) return failure(std::strerror(errno), nativeDirectory);

  std::sort(result.entries.begin(), result.entries.end(),
            [](const DirectoryEntry& a, const DirectoryEntry& b) {
              return a.name < b.name;
            });
  std::sort(result.unnamed.begin(), result.unnamed.end(),
            [](const UnnamedEntry& a, const UnnamedEntry& b) {
              return a.nativeName < b.nativeName;
            });
  return result;
}

ListingResult listDos(const DriveTable& drives, std::string_view dosDirectory,
                      Selection selection, std::string_view pattern) {
  NativePathResult native = toNative(drives, dosDirectory);
  if (!native.ok) return failure(std::move(native.error));
  return list(native.nativePath, selection, pattern);
}

}  // namespace

bool matchesWildcard(std::string_view pattern, std::string_view name) {
  return WildcardPattern(pattern).matches(name);
}

WildcardPattern::WildcardPattern(std::string_view pattern) : characters_(characters(pattern)) {
  // A name without a dot has an empty extension, which ".*" and a final "."
  // both accept.
  std::size_t cut = 0;
  const std::size_t size = characters_.size();
  if (size >= 2 && characters_[size - 2] == "." && characters_[size - 1] == "*")
    cut = 2;
  else if (size >= 1 && characters_[size - 1] == "." &&
           (size < 2 || characters_[size - 2] != "."))
    cut = 1;
  if (cut != 0) stem_.assign(characters_.begin(), characters_.end() - static_cast<long>(cut));
  stemOnly_ = cut != 0;
}

bool WildcardPattern::matches(std::string_view name) const {
  if (glob(characters_, name)) return true;
  // A dot byte is always a character of its own: no second byte is that low.
  if (!stemOnly_ || name.find('.') != std::string_view::npos) return false;
  return glob(stem_, name);
}

ListingResult listFiles(const DriveTable& drives, std::string_view dosDirectory,
                        std::string_view pattern) {
  return listDos(drives, dosDirectory, Selection::kMatchingFiles, pattern);
}

ListingResult listSubdirectories(const DriveTable& drives,
                                 std::string_view dosDirectory) {
  return listDos(drives, dosDirectory, Selection::kSubdirectories, {});
}

ListingResult listAllEntries(const DriveTable& drives,
                             std::string_view dosDirectory) {
  return listDos(drives, dosDirectory, Selection::kAll, {});
}

}  // namespace mzrw::platform
