#include "platform/path_spec.h"

#include <sys/stat.h>

#include "platform/dos_path.h"
#include "platform/directory_listing.h"
#include "text/sjis.h"

namespace mzrw::platform {

namespace {

std::string upperFullWidth(std::string_view spec) {
  std::string out(spec);
  text::UpperFullWidthLetters(out);
  return out;
}

enum class Probe { kMissing, kDirectory, kFile };

Probe probe(const DriveTable& drives, std::string_view dosPath) {
  const NativePathResult native = toNative(drives, dosPath);
  if (!native.ok) return Probe::kMissing;
  struct stat st {};
  if (stat(native.nativePath.c_str(), &st) != 0) return Probe::kMissing;
  return S_ISDIR(st.st_mode) ? Probe::kDirectory : Probe::kFile;
}

bool hasWildcard(std::string_view name) {
  return name.find_first_of("*?") != std::string_view::npos;
}

// The directory of a "X:" prefix; a first byte that is no letter still gives
// the "X:\" form, which then fails where it is opened.
std::string driveDirectoryFor(const DriveTable& drives, char letter) {
  const int drive = driveNumber(letter);
  if (drive == 0) return std::string(1, letter) + ":\\";
  return GetDriveDirectory(drives, drive);
}

}  // namespace

std::string GetDriveDirectory(const DriveTable& drives, int drive) {
  const DriveTable::Location current = drives.current();
  // Only a table without any drive gives no current drive; the C: form then
  // fails where it is opened.
  std::string out(1, drive >= kFirstDrive && drive <= kLastDrive
                         ? driveLetter(drive)
                         : 'C');
  out += ':';
  if (drive == current.drive) out += current.directory;
  out += '\\';
  return out;
}

int SplitPathSpec(const DriveTable& drives, std::string& dirOut,
                  std::string& nameOut, std::string_view typed) {
  const std::string spec = upperFullWidth(typed);
  const int currentDrive = drives.currentDrive();
  const bool hasColon = spec.size() >= 2 && spec[1] == ':';

  if (spec.empty()) {
    dirOut = GetDriveDirectory(drives, currentDrive);
    nameOut = "*.*";
    return 0;
  }
  if (spec.size() == 2 && hasColon) {
    dirOut = driveDirectoryFor(drives, spec[0]);
    nameOut = "*.*";
    return 0;
  }

  const std::size_t last = findLastBackslash(spec);
  // "X:NAME" names a file of the drive's directory, however short NAME is;
  // "X:DIR\NAME" is a path below that directory and is split like any other.
  if (hasColon && spec[2] != '\\' && last == std::string::npos) {
    dirOut = driveDirectoryFor(drives, spec[0]);
    nameOut = spec.substr(2);
    return 0;
  }
  if (last == std::string::npos) {
    dirOut = GetDriveDirectory(drives, currentDrive);
    nameOut = spec;
    return 0;
  }

  if (last == 0 && spec.size() > 1) {
    const std::string name = spec.substr(1);
    const std::string base = GetDriveDirectory(drives, currentDrive);
    dirOut = base;
    if (hasWildcard(name)) {
      nameOut = name;
      return 0;
    }
    const Probe found = probe(drives, base + name);
    if (found == Probe::kMissing) return 1;
    if (found == Probe::kDirectory) {
      dirOut = base + name + "\\";
      nameOut = "*.*";
      return 0;
    }
    nameOut = name;
    return 0;
  }

  if (last == spec.size() - 1) {
    nameOut = "*.*";
    if (hasColon) {
      dirOut = spec;
      return 0;
    }
    // Both a leading backslash and a relative path continue the current
    // directory.
    dirOut = GetDriveDirectory(drives, currentDrive) +
             spec.substr(spec[0] == '\\' ? 1 : 0);
    return 0;
  }

  const std::string namePart = spec.substr(last + 1);
  if (hasWildcard(namePart)) {
    dirOut = spec.substr(0, last + 1);
    nameOut = namePart;
    return 0;
  }
  switch (probe(drives, spec)) {
    case Probe::kMissing:
      return 0;
    case Probe::kDirectory:
      dirOut = spec + "\\";
      nameOut = "*.*";
      return 0;
    case Probe::kFile:
      dirOut = spec.substr(0, last + 1);
      nameOut = namePart;
      return 0;
  }
  return 0;
}

}  // namespace mzrw::platform
