// Dialog 147: the editor's program, template and folder as typed, written
// on OK only; an empty program is asked about first.
#include "view/editor_registration_dialog.h"

#include <QLineEdit>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include "view_fixture.h"

namespace mzrw::view {
namespace {

// Fields are found by object name, "ctl" and the control number: 514 is the program, 512 the
// template, 515 the folder. The number must exist, as callers use the result without a null check.
class EditorRegistrationDialogTest : public test::ViewTest {
 protected:
  QLineEdit* edit(EditorRegistrationDialog& dialog, int id) {
    return dialog.findChild<QLineEdit*>(QStringLiteral("ctl%1").arg(id));
  }
};

// ExecDir is not stored, so its field opens empty. Quotes and macros in the template must come
// back unchanged, with no escaping added.
TEST_F(EditorRegistrationDialogTest, OpensOnTheStoredValuesAndOkWritesTheThreeKeysAsTyped) {
  writeSettings("[TextEditor]\r\nExecutable=/usr/bin/vi\r\nCmdLine=+%R %F\r\n");
  EditorRegistrationDialog dialog;
  EXPECT_EQ(edit(dialog, 514)->text(), QStringLiteral("/usr/bin/vi"));
  EXPECT_EQ(edit(dialog, 512)->text(), QStringLiteral("+%R %F"));
  EXPECT_EQ(edit(dialog, 515)->text(), QString());
  edit(dialog, 512)->setText(QStringLiteral("--line %R \"%F\""));
  edit(dialog, 515)->setText(QStringLiteral("/tmp"));
  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const std::string bytes = settingsBytes();
  EXPECT_NE(bytes.find("Executable=/usr/bin/vi\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("CmdLine=--line %R \"%F\"\r\n"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("ExecDir=/tmp\r\n"), std::string::npos) << bytes;
}

TEST_F(EditorRegistrationDialogTest, CancelWritesNothing) {
  writeSettings("[TextEditor]\r\nExecutable=/usr/bin/vi\r\n");
  // The whole file is compared, so any write on cancel would show, not just one to the edited key.
  const std::string before = settingsBytes();
  EditorRegistrationDialog dialog;
  edit(dialog, 514)->setText(QStringLiteral("/bin/ed"));
  dialog.reject();
  EXPECT_EQ(settingsBytes(), before);
}

TEST_F(EditorRegistrationDialogTest, AnEmptyProgramIsAskedAboutAndCancelKeepsTheDialogOpen) {
  writeSettings("[TextEditor]\r\nExecutable=/usr/bin/vi\r\n");
  const std::string before = settingsBytes();
  // Takes the place of the fixture's answer, which is OK, and must be set before accept() asks its
  // question. Cancel then has to leave both the dialog and the settings file as they were.
  dialogs::setMessageResponder([this](const QString& text, dialogs::MessageKind,
                                      QMessageBox::StandardButtons) {
    messages_.push_back(text);
    return QMessageBox::Cancel;
  });
  EditorRegistrationDialog dialog;
  edit(dialog, 514)->clear();
  dialog.accept();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_[0], QStringLiteral("プログラムが指定されていませんがよろしいですか？"));
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settingsBytes(), before);
}

// After the confirmation the key is kept with an empty value instead of being removed or left at
// the old program.
TEST_F(EditorRegistrationDialogTest, AnEmptyProgramConfirmedIsStored) {
  writeSettings("[TextEditor]\r\nExecutable=/usr/bin/vi\r\n");
  EditorRegistrationDialog dialog;
  edit(dialog, 514)->clear();
  dialog.accept();  // the fixture answers OK
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NE(settingsBytes().find("Executable=\r\n"), std::string::npos);
}

}  // namespace
}  // namespace mzrw::view
