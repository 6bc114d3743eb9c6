#include "dialogs/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QSpacerItem>

#include "resources/strings.h"

namespace mzrw::dialogs {
namespace {
bool gBeepsOff = false;
MessageResponder gResponder;
std::function<void()> gBeepListener;
// The window icon, three buttons and the gaps between them.
constexpr int kTitleBarFurniture = 120;
}  // namespace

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

void fillMessageBox(QMessageBox& box, const QString& text, MessageKind kind,
                    QMessageBox::StandardButtons buttons,
                    QMessageBox::StandardButton defaultButton, const QString& caption) {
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
  // The box sizes itself to its text; a short text would leave the caption
  // cut by the window manager. A strut in the box's grid keeps it wide
  // enough for the caption in a bold title font and the title bar's icon
  // and buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
    QFont title = box.font();
    title.setBold(true);
    const int wanted = QFontMetrics(title).horizontalAdvance(box.windowTitle()) + kTitleBarFurniture;
    const QMargins margins = grid->contentsMargins();
    grid->addItem(new QSpacerItem(wanted - margins.left() - margins.right(), 0, QSizePolicy::Fixed,
                                  QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
  }
}

QMessageBox::StandardButton showMessage(QWidget* parent, const QString& text,
                                        MessageKind kind,
                                        QMessageBox::StandardButtons buttons,
                                        QMessageBox::StandardButton defaultButton,
                                        const QString& caption) {
  beep();
  if (gResponder) return gResponder(text, kind, buttons);
  QMessageBox box(parent);
  fillMessageBox(box, text, kind, buttons, defaultButton, caption);
  return static_cast<QMessageBox::StandardButton>(box.exec());
}

bool askYesNo(QWidget* parent, const QString& text,
              QMessageBox::StandardButton defaultButton) {
  return showMessage(parent, text, MessageKind::Question,
                     QMessageBox::Yes | QMessageBox::No, defaultButton) ==
         QMessageBox::Yes;
}

}  // namespace mzrw::dialogs
