// The regular-expression boxes beside the keywords of the three search
// dialogs: opened from section Regex, checked by their access keys, a
// pattern that does not compile refused on OK with the cursor at the fault,
// and the choice written on OK only.
#include <functional>
#include <memory>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "dialogs/kwic_search_dialog.h"
#include "dialogs/kwoc_search_dialog.h"
#include "dialogs/positional_kwic_dialog.h"
#include "search_dialog_test.h"

namespace mzrw::dialogs {
namespace {

using testing::SearchDialogTest;

// One dialog under test. The ids of the keyword fields differ from dialog to dialog, so each case
// carries them, while the boxes 2001 and 2002 have the same ids in all three.
struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<QDialog>(const search::SearchRequest&)> make;
  int keyword1Edit;
  int keyword2Edit;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failing
// case instead of the bytes of the struct.
void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

class RegexBoxes : public SearchDialogTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(RegexBoxes, OpenFromTheSettingsFile) {
  useSettings("[Regex]\r\nKeyword2=1\r\n");
  // useSettings() resets the options and loads the profile without reading the Regex section, so
  // the options are filled here, before the dialog is built from them.
  state_.options.regex = search::loadRegexOptions(state_.profile);
  const std::unique_ptr<QDialog> dialog = GetParam().make(preset());
  EXPECT_FALSE(checked(*dialog, 2001));
  EXPECT_TRUE(checked(*dialog, 2002));
}

TEST_P(RegexBoxes, ABadPatternIsRefusedWithTheCursorAtItsFault) {
  const DialogCase& c = GetParam();
  useSettings("");
  const std::unique_ptr<QDialog> dialog = c.make(preset());
  dialog->show();
  dialog->activateWindow();
  // Access keys and focusWidget() depend on an active window, so the test stops here if the window
  // never becomes active.
  ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
  // The unmatched parenthesis is the third character: the message counts from one and says 3,
  // while cursorPosition() counts from zero and gives 2.
  retype(*dialog, c.keyword1Edit, QStringLiteral("言葉(の"));
  QTest::keyClick(dialog.get(), Qt::Key_X, Qt::AltModifier);
  // An access key clicks the box as a short animation.
  QTRY_VERIFY(checked(*dialog, 2001));
  QTest::keyClick(control<QLineEdit>(*dialog, c.keyword1Edit), Qt::Key_Return);
  EXPECT_TRUE(dialog->isVisible());
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].startsWith(QStringLiteral("キーワード(1)の正規表現の 3 文字目に誤り")))
      << messages_[0].toStdString();
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("unmatched parenthesis")));
  auto* edit = control<QLineEdit>(*dialog, c.keyword1Edit);
  EXPECT_EQ(dialog->focusWidget(), edit);
  EXPECT_EQ(edit->cursorPosition(), 2);
  // The file is still the empty one useSettings() wrote, so a refused OK has not saved the checked
  // box.
  EXPECT_EQ(settingsFile(), "");

  // The same dialog goes on with a pattern that compiles, which shows that a refusal leaves it
  // usable.
  retype(*dialog, c.keyword1Edit, QStringLiteral("言[葉語]"));
  QTest::keyClick(dialog.get(), Qt::Key_W, Qt::AltModifier);
  QTRY_VERIFY(checked(*dialog, 2002));
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_NE(settingsFile().find("[Regex]\r\nKeyword1=1\r\nKeyword2=1\r\n"), std::string::npos)
      << settingsFile();
  // OK updates the options in memory as well as the file.
  EXPECT_EQ(state_.options.regex.Keyword1, 1);
  EXPECT_EQ(state_.options.regex.Keyword2, 1);
}

// With the box unchecked the lone parenthesis is plain text, so the input refused in the test
// above is accepted here. Only the absence of the Regex section is checked, not that the file
// stays empty.
TEST_P(RegexBoxes, WithoutPatternsTheSameTextIsAWordAndNothingIsWritten) {
  const DialogCase& c = GetParam();
  useSettings("");
  const std::unique_ptr<QDialog> dialog = c.make(preset());
  dialog->show();
  retype(*dialog, c.keyword1Edit, QStringLiteral("言葉(の"));
  click(*dialog, 1);
  EXPECT_EQ(dialog->result(), QDialog::Accepted);
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_EQ(settingsFile().find("[Regex]"), std::string::npos);
}

// The last argument makes the case name part of the test name, so names must be unique and hold
// only characters GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, RegexBoxes,
    ::testing::Values(
        DialogCase{"Kwic",
                   [](const search::SearchRequest& r) {
                     return std::unique_ptr<QDialog>(std::make_unique<KwicSearchDialog>(r));
                   },
                   101, 102},
        DialogCase{"Kwoc",
                   [](const search::SearchRequest& r) {
                     return std::unique_ptr<QDialog>(std::make_unique<KwocSearchDialog>(r));
                   },
                   101, 102},
        DialogCase{"Positional",
                   [](const search::SearchRequest& r) {
                     return std::unique_ptr<QDialog>(std::make_unique<PositionalKwicDialog>(r));
                   },
                   174, 458}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mzrw::dialogs
