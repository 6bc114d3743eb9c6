#include "dialogs/serializing_dialog.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"

namespace mzrw::dialogs {

SerializingDialog::SerializingDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("dlg151"));
  setWindowModality(Qt::ApplicationModal);
  // Without a caption a raised panel keeps it apart from the window below.
  auto* panel = new QFrame(this);
  panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  panel->setLineWidth(2);
  auto* text = new QLabel(QStringLiteral("ｼﾘｱﾗｲｽﾞ中、しばらくお待ちください"), panel);
  text->setObjectName(QStringLiteral("ctlText"));
  text->setAlignment(Qt::AlignCenter);
  auto* inside = new QVBoxLayout(panel);
  inside->setContentsMargins(24, 18, 24, 18);
  inside->addWidget(text);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(panel);
  show();
  centreOnScreen(this);
  // Painted before the first byte is written: the write may not pump for a
  // while.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace mzrw::dialogs
