/*
 * Checks how a table of file extensions, built from a settings profile, decides which paths are
 * skipped. The tests fill a Profile in memory, turn it into a table with fromProfile, check
 * entries() for content and order, then put paths to isExcluded.
 */
#include "search/exclusion_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings/profile.h"

namespace mzrw::search {
namespace {

struct ExclusionCase {
  const char* path;
  bool excluded;
};

TEST(ExclusionTable, DefaultListsSkipProgramsPicturesMediaAndArchives) {
  const settings::Profile profile;
  const ExclusionTable table = ExclusionTable::fromProfile(profile);
  // Count, first and last entry together pin the built-in order without spelling out the whole
  // list.
  ASSERT_EQ(table.entries().size(), 23u);
  EXPECT_EQ(table.entries().front(), ".EXE");
  EXPECT_EQ(table.entries().back(), ".CPT");
  const ExclusionCase cases[] = {
      {"C:\\TEXT\\PROG.EXE", true},
      {"C:\\TEXT\\pict.bmp", true},
      {"C:\\TEXT\\A.B.ZiP", true},
      {"HELP.HLP", true},
      {"C:\\TEXT\\README", false},
      {"C:\\TEXT\\TEXT.TXT", false},
      {"C:\\PROG.EXE\\README", false},
      {"C:\\TEXT\\.EXE", false},
      {"C:\\TEXT\\PROG.EXE2", false},
      {"C:\\TEXT\\PROG.", false},
      // 0x95 0x5C is one character: its second byte is no separator.
      {"C:\\TEXT\\\x95\x5C.EXE", true},
  };
  for (const ExclusionCase& c : cases) {
    EXPECT_EQ(table.isExcluded(c.path), c.excluded) << c.path;
  }
}

TEST(ExclusionTable, SwitchKeysAndUserListShapeTheTable) {
  settings::Profile profile;
  // Both 0 and 2 turn a class off here: no program or media extension reaches the table.
  profile.WriteProfileInt("Exclude", "Exec", 0);
  profile.WriteProfileInt("Exclude", "Data", 2);
  // Empty pieces between bars give no entry. The case stays as written, yet .bmp still excludes
  // PICT.BMP.
  profile.WriteProfileString("Exclude", "PictExt", "||.bmp||");
  profile.WriteProfileString("Exclude", "UserExt", ".txt|.");
  const ExclusionTable table = ExclusionTable::fromProfile(profile);
  EXPECT_EQ(table.entries(),
            (std::vector<std::string>{".bmp", ".LZH", ".ZIP", ".ARJ", ".ARC",
                                      ".SIT", ".CPT", ".txt", "."}));
  const ExclusionCase cases[] = {
      {"PROG.EXE", false}, {"PICT.BMP", true}, {"MOVIE.AVI", false},
      {"TEXT.TXT", true},  {"README", true},   {".PROFILE", true},
  };
  for (const ExclusionCase& c : cases) {
    EXPECT_EQ(table.isExcluded(c.path), c.excluded) << c.path;
  }
}

TEST(ExclusionTable, ListTextIsCutToItsBuffer) {
  settings::Profile profile;
  // ".TXT" begins at byte 2045, so only ".T" fits before the terminating zero.
  profile.WriteProfileString("Exclude", "UserExt", std::string(2044, 'x') + "|.TXT");
  const ExclusionTable table = ExclusionTable::fromProfile(profile);
  // The 2044 x's and the bar fill bytes 0 to 2044, so ".T" takes 2045 and 2046 and the zero 2047.
  EXPECT_EQ(table.entries().back(), ".T");
  // A cut entry is compared whole, not as a prefix.
  EXPECT_FALSE(table.isExcluded("A.TXT"));
  EXPECT_TRUE(table.isExcluded("A.T"));
}

}  // namespace
}  // namespace mzrw::search
