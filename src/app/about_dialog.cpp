/*
 * Lays out a fixed-size box with the icon on the left, four lines of text beside it and an OK
 * button below. The constructor builds the contents once. The position is set anew whenever the
 * box is shown.
 */
#include "app/about_dialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "resources/strings.h"

namespace mzrw::app {

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg100"));
  setWindowTitle(QString::fromUtf8(resources::kIdleText));

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("ctlIcon"));
  icon->setPixmap(QIcon(QStringLiteral(":/icons/mzrw.svg")).pixmap(48, 48));

  auto* name = new QLabel(QStringLiteral("Kotonami ver.1.03b"), this);
  QFont bold = name->font();
  bold.setBold(true);
  name->setFont(bold);
  auto* platform = new QLabel(QStringLiteral("for Win16"), this);
  auto* version = new QLabel(QStringLiteral("mzrw %1").arg(QStringLiteral(MZRW_VERSION)), this);
  version->setObjectName(QStringLiteral("ctlVersion"));
  auto* note = new QLabel(QStringLiteral("KWIC / KWOC コンコーダンサ (Linux, Qt %1)")
                              .arg(QString::fromLatin1(qVersion())),
                          this);

  auto* texts = new QVBoxLayout;
  texts->addWidget(name);
  texts->addWidget(platform);
  texts->addSpacing(6);
  texts->addWidget(version);
  texts->addWidget(note);

  auto* top = new QHBoxLayout;
  top->addWidget(icon, 0, Qt::AlignTop);
  top->addSpacing(12);
  top->addLayout(texts);

  auto* buttons = new QDialogButtonBox(this);
  // The accept role makes this button raise the box's accepted signal, which the connection below
  // turns into closing the dialog. Escape needs no connection, because QDialog handles that key
  // itself.
  QPushButton* ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  ok->setObjectName(QStringLiteral("ctl1"));
  ok->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(buttons);
  // Ties the dialog to the layout's size hint, so longer text widens the box and the user cannot
  // resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
}

void AboutDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Done at show time because the size needed for centring is settled by then; in the constructor
  // it is not.
  dialogs::centreOnScreen(this);
}

}  // namespace mzrw::app
