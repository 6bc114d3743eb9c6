/*
 * Tests two dialogs that narrow down results, one by a range and one by positions. They share most
 * rules but number their controls differently, so the common tests run once per dialog from a
 * table of control numbers and a factory, and the remaining tests cover what only one of them
 * does. Both read and write the ExtractionOptions section, so a choice made in one shows up in the
 * other. As the dialogs read their settings when they are built, useSettings has to come before
 * the dialog in each test.
 */
#include <functional>
#include <memory>

#include <QApplication>
#include <QListWidget>

#include "dialogs/position_refine_dialog.h"
#include "dialogs/range_refine_dialog.h"
#include "dialogs/refine_keyword_dialog.h"
#include "dialogs/word_group_picker_dialog.h"
#include "search_dialog_test.h"

namespace mzrw::dialogs::testing {
namespace {

// What differs between the two dialogs for the tests.
struct RefineDialogKind {
  // Becomes the last part of the test name, so it must be unique and consist only of characters
  // googletest accepts there.
  const char* name;
  // Builds the concrete dialog but returns it as RefineDialog, so the common tests need not know
  // which one they hold.
  std::function<std::unique_ptr<RefineDialog>(const document::RefineKeyword&)> make;
  // Both tables below are filled by position, so a number added or moved here has to be added or
  // moved there in the same place.
  int edit, history, word, group, ignoreCase, sepAll, sepMatched, sentenceEnd;
};

// In member order: 167 is the keyword field, 249 the history button, 277 and 278 word and group,
// and 239 the sentence end box.
const RefineDialogKind kRange{
    "Range",
    [](const document::RefineKeyword& k) { return std::make_unique<RangeRefineDialog>(k); },
    167, 249, 277, 278, 240, 247, 248, 239};
// Number 135 is the sentence end box here, where the range dialog uses 239.
const RefineDialogKind kPosition{
    "Position",
    [](const document::RefineKeyword& k) { return std::make_unique<PositionRefineDialog>(k); },
    435, 175, 293, 294, 119, 432, 433, 135};

// From the furthest place before to the furthest after: 255 is prev4, 252 prev1, 415 pos2 and 418
// pos5.
constexpr int kPositionBoxes[] = {256, 255, 254, 253, 252, 476, 414, 415, 416, 417, 418};

// A keyword marked as a single word and not as the name of a word group.
document::RefineKeyword word(const char* text) { return {text, true, false}; }

class RefineDialogTest : public SearchDialogTest {};

// Adds the dialog table to the common fixture. Tests that need just one of the dialogs use
// RefineDialogTest and build it themselves.
class EitherRefineDialog : public RefineDialogTest,
                           public ::testing::WithParamInterface<RefineDialogKind> {
 protected:
  // The pointer is owned by the test, so the dialog is gone before the fixture is torn down.
  std::unique_ptr<RefineDialog> open(const document::RefineKeyword& preset = word("cat")) {
    return GetParam().make(preset);
  }
  // Every option box of the dialog, checked or not.
  std::vector<int> optionBoxes() const {
    // Expected lists must follow this order: the shared boxes first, then the ones whose numbers
    // depend on the dialog.
    const RefineDialogKind& k = GetParam();
    return {241, 134, 243, 244, 245, 246, 250, 251, k.ignoreCase, k.sepAll, k.sepMatched,
            k.sentenceEnd};
  }
  std::vector<int> checkedOptions(QWidget& dialog) const {
    std::vector<int> on;
    for (int id : optionBoxes()) {
      if (checked(dialog, id)) on.push_back(id);
    }
    return on;
  }
};

// With nothing stored, only AND (250) and the box for all separators are on; no position and no
// delimiter is.
TEST_P(EitherRefineDialog, WithoutStoredOptionsOpensWithAndAndEverySeparatorAlone) {
  useSettings("");
  const auto dialog = open();
  EXPECT_EQ(checkedOptions(*dialog), (std::vector<int>{250, GetParam().sepAll}));
  EXPECT_TRUE(checked(*dialog, GetParam().word));
  EXPECT_FALSE(checked(*dialog, GetParam().group));
  EXPECT_EQ(text(*dialog, GetParam().edit), QStringLiteral("cat"));
}

TEST_P(EitherRefineDialog, SettlesStoredChoicesThatAreBothOnOrBothOff) {
  // Every pair here is contradictory or empty. AND wins over NOT, all separators is taken when
  // neither separator key is set, and word wins over group. Hyph and Apo are dropped because no
  // position is stored to go with them.
  useSettings("[ExtractionOptions]\r\nAndSearch=1\r\nNotSearch=1\r\nSep=0\r\nSepMatched=0\r\n"
              "Hyph=1\r\nApo=1\r\n");
  const auto dialog = open(document::RefineKeyword{"cat", true, true});
  EXPECT_EQ(checkedOptions(*dialog), (std::vector<int>{250, GetParam().sepAll}));
  EXPECT_TRUE(checked(*dialog, GetParam().word));
  EXPECT_FALSE(checked(*dialog, GetParam().group));
}

// Ato checks position 243 and Apo checks 246. Box 244 comes on as well although Alnum is not
// stored, since a position brings the first delimiter with it.
TEST_P(EitherRefineDialog, AStoredPositionOpensWithTheFirstDelimiterChecked) {
  useSettings("[ExtractionOptions]\r\nAto=1\r\nApo=1\r\nNotSearch=1\r\nAndSearch=0\r\n"
              "SepMatched=1\r\nIgnoreCase=1\r\nBummatsu=1\r\n");
  const auto dialog = open();
  const RefineDialogKind& k = GetParam();
  EXPECT_EQ(checkedOptions(*dialog),
            (std::vector<int>{243, 244, 246, 251, k.ignoreCase, k.sepMatched, k.sentenceEnd}));
}

TEST_P(EitherRefineDialog, ClicksKeepEachChoiceWhole) {
  useSettings("");
  const auto dialog = open();
  const RefineDialogKind& k = GetParam();
  click(*dialog, k.sepAll);  // the checked separator box stays checked
  EXPECT_TRUE(checked(*dialog, k.sepAll));
  click(*dialog, k.sepMatched);
  EXPECT_EQ(checkedOf(*dialog, {k.sepAll, k.sepMatched}), std::vector<int>{k.sepMatched});
  click(*dialog, 251);
  EXPECT_EQ(checkedOf(*dialog, {250, 251}), std::vector<int>{251});
  click(*dialog, 251);  // unchecking NOT checks AND
  EXPECT_EQ(checkedOf(*dialog, {250, 251}), std::vector<int>{250});
  click(*dialog, 245);  // a delimiter needs a position
  EXPECT_EQ(checkedOf(*dialog, {241, 134, 243, 244, 245, 246}), std::vector<int>{});
  // The position brings 244 with it, and now 245 can be checked. Moving on to position 241 clears
  // 134 but keeps both delimiters.
  click(*dialog, 134);
  click(*dialog, 245);
  click(*dialog, 241);
  EXPECT_EQ(checkedOf(*dialog, {241, 134, 243, 244, 245, 246}), (std::vector<int>{241, 244, 245}));
  click(*dialog, 244);  // stays while a position is checked
  EXPECT_TRUE(checked(*dialog, 244));
  // Unchecking the position leaves none, and the delimiters go off with it.
  click(*dialog, 241);
  EXPECT_EQ(checkedOf(*dialog, {241, 134, 243, 244, 245, 246}), std::vector<int>{});
  click(*dialog, k.word);  // the checked word box stays checked
  EXPECT_EQ(checkedOf(*dialog, {k.word, k.group}), std::vector<int>{k.word});
  click(*dialog, k.group);
  EXPECT_EQ(checkedOf(*dialog, {k.word, k.group}), std::vector<int>{k.group});
}

TEST_P(EitherRefineDialog, CancelWritesNothing) {
  useSettings("[ExtractionOptions]\r\nSep=1\r\n");
  const std::string before = settingsFile();
  const auto dialog = open();
  click(*dialog, 241);
  click(*dialog, 251);
  for (int id : kPositionBoxes) {
    // Only some of these boxes exist in both dialogs, so each is looked up by its object name
    // before it is clicked.
    if (dialog->findChild<QWidget*>(QStringLiteral("ctl%1").arg(id)) != nullptr) click(*dialog, id);
  }
  click(*dialog, 2);
  EXPECT_EQ(dialog->result(), QDialog::Rejected);
  EXPECT_EQ(settingsFile(), before);
  // Beyond the unchanged file, the profile in memory must hold no pending change that a later save
  // would write.
  EXPECT_FALSE(state_.profile.isDirty());
}

TEST_P(EitherRefineDialog, TheHistoryButtonPicksFromTheRefineKeywords) {
  useSettings("");
  state_.histories.entries(search::HistoryKind::Extraction) = {"recent", "older"};
  const auto dialog = open();
  dialog->show();
  QString shown;
  // The answer has to be in place before the click, because the history dialog opens and closes
  // within that click. This is also why a local variable can safely be captured by reference.
  answerNextDialog<RefineKeywordDialog>([&shown](RefineKeywordDialog& history) {
    shown = history.findChild<QLineEdit*>(QStringLiteral("ctl167"))->text();
    auto* list = history.findChild<QListWidget*>(QStringLiteral("ctl166"));
    emit list->itemActivated(list->item(0));  // "older", sorted first
    history.accept();
  });
  click(*dialog, GetParam().history);
  // The history dialog opened on the text in the keyword field, not on an entry of its own list.
  EXPECT_EQ(shown, QStringLiteral("cat"));
  EXPECT_EQ(text(*dialog, GetParam().edit), QStringLiteral("older"));
  EXPECT_EQ(dialog->keyword().text, "older");
}

// The same button leads to a different dialog here, because the preset marks the keyword as a
// group. The picked name replaces the partial "ani".
TEST_P(EitherRefineDialog, WithAGroupTheHistoryButtonOpensTheGroupList) {
  useSettings("[WordGroupNames]\r\nName=animals|\r\n[WordGroup]\r\nanimals=cat|dog\r\n");
  const auto dialog = open(document::RefineKeyword{"ani", false, true});
  dialog->show();
  bool opened = false;
  answerNextDialog<WordGroupPickerDialog>([&opened](WordGroupPickerDialog& picker) {
    // Set before the assertion, which on failure leaves only this lambda and not the test. The
    // check after the click therefore tells apart a picker that never opened from one without a
    // list.
    opened = true;
    auto* list = picker.findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(0);
    emit list->itemDoubleClicked(list->item(0));
    picker.accept();
  });
  click(*dialog, GetParam().history);
  EXPECT_TRUE(opened);
  EXPECT_EQ(text(*dialog, GetParam().edit), QStringLiteral("animals"));
}

INSTANTIATE_TEST_SUITE_P(Dialogs, EitherRefineDialog, ::testing::Values(kRange, kPosition),
                         [](const ::testing::TestParamInfo<RefineDialogKind>& info) {
                           // The suffix makes a failure readable as CancelWritesNothing/Range
                           // instead of showing an index.
                           return std::string(info.param.name);
                         });

TEST_F(RefineDialogTest, RangeDialogWordAndGroupShowTheirStoredTexts) {
  useSettings("[Setting]\r\nExtractionWord=lastword\r\nGroupName=animals\r\n");
  RangeRefineDialog dialog(word("typed"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("範囲指定絞込み検索"));
  click(dialog, 238);
  // Switching to group replaces the typed text with the stored GroupName. Box 238 is not part of
  // the choice and stays on.
  click(dialog, 278);
  EXPECT_EQ(text(dialog, 167), QStringLiteral("animals"));
  EXPECT_EQ(checkedOf(dialog, {277, 278, 238}), (std::vector<int>{278, 238}));
  click(dialog, 278);  // unchecking it checks it again and keeps the text
  retype(dialog, 167, QStringLiteral("pets"));
  click(dialog, 278);
  EXPECT_EQ(text(dialog, 167), QStringLiteral("pets"));
  // Going back to word loads ExtractionWord, so neither "typed" nor "pets" comes back.
  click(dialog, 277);
  EXPECT_EQ(text(dialog, 167), QStringLiteral("lastword"));
  EXPECT_EQ(checkedOf(dialog, {277, 278, 238}), (std::vector<int>{277, 238}));
}

// The switch always loads the stored text, even when there is none, so the typed keyword gives way
// to an empty field.
TEST_F(RefineDialogTest, RangeDialogWithoutStoredTextsEmptiesTheKeyword) {
  useSettings("");
  RangeRefineDialog dialog(word("typed"));
  click(dialog, 278);
  EXPECT_EQ(text(dialog, 167), QString());
}

TEST_F(RefineDialogTest, RangeDialogRefusesAnEmptyKeywordOrGroupName) {
  useSettings("");
  const std::string before = settingsFile();
  RangeRefineDialog dialog(word(""));
  click(dialog, 1);
  click(dialog, 278);
  click(dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  // The first OK is pressed with word on and the second with group on, and each has a message of
  // its own.
  EXPECT_EQ(messages_, (QStringList{QStringLiteral("絞込みキーワードが指定されていません。"),
                                    QStringLiteral("絞込みキーワードリストが指定されていません。")}));
  EXPECT_EQ(settingsFile(), before);
}

TEST_F(RefineDialogTest, RangeDialogOkWritesWordListGroupNameAndItsOptionsInOrder) {
  useSettings("[Setting]\r\nGroupName=old\r\n");
  state_.options.WordList = 1;
  RangeRefineDialog dialog(document::RefineKeyword{"animals", false, true});
  click(dialog, 134);
  click(dialog, 246);
  click(dialog, 238);
  click(dialog, 248);
  click(dialog, 251);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Box 134 gives Mae=1 and brings Alnum=1 with it, 246 gives Apo=1, 238 reMae=1 and 248
  // SepMatched=1 with Sep=0. GroupName is replaced where it stands, and the new sections follow in
  // the order they are written.
  EXPECT_EQ(settingsFile(),
            "[Setting]\r\nGroupName=animals\r\n"
            "[Options]\r\nWordList=1\r\n"
            "[ExtractionOptions]\r\nBoth=0\r\nMae=1\r\nAto=0\r\nAlnum=1\r\nHyph=0\r\nApo=1\r\n"
            "reMae=1\r\nBummatsu=0\r\nSep=0\r\nSepMatched=1\r\nIgnoreCase=0\r\nAndSearch=0\r\n"
            "NotSearch=1\r\n");
  EXPECT_EQ(dialog.keyword().text, "animals");
  EXPECT_TRUE(dialog.keyword().group);
  EXPECT_TRUE(dialog.options().reMae);
}

TEST_F(RefineDialogTest, RangeDialogWithAWordLeavesTheGroupName) {
  useSettings("[Setting]\r\nGroupName=old\r\n");
  RangeRefineDialog dialog(word("cat"));
  dialog.show();
  QTest::keyClick(control<QLineEdit>(dialog, 167), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(state_.profile.GetProfileString("Setting", "GroupName"), "old");
  // The default of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(state_.profile.GetProfileInt("Options", "WordList", -1), 0);
}

// Here the place is required and the keyword is not: "cat" without a place is refused, while an
// empty keyword with box 476 checked is accepted. The range dialog insists on its keyword instead.
TEST_F(RefineDialogTest, PositionDialogNeedsAPlaceWhateverTheKeyword) {
  useSettings("");
  const std::string before = settingsFile();
  PositionRefineDialog dialog(word("cat"));
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("位置指定絞込み検索"));
  click(dialog, 1);
  EXPECT_EQ(messages_, QStringList{QStringLiteral("探す位置が指定されていません！！(;_;)")});
  EXPECT_EQ(settingsFile(), before);
  retype(dialog, 435, QString());
  click(dialog, 476);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.keyword().text, "");
}

TEST_F(RefineDialogTest, PositionDialogOpensOnTheStoredPlacesAndWritesThemFirst) {
  useSettings("[PositionedZuviv]\r\nprev4=1\r\npos2=1\r\n[ExtractionOptions]\r\nreMae=1\r\n");
  PositionRefineDialog dialog(word("cat"));
  EXPECT_EQ(checkedOf(dialog, {256, 255, 254, 253, 252, 476, 414, 415, 416, 417, 418}),
            (std::vector<int>{255, 415}));
  // prev4 opened this box checked, so the click turns it off, while pos2 is left on to show that
  // an untouched place survives.
  click(dialog, 255);
  click(dialog, 252);
  click(dialog, 418);
  click(dialog, 134);
  click(dialog, 119);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The keys already present, prev4, pos2 and reMae, keep their places at the head of their
  // sections, and the others are added behind them. reMae keeps its stored 1.
  EXPECT_EQ(settingsFile(),
            "[PositionedZuviv]\r\nprev4=0\r\npos2=1\r\nprev1=1\r\nprev2=0\r\nprev3=0\r\n"
            "prev5=0\r\npos1=0\r\npos3=0\r\npos4=0\r\npos5=1\r\nkw1pos=0\r\n"
            "[ExtractionOptions]\r\nreMae=1\r\nBoth=0\r\nMae=1\r\nAto=0\r\nAlnum=1\r\n"
            "Hyph=0\r\nApo=0\r\nBummatsu=0\r\nSep=1\r\nSepMatched=0\r\nIgnoreCase=1\r\n"
            "AndSearch=1\r\nNotSearch=0\r\n");
  search::PositionFlags expected{};
  // The index is taken from a signed distance: -1 is the place of prev1, while 2 and 5 are those
  // of pos2 and pos5.
  expected[search::positionIndex(-1)] = true;
  expected[search::positionIndex(2)] = true;
  expected[search::positionIndex(5)] = true;
  EXPECT_EQ(dialog.positions(), expected);
}

TEST_F(RefineDialogTest, ThePositionDialogsFrontOnlyChoiceOpensTheRangeDialog) {
  useSettings("");
  {
    PositionRefineDialog position(word("cat"));
    click(position, 134);
    // A place has to be checked, or OK would refuse and store nothing for the range dialog to
    // find.
    click(position, 476);
    click(position, 1);
  }
  RangeRefineDialog range(word("cat"));
  // Mae=1 was saved in the section both dialogs use, together with the delimiter that came with
  // it, so the range dialog opens on 134 and 244.
  EXPECT_EQ(checkedOf(range, {241, 134, 243, 244}), (std::vector<int>{134, 244}));
}

}  // namespace
}  // namespace mzrw::dialogs::testing
