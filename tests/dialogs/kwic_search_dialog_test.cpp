/*
 * Drives a KWIC search dialog through its numbered controls and checks what it shows on opening,
 * how its check boxes react to clicks, and what confirming or cancelling leaves behind. The tests
 * put the settings file in place with useSettings before they construct the dialog, because the
 * boxes take their opening state from it. Results are read in four places: the settings file, the
 * options in state_, the message texts gathered in messages_, and the dialog's own inputs() and
 * choice(). Where a button opens a second dialog, its handler is registered before the click that
 * opens it.
 */
#include "dialogs/kwic_search_dialog.h"

#include <functional>

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "dialogs/directory_chooser_dialog.h"
#include "dialogs/keyword_history_dialog.h"
#include "dialogs/word_group_picker_dialog.h"
#include "search_dialog_test.h"

namespace mzrw::dialogs {
namespace {

using testing::SearchDialogTest;
using testing::answerNextDialog;

class KwicSearchDialogTest : public SearchDialogTest {
 protected:
  // A request that OK accepts as it stands: it has a keyword and a target file. Tests copy it and
  // remove or add one thing, so a refusal can be traced to that change. The second keyword and the
  // response file fields stay unset.
  search::SearchRequest request() const {
    search::SearchRequest request;
    request.keyword1 = "word";
    request.fileName = "*.TXT";
    request.directory = "C:\\TEXT\\";
    return request;
  }
};

// The settings file text, followed by the expected state of boxes 400, 401, 293, 294, 250 and 251
// in that order.
struct OpeningCase {
  const char* settings;
  bool word1, group1, word2, group2, andBox, notBox;
};

class KwicSearchDialogOpening : public KwicSearchDialogTest,
                                public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(KwicSearchDialogOpening, KeepsOneBoxOfEveryPairChecked) {
  const OpeningCase& c = GetParam();
  useSettings(c.settings);
  KwicSearchDialog dialog(request());
  EXPECT_EQ(checked(dialog, 400), c.word1);
  EXPECT_EQ(checked(dialog, 401), c.group1);
  EXPECT_EQ(checked(dialog, 293), c.word2);
  EXPECT_EQ(checked(dialog, 294), c.group2);
  EXPECT_EQ(checked(dialog, 250), c.andBox);
  EXPECT_EQ(checked(dialog, 251), c.notBox);
}

// A pair stored with equal values, both 0 or both 1, opens with the word box alone, or with AND
// alone. For example, Word1=0 with Group1=0 and Word2=1 with Group2=1 both give word=true,
// group=false. Only an unequal pair is taken as stored: Word1=0 with Group1=1 opens on the group,
// and AndSearch=0 with NotSearch=1 opens on NOT. Missing keys behave like an equal pair.
INSTANTIATE_TEST_SUITE_P(
    Cases, KwicSearchDialogOpening,
    ::testing::Values(
        OpeningCase{"", true, false, true, false, true, false},
        OpeningCase{"[Setting]\r\nWord1=0\r\nGroup1=0\r\nWord2=1\r\nGroup2=1\r\n", true, false,
                    true, false, true, false},
        OpeningCase{"[Setting]\r\nWord1=0\r\nGroup1=1\r\nWord2=0\r\nGroup2=1\r\n", false, true,
                    false, true, true, false},
        OpeningCase{"[Options]\r\nAndSearch=0\r\nNotSearch=0\r\n", true, false, true, false,
                    true, false},
        OpeningCase{"[Options]\r\nAndSearch=1\r\nNotSearch=1\r\n", true, false, true, false,
                    true, false},
        OpeningCase{"[Options]\r\nAndSearch=0\r\nNotSearch=1\r\n", true, false, true, false,
                    false, true}));

TEST_F(KwicSearchDialogTest, OpensWithTheCurrentSettingsAndTheInMemoryRangeBoxes) {
  useSettings("");
  // The settings file is empty, so the 1 and 0 expected in boxes 134 and 135 can come only from
  // these in-memory options. They have to be set before the dialog is constructed.
  state_.options.Mae = 1;
  state_.options.Bummatsu = 0;
  search::SearchRequest preset = request();
  // The CP932 bytes of 言葉. Requests carry CP932 text and the controls show Unicode, so this covers
  // the decoding on the way in.
  preset.keyword2 = "\x8c\xbe\x97\x74";
  preset.responseFile = "LIST.RES";
  preset.responseDirectory = "C:\\RES\\";
  KwicSearchDialog dialog(preset);
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("検索しよう！(KWIC形式)"));
  EXPECT_EQ(text(dialog, 101), QStringLiteral("word"));
  EXPECT_EQ(text(dialog, 102), QStringLiteral("言葉"));
  EXPECT_EQ(text(dialog, 103), QStringLiteral("*.TXT"));
  EXPECT_EQ(text(dialog, 155), QStringLiteral("C:\\TEXT\\"));
  EXPECT_EQ(text(dialog, 137), QStringLiteral("LIST.RES"));
  EXPECT_EQ(text(dialog, 156), QStringLiteral("C:\\RES\\"));
  EXPECT_TRUE(checked(dialog, 134));
  EXPECT_FALSE(checked(dialog, 135));
}

TEST_F(KwicSearchDialogTest, EmptyDirectoriesShowTheCurrentDirectory) {
  useSettings("");
  search::SearchRequest preset = request();
  // request() never sets responseDirectory, so after this both directories are empty and both
  // fields must fall back to the same text.
  preset.directory.clear();
  KwicSearchDialog dialog(preset);
  // The current directory depends on where the test runs, so only its drive form and its closing
  // backslash are checked.
  EXPECT_TRUE(text(dialog, 155).endsWith(QLatin1Char('\\')));
  EXPECT_TRUE(text(dialog, 155).startsWith(QStringLiteral("C:\\")));
  EXPECT_EQ(text(dialog, 156), text(dialog, 155));
}

// A series of clicks, given as control ids in order, and the box states expected after the last
// one.
struct ClickCase {
  // Becomes part of the test's name through the generator below, so it has to be unique and
  // limited to characters GoogleTest allows in names.
  const char* name;
  std::vector<int> clicks;
  bool word1, group1, andBox, notBox;
};

class KwicSearchDialogClicks : public KwicSearchDialogTest,
                               public ::testing::WithParamInterface<ClickCase> {};

TEST_P(KwicSearchDialogClicks, KeepThePairsConsistent) {
  const ClickCase& c = GetParam();
  // Empty settings open the dialog with the word box and AND checked. The click sequences below
  // count on that starting point.
  useSettings("");
  KwicSearchDialog dialog(request());
  for (const int id : c.clicks) click(dialog, id);
  EXPECT_EQ(checked(dialog, 400), c.word1);
  EXPECT_EQ(checked(dialog, 401), c.group1);
  EXPECT_EQ(checked(dialog, 250), c.andBox);
  EXPECT_EQ(checked(dialog, 251), c.notBox);
}

// The two pairs differ when a checked box is clicked again. A word or group box simply stays
// checked: {401, 401} moves the check to the group, and the second click changes nothing. NOT does
// give way: {251, 251} checks NOT, then clears it and brings AND back. AND clicked while checked
// stays checked, so AND is where that pair falls back to.
INSTANTIATE_TEST_SUITE_P(
    Cases, KwicSearchDialogClicks,
    ::testing::Values(
        ClickCase{"UncheckingTheCheckedWordBoxLeavesItChecked", {400}, true, false, true, false},
        ClickCase{"CheckingGroupUnchecksWord", {401}, false, true, true, false},
        ClickCase{"UncheckingTheCheckedGroupBoxLeavesItChecked", {401, 401}, false, true, true,
                  false},
        ClickCase{"CheckingWordAgainUnchecksGroup", {401, 400}, true, false, true, false},
        ClickCase{"UncheckingAndChecksItAgain", {250}, true, false, true, false},
        ClickCase{"CheckingNotUnchecksAnd", {251}, true, false, false, true},
        ClickCase{"UncheckingNotChecksAnd", {251, 251}, true, false, true, false},
        ClickCase{"CheckingAndUnchecksNot", {251, 250}, true, false, true, false}),
    [](const ::testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

TEST_F(KwicSearchDialogTest, TheKeyword2PairFollowsTheSameRule) {
  useSettings("");
  KwicSearchDialog dialog(request());
  click(dialog, 294);
  EXPECT_FALSE(checked(dialog, 293));
  EXPECT_TRUE(checked(dialog, 294));
  // A second click on the checked box tries to clear it, which would leave the pair with nothing
  // checked.
  click(dialog, 294);
  EXPECT_TRUE(checked(dialog, 294));
  click(dialog, 293);
  EXPECT_TRUE(checked(dialog, 293));
  EXPECT_FALSE(checked(dialog, 294));
}

TEST_F(KwicSearchDialogTest, OkWritesTheBoxesAndTheAndNotChoiceAndFlushes) {
  // The comment line and the old Keyword1 must survive. The dialog adds its own keys but does not
  // write the keyword it was given, so the file keeps "old" while inputs() returns "word".
  const std::string before = "; kept\r\n[Setting]\r\nKeyword1=old\r\n";
  useSettings(before);
  KwicSearchDialog dialog(request());
  click(dialog, 401);
  click(dialog, 251);
  // Both range boxes start unchecked here, so one click each turns them on.
  click(dialog, 134);
  click(dialog, 135);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_TRUE(messages_.isEmpty());
  // Word1 to Group2 are appended to the existing [Setting] section, and [Options] is created
  // behind it. The two range boxes do not appear in the file; their new values are found only in
  // state_.options.
  EXPECT_EQ(settingsFile(),
            "; kept\r\n[Setting]\r\nKeyword1=old\r\nWord1=0\r\nGroup1=1\r\nWord2=1\r\n"
            "Group2=0\r\n[Options]\r\nAndSearch=0\r\nNotSearch=1\r\n");
  EXPECT_EQ(state_.options.Mae, 1);
  EXPECT_EQ(state_.options.Bummatsu, 1);
  EXPECT_EQ(state_.options.AndSearch, 0);
  EXPECT_EQ(state_.options.NotSearch, 1);
  EXPECT_EQ(dialog.inputs().keyword1, "word");
  EXPECT_EQ(dialog.choice().words.Group1, 1);
}

TEST_F(KwicSearchDialogTest, CancelWritesNothing) {
  const std::string before = "[Setting]\r\nWord1=1\r\n";
  useSettings(before);
  KwicSearchDialog dialog(request());
  dialog.show();
  click(dialog, 401);
  retype(dialog, 101, QStringLiteral("other"));
  // QDialog rejects on Escape, so this cancels without using a button. A box and a text were
  // changed first, to show that neither reaches the file.
  QTest::keyClick(&dialog, Qt::Key_Escape);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(settingsFile(), before);
  EXPECT_EQ(state_.options.Mae, 0);
}

TEST_F(KwicSearchDialogTest, MissingKeywordOrTargetIsRefusedWithTheFocusOnItsField) {
  useSettings("");
  KwicSearchDialog dialog(request());
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  // The keyword is checked before the target, and a refusal leaves the dialog open with the focus
  // on the field to correct.
  retype(dialog, 101, QString());
  click(dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(messages_, QStringList{QStringLiteral("キーワードが指定されてません！")});
  EXPECT_EQ(dialog.focusWidget()->objectName(), QStringLiteral("ctl101"));

  // Three spaces count as a keyword: only an empty field is refused. The next OK therefore gets
  // past the keyword and stops at the missing file name.
  retype(dialog, 101, QStringLiteral("   "));
  retype(dialog, 103, QString());
  click(dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  // The message from the first refusal is still in the list, so the newest one is read from the
  // end.
  EXPECT_EQ(messages_.back(), QStringLiteral("検索対象ファイルが指定されてません！"));
  EXPECT_EQ(dialog.focusWidget()->objectName(), QStringLiteral("ctl103"));
  EXPECT_EQ(settingsFile(), "");
}

TEST_F(KwicSearchDialogTest, AResponseFileAloneOrAFileNameAloneIsEnough) {
  useSettings("");
  search::SearchRequest onlyResponse = request();
  // With the file name gone, the response file is the only target left. The second dialog below
  // covers the opposite case, a file name without a response file.
  onlyResponse.fileName.clear();
  onlyResponse.responseFile = "LIST.RES";
  KwicSearchDialog responseDialog(onlyResponse);
  click(responseDialog, 1);
  EXPECT_EQ(responseDialog.result(), QDialog::Accepted);
  EXPECT_EQ(responseDialog.inputs().fileName, "");

  KwicSearchDialog fileDialog(request());
  click(fileDialog, 1);
  EXPECT_EQ(fileDialog.result(), QDialog::Accepted);
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(KwicSearchDialogTest, TypedTextWithoutCp932FormIsRefusedAndNothingStored) {
  useSettings("");
  KwicSearchDialog dialog(request());
  dialog.show();
  // U+00EF has no CP932 form, so the text cannot be turned into the bytes a request holds. The
  // message must name the code point so that the user can find the character.
  retype(dialog, 102, QStringLiteral("na\u00efve"));
  click(dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  // Stops the test here if there is no message, since the next line indexes the list.
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("U+00EF")));
  EXPECT_EQ(settingsFile(), "");
}

TEST_F(KwicSearchDialogTest, EnterSearchesAndTypedTextArrivesAsCp932) {
  useSettings("");
  KwicSearchDialog dialog(request());
  dialog.show();
  retype(dialog, 101, QStringLiteral("言葉"));
  // The key goes to the edit field and not to the OK button, so this relies on Return in a field
  // triggering the dialog's default button.
  QTest::keyClick(control<QLineEdit>(dialog, 101), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.inputs().keyword1, "\x8c\xbe\x97\x74");
}

TEST_F(KwicSearchDialogTest, KeywordHistoryButtonPicksFromTheKeyword1History) {
  useSettings("");
  // Stored with "recent" first, while the list in the dialog is sorted. Picking row 0 therefore
  // gives "older" and tells the two orders apart.
  state_.histories.entries(search::HistoryKind::Keyword1) = {"recent", "older"};
  KwicSearchDialog dialog(request());
  dialog.show();
  std::vector<QString> shown;
  // Has to be registered before the click on 164, because that click returns only when the history
  // dialog has been closed.
  answerNextDialog<KeywordHistoryDialog>([&shown](KeywordHistoryDialog& history) {
    shown.push_back(history.findChild<QLineEdit*>(QStringLiteral("ctl167"))->text());
    auto* list = history.findChild<QListWidget*>(QStringLiteral("ctl166"));
    emit list->itemActivated(list->item(0));  // "older", sorted first
    history.accept();
  });
  click(dialog, 164);
  // One entry shows that the handler ran exactly once, and its value that the history dialog
  // opened with the text of the keyword field.
  EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("word")});
  EXPECT_EQ(text(dialog, 101), QStringLiteral("older"));
}

TEST_F(KwicSearchDialogTest, WithAGroupTheHistoryButtonOpensTheGroupList) {
  useSettings("[WordGroupNames]\r\nName=animals|\r\n[WordGroup]\r\nanimals=cat|dog\r\n");
  KwicSearchDialog dialog(request());
  dialog.show();
  // Checking the group box for keyword 2 is what makes button 301 open the group list instead of
  // the keyword history.
  click(dialog, 294);
  retype(dialog, 102, QStringLiteral("ani"));
  bool opened = false;
  answerNextDialog<WordGroupPickerDialog>([&opened](WordGroupPickerDialog& picker) {
    opened = true;
    auto* list = picker.findChild<QListWidget*>(QStringLiteral("ctl166"));
    // Falls back to the first list in the picker when none has the id used in the history dialog.
    if (list == nullptr) list = picker.findChild<QListWidget*>();
    ASSERT_NE(list, nullptr);
    list->setCurrentRow(0);
    emit list->itemDoubleClicked(list->item(0));
    picker.accept();
  });
  click(dialog, 301);
  // Without this flag, a handler that never ran would show up only as an unchanged text field.
  EXPECT_TRUE(opened);
  EXPECT_EQ(text(dialog, 102), QStringLiteral("animals"));
}

TEST_F(KwicSearchDialogTest, DirectoryGoesToTheChooserInUpperCaseAndCancelKeepsTheTypedText) {
  useSettings("");
  KwicSearchDialog dialog(request());
  dialog.show();
  retype(dialog, 155, QStringLiteral("c:\\text\\"));
  QString handed;
  answerNextDialog<DirectoryChooserDialog>([&handed](DirectoryChooserDialog& chooser) {
    handed = chooser.findChild<QLineEdit*>(QStringLiteral("ctl157"))->text();
    chooser.reject();
  });
  click(dialog, 153);
  // The path after the drive is left open; what matters is that the typed "c:" arrives as "C:".
  EXPECT_TRUE(handed.startsWith(QStringLiteral("C:\\")));
  // Cancelling must not write the upper-case form back into the field.
  EXPECT_EQ(text(dialog, 155), QStringLiteral("c:\\text\\"));
}

TEST_F(KwicSearchDialogTest, ANativeDirectoryIsTakenInItsDriveForm) {
  useSettings("");
  KwicSearchDialog dialog(request());
  dialog.show();
  // A path starting with a slash is converted on OK, with C: as the root: "/tmp/" becomes
  // "C:\tmp\" and "/" becomes "C:\". Letter case is kept.
  retype(dialog, 155, QStringLiteral("/tmp/"));
  retype(dialog, 156, QStringLiteral("/"));
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.inputs().directory, "C:\\tmp\\");
  EXPECT_EQ(dialog.inputs().responseDirectory, "C:\\");
  // The field itself is rewritten too, so it agrees with what inputs() returns.
  EXPECT_EQ(text(dialog, 155), QStringLiteral("C:\\tmp\\"));
}

TEST_F(KwicSearchDialogTest, ANativeDirectoryWithoutDriveFormIsRefused) {
  useSettings("");
  KwicSearchDialog dialog(request());
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  // The UTF-8 bytes of an emoji, which CP932 cannot express. The path therefore has no drive form,
  // and OK must refuse it before anything is stored.
  retype(dialog, 155, QString::fromUtf8("/tmp/\xF0\x9F\x98\x80"));
  click(dialog, 1);
  EXPECT_TRUE(dialog.isVisible());
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("[Drives]")));
  EXPECT_EQ(dialog.focusWidget()->objectName(), QStringLiteral("ctl155"));
  EXPECT_EQ(settingsFile(), "");
}

TEST_F(KwicSearchDialogTest, AKeywordLongerThanAnEditsUsualLimitComesBackWhole) {
  useSettings("");
  search::SearchRequest preset = request();
  // QLineEdit cuts text at 32767 characters by default. With 40000 the keyword comes back whole
  // only if the dialog raises that limit.
  preset.keyword1 = std::string(40000, 'k');
  KwicSearchDialog dialog(preset);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.inputs().keyword1, preset.keyword1);
}

TEST_F(KwicSearchDialogTest, TabWalksTheDialogRowByRowFromKeywordOne) {
  useSettings("");
  KwicSearchDialog dialog(request());
  dialog.show();
  QApplication::setActiveWindow(&dialog);
  const QStringList stops = tabStops(dialog);
  // The comparison is exact, so adding, removing or moving a tab stop in the dialog means updating
  // this list as well.
  EXPECT_EQ(stops, (QStringList{"ctl101", "ctl400", "ctl401", "ctl2001", "ctl164", "ctl102",
                                "ctl293", "ctl294", "ctl2002", "ctl301", "ctl103", "ctl172", "ctl155", "ctl153",
                                "ctl137", "ctl173", "ctl156", "ctl154", "ctl134", "ctl135",
                                "ctl250", "ctl251", "ctl1", "ctl2", "ctl278", "ctl106"}));
}

}  // namespace
}  // namespace mzrw::dialogs
