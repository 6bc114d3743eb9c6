/*
 * Drives a two-keyword search dialog through its controls, which are addressed by number, and
 * checks the boxes, messages and settings file that result. In each test useSettings supplies the
 * stored text first and the dialog is built after it, because the boxes take their opening state
 * from the settings and from state_.options. The position boxes can be checked in any combination,
 * while the AND and NOT boxes always leave one standing. OK is the point where input is refused or
 * written, and Cancel leaves both the file and the options alone.
 */
#include "dialogs/positional_kwic_dialog.h"

#include "search_dialog_test.h"

namespace mzrw::dialogs::testing {
namespace {

// Listed from the place furthest before the keyword to the one furthest after it: 254 goes with
// prev3, 252 with prev1, 476 with kw1pos, 454 with pos2 and 457 with pos5.
constexpr int kPositionBoxes[] = {256, 255, 254, 253, 252, 476, 453, 454, 455, 456, 457};

class PositionalKwicDialogTest : public SearchDialogTest {
 protected:
  // The result follows the order of this list and not the size of the numbers, so expected vectors
  // name 476 ahead of 454.
  static std::vector<int> checkedPositions(QWidget& dialog) {
    return checkedOf(dialog, {256, 255, 254, 253, 252, 476, 453, 454, 455, 456, 457});
  }
};

// Contradictory stored choices are settled on opening. Word1 and Group1 are both 0 and box 298
// comes on; keyword 2 has no keys and gets 296; AND and NOT are both 1 and only AND (250) stays.
TEST_F(PositionalKwicDialogTest, OpensOnTheStoredPositionsWithAndAloneWhenAndEqualsNot) {
  useSettings("[PositionedKwic]\r\nprev3=1\r\nkw1pos=1\r\npos2=1\r\n"
              "[Setting]\r\nWord1=0\r\nGroup1=0\r\n");
  // AND and NOT are read from the options in memory, so they must be set before the dialog is
  // built.
  state_.options.AndSearch = 1;
  state_.options.NotSearch = 1;
  PositionalKwicDialog dialog(preset());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("KWICで探そう!"));
  EXPECT_EQ(text(dialog, 174), "cat");
  EXPECT_EQ(text(dialog, 459), "*.TXT");
  EXPECT_EQ(text(dialog, 460), "C:\\CORPUS\\");
  EXPECT_EQ(checkedPositions(dialog), (std::vector<int>{254, 476, 454}));
  EXPECT_EQ(checkedOf(dialog, {298, 299, 296, 297, 250, 251, 135}),
            (std::vector<int>{298, 296, 250}));
}

TEST_F(PositionalKwicDialogTest, AndNotPairFallsBackOnAndAndPositionsToggleFreely) {
  useSettings("");
  PositionalKwicDialog dialog(preset());
  // AND is already on, and clicking it cannot turn it off, as that would leave the pair empty.
  click(dialog, 250);
  EXPECT_EQ(checkedOf(dialog, {250, 251}), std::vector<int>{250});
  click(dialog, 251);
  EXPECT_EQ(checkedOf(dialog, {250, 251}), std::vector<int>{251});
  // Unchecking NOT brings AND back; this is the only way the pair changes without a click on the
  // box that comes on.
  click(dialog, 251);
  EXPECT_EQ(checkedOf(dialog, {250, 251}), std::vector<int>{250});
  // With empty settings no position is on, so one click each turns on all eleven. A box that
  // cleared its neighbours would make the count smaller.
  for (int id : kPositionBoxes) click(dialog, id);
  EXPECT_EQ(checkedPositions(dialog).size(), 11u);
  click(dialog, 476);
  click(dialog, 135);
  EXPECT_EQ(checkedPositions(dialog).size(), 10u);
  EXPECT_TRUE(checked(dialog, 135));
}

// The check runs only on OK. The first OK is refused and leaves the file as it was; after box 476
// alone is checked, the second OK goes through.
TEST_F(PositionalKwicDialogTest, KeywordTwoNeedsAPositionAndKeywordOnesOwnIsEnough) {
  useSettings("");
  const std::string before = settingsFile();
  PositionalKwicDialog dialog(preset());
  retype(dialog, 458, QStringLiteral("dog"));
  click(dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages_, QStringList{QStringLiteral("第２キーワードの位置が指定されていません！(-_-ﾒ)")});
  EXPECT_EQ(settingsFile(), before);
  click(dialog, 476);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

// The position check depends on keyword 2, which this test leaves as the dialog opened it.
TEST_F(PositionalKwicDialogTest, WithoutKeywordTwoNoPositionIsNeeded) {
  useSettings("");
  PositionalKwicDialog dialog(preset());
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(PositionalKwicDialogTest, OkRefusesAMissingKeywordOrTargetWithTheFocusThere) {
  useSettings("");
  PositionalKwicDialog dialog(preset());
  retype(dialog, 174, QString());
  click(dialog, 1);
  // messages_ keeps growing during the test, so the second refusal is found at index 1. value()
  // gives an empty string when no message came, which fails the comparison instead of reading past
  // the end.
  EXPECT_EQ(messages_.value(0), QStringLiteral("キーワードが指定されてません！"));
  EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, 174));
  // The keyword has to be filled in again, since otherwise OK would stop at that check and never
  // reach the target file.
  retype(dialog, 174, QStringLiteral("cat"));
  retype(dialog, 459, QString());
  click(dialog, 1);
  EXPECT_EQ(messages_.value(1), QStringLiteral("検索対象ファイルが指定されてません！"));
  EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, 459));
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(PositionalKwicDialogTest, OkWritesPositionsWordGroupsAndAndNotInOrder) {
  useSettings("[Options]\r\nBeep=1\r\n");
  PositionalKwicDialog dialog(preset());
  retype(dialog, 458, QStringLiteral("dog"));
  // Turns keyword 2 from a word into a group, which is why Word2=0 and Group2=1 are expected
  // below.
  click(dialog, 297);
  click(dialog, 252);
  click(dialog, 457);
  click(dialog, 251);
  click(dialog, 135);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Keys that are new to an existing section go to its end, so AndSearch and NotSearch follow
  // Beep, and new sections come after it. Boxes 252 and 457 give prev1=1 and pos5=1; every other
  // position is written out as 0.
  EXPECT_EQ(settingsFile(),
            "[Options]\r\nBeep=1\r\nAndSearch=0\r\nNotSearch=1\r\n"
            "[PositionedKwic]\r\npos1=0\r\npos2=0\r\npos3=0\r\npos4=0\r\npos5=1\r\n"
            "prev1=1\r\nprev2=0\r\nprev3=0\r\nprev4=0\r\nprev5=0\r\nkw1pos=0\r\n"
            "[Setting]\r\nWord1=1\r\nGroup1=0\r\nWord2=0\r\nGroup2=1\r\n");
  EXPECT_EQ(state_.options.AndSearch, 0);
  EXPECT_EQ(state_.options.NotSearch, 1);
  EXPECT_TRUE(dialog.stopAtSentenceEnd());
  EXPECT_EQ(dialog.inputs().keyword2, "dog");

  // The sentence-end box is not stored: it opens unchecked again, while
  // keyword 2 stays a group for every search dialog.
  PositionalKwicDialog again(preset());
  EXPECT_FALSE(checked(again, 135));
  EXPECT_EQ(checkedOf(again, {296, 297}), std::vector<int>{297});
  EXPECT_EQ(checkedPositions(again), (std::vector<int>{252, 457}));
}

TEST_F(PositionalKwicDialogTest, CancelWritesNothingAndLeavesTheOptions) {
  useSettings("[PositionedKwic]\r\npos1=1\r\n");
  const std::string before = settingsFile();
  PositionalKwicDialog dialog(preset());
  click(dialog, 251);
  // pos1=1 opened this box checked, so the click turns it off, and a write by mistake would show
  // up as pos1=0.
  click(dialog, 453);
  click(dialog, 2);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(settingsFile(), before);
  EXPECT_EQ(state_.options.NotSearch, 0);
}

}  // namespace
}  // namespace mzrw::dialogs::testing
