/*
 * Builds the button box that the dialogs share and a vertical column that can hold it, with the
 * box's signals tied to the dialog's accept and reject slots.
 */
#include "dialogs/dialog_buttons.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace mzrw::dialogs {

QDialogButtonBox* makeOkCancelButtons(QDialog* dialog, const QString& okText) {
  auto* buttons = new QDialogButtonBox(dialog);
  QPushButton* ok = buttons->addButton(okText, QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ctl1"));
  ok->setDefault(true);
  QPushButton* cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("ctl2"));
  // Both slots are virtual, so a dialog that overrides accept to check its fields runs that check
  // when OK is pressed.
  QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
  return buttons;
}

QVBoxLayout* buttonColumn(QDialogButtonBox* buttons, std::initializer_list<QPushButton*> more) {
  buttons->setOrientation(Qt::Vertical);
  auto* column = new QVBoxLayout;
  column->addWidget(buttons);
  for (QPushButton* button : more) column->addWidget(button);
  // The stretch takes the spare height and keeps the buttons together at the top.
  column->addStretch(1);
  return column;
}

}  // namespace mzrw::dialogs
