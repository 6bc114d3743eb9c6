/*
 * Edits the four stored values of one slot. The constructor fills the fields from the profile,
 * while browse() and clearFields() change nothing but the fields. Storing happens in accept()
 * alone, after all fields have been converted to CP932 and an empty program has been confirmed, so
 * cancelling leaves the slot as it was.
 */
#include "extprog/program_registration_dialog.h"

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
#include "extprog/external_programs.h"

namespace mzrw::extprog {
namespace {

// The buddy lets the label's access key move the focus to the edit. It is set by hand because the
// program row adds a layout, not the edit itself, as its field.
void addRow(QFormLayout* form, const QString& text, QLineEdit* edit, QLayout* row = nullptr) {
  auto* label = new QLabel(text, edit->parentWidget());
  label->setBuddy(edit);
  if (row != nullptr) form->addRow(label, row);
  else form->addRow(label, edit);
}

}  // namespace

ProgramRegistrationDialog::ProgramRegistrationDialog(int slot, QWidget* parent)
    : QDialog(parent), slot_(slot) {
  setObjectName(QStringLiteral("dlg130"));
  setWindowTitle(QStringLiteral("外部プログラム登録"));
  title_ = dialogs::namedEdit(167, this);
  file_ = dialogs::namedEdit(169, this);
  cmdLine_ = dialogs::namedEdit(512, this);
  directory_ = dialogs::namedEdit(314, this);
  QPushButton* browse = dialogs::namedButton(317, QStringLiteral("参照(&B)"), this);
  QPushButton* clear = dialogs::namedButton(391, QStringLiteral("ｸﾘｱ(&L)"), this);
  connect(browse, &QPushButton::clicked, this, &ProgramRegistrationDialog::browse);
  connect(clear, &QPushButton::clicked, this, &ProgramRegistrationDialog::clearFields);

  auto* program = new QHBoxLayout;
  program->addWidget(file_, 1);
  program->addWidget(browse);
  auto* form = new QFormLayout;
  addRow(form, QStringLiteral("ﾀｲﾄﾙ(&T)"), title_);
  addRow(form, QStringLiteral("実行ﾌﾟﾛｸﾞﾗﾑ(&P)"), file_, program);
  addRow(form, QStringLiteral("ｺﾏﾝﾄﾞﾗｲﾝ(&C)"), cmdLine_);
  addRow(form, QStringLiteral("実行時のﾃﾞｨﾚｸﾄﾘ(&D)"), directory_);
  QDialogButtonBox* buttons = dialogs::makeOkCancelButtons(this);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(clear);
  bottom->addStretch(1);
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(bottom);
  file_->setMinimumWidth(file_->fontMetrics().averageCharWidth() * 40);
  // Without these calls Tab would follow the order of creation and reach the browse button only
  // after the folder field.
  setTabOrder(title_, file_);
  setTabOrder(file_, browse);
  setTabOrder(browse, cmdLine_);
  setTabOrder(cmdLine_, directory_);
  setTabOrder(directory_, clear);

  const settings::Profile& profile = dialogs::programState().profile;
  const std::string section = slotSection(slot_);
  // The title lives in the shared ExecPrograms section under the slot's section name; the other
  // three values are in the slot's own section.
  title_->setText(dialogs::fromCp932(slotTitle(slot_)));
  file_->setText(dialogs::fromCp932(profile.GetProfileString(section, "File")));
  directory_->setText(dialogs::fromCp932(profile.GetProfileString(section, "Dir")));
  cmdLine_->setText(dialogs::fromCp932(profile.GetProfileString(section, "CmdLine")));
}

void ProgramRegistrationDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  dialogs::centreOnScreen(this);
}

void ProgramRegistrationDialog::browse() {
  const auto file = dialogs::runFileFinder(this);
  // No file chosen: the fields keep their text.
  if (!file) return;
  file_->setText(dialogs::fromCp932(*file));
  // A title already typed is kept. With an empty one, C:\BIN\ED.EXE fills in ED.EXE.
  if (title_->text().isEmpty()) title_->setText(dialogs::fromCp932(programFileName(*file)));
}

void ProgramRegistrationDialog::clearFields() {
  // Accepting afterwards stores four empty strings, once the question about the missing program is
  // confirmed. That frees the slot, since runSlotProgram goes by the empty file.
  for (QLineEdit* edit : {title_, file_, directory_, cmdLine_}) edit->clear();
}

void ProgramRegistrationDialog::accept() {
  std::string title, file, cmdLine, directory;
  // All four are converted before the first write, so a field that fails leaves the profile
  // unchanged and the dialog open. The conversions stop at the first failure.
  if (!dialogs::takeCp932(this, title_->text(), title) ||
      !dialogs::takeCp932(this, file_->text(), file) ||
      !dialogs::takeCp932(this, cmdLine_->text(), cmdLine) ||
      !dialogs::takeCp932(this, directory_->text(), directory))
    return;
  // Any answer but OK goes back to the dialog with the input intact.
  if (file.empty() &&
      dialogs::showMessage(this, QStringLiteral("プログラムが指定されていませんがよろしいですか？"),
                           dialogs::MessageKind::Question,
                           QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
    return;
  // With no file there is no name to take, so the title stays empty as well.
  if (title.empty() && !file.empty()) title = programFileName(file);
  settings::Profile& profile = dialogs::programState().profile;
  const std::string section = slotSection(slot_);
  // For slot 3 this writes the key ExecProg3 in ExecPrograms, then File, Dir and CmdLine in the
  // section ExecProg3.
  profile.WriteProfileString("ExecPrograms", section, title);
  profile.WriteProfileString(section, "File", file);
  profile.WriteProfileString(section, "Dir", directory);
  profile.WriteProfileString(section, "CmdLine", cmdLine);
  dialogs::flushSettings(this);
  // Closes only after the writes, so a menu that rereads the title when exec() returns finds the
  // new one.
  QDialog::accept();
}

}  // namespace mzrw::extprog
