#include "view/display_options_dialog.h"

#include <string>

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/ui_text.h"
#include "view/display_settings.h"
#include "dialogs/settings_flush.h"

namespace mzrw::view {

DisplayOptionsDialog::DisplayOptionsDialog(QWidget* parent)
    : QDialog(parent), edit_(new QLineEdit(this)) {
  setWindowTitle(QStringLiteral("表示関係オプション"));
  edit_->setObjectName(QStringLiteral("ctl167"));
  const std::string stored = dialogs::programState().profile.GetProfileString(
      "DispOption", "TabStop", "15");
  edit_->setText(dialogs::fromCp932(stored));
  edit_->selectAll();

  auto* label = new QLabel(QStringLiteral("ﾀﾌﾞ展開幅(TSV形式表示時のみ)(&T)"), this);
  label->setBuddy(edit_);
  auto* form = new QFormLayout;
  form->addRow(label, edit_);

  auto* buttons = new QDialogButtonBox(this);
  auto* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ctl1"));
  ok->setDefault(true);
  auto* cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("ctl2"));
  connect(buttons, &QDialogButtonBox::accepted, this, &DisplayOptionsDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

void DisplayOptionsDialog::accept() {
  std::string typed;
  if (!dialogs::takeCp932(this, edit_->text(), typed)) {
    edit_->setFocus();
    return;
  }
  const auto width = acceptTabWidth(typed);
  if (!width) {
    dialogs::showMessage(this, QString::fromUtf8(kTabWidthRangeMessage.data(),
                                                 static_cast<qsizetype>(kTabWidthRangeMessage.size())));
    edit_->setFocus();
    edit_->selectAll();
    return;
  }
  dialogs::ProgramState& program = dialogs::programState();
  std::string error;
  if (!writeTabWidth(program.profile, typed, &error)) {
    dialogs::reportSettingsWriteFailure(this, error);
    return;
  }
  program.tabWidth = *width;
  QDialog::accept();
}

void DisplayOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  dialogs::centreOnScreen(this);
}

}  // namespace mzrw::view
