/*
 * Keeps one native root per drive number, an empty string meaning unmapped, and turns native paths
 * into a drive plus a DOS directory. fromEntries starts from the default table and checks each
 * root before storing it, while setRoot stores what it is given. locate compares text without
 * touching the disk, so roots and paths must both be canonical to match. current passes the
 * working directory through locate on each call, so a later chdir shows in the next result.
 */
#include "platform/drive_table.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cassert>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/dos_path.h"
#include "text/codepage.h"

namespace mzrw::platform {

namespace {

std::string expandHome(const std::string& value) {
  // A "~name" form, or "~" while HOME is unset or empty, comes back unchanged; fromEntries then
  // rejects it because it does not begin with "/".
  if (value != "~" && value.rfind("~/", 0) != 0) return value;
  const char* home = std::getenv("HOME");
  if (home == nullptr || *home == '\0') return value;
  return std::string(home) + value.substr(1);
}

// The canonical form of an existing directory, or nullopt with the reason.
std::optional<std::string> canonicalDirectory(const std::string& path,
                                              std::string* reason) {
  // Given a null buffer, realpath allocates the result with malloc, hence the free deleter. It
  // fails for a missing path, which is what makes existence a condition.
  std::unique_ptr<char, decltype(&std::free)> resolved(
      realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  struct stat st {};
  if (stat(resolved.get(), &st) != 0) {
    *reason = std::strerror(errno);
    return std::nullopt;
  }
  if (!S_ISDIR(st.st_mode)) {
    *reason = "not a directory";
    return std::nullopt;
  }
  return std::string(resolved.get());
}

std::string workingDirectory() {
  std::string buffer(PATH_MAX, '\0');
  // ERANGE means the buffer is too short, so it doubles and tries again. Any other failure, such
  // as a removed directory, gives an empty string, and current falls back to a drive root.
  while (getcwd(buffer.data(), buffer.size()) == nullptr) {
    if (errno != ERANGE) return {};
    buffer.resize(buffer.size() * 2);
  }
  buffer.resize(std::strlen(buffer.c_str()));
  return buffer;
}

// Whether `root` is `path` or a folder above it.
bool isRootOf(std::string_view root, std::string_view path) {
  if (root.empty()) return false;
  // "/" already ends in the separator, so the boundary test below would look at the "u" of "/usr"
  // and refuse it.
  if (root == "/") return !path.empty() && path[0] == '/';
  if (path.substr(0, root.size()) != root) return false;
  // The match must end at a component boundary, or "/home/me" would count as a root of
  // "/home/merge".
  return path.size() == root.size() || path[root.size()] == '/';
}

}  // namespace

int driveNumber(char letter) {
  if (letter >= 'A' && letter <= 'Z') return letter - 'A' + 1;
  if (letter >= 'a' && letter <= 'z') return letter - 'a' + 1;
  return 0;
}

char driveLetter(int drive) {
  assert(drive >= kFirstDrive && drive <= kLastDrive);
  return static_cast<char>('A' + drive - 1);
}

DriveTable::DriveTable() { roots_[driveNumber('C') - 1] = "/"; }

DriveTable DriveTable::fromEntries(
    const std::vector<std::pair<std::string, std::string>>& entries,
    std::vector<std::string>* problems) {
  DriveTable table;
  auto complain = [problems](std::string text) {
    if (problems != nullptr) problems->push_back(std::move(text));
  };
  // Entries apply in order, so the last valid one for a letter wins. A rejected entry leaves the
  // root as it was: a lone bad C entry keeps C: at "/".
  for (const auto& [key, value] : entries) {
    const int drive = key.size() == 1 ? driveNumber(key[0]) : 0;
    if (drive == 0) {
      complain("drive \"" + text::cp932ToUtf8(key) + "\": not a drive letter");
      continue;
    }
    const std::string label = std::string(1, driveLetter(drive)) + ":";
    if (value.empty()) {
      table.roots_[drive - 1].clear();
      continue;
    }
    auto utf8 = text::cp932ToUtf8Strict(value);
    if (!utf8) {
      complain(label + " " + text::cp932ToUtf8(value) + ": not a valid name");
      continue;
    }
    const std::string path = expandHome(*utf8);
    if (path.empty() || path[0] != '/') {
      complain(label + " " + path + ": not an absolute path");
      continue;
    }
    std::string reason;
    auto canonical = canonicalDirectory(path, &reason);
    if (!canonical) {
      complain(label + " " + path + ": " + reason);
      continue;
    }
    table.roots_[drive - 1] = std::move(*canonical);
  }
  return table;
}

bool DriveTable::has(int drive) const {
  return drive >= kFirstDrive && drive <= kLastDrive &&
         !roots_[drive - 1].empty();
}

const std::string& DriveTable::root(int drive) const {
  static const std::string kNone;
  if (drive < kFirstDrive || drive > kLastDrive) return kNone;
  return roots_[drive - 1];
}

std::vector<int> DriveTable::drives() const {
  std::vector<int> mapped;
  for (int drive = kFirstDrive; drive <= kLastDrive; ++drive)
    if (has(drive)) mapped.push_back(drive);
  return mapped;
}

void DriveTable::setRoot(int drive, std::string nativeRoot) {
  assert(drive >= kFirstDrive && drive <= kLastDrive);
  roots_[drive - 1] = std::move(nativeRoot);
}

std::optional<DriveTable::Location> DriveTable::locate(
    std::string_view nativePath) const {
  int best = 0;
  for (int drive = kFirstDrive; drive <= kLastDrive; ++drive) {
    const std::string& candidate = roots_[drive - 1];
    if (!isRootOf(candidate, nativePath)) continue;
    // Strictly longer, so on equal roots the drive met first stays. With C: at "/" and D: at
    // "/home", "/home/a" goes to D:.
    if (best == 0 || candidate.size() > roots_[best - 1].size()) best = drive;
  }
  if (best == 0) return std::nullopt;

  const std::string& base = roots_[best - 1];
  // The remainder must keep its leading slash for the loop: "/home/me/a/b" below "/home/me" leaves
  // "/a/b" and becomes "\a\b". For the root "/", cutting one character would lose that slash.
  std::string_view rest = nativePath.substr(base == "/" ? 0 : base.size());
  Location location{best, {}};
  while (!rest.empty()) {
    assert(rest[0] == '/');
    rest.remove_prefix(1);
    const std::size_t end = rest.find('/');
    const std::string_view name = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end);
    if (name.empty()) continue;
    auto cp932 = text::utf8ToCp932(name);
    // A backslash inside a name would read as a separator in the DOS form and name a different
    // path.
    if (!cp932 || findLastBackslash(*cp932) != std::string_view::npos)
      return std::nullopt;
    location.directory += '\\';
    location.directory += *cp932;
  }
  return location;
}

DriveTable::Location DriveTable::current() const {
  const std::string cwd = workingDirectory();
  if (!cwd.empty()) {
    if (auto found = locate(cwd)) return *found;
  }
  if (has(driveNumber('C'))) return {driveNumber('C'), {}};
  const auto mapped = drives();
  if (mapped.empty()) return {};
  return {mapped.front(), {}};
}

}  // namespace mzrw::platform
