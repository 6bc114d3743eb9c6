#include "dialogs/message_box.h"

#include <QApplication>

#include "resources/strings.h"

namespace mzrw::dialogs {
namespace {
bool gBeepsOff = false;
MessageResponder gResponder;
}

void setBeepsOff(bool off) { gBeepsOff = off; }
bool beepsOff() { return gBeepsOff; }

void setMessageResponder(MessageResponder responder) {
  gResponder = std::move(responder);
}

void beep() {
  if (!gBeepsOff) QApplication::beep();
}

QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text,
                                        MessageKind kind,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton,
                                        const QString& caption) {
  beep();
  if (gResponder) return gResponder(text, kind, buttons);
  QMessageBox box(parent);
  box.setWindowTitle(caption.isEmpty() ? QString::fromUtf8(resources::kAppTitle) : caption);
  box.setText(text);
  switch (kind) {
    case MessageKind::Information: box.setIcon(QMessageBox::Information); break;
    case MessageKind::Warning: box.setIcon(QMessageBox::Warning); break;
    case MessageKind::Question: box.setIcon(QMessageBox::Question); break;
  }
  box.setStandardButtons(buttons);
  if (defaultButton != QMessageBox::NoButton) box.setDefaultButton(defaultButton);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool askYesNo(QWidget* parent, const QString& text,
              QMessageBox::StandardButton defaultButton) {
  return showMessage(parent, text, MessageKind::Question,
                     QMessageBox::Yes | QMessageBox::No, defaultButton) ==
         QMessageBox::Yes;
}

}  // namespace mzrw::dialogs
