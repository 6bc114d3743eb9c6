/*
 * Checks the strings behind a DOS-style chooser: how entries such as [..], [sub] and [-d-] are
 * listed, and which path picking one of them leads to. Entering an entry and reading its drive
 * letter need only the strings, which are CP932 bytes. The ChooserPaths tests work on a TempTree,
 * whose drives_ maps letters to native folders and whose enter() sets the current directory. That
 * directory is where the chooser falls back to when the path it is given lists nothing.
 */
#include "platform/chooser_paths.h"

#include <gtest/gtest.h>

#include "platform/list_box_listing.h"
#include "temp_tree.h"

namespace mzrw::platform {
namespace {

struct EntryCase {
  const char* path;
  const char* entry;
  const char* expected;
};

class EnterDirectoryEntry : public ::testing::TestWithParam<EntryCase> {};

TEST_P(EnterDirectoryEntry, LeadsToTheUpperCasedPath) {
  const EntryCase& c = GetParam();
  EXPECT_EQ(enterDirectoryEntry(c.path, c.entry), c.expected);
}

// At a root [..] stays put, and an entry without its closing bracket leaves the path alone. In the
// bytes 95 5C 5C the first 5C belongs to the kanji; a bytewise search for the parent would stop
// there and leave half a folder name behind instead of C:\.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnterDirectoryEntry,
    ::testing::Values(
        EntryCase{"C:\\TEXT\\SUB\\", "[..]", "C:\\TEXT\\"},
        EntryCase{"C:\\TEXT\\", "[..]", "C:\\"},
        EntryCase{"C:\\", "[..]", "C:\\"},
        EntryCase{"", "[..]", ""},
        EntryCase{"C:\\", "[data]", "C:\\DATA\\"},
        EntryCase{"c:\\home\\me\\", "[Corpus]", "C:\\HOME\\ME\\CORPUS\\"},
        EntryCase{"C:\\TEXT\\", "[abc", "C:\\TEXT\\"},
        // A name holding "]" is taken whole.
        EntryCase{"C:\\", "[a]b]", "C:\\A]B\\"},
        // 0x835D (a katakana) ends in the byte of "]"; 0x955C (a kanji) in
        // the byte of a backslash.
        EntryCase{"C:\\", "[\x83\x5D]", "C:\\\x83\x5D\\"},
        EntryCase{"C:\\", "[\x83\x5D", "C:\\"},
        EntryCase{"C:\\\x95\x5C\\", "[..]", "C:\\"},
        EntryCase{"C:\\TEXT\\\x95\x5C\\", "[..]", "C:\\TEXT\\"},
        EntryCase{"C:\\\x95\x5C\\", "[sub]", "C:\\\x95\x5C\\SUB\\"}));

// The dashes tell a drive from a folder: [-c-] is drive C, while [c] is a folder named c. Anything
// that names no drive gives 0.
TEST(DriveEntryLetter, NamesTheDriveOfABracketedEntryOnly) {
  EXPECT_EQ(driveEntryLetter("[-c-]"), 'C');
  EXPECT_EQ(driveEntryLetter("[-D-]"), 'D');
  EXPECT_EQ(driveEntryLetter("[..]"), 0);
  EXPECT_EQ(driveEntryLetter("[-1-]"), 0);
  EXPECT_EQ(driveEntryLetter("[c]"), 0);
}

using ChooserPaths = fixtures::TempTree;

TEST_F(ChooserPaths, DriveEntriesListEveryMappedDriveInLowerCase) {
  EXPECT_EQ(listDriveEntries(drives_), (std::vector<std::string>{"[-c-]", "[-d-]"}));
}

TEST_F(ChooserPaths, DirectoryEntriesHaveTheParentFirstExceptAtARoot) {
  EXPECT_EQ(listDirectoryEntries(drives_, "D:\\"),
            (std::vector<std::string>{"[text]", "[\x82\x60\x82\x61]"}));
  // "loop" is a link to a directory: the chooser may step into it.
  EXPECT_EQ(listDirectoryEntries(drives_, "D:\\TEXT\\"),
            (std::vector<std::string>{"[..]", "[loop]", "[sub]"}));
  // A folder that cannot be listed gives no entries at all, not even [..].
  EXPECT_TRUE(listDirectoryEntries(drives_, "D:\\NOPE\\").empty());
}

// The pattern ignores case but the names keep theirs, and they are sorted by bytes: B is 0x42 and
// so comes before a, 0x61.
TEST_F(ChooserPaths, FileEntriesAreTheMatchingFiles) {
  EXPECT_EQ(listFileEntries(drives_, "D:\\TEXT\\", "*.TXT"),
            (std::vector<std::string>{"B.TXT", "a.txt", "link.txt",
                                      fixtures::kKanjiCp932}));
  EXPECT_EQ(listFileEntries(drives_, "D:\\TEXT\\SUB\\", "*.*"),
            (std::vector<std::string>{"deep.txt"}));
}

TEST_F(ChooserPaths, TheChoosersOwnDriveKeepsThePathAnotherGivesItsCurrentDirectory) {
  enter("text/sub");
  EXPECT_EQ(chooserPathForDrive(drives_, "D:\\TEXT\\", "[-d-]"), "D:\\TEXT\\");
  EXPECT_EQ(chooserPathForDrive(drives_, "C:\\", "[-d-]"), "D:\\text\\sub\\");
  EXPECT_EQ(chooserPathForDrive(drives_, "D:\\TEXT\\", "[-c-]"), "C:\\");
}

// finderPathForDrive gets no drive table, and the current directory in text/sub has no effect on
// its result.
TEST_F(ChooserPaths, TheFinderGoesToTheRootOfAnotherDrive) {
  enter("text/sub");
  EXPECT_EQ(finderPathForDrive("C:\\", "[-d-]"), "D:\\");
  EXPECT_EQ(finderPathForDrive("D:\\TEXT\\", "[-d-]"), "D:\\TEXT\\");
}

TEST_F(ChooserPaths, ChooserOpensOnTheCurrentDirectoryWhenThePathIsEmptyOrListsNothing) {
  enter("text");
  // An empty path, a missing folder and an undefined drive all end in the same fallback.
  for (const char* preset : {"", "D:\\NOPE\\", "Q:\\"}) {
    const ChooserOpening opening = openDirectoryChooser(drives_, preset);
    EXPECT_EQ(opening.path, "D:\\text\\") << preset;
    EXPECT_EQ(opening.listing.directories.front(), "[..]") << preset;
  }
}

TEST_F(ChooserPaths, ChooserTakesAPathWithoutBackslashOrInNativeFormAsADirectory) {
  EXPECT_EQ(openDirectoryChooser(drives_, "D:\\TEXT").path, "D:\\TEXT\\");
  const ChooserOpening typed = openDirectoryChooser(drives_, native("text/sub"));
  EXPECT_EQ(typed.path, "D:\\text\\sub\\");
  EXPECT_EQ(typed.listing.files, (std::vector<std::string>{"deep.txt"}));
}

TEST_F(ChooserPaths, TypedDirectoriesEndInABackslashAndNativeOnesTakeTheirDosForm) {
  EXPECT_EQ(typedDirectory(drives_, ""), "");
  EXPECT_EQ(typedDirectory(drives_, "D:\\TEXT"), "D:\\TEXT\\");
  EXPECT_EQ(typedDirectory(drives_, "D:\\TEXT\\"), "D:\\TEXT\\");
  // The last byte 5C is the second half of a kanji, not a separator, so a backslash still has to
  // be added.
  EXPECT_EQ(typedDirectory(drives_, "C:\\\x95\x5C"), "C:\\\x95\x5C\\");
  EXPECT_EQ(typedDirectory(drives_, native("text")), "D:\\text\\");
}

TEST_F(ChooserPaths, ChooserOpensOnAnEmptyPathWhenTheCurrentDirectoryListsNothing) {
  makeDir("empty");
  // As the root of E: the folder has no [..] entry. Seen as a subfolder of D: it would have one
  // and would not count as listing nothing.
  drives_.setRoot(driveNumber('E'), native("empty"));
  enter("empty");
  const ChooserOpening opening = openDirectoryChooser(drives_, "D:\\NOPE\\");
  EXPECT_EQ(opening.path, "");
  EXPECT_TRUE(opening.listing.directories.empty());
  EXPECT_TRUE(opening.listing.files.empty());
}

}  // namespace
}  // namespace mzrw::platform

namespace mzrw::platform {
namespace {

TEST(ChooserPathsWithoutDrives, OpenOnAnEmptyPathWithNothingListed) {
  // An entry with an empty folder defines no drive, so the table maps nothing.
  const DriveTable none = DriveTable::fromEntries({{"C", ""}});
  EXPECT_TRUE(listDriveEntries(none).empty());
  EXPECT_EQ(currentDirectoryPath(none), "");
  const ChooserOpening opening = openDirectoryChooser(none, "C:\\TEXT\\");
  EXPECT_EQ(opening.path, "");
  EXPECT_TRUE(opening.listing.directories.empty());
  EXPECT_TRUE(opening.listing.files.empty());
  // A drive missing from the table still leads to its root path; the letter alone decides.
  EXPECT_EQ(chooserPathForDrive(none, "", "[-c-]"), "C:\\");
}

}  // namespace
}  // namespace mzrw::platform
