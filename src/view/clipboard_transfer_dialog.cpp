/*
 * Shows a CP932 text in a read-only box and puts the selection or the whole of it on the
 * clipboard. The constructor builds the box and its three buttons. Both copy methods finish
 * through copied(), which tells the user and closes the dialog as accepted, while a partial copy
 * with nothing selected leaves it open.
 */
#include "view/clipboard_transfer_dialog.h"

#include <string>

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/message_box.h"
#include "dialogs/ui_text.h"
#include "view/transfer_text.h"

namespace mzrw::view {

ClipboardTransferDialog::ClipboardTransferDialog(const std::string& text,
                                                 QWidget* parent)
    : QDialog(parent), text_(new QPlainTextEdit(this)) {
  setWindowTitle(QStringLiteral("CLIPBOARD転送用ダイアローグ"));
  text_->setObjectName(QStringLiteral("ctl167"));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::NoWrap);
  // This must follow setReadOnly(), which sets the interaction flags itself. The keyboard flag
  // lets a part be marked without the mouse.
  text_->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
  text_->setPlainText(dialogs::fromCp932(text));
  // 395 x 195 dialog units: about 100 columns and 25 lines.
  const QFontMetrics metrics(text_->font());
  text_->setMinimumSize(metrics.averageCharWidth() * 100, metrics.lineSpacing() * 25);

  auto* buttons = new QDialogButtonBox(this);
  auto* part = buttons->addButton(QStringLiteral("一部ｺﾋﾟｰ(&P)"), QDialogButtonBox::ActionRole);
  part->setObjectName(QStringLiteral("ctl1"));
  part->setDefault(true);
  part->setAutoDefault(true);
  auto* all = buttons->addButton(QStringLiteral("すべてｺﾋﾟｰ(&A)"), QDialogButtonBox::ActionRole);
  all->setObjectName(QStringLiteral("ctl397"));
  auto* cancel = buttons->addButton(QStringLiteral("ｷｬﾝｾﾙ"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("ctl2"));
  connect(part, &QPushButton::clicked, this, &ClipboardTransferDialog::copySelection);
  connect(all, &QPushButton::clicked, this, &ClipboardTransferDialog::copyAll);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(buttons);
  text_->setFocus();
}

// The minimum size set by the constructor was measured in another font, so it is worked out again
// here. An 'A' 8 pixels wide gives a box at least 800 pixels wide.
void ClipboardTransferDialog::setTextFont(const QFont& font, int tabDistance) {
  text_->setFont(font);
  text_->setTabStopDistance(tabDistance);
  const QFontMetrics metrics(font);
  text_->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('A')) * 100,
                        metrics.lineSpacing() * 25);
}

void ClipboardTransferDialog::copySelection() {
  // QPlainTextEdit::copy() does nothing without a selection, so going on would report a transfer
  // that never took place.
  if (!text_->textCursor().hasSelection()) {
    dialogs::showMessage(this, QString::fromUtf8(kNothingSelected));
    return;
  }
  text_->copy();
  copied();
}

void ClipboardTransferDialog::copyAll() {
  text_->selectAll();
  text_->copy();
  copied();
}

void ClipboardTransferDialog::copied() {
  dialogs::showMessage(this, QString::fromUtf8(kTransferDone),
                       dialogs::MessageKind::Information);
  accept();
}

// Centring waits until the dialog is shown, when Qt has settled its size from the layout.
void ClipboardTransferDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  dialogs::centreOnScreen(this);
}

}  // namespace mzrw::view
