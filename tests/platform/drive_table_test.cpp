/*
 * Checks how a drive table is built from pairs of letter and directory, and how the current drive
 * and directory follow from the process's working directory. Drives are numbered from 1 for A to
 * 26 for Z, with 0 for what is no letter. C: is mapped to "/" unless an entry says otherwise, so
 * it appears in results that never name it. Because the current drive depends on the working
 * directory, tests call enter() before asking for it.
 */
#include "platform/drive_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/path_spec.h"
#include "temp_tree.h"

namespace mzrw::platform {
namespace {

using fixtures::TempTree;

TEST(DriveTableDefault, MapsOnlyCToTheNativeRoot) {
  const DriveTable table;
  EXPECT_EQ(table.root(3), "/");
  EXPECT_EQ(table.drives(), std::vector<int>{3});
  EXPECT_FALSE(table.has(4));
  EXPECT_FALSE(table.has(0));
  EXPECT_FALSE(table.has(27));
}

TEST(DriveLetters, ConvertBothWays) {
  EXPECT_EQ(driveNumber('A'), 1);
  EXPECT_EQ(driveNumber('z'), 26);
  EXPECT_EQ(driveNumber('1'), 0);
  EXPECT_EQ(driveNumber('\\'), 0);
  EXPECT_EQ(driveLetter(4), 'D');
}

using DriveTableEntries = TempTree;

TEST_F(DriveTableEntries, KeepOnlyLettersWithExistingAbsoluteDirectories) {
  std::vector<std::string> problems;
  // E, F, G and HI are refused, one problem each. The link text/loop leads to "..", so J: gets the
  // tree's own root, and C: remains from the default.
  const DriveTable table = DriveTable::fromEntries(
      {{"d", root_ + "/text/"},          // lower-case key, trailing slash
       {"E", "text"},                    // relative
       {"F", root_ + "/missing"},        // does not exist
       {"G", root_ + "/text/a.txt"},     // a file
       {"HI", root_},                    // not one letter
       {"J", root_ + "/text/loop"}},     // a link: stored resolved
      &problems);
  EXPECT_EQ(table.root(4), root_ + "/text");
  EXPECT_EQ(table.root(10), root_);
  EXPECT_EQ(table.drives(), (std::vector<int>{3, 4, 10}));
  EXPECT_EQ(problems.size(), 4u);
}

TEST_F(DriveTableEntries, EmptyValueUnmapsADrive) {
  const DriveTable table = DriveTable::fromEntries({{"C", ""}, {"D", root_}});
  EXPECT_EQ(table.drives(), std::vector<int>{4});
}

TEST_F(DriveTableEntries, CurrentDriveHasTheLongestRootAboveTheWorkingDirectory) {
  const DriveTable table =
      DriveTable::fromEntries({{"D", root_}, {"E", root_ + "/text"}});
  struct Case {
    const char* cwd;
    int drive;
    const char* directory;
  } const cases[] = {
      {"", 4, ""},
      {"text", 5, ""},
      {"text/sub", 5, "\\sub"},
      {fixtures::kWideDirUtf8, 4, "\\\x82\x60\x82\x61"},
  };
  // In text/sub both roots lie above, and E: wins with the longer one, leaving "\sub". The
  // directory is empty at a drive's root and otherwise starts with a backslash, without one at the
  // end.
  for (const Case& c : cases) {
    enter(c.cwd);
    const DriveTable::Location current = table.current();
    EXPECT_EQ(current.drive, c.drive) << c.cwd;
    EXPECT_EQ(current.directory, c.directory) << c.cwd;
  }
}

TEST_F(DriveTableEntries, OutsideEveryRootTheLowestDriveRootIsCurrent) {
  enter("text");
  // F: is below the working directory, not above it, and C: is unmapped. No root holds the
  // directory, so the lowest mapped drive, number 6, stands in at its root.
  const DriveTable table =
      DriveTable::fromEntries({{"C", ""}, {"F", root_ + "/text/sub"}});
  EXPECT_EQ(table.current().drive, 6);
  EXPECT_EQ(table.current().directory, "");
}

TEST_F(DriveTableEntries, DriveDirectoryEndsInExactlyOneBackslash) {
  struct Case {
    const char* cwd;
    int drive;
    const char* expected;
  } const cases[] = {
      {"", 4, "D:\\"},          // current drive at its root
      {"text", 4, "D:\\text\\"},  // current drive below its root
      {"text/sub", 4, "D:\\text\\sub\\"},
      {"text", 3, "C:\\"},      // another drive: its root
      {"text", 5, "E:\\"},      // unmapped: still the form
  };
  for (const Case& c : cases) {
    enter(c.cwd);
    EXPECT_EQ(GetDriveDirectory(drives_, c.drive), c.expected)
        << c.cwd << " drive " << c.drive;
  }
}

}  // namespace
}  // namespace mzrw::platform
