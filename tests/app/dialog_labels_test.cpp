// The labels of the dialogs as a user reads them: the captions of the
// Parts, an access key only where it reads well.
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QGroupBox>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "dialogs/collocation_dialog.h"
#include "dialogs/kwic_options_dialog.h"
#include "dialogs/sort_dialog.h"
#include "dialogs/spreadsheet_dialog.h"
#include "extprog/program_menu_dialog.h"
#include "extprog/program_registration_dialog.h"
#include "frame_fixture.h"
#include "view/editor_registration_dialog.h"

namespace mzrw::app {
namespace {

// What the user sees: the access-key mark is drawn as an underline.
QString shown(QString text) { return text.remove(QRegularExpression(QStringLiteral("&(?!&)"))); }

// For a group box the control string is itself the expected title, so text and enabled are read
// for buttons only. The dialog string serves just the failure messages.
struct LabelCase {
  const char* dialog;
  std::function<std::unique_ptr<QWidget>()> make;
  const char* control;  // object name of a button, or the title of a group box
  const char* text;     // as shown
  bool enabled;
};

// Returns a factory, not a dialog, so that nothing is built until a row is run. D must be default
// constructible; ProgramRegistrationDialog takes a slot number and therefore gets its own lambda.
template <typename D>
std::function<std::unique_ptr<QWidget>()> make() {
  return [] { return std::make_unique<D>(); };
}

class DialogLabels : public test::FrameTest {};

TEST_F(DialogLabels, ReadAsThePartsWriteThem) {
  const LabelCase cases[] = {
      {"129", make<extprog::ProgramMenuDialog>(), "ctl106", "ｵﾌﾟｼｮﾝ(O)", true},
      {"129", make<extprog::ProgramMenuDialog>(), "ctl372", "誘致中", false},
      {"130", [] { return std::make_unique<extprog::ProgramRegistrationDialog>(1); }, "ctl317",
       "参照(B)", true},
      {"147", make<view::EditorRegistrationDialog>(), "ctl513", "参照(B)", true},
      {"137", make<dialogs::SpreadsheetDialog>(), "ctl402", "ﾀﾌﾞ区切り形式(1)", true},
      {"137", make<dialogs::SpreadsheetDialog>(), "ctl490", "ﾀﾌﾞ区切り形式(2)", true},
      {"137", make<dialogs::SpreadsheetDialog>(), "ctl403", "ｶﾝﾏ区切り形式(1)", true},
      {"137", make<dialogs::SpreadsheetDialog>(), "ctl489", "ｶﾝﾏ区切り形式(3)", true},
      {"122", make<dialogs::SortDialog>(), "ctl252", "１語目", true},
      {"122", make<dialogs::SortDialog>(), "ctl257", "１語目", true},
      {"124", make<dialogs::CollocationDialog>(), "ctl261", "５語目", true},
      {"102", make<dialogs::KwicOptionsDialog>(), "単語検索(KW1)", "単語検索(KW1)", true},
      {"102", make<dialogs::KwicOptionsDialog>(), "単語検索(KW2)", "単語検索(KW2)", true},
  };
  for (const LabelCase& c : cases) {
    // Each row gets a fresh dialog, destroyed at the end of the pass, so no row sees a state left
    // by another.
    const std::unique_ptr<QWidget> dialog = c.make();
    const QString name = QString::fromUtf8(c.control);
    // Object names are tried first because captions may repeat within a dialog: ctl252 and ctl257
    // both read "１語目".
    if (auto* button = dialog->findChild<QAbstractButton*>(name)) {
      EXPECT_EQ(shown(button->text()).toStdString(), c.text) << c.dialog << " " << c.control;
      EXPECT_EQ(button->isEnabled(), c.enabled) << c.dialog << " " << c.control;
      continue;
    }
    bool found = false;
    for (const QGroupBox* group : dialog->findChildren<QGroupBox*>()) {
      if (shown(group->title()) != name) continue;
      found = true;
    }
    // Reached only when no button has the name, so a misspelt object name fails here too.
    EXPECT_TRUE(found) << c.dialog << ": no control " << c.control;
  }
}

}  // namespace
}  // namespace mzrw::app
