#include "dialogs/message_box.h"

#include <QAbstractButton>
#include <QApplication>

#include "resources/strings.h"

namespace mzrw::dialogs {
namespace {
bool gBeepsOff = false;
MessageResponder gResponder;
std::function<void()> gBeepListener;
}

void setBeepsOff(bool off) { gBeepsOff = off; }
bool beepsOff() { return gBeepsOff; }

void setMessageResponder(MessageResponder responder) {
  gResponder = std::move(responder);
}

void setBeepListener(std::function<void()> listener) { gBeepListener = std::move(listener); }

void beep() {
  if (gBeepsOff) return;
  if (gBeepListener) {
    gBeepListener();
    return;
  }
  QApplication::beep();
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
  // The program speaks Japanese; Qt's own button texts would be English.
  static const struct {
    QMessageBox::StandardButton button;
    const char* text;
  } kButtonTexts[] = {
      {QMessageBox::Ok, "OK"},
      {QMessageBox::Cancel, "ｷｬﾝｾﾙ"},
      {QMessageBox::Yes, "はい(&Y)"},
      {QMessageBox::No, "いいえ(&N)"},
  };
  for (const auto& entry : kButtonTexts) {
    if (QAbstractButton* b = box.button(entry.button)) b->setText(QString::fromUtf8(entry.text));
  }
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
