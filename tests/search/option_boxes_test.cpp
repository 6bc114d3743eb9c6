/*
 * Drives the option dialog's check boxes without a dialog: boxes are addressed by key through
 * optionBoxMember, changed in a SearchOptions, and read back as one text of the keys that are on.
 * Two table tests cover the rules that run after a click and the settling of stored values on
 * opening. Two more pass a Profile through loading and saving, which work on a pair of
 * SearchOptions, one for the run and one for the dialog's fields.
 */
#include "search/option_boxes.h"

#include <initializer_list>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "settings/profile.h"

namespace mzrw::search {
namespace {

using settings::Profile;
using Boxes = std::initializer_list<const char*>;

// Starts from the defaults, some of which are on, so the off list is needed to clear a box such as
// Separator. It is applied second: a key in both lists ends up off.
SearchOptions withOn(Boxes on, Boxes off = {}) {
  SearchOptions o;
  for (const char* key : on) o.*optionBoxMember(key) = 1;
  for (const char* key : off) o.*optionBoxMember(key) = 0;
  return o;
}

// Clicks `key` as a user would: the box toggles, then its rule runs.
void click(SearchOptions& o, const char* key) {
  // A reference into the options, so the toggle is already stored when the rule reads the box.
  // Anything but 1 counts as off and turns to 1.
  int& box = o.*optionBoxMember(key);
  box = box == 1 ? 0 : 1;
  applyOptionBoxClick(o, key);
}

// Lists the boxes in the order of the given keys, whatever order they were set in, so expected
// texts must follow it. Boxes left out of the keys go unnoticed.
std::string onBoxes(const SearchOptions& o, Boxes keys) {
  std::string out;
  for (const char* key : keys) {
    if (o.*optionBoxMember(key) == 1) out += std::string(out.empty() ? "" : " ") + key;
  }
  return out;
}

constexpr Boxes kKeyword1 = {"KW1Both", "KW1Mae", "KW1Ato", "KW1Alnum", "KW1Hyph", "KW1Apo"};
constexpr Boxes kFileNames = {"Separator", "SepMatched", "NoSeparator", "TagAsIs",
                              "TagFName", "TagForm"};

TEST(OptionBoxes, ClicksKeepEachChoiceConsistent) {
  struct Case {
    SearchOptions start;
    std::vector<const char*> clicks;
    Boxes shown;
    const char* expected;
  };
  // KW1Mae switches KW1Alnum on with it, and KW1Ato then replaces KW1Mae. KW1Hyph without Both,
  // Mae or Ato falls back to off, while after KW1Both it stays. Clicking KW1Alnum under KW1Both
  // toggles it to 0 and the rule sets it to 1 again. A second click on KW1Both clears KW1Apo and
  // KW1Alnum too.
  const Case cases[] = {
      {withOn({}), {"KW1Mae"}, kKeyword1, "KW1Mae KW1Alnum"},
      {withOn({}), {"KW1Mae", "KW1Ato"}, kKeyword1, "KW1Ato KW1Alnum"},
      {withOn({}), {"KW1Hyph"}, kKeyword1, ""},
      {withOn({}), {"KW1Both", "KW1Hyph", "KW1Apo"}, kKeyword1,
       "KW1Both KW1Alnum KW1Hyph KW1Apo"},
      {withOn({}), {"KW1Both", "KW1Alnum"}, kKeyword1, "KW1Both KW1Alnum"},
      {withOn({}), {"KW1Both", "KW1Apo", "KW1Both"}, kKeyword1, ""},
      {withOn({}), {"KW2Ato", "KW2Hyph"}, {"KW2Both", "KW2Mae", "KW2Ato", "KW2Alnum", "KW2Hyph", "KW2Apo"},
       "KW2Ato KW2Alnum KW2Hyph"},
      {withOn({}), {"KW2Ato"}, kKeyword1, ""},
      // File names: one way at a time, the separator as the fallback.
      {withOn({}), {"TagAsIs"}, kFileNames, "TagAsIs"},
      {withOn({}), {"TagAsIs", "TagAsIs"}, kFileNames, "Separator"},
      {withOn({}), {"Separator"}, kFileNames, "Separator"},
      {withOn({}), {"TagForm"}, kFileNames, "TagAsIs TagForm"},
      {withOn({}), {"TagForm", "SepMatched"}, kFileNames, "SepMatched"},
      {withOn({}), {"TagForm", "TagFName"}, kFileNames, "TagFName TagForm"},
      {withOn({}), {"TagForm", "TagForm"}, kFileNames, "TagAsIs"},
      {withOn({}), {"NoSeparator"}, kFileNames, "NoSeparator"},
      {withOn({"TagForm", "TagAsIs"}, {"Separator"}), {"NoSeparator"}, kFileNames, "NoSeparator"},
      // Offset side: both may be off until the next opening.
      {withOn({}), {"OffsetLeft"}, {"OffsetLeft", "OffsetRight"}, "OffsetLeft"},
      {withOn({}), {"OffsetRight"}, {"OffsetLeft", "OffsetRight"}, ""},
      // Counting only matched files needs counting.
      {withOn({}), {"CountMatched"}, {"Count", "CountMatched"}, "Count CountMatched"},
      {withOn({"Count", "CountMatched"}), {"Count"}, {"Count", "CountMatched"},
       "Count CountMatched"},
      {withOn({"Count", "CountMatched"}), {"CountMatched"}, {"Count", "CountMatched"}, "Count"},
      // Line ends: a blank or nothing, not both.
      {withOn({"NoCRLF"}), {"CRLF"}, {"CRLF", "NoCRLF"}, "CRLF"},
      {withOn({"CRLF"}), {"NoCRLF"}, {"CRLF", "NoCRLF"}, "NoCRLF"},
      {withOn({}), {"IgnoreCase", "Subdir"}, {"IgnoreCase", "Subdir", "Separator"},
       "IgnoreCase Subdir Separator"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // A copy, since the table is const and the clicks of a row build on one another.
    SearchOptions o = cases[i].start;
    for (const char* key : cases[i].clicks) click(o, key);
    EXPECT_EQ(onBoxes(o, cases[i].shown), cases[i].expected) << "case " << i;
  }
}

// Settling differs from clicking: a stored SepMatched may stay beside Separator, and a stored
// TagForm gets Separator as its partner, whereas clicking TagForm from the defaults brings
// TagAsIs.
TEST(OptionBoxes, OpeningSettlesStoredChoices) {
  struct Case {
    SearchOptions stored;
    Boxes shown;
    const char* expected;
  };
  // Of two stored choices that clash, one wins: TagFName over TagAsIs, NoSeparator over Separator,
  // OffsetRight over OffsetLeft. With both offset boxes stored as 0, OffsetRight is turned on.
  const Case cases[] = {
      {withOn({"KW1Hyph"}), kKeyword1, ""},
      {withOn({"KW1Mae"}, {"KW1Alnum"}), kKeyword1, "KW1Mae KW1Alnum"},
      {withOn({"TagAsIs", "TagFName"}), kFileNames, "TagFName"},
      {withOn({"TagForm"}, {"Separator"}), kFileNames, "Separator TagForm"},
      {withOn({"TagForm", "Separator"}), kFileNames, "Separator TagForm"},
      {withOn({"SepMatched", "Separator"}), kFileNames, "Separator SepMatched"},
      {withOn({"NoSeparator", "Separator"}), kFileNames, "NoSeparator"},
      {withOn({"OffsetLeft", "OffsetRight"}), {"OffsetLeft", "OffsetRight"}, "OffsetRight"},
      {withOn({}, {"OffsetLeft", "OffsetRight"}), {"OffsetLeft", "OffsetRight"}, "OffsetRight"},
      {withOn({"OffsetLeft"}, {"OffsetRight"}), {"OffsetLeft", "OffsetRight"}, "OffsetLeft"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SearchOptions o = cases[i].stored;
    settleOptionBoxesOnOpening(o);
    EXPECT_EQ(onBoxes(o, cases[i].shown), cases[i].expected) << "case " << i;
  }
}

// A stored key meets one of three fates here. NotSearch, WordList, Xsize and Subdir reach the
// options; Exclude and MaxLine16 reach the fields and leave the options at their defaults;
// CountMatched=1 reaches neither.
TEST(OptionBoxes, TheDialogReadsEveryKeyButTheOnesItOnlyShowsOrKeepsApart) {
  const Profile profile = Profile::fromBytes(
      "[Options]\r\nCountMatched=1\r\nExclude=1\r\nMaxLine16=10\r\nNotSearch=1\r\n"
      "WordList=1\r\nXsize=100\r\nSubdir=1\r\n");
  SearchOptions options;
  // Set by hand so that the check below shows a value left alone, whatever the default is.
  options.CountMatched = 0;
  SearchOptions fields;
  loadOptionDialogKeys(profile, options, fields);
  EXPECT_EQ(options.CountMatched, 0);
  EXPECT_EQ(options.Exclude, 0);
  EXPECT_EQ(options.MaxLine16, "65535");
  EXPECT_EQ(options.NotSearch, 1);
  EXPECT_EQ(options.WordList, 1);
  EXPECT_EQ(options.Xsize, "100");
  EXPECT_EQ(options.Subdir, 1);
  EXPECT_EQ(fields.CountMatched, 0);
  EXPECT_EQ(fields.Exclude, 1);
  EXPECT_EQ(fields.MaxLine16, "10");
  EXPECT_EQ(fields.Xsize, "100");
}

// Untouched boxes are written as well, so an empty profile gains the whole section. NotSearch=1
// reaches the options but gets no line of its own.
TEST(OptionBoxes, OkWritesSectionOptionsInTheDialogsOrder) {
  Profile profile;
  SearchOptions options;
  SearchOptions fields;
  loadOptionDialogKeys(profile, options, fields);
  fields.Exclude = 1;
  fields.MaxLine16 = "-1";
  fields.Xsize = "100";
  fields.NotSearch = 1;
  saveOptionDialogKeys(profile, options, fields);
  EXPECT_EQ(profile.bytes(),
            "[Options]\r\nSubdir=0\r\nMae=0\r\nBummatsu=0\r\nIgnoreCase=0\r\n"
            "KW1Alnum=0\r\nKW1Apo=0\r\nKW1Hyph=0\r\nKW1Mae=0\r\nKW1Ato=0\r\n"
            "KW1Both=0\r\nKW2Alnum=0\r\nKW2Apo=0\r\nKW2Hyph=0\r\nKW2Mae=0\r\n"
            "KW2Ato=0\r\nKW2Both=0\r\nLineNumber=0\r\nDelSpace1=0\r\n"
            "DelSpace3=0\r\nCRLF=0\r\nNoCRLF=0\r\nCount=0\r\nCountMatched=0\r\n"
            "CtrlCode=0\r\nSeparator=1\r\nSepMatched=0\r\nNoSeparator=0\r\n"
            "TagAsIs=0\r\nTagFName=0\r\nBeep=0\r\nOffsetRight=1\r\n"
            "OffsetLeft=0\r\nXsize=100\r\nIgnoreKeta=0\r\nAndSearch=1\r\n"
            "OrSearch=0\r\nNoDialog=0\r\nOffset=0\r\nTagForm=0\r\nExclude=1\r\n"
            "MaxLine16=-1\r\nByteMatch=0\r\nInputEncoding=auto\r\n"
            "WordModel=0\r\nWordForm=0\r\nSkipSymbols=0\r\n");
  EXPECT_EQ(options.Xsize, "100");
  EXPECT_EQ(options.NotSearch, 1);
  EXPECT_EQ(options.Exclude, 0);  // the run reads these two itself
  EXPECT_EQ(options.MaxLine16, "65535");
}

}  // namespace
}  // namespace mzrw::search
