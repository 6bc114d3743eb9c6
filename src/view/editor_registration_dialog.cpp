/*
 * Lets the user register the external editor: its program, command line template and working
 * folder. The constructor fills the three fields from the TextEditor section, and accept converts
 * them back to CP932, stores them and flushes. The settings are not touched until OK, so
 * cancelling needs no undoing.
 */
#include "view/editor_registration_dialog.h"

#include <string>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/file_finder_dialog.h"
#include "dialogs/message_box.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"
#include "dialogs/ui_text.h"

namespace mzrw::view {
namespace {

constexpr const char* kSection = "TextEditor";

// The buddy must already have its parent, because the label is created in the same one. The buddy
// link lets the & shortcut in the label text move the focus to the field.
QLabel* labelFor(const QString& text, QWidget* buddy) {
  auto* label = new QLabel(text, buddy->parentWidget());
  label->setBuddy(buddy);
  return label;
}

}  // namespace

EditorRegistrationDialog::EditorRegistrationDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg147"));
  setWindowTitle(QStringLiteral("エディタ登録"));
  executable_ = dialogs::namedEdit(514, this);
  cmdLine_ = dialogs::namedEdit(512, this);
  directory_ = dialogs::namedEdit(515, this);
  QPushButton* browse = dialogs::namedButton(513, QStringLiteral("参照(&B)"), this);
  connect(browse, &QPushButton::clicked, this, &EditorRegistrationDialog::browse);

  auto* program = new QHBoxLayout;
  // The stretch of 1 gives spare width to the path field and leaves the button at its own size.
  program->addWidget(executable_, 1);
  program->addWidget(browse);
  auto* form = new QFormLayout;
  form->addRow(labelFor(QStringLiteral("実行ﾌｧｲﾙ(&E)"), executable_), program);
  form->addRow(labelFor(QStringLiteral("ｺﾏﾝﾄﾞﾗｲﾝﾊﾟﾗﾐﾀ(&C)"), cmdLine_), cmdLine_);
  form->addRow(labelFor(QStringLiteral("実行ﾃﾞｨﾚｸﾄﾘ(&D)"), directory_), directory_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(new QLabel(
      QStringLiteral("コマンドラインではファイルおよび行番号の指定に以下のマクロが使用できます。"), this));
  layout->addWidget(new QLabel(QStringLiteral("%F : ファイル名"), this));
  layout->addWidget(new QLabel(QStringLiteral("%R : 行番号"), this));
  layout->addWidget(dialogs::makeOkCancelButtons(this));
  executable_->setMinimumWidth(executable_->fontMetrics().averageCharWidth() * 48);
  // Qt tabs in order of creation by default, which would put the browse button after the folder
  // field; these calls make it follow the program path it fills.
  setTabOrder(executable_, browse);
  setTabOrder(browse, cmdLine_);
  setTabOrder(cmdLine_, directory_);

  const settings::Profile& profile = dialogs::programState().profile;
  executable_->setText(dialogs::fromCp932(profile.GetProfileString(kSection, "Executable")));
  cmdLine_->setText(dialogs::fromCp932(profile.GetProfileString(kSection, "CmdLine")));
  directory_->setText(dialogs::fromCp932(profile.GetProfileString(kSection, "ExecDir")));
}

void EditorRegistrationDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Done at each show rather than in the constructor, after the base class has handled the event.
  dialogs::centreOnScreen(this);
}

void EditorRegistrationDialog::browse() {
  // When the finder returns no file, the path already typed is kept.
  if (const auto file = dialogs::runFileFinder(this))
    executable_->setText(dialogs::fromCp932(*file));
}

void EditorRegistrationDialog::accept() {
  std::string executable, cmdLine, directory;
  // All three texts are converted before anything is written, so one that cannot be converted
  // leaves the dialog open and the stored settings whole. The || stops at the first failure.
  if (!dialogs::takeCp932(this, executable_->text(), executable) ||
      !dialogs::takeCp932(this, cmdLine_->text(), cmdLine) ||
      !dialogs::takeCp932(this, directory_->text(), directory))
    return;
  // An empty program is allowed after confirmation, and it switches the feature off: editorStartAt
  // starts nothing while Executable is empty.
  if (executable.empty() &&
      dialogs::showMessage(this, QStringLiteral("プログラムが指定されていませんがよろしいですか？"),
                           dialogs::MessageKind::Question,
                           QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  settings::Profile& profile = dialogs::programState().profile;
  profile.WriteProfileString(kSection, "Executable", executable);
  profile.WriteProfileString(kSection, "CmdLine", cmdLine);
  profile.WriteProfileString(kSection, "ExecDir", directory);
  // One flush after the three writes, so the keys go out together.
  dialogs::flushSettings(this);
  QDialog::accept();
}

void runEditorRegistration(QWidget* parent) {
  EditorRegistrationDialog dialog(parent);
  // The result of exec is not needed, because accept has stored everything by the time it returns.
  dialog.exec();
}

}  // namespace mzrw::view
