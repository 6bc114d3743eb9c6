/*
 * Turns what the user picks or types in the directory chooser and the file finder into DOS paths,
 * and lists the directory a path names. Paths travel as plain strings and nothing is kept between
 * calls: the caller passes in the present path and stores the one it gets back. The moves rely on
 * a path ending in a backslash, which typedDirectory() adds to typed text, while the drive table
 * supplies current directories.
 */
#include "platform/chooser_paths.h"

#include <cctype>
#include <optional>

#include "platform/dos_path.h"
#include "platform/list_box_listing.h"
#include "platform/path_spec.h"
#include "text/sjis.h"

namespace mzrw::platform {

namespace {

std::string upperCased(std::string_view text) {
  std::string out(text);
  text::UpperAsciiLetters(out);
  return out;
}

// With no backslash at all, npos + 1 wraps to 0, which differs from the size of a non-empty path,
// so one is added then too.
void endWithBackslash(std::string& path) {
  if (path.empty()) return;
  if (findLastBackslash(path) + 1 != path.size()) path += '\\';
}

// The directory above `path`, or `path` itself at a root or without any
// backslash.
std::string parentOf(const std::string& path) {
  // The first backslash found is the trailing one, the second ends the parent: "C:\A\B\" is cut to
  // "C:\A\B", then to "C:\A\". For "C:\" the remainder "C:" has none, so the root is returned
  // unchanged.
  const std::size_t last = findLastBackslash(path);
  if (last == std::string::npos) return path;
  const std::string remainder = path.substr(0, last);
  const std::size_t above = findLastBackslash(remainder);
  if (above == std::string::npos) return path;
  return remainder.substr(0, above + 1);
}

// The name inside "[NAME]". The closing bracket is the entry's last
// character, so a name that holds "]" itself, or a double-byte character
// whose second byte is 0x5D, is taken whole.
bool bracketedName(std::string_view entry, std::string& name) {
  if (entry.size() < 2 || entry.front() != '[' || entry.back() != ']') return false;
  const long last = static_cast<long>(entry.size()) - 1;
  // A "]" that is the second byte of a double-byte character closes nothing.
  if (last >= 2 && text::IsDoubleByteStart(entry, last - 1)) return false;
  name.assign(entry.substr(1, entry.size() - 2));
  return true;
}

// `letter` must be upper case, since only the path's side is folded.
bool sameDrive(std::string_view path, char letter) {
  return !path.empty() &&
         std::toupper(static_cast<unsigned char>(path.front())) == letter;
}

}  // namespace

std::string currentDirectoryPath(const DriveTable& drives) {
  const int drive = drives.currentDrive();
  if (drive == 0) return std::string();
  return GetDriveDirectory(drives, drive);
}

std::string enterDirectoryEntry(std::string_view path, std::string_view entry) {
  const std::string upperEntry = upperCased(entry);
  std::string next(path);
  std::string name;
  // Tested before bracketedName(), which would accept ".." as an ordinary name and append it.
  if (upperEntry == "[..]") {
    next = parentOf(next);
  } else if (bracketedName(upperEntry, name)) {
    next += name;
    next += '\\';
  }
  text::UpperAsciiLetters(next);
  return next;
}

char driveEntryLetter(std::string_view entry) {
  const std::string upper = upperCased(entry);
  // The length test comes first, so that upper[2] and both compares stay inside the string.
  if (upper.size() != 5 || upper.compare(0, 2, "[-") != 0 ||
      upper.compare(3, 2, "-]") != 0 || driveNumber(upper[2]) == 0) {
    return 0;
  }
  return upper[2];
}

std::string chooserPathForDrive(const DriveTable& drives, std::string_view path,
                                std::string_view entry) {
  const char letter = driveEntryLetter(entry);
  if (letter == 0 || sameDrive(path, letter)) return std::string(path);
  return GetDriveDirectory(drives, driveNumber(letter));
}

std::string finderPathForDrive(std::string_view path, std::string_view entry) {
  const char letter = driveEntryLetter(entry);
  if (letter == 0 || sameDrive(path, letter)) return std::string(path);
  return std::string(1, letter) + ":\\";
}

std::string typedDirectory(const DriveTable& drives, std::string_view typed) {
  std::string path(typed);
  if (looksNative(typed)) {
    // A native path that no drive holds falls through and is kept as typed, with a backslash
    // added.
    if (std::optional<std::string> dos = toDosDirectory(drives, typed)) return std::move(*dos);
  }
  endWithBackslash(path);
  return path;
}

std::string typedFilePath(const DriveTable& drives, std::string_view typed) {
  std::string path(typed);
  if (looksNative(typed)) {
    if (std::optional<std::string> dos = toDos(drives, typed)) path = std::move(*dos);
  }
  text::UpperAsciiLetters(path);
  return path;
}

ChooserListing listChooserPath(const DriveTable& drives, std::string_view path) {
  ChooserListing listing;
  if (path.empty()) return listing;
  listing.directories = listDirectoryEntries(drives, path);
  listing.files = listFileEntries(drives, path, "*.*");
  return listing;
}

ChooserOpening openDirectoryChooser(const DriveTable& drives,
                                    std::string_view preset) {
  ChooserOpening opening;
  opening.path = typedDirectory(drives, preset);
  if (opening.path.empty()) opening.path = currentDirectoryPath(drives);
  // Two rounds at most: the preset, then the current directory.
  for (int attempt = 0;; ++attempt) {
    opening.listing = listChooserPath(drives, opening.path);
    if (!opening.listing.directories.empty() || !opening.listing.files.empty())
      return opening;
    if (attempt == 1) break;
    opening.path = currentDirectoryPath(drives);
  }
  opening.path.clear();
  return opening;
}

}  // namespace mzrw::platform
