// Drive letters over native folders. DOS paths ("C:\TEXT\A.TXT") are the
// program's own form; this table says which native folder each drive stands
// for and which drive and directory are current.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mzrw::platform {

// Drive numbers: 1 is A, 26 is Z.
constexpr int kFirstDrive = 1;
constexpr int kLastDrive = 26;

// 1-26 for an ASCII letter of either case, 0 for anything else.
int driveNumber(char letter);
// 'A'-'Z'; `drive` must be 1-26.
char driveLetter(int drive);

class DriveTable {
 public:
  // C: is the native root "/", no other drive is mapped.
  DriveTable();

  // The default table changed by key/value pairs as the settings section
  // Drives holds them: key = one letter, value = a native directory in the
  // settings file's bytes (CP932; plain ASCII is the same in UTF-8). A
  // leading "~/" stands for $HOME. An empty value unmaps the drive (C: too).
  // A value that is not an absolute path to an existing directory, or a key
  // that is not one letter, is ignored and described in `problems` (UTF-8).
  // Roots are stored canonical (symbolic links resolved, no trailing slash
  // except "/"), so they compare with the process's working directory.
  static DriveTable fromEntries(
      const std::vector<std::pair<std::string, std::string>>& entries,
      std::vector<std::string>* problems = nullptr);

  bool has(int drive) const;
  // The native root of `drive`, empty when the drive is not mapped.
  const std::string& root(int drive) const;
  // The mapped drives in ascending order.
  std::vector<int> drives() const;

  // Replaces the root of `drive` as given (absolute, canonical); an empty
  // root unmaps it. For callers that have checked the folder themselves.
  void setRoot(int drive, std::string nativeRoot);

  // The drive whose root is the longest prefix of `nativePath` (absolute,
  // canonical), with the remainder in DOS form: "" for the root itself, else
  // "\NAME\NAME" in CP932. nullopt when no root holds the path or a name has
  // no CP932 form. Of two drives with the same root the lower letter wins.
  struct Location {
    int drive = 0;
    std::string directory;
  };
  std::optional<Location> locate(std::string_view nativePath) const;

  // The current drive and directory, from the process's working directory.
  // When that lies under no root or cannot be written in CP932, the root of
  // C: (or of the lowest mapped drive) is current. drive is 0 only when no
  // drive at all is mapped.
  Location current() const;
  int currentDrive() const { return current().drive; }

 private:
  std::array<std::string, kLastDrive> roots_;
};

}  // namespace mzrw::platform
