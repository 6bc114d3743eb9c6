#include "dialogs/serializing_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"

namespace mzrw::dialogs {

SerializingDialog::SerializingDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("dlg151"));
  setWindowModality(Qt::ApplicationModal);
  auto* text = new QLabel(QStringLiteral("ｼﾘｱﾗｲｽﾞ中、しばらくお待ちください"), this);
  text->setObjectName(QStringLiteral("ctlText"));
  text->setAlignment(Qt::AlignCenter);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(24, 18, 24, 18);
  layout->addWidget(text);
  // Without a caption a frame of its own keeps it apart from the window.
  setStyleSheet(QStringLiteral("mzrw--dialogs--SerializingDialog { border: 2px solid palette(dark); }"));
  show();
  centreOnScreen(this);
  // Painted before the first byte is written: the write may not pump for a
  // while.
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}  // namespace mzrw::dialogs
