// The buttons the KWOC and positional search dialogs share: each keyword's
// pick button opens that keyword's history, each directory button the
// chooser with the field upper-cased.
#include <functional>
#include <memory>

#include <QListWidget>

#include "dialogs/directory_chooser_dialog.h"
#include "dialogs/keyword_history_dialog.h"
#include "dialogs/kwoc_search_dialog.h"
#include "dialogs/positional_kwic_dialog.h"
#include "search/histories.h"
#include "search_dialog_test.h"

namespace mzrw::dialogs::testing {
namespace {

// The control ids of one dialog, as pairs of a field and the button that fills it. The
// initializers below are positional, so the order of these members matters.
struct DialogCase {
  const char* name;
  std::function<std::unique_ptr<QDialog>(const search::SearchRequest&)> make;
  int keyword1Edit, keyword1Button, keyword2Edit, keyword2Button;
  int directoryEdit, directoryButton, responseDirectoryEdit, responseDirectoryButton;
};

class SearchDialogButtons : public SearchDialogTest,
                            public ::testing::WithParamInterface<DialogCase> {};

// The two histories hold different single entries, so a button wired to the wrong history shows up
// both in the listed rows and in the text of the field.
TEST_P(SearchDialogButtons, EachKeywordButtonPicksFromItsOwnHistory) {
  const DialogCase& c = GetParam();
  useSettings("");
  state_.histories.entries(search::HistoryKind::Keyword1) = {"first"};
  state_.histories.entries(search::HistoryKind::Keyword2) = {"second"};
  std::unique_ptr<QDialog> dialog = c.make(preset());
  dialog->show();
  for (const auto& [button, edit, expected] :
       {std::tuple{c.keyword1Button, c.keyword1Edit, QStringLiteral("first")},
        std::tuple{c.keyword2Button, c.keyword2Edit, QStringLiteral("second")}}) {
    // Declared inside the loop so that rows listed for the first button are not counted for the
    // second; the lambda fills it by reference while click() is still running.
    QStringList listed;
    // The answer is queued before the click because the click returns only after the modal dialog
    // has closed; the zero timer fires inside that dialog's own event loop.
    answerNextDialog<KeywordHistoryDialog>([&listed](KeywordHistoryDialog& history) {
      auto* list = history.findChild<QListWidget*>(QStringLiteral("ctl166"));
      for (int row = 0; row < list->count(); ++row) listed << list->item(row)->text();
      // Qt sends itemActivated when a user activates a row, as with Enter; accept() then closes
      // the history so that click() can return.
      emit list->itemActivated(list->item(0));
      history.accept();
    });
    click(*dialog, button);
    EXPECT_EQ(listed, QStringList{expected}) << button;
    EXPECT_EQ(text(*dialog, edit), expected) << button;
  }
}

TEST_P(SearchDialogButtons, DirectoryButtonsHandTheFieldUpperCasedAndTakeTheChosenPath) {
  const DialogCase& c = GetParam();
  useSettings("");
  std::unique_ptr<QDialog> dialog = c.make(preset());
  dialog->show();
  // Typed in lower case so that the upper-casing can be seen: the chooser must receive C:\USR\,
  // and the path set in it must come back into the field.
  retype(*dialog, c.directoryEdit, QStringLiteral("c:\\usr\\"));
  QString handed;
  answerNextDialog<DirectoryChooserDialog>([&handed](DirectoryChooserDialog& chooser) {
    auto* path = chooser.findChild<QLineEdit*>(QStringLiteral("ctl157"));
    handed = path->text();
    path->setText(QStringLiteral("C:\\USR\\LIB\\"));
    chooser.accept();
  });
  click(*dialog, c.directoryButton);
  EXPECT_EQ(handed, QStringLiteral("C:\\USR\\"));
  EXPECT_EQ(text(*dialog, c.directoryEdit), QStringLiteral("C:\\USR\\LIB\\"));

  retype(*dialog, c.responseDirectoryEdit, QStringLiteral("c:\\usr\\"));
  // A rejected chooser leaves the field as typed. The lower-case text also shows that only the
  // copy handed over is upper-cased, not the field itself.
  answerNextDialog<DirectoryChooserDialog>(
      [&handed](DirectoryChooserDialog& chooser) { chooser.reject(); });
  click(*dialog, c.responseDirectoryButton);
  EXPECT_EQ(text(*dialog, c.responseDirectoryEdit), QStringLiteral("c:\\usr\\"));
  EXPECT_TRUE(messages_.isEmpty());
}

// Each row of ids follows the member order of DialogCase: field and button for keyword 1, keyword
// 2, the directory and the response directory.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, SearchDialogButtons,
    ::testing::Values(
        DialogCase{"Kwoc",
                   [](const search::SearchRequest& preset) {
                     // The lambda returns a pointer to the concrete dialog, which std::function
                     // converts to the std::unique_ptr<QDialog> the tests hold.
                     return std::make_unique<KwocSearchDialog>(preset);
                   },
                   101, 175, 102, 302, 148, 181, 180, 183},
        DialogCase{"Positional",
                   [](const search::SearchRequest& preset) {
                     return std::make_unique<PositionalKwicDialog>(preset);
                   },
                   174, 446, 458, 302, 460, 442, 156, 444}),
    [](const ::testing::TestParamInfo<DialogCase>& info) { return info.param.name; });

}  // namespace
}  // namespace mzrw::dialogs::testing
