#include "dialogs/message_box.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QTimer>
#include <gtest/gtest.h>

#include "resources/strings.h"

namespace mzrw::dialogs {
namespace {

// The box's width and caption, read while it is open, then closed with OK.
struct Shown {
  int width = 0;
  QString caption;
  QFont font;
};

Shown showAndRead(const QString& text) {
  Shown shown;
  QTimer::singleShot(0, [&shown] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    shown.width = box->width();
    shown.caption = box->windowTitle();
    shown.font = box->font();
    box->button(QMessageBox::Ok)->click();
  });
  setBeepsOff(true);
  showMessage(nullptr, text);
  setBeepsOff(false);
  return shown;
}

TEST(MessageBox, AShortTextStillLeavesRoomForTheWholeCaption) {
  for (const QString& text : {QStringLiteral("見つからなかった模様です(--;)"), QStringLiteral("OK?")}) {
    const Shown shown = showAndRead(text);
    EXPECT_EQ(shown.caption, QString::fromUtf8(resources::kAppTitle));
    QFont title = shown.font;
    title.setBold(true);
    // The caption in a bold title font, the icon and three buttons.
    const int needed = QFontMetrics(title).horizontalAdvance(shown.caption) + 100;
    EXPECT_GE(shown.width, needed) << text.toStdString();
  }
}

}  // namespace
}  // namespace mzrw::dialogs
