// The rules the sort, collocation, conversion and save options dialogs take
// from the core: opening values, the word position boxes, the line limit
// kept on OK, the format boxes and the save boxes' click rule.
#include <array>
#include <string>

#include <gtest/gtest.h>

#include "document/concordance_sort.h"
#include "document/save_text.h"
#include "document/spreadsheet.h"
#include "document/word_position_boxes.h"
#include "settings/profile.h"

namespace mzrw::document {
namespace {

TEST(WordPositionBoxes, EachModeChecksItsOwnBoxAndReadsBackAsItself) {
  for (int mode = -5; mode <= 5; ++mode) {
    const WordPositionBoxes boxes = boxesForMode(mode);
    int on = boxes.ownWord ? 1 : 0;
    for (bool b : boxes.after) on += b ? 1 : 0;
    for (bool b : boxes.before) on += b ? 1 : 0;
    EXPECT_EQ(on, 1) << mode;
    // 99 would come back if no box were recognised; as no mode in the loop has that value, a lost
    // box would show.
    EXPECT_EQ(modeFromBoxes(boxes, 99), mode);
  }
}

TEST(WordPositionBoxes, AModeOutOfRangeChecksNoBoxAndStaysAsRead) {
  for (int mode : {-6, 6, 42}) {
    EXPECT_EQ(boxesForMode(mode), WordPositionBoxes{}) << mode;
    // No box is on, so the second argument, the mode as read, comes back unchanged: 42 stays 42.
    EXPECT_EQ(modeFromBoxes(boxesForMode(mode), mode), mode);
  }
}

TEST(WordPositionBoxes, KeywordsOwnWordWinsOverAfterOverBefore) {
  WordPositionBoxes boxes;
  // Index n stands for n + 1 words away, so before[1] is mode -2 and after[3] below is mode 4.
  // Earlier boxes stay on as more are added, which is what tests the precedence.
  boxes.before[1] = true;
  EXPECT_EQ(modeFromBoxes(boxes, 1), -2);
  boxes.after[3] = true;
  EXPECT_EQ(modeFromBoxes(boxes, 1), 4);
  boxes.ownWord = true;
  EXPECT_EQ(modeFromBoxes(boxes, 1), 0);
}

TEST(SortDialogRules, AgreeingOrdersOpenAscending) {
  struct Case {
    const char* ini;
    bool alphabetical;
    bool reverse;
  };
  // Two equal flags name no single order and open as ascending. In the third case, 0 and 1
  // together mean descending and are kept. The empty profile falls back to the defaults.
  const Case cases[] = {
      {"[Sort]\nAlphabetical=0\nReverse=0\n", true, false},
      {"[Sort]\nAlphabetical=1\nReverse=1\n", true, false},
      {"[Sort]\nAlphabetical=0\nReverse=1\n", false, true},
      {"", true, false},
  };
  for (const Case& c : cases) {
    const SortOptions options = openingSortOptions(settings::Profile::fromBytes(c.ini));
    EXPECT_EQ(options.alphabetical, c.alphabetical) << c.ini;
    EXPECT_EQ(options.reverse, c.reverse) << c.ini;
  }
}

TEST(SortDialogRules, LimitsAbove19000AreCutAndOthersStayAsTyped) {
  // The leading number decides: 250000x is above 19000 and is replaced whole, whereas " 12" keeps
  // even its blank. -5 counts as negative here, so it is not cut.
  const std::array<std::pair<std::string, std::string>, 7> cases{{
      {"19000", "19000"},
      {"19001", "19000"},
      {"250000x", "19000"},
      {"-5", "-5"},
      {"abc", "abc"},
      {" 12", " 12"},
      {"", ""},
  }};
  for (const auto& [typed, kept] : cases) EXPECT_EQ(capSortLineLimit(typed), kept) << typed;
}

TEST(SortDialogRules, ASortConfirmedAsTheDialogOpensHasOneOrderAndACappedLimit) {
  // Applies both rules at once, on a profile with CRLF line ends: the equal order flags open as
  // ascending and 30000 comes down to 19000, while mode -2 passes through.
  const SortOptions options = confirmedSortOptions(settings::Profile::fromBytes(
      "[Sort]\r\nAlphabetical=0\r\nReverse=0\r\nMaxLine16=30000\r\nMode=-2\r\n"));
  EXPECT_TRUE(options.alphabetical);
  EXPECT_FALSE(options.reverse);
  EXPECT_EQ(options.maxLine16, "19000");
  EXPECT_EQ(options.mode, -2);
}

// With the second and fourth boxes on, the earlier one wins and gives CommaQuoted.
TEST(SpreadsheetDialogRules, TheFirstFormatBoxOnGivesTheModeAndNoneGivesZero) {
  EXPECT_EQ(spreadsheetModeFromBoxes({}), SpreadsheetMode::TabQuoted);
  EXPECT_EQ(spreadsheetModeFromBoxes({false, false, false, true, false}), SpreadsheetMode::Tab);
  EXPECT_EQ(spreadsheetModeFromBoxes({false, false, false, false, true}),
            SpreadsheetMode::CommaEnclosed);
  EXPECT_EQ(spreadsheetModeFromBoxes({false, true, false, true, false}),
            SpreadsheetMode::CommaQuoted);
}

// Writes one digit for each box in the order listed, so "00001000" is Sorted alone, the fifth box.
std::string boxesOn(const SaveTextOptions& options) {
  std::string on;
  for (const SaveBox box :
       {SaveBox::DispOnly, SaveBox::Disp, SaveBox::SearchResult, SaveBox::Extracted,
        SaveBox::Sorted, SaveBox::Colloq, SaveBox::Spreadsheet, SaveBox::SaveAll})
    on += saveBoxChecked(options, box) ? '1' : '0';
  return on;
}

TEST(SaveBoxClicks, TheShownSetAloneAndEverythingStandAloneAndPartsGoTogether) {
  // The options carry over from click to click. Sorted switches DispOnly off, Disp joins Sorted,
  // SaveAll clears both, and Colloq in turn clears SaveAll.
  SaveTextOptions options;
  EXPECT_EQ(boxesOn(options), "10000000");
  applySaveBoxClick(options, SaveBox::Sorted, true);
  EXPECT_EQ(boxesOn(options), "00001000");
  applySaveBoxClick(options, SaveBox::Disp, true);
  EXPECT_EQ(boxesOn(options), "01001000");
  applySaveBoxClick(options, SaveBox::SaveAll, true);
  EXPECT_EQ(boxesOn(options), "00000001");
  applySaveBoxClick(options, SaveBox::Colloq, true);
  EXPECT_EQ(boxesOn(options), "00000100");
  applySaveBoxClick(options, SaveBox::DispOnly, true);
  EXPECT_EQ(boxesOn(options), "10000000");
}

TEST(SaveBoxClicks, UncheckingTheOnlyBoxOnChecksItAgain) {
  SaveTextOptions options;
  applySaveBoxClick(options, SaveBox::DispOnly, false);
  EXPECT_EQ(boxesOn(options), "10000000");
  applySaveBoxClick(options, SaveBox::Extracted, true);
  applySaveBoxClick(options, SaveBox::Spreadsheet, true);
  applySaveBoxClick(options, SaveBox::Extracted, false);
  EXPECT_EQ(boxesOn(options), "00000010");
  // Extracted could be switched off because Spreadsheet was still on; now Spreadsheet is the last
  // one, so this click leaves it checked.
  applySaveBoxClick(options, SaveBox::Spreadsheet, false);
  EXPECT_EQ(boxesOn(options), "00000010");
}

}  // namespace
}  // namespace mzrw::document
