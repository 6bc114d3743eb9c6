/*
 * Exercises the KWOC search dialog from opening to OK or Cancel, including the options dialog it
 * can open. Its AND, OR and NOT boxes form a group of three in which AND is the fallback, while
 * each keyword has a word and group pair. OK first checks that a keyword and a target are present
 * and that the text can be expressed in CP932, then writes the boxes to the settings file and to
 * state_.options.kwoc. A refusal leaves the dialog open, the file untouched and the focus on the
 * field concerned.
 */
#include "dialogs/kwoc_search_dialog.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "dialogs/kwoc_options_dialog.h"
#include "dialogs/positional_kwic_dialog.h"
#include "search_dialog_test.h"

namespace mzrw::dialogs::testing {
namespace {

using KwocSearchDialogTest = SearchDialogTest;

TEST_F(KwocSearchDialogTest, OpensWithThePresetTextsAndAndAloneOnAFileWithoutChoices) {
  // With all three choices stored as 0, no box would be checked, so the dialog falls back to AND.
  useSettings("[KWOCOptions]\r\nAndSearch=0\r\nNotSearch=0\r\nOrSearch=0\r\n");
  KwocSearchDialog dialog(preset());
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("KWOCで探そう！"));
  EXPECT_EQ(text(dialog, 101), "cat");
  EXPECT_EQ(text(dialog, 102), "");
  EXPECT_EQ(text(dialog, 103), "*.TXT");
  EXPECT_EQ(text(dialog, 148), "C:\\CORPUS\\");
  EXPECT_EQ(text(dialog, 180), "C:\\LISTS\\");
  // checkedOf returns the ids that are checked, in the order they were asked for. Box 406 is
  // included to show that it opens unchecked.
  EXPECT_EQ(checkedOf(dialog, {298, 299, 296, 297, 250, 469, 251, 406}),
            (std::vector<int>{298, 296, 250}));
  EXPECT_EQ(control<QPushButton>(dialog, 1)->text(), QStringLiteral("検索実行"));
  EXPECT_TRUE(control<QPushButton>(dialog, 1)->isDefault());
}

TEST_F(KwocSearchDialogTest, EmptyDirectoriesOpenAsTheCurrentDirectory) {
  useSettings("");
  KwocSearchDialog dialog(search::SearchRequest{});
  const QString current = text(dialog, 148);
  EXPECT_TRUE(current.startsWith(QStringLiteral("C:\\")));
  EXPECT_TRUE(current.endsWith(QLatin1Char('\\')));
  // A root directory already ends in a backslash, so adding one without looking would double it.
  EXPECT_FALSE(current.endsWith(QStringLiteral("\\\\")));
  EXPECT_EQ(text(dialog, 180), current);
}

TEST_F(KwocSearchDialogTest, AndAndNotStoredTogetherOpenSoAndTheFirstClickLeavesOne) {
  // Each round starts with fresh settings and a fresh dialog, so every box gets to be the first
  // one clicked.
  for (const int clicked : {250, 469, 251}) {
    useSettings("[KWOCOptions]\r\nAndSearch=1\r\nNotSearch=1\r\nOrSearch=0\r\n");
    KwocSearchDialog dialog(preset());
    // AND and NOT stored together are both shown as stored; opening repairs only the case where
    // nothing is checked. The first click then brings the group down to one box.
    EXPECT_EQ(checkedOf(dialog, {250, 469, 251}), (std::vector<int>{250, 251}));
    click(dialog, clicked);
    EXPECT_EQ(checkedOf(dialog, {250, 469, 251}).size(), 1u) << clicked;
  }
}

TEST_F(KwocSearchDialogTest, OneOfAndOrNotIsAlwaysCheckedWithAndAsTheFallback) {
  useSettings("");
  KwocSearchDialog dialog(preset());
  click(dialog, 469);
  EXPECT_EQ(checkedOf(dialog, {250, 469, 251}), std::vector<int>{469});
  // Clicking a checked OR clears it and hands the check to AND. Clicking a checked AND has nowhere
  // to fall back to, so it stays. NOT behaves like OR in the last two steps.
  click(dialog, 469);
  EXPECT_EQ(checkedOf(dialog, {250, 469, 251}), std::vector<int>{250});
  click(dialog, 250);
  EXPECT_EQ(checkedOf(dialog, {250, 469, 251}), std::vector<int>{250});
  click(dialog, 251);
  EXPECT_EQ(checkedOf(dialog, {250, 469, 251}), std::vector<int>{251});
  click(dialog, 251);
  EXPECT_EQ(checkedOf(dialog, {250, 469, 251}), std::vector<int>{250});
}

TEST_F(KwocSearchDialogTest, WordGroupPairsKeepOneBoxChecked) {
  // Both keys set to 1 cannot be shown as a pair, so the word box wins. Keyword 1 has no stored
  // keys and opens on the word box as well.
  useSettings("[Setting]\r\nWord2=1\r\nGroup2=1\r\n");
  KwocSearchDialog dialog(preset());
  EXPECT_EQ(checkedOf(dialog, {296, 297}), std::vector<int>{296});
  click(dialog, 299);
  EXPECT_EQ(checkedOf(dialog, {298, 299}), std::vector<int>{299});
  click(dialog, 299);
  EXPECT_EQ(checkedOf(dialog, {298, 299}), std::vector<int>{299});
  click(dialog, 298);
  EXPECT_EQ(checkedOf(dialog, {298, 299}), std::vector<int>{298});
  click(dialog, 296);
  EXPECT_EQ(checkedOf(dialog, {296, 297}), std::vector<int>{296});
}

TEST_F(KwocSearchDialogTest, OkWritesTheWordGroupAndKwocKeysAndSetsTheKwocChoice) {
  useSettings("[Setting]\r\nKeyword1=dog\r\n");
  KwocSearchDialog dialog(preset());
  retype(dialog, 102, QStringLiteral("animals"));
  // The three clicks can be followed into the file below: 297 gives Word2=0 and Group2=1, 469
  // gives OrSearch=1 with AndSearch=0, and 406 gives KWOrder=1.
  click(dialog, 297);
  click(dialog, 469);
  click(dialog, 406);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // Keyword1 stays "dog" although the dialog held "cat": the keywords go back through inputs() and
  // not into the file.
  EXPECT_EQ(settingsFile(),
            "[Setting]\r\nKeyword1=dog\r\nWord1=1\r\nGroup1=0\r\nWord2=0\r\nGroup2=1\r\n"
            "[KWOCOptions]\r\nKWOrder=1\r\nAndSearch=0\r\nNotSearch=0\r\nOrSearch=1\r\n");
  EXPECT_EQ(dialog.inputs().keyword2, "animals");
  EXPECT_EQ(dialog.choice().KWOrder, 1);
  EXPECT_EQ(state_.options.kwoc.OrSearch, 1);
  EXPECT_EQ(state_.options.kwoc.AndSearch, 0);
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(KwocSearchDialogTest, KeywordTwoConfirmedAsAGroupOpensAsAGroupInTheOtherSearchDialogs) {
  useSettings("");
  {
    KwocSearchDialog dialog(preset());
    click(dialog, 297);
    click(dialog, 1);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
  }
  // Reads the file again, so that the second dialog depends on what was really written and not on
  // values left in memory. Both dialogs have to use the same Word2 and Group2 keys for this to
  // work.
  state_.profile = settings::Profile::load(path_);
  PositionalKwicDialog positional(preset());
  EXPECT_FALSE(checked(positional, 296));
  EXPECT_TRUE(checked(positional, 297));
}

TEST_F(KwocSearchDialogTest, CancelWritesNothing) {
  useSettings("[KWOCOptions]\r\nAndSearch=0\r\n");
  const std::string before = settingsFile();
  KwocSearchDialog dialog(preset());
  click(dialog, 251);
  click(dialog, 2);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(settingsFile(), before);
  EXPECT_EQ(state_.options.kwoc.NotSearch, 0);
}

TEST_F(KwocSearchDialogTest, OkRefusesAMissingKeywordOrTargetAndStaysOpen) {
  useSettings("");
  const std::string before = settingsFile();
  KwocSearchDialog dialog(preset());
  retype(dialog, 101, QString());
  click(dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  // value() returns an empty string for an index that does not exist, so a missing message fails
  // the comparison instead of reading past the end of the list.
  EXPECT_EQ(messages_.value(0), QStringLiteral("キーワードが指定されてません！"));
  EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, 101));

  // Restoring the keyword lets the next OK get as far as the target check, which comes second.
  retype(dialog, 101, QStringLiteral("cat"));
  retype(dialog, 103, QString());
  click(dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages_.value(1),
            QStringLiteral("検索対象ファイルまたはレスポンスファイルが指定されてません！"));
  EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, 103));
  EXPECT_EQ(settingsFile(), before);

  // A response file alone is a target.
  retype(dialog, 137, QStringLiteral("LIST.TXT"));
  // The file name is still empty at this point, so only the response file can satisfy the check.
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(KwocSearchDialogTest, TextWithoutCp932FormIsRefusedByNameAndNothingIsStored) {
  useSettings("");
  const std::string before = settingsFile();
  KwocSearchDialog dialog(preset());
  retype(dialog, 102, QStringLiteral("na\u00efve"));
  click(dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_.front().contains(QStringLiteral("U+00EF")));
  // The request has three valid texts besides this one, so the focus shows that the right field
  // was singled out.
  EXPECT_EQ(dialog.focusWidget(), control<QWidget>(dialog, 102));
  EXPECT_EQ(settingsFile(), before);
}

TEST_F(KwocSearchDialogTest, KwocOptionsButtonHandsTheCountsToTheProgramOnOk) {
  useSettings("[KWOCOptions]\r\nContextMae=2\r\n");
  KwocSearchDialog dialog(preset());
  // The timer fires inside the event loop of the options dialog, which keeps the click on 176 from
  // returning until it is closed. It must therefore be started before that click.
  QTimer::singleShot(0, [] {
    auto* options = qobject_cast<KwocOptionsDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(options, nullptr);
    options->findChild<QLineEdit*>("ctl169")->setText(QStringLiteral("4"));
    options->accept();
  });
  click(dialog, 176);
  // The 2 was read from the file and left alone, the 4 was entered in the options dialog. Both
  // must reach state_ as soon as that dialog is accepted, while the search dialog is still open.
  EXPECT_EQ(state_.options.kwoc.ContextMae, "2");
  EXPECT_EQ(state_.options.kwoc.ContextAto, "4");
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(KwocSearchDialogTest, TabWalksTheDialogRowByRowFromKeywordOne) {
  useSettings("");
  KwocSearchDialog dialog(preset());
  dialog.show();
  const QStringList stops = tabStops(dialog);
  // Starts at the first keyword and continues with its two boxes before moving on to the second
  // keyword. The match is exact, so a change to the dialog's tab stops has to be repeated here.
  EXPECT_EQ(stops, (QStringList{"ctl101", "ctl298", "ctl299", "ctl2001", "ctl175", "ctl102",
                                "ctl296", "ctl297", "ctl2002", "ctl302", "ctl103", "ctl172", "ctl148", "ctl181",
                                "ctl137", "ctl184", "ctl180", "ctl183", "ctl250", "ctl469",
                                "ctl251", "ctl406", "ctl1", "ctl2", "ctl176", "ctl189",
                                "ctl278"}));
}

}  // namespace
}  // namespace mzrw::dialogs::testing
