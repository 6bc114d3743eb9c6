#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace mzrw::app {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(QStringLiteral("Kotonami for Win16 ヘルプ"));
  auto* page = new QTextBrowser(this);
  page->setObjectName(QStringLiteral("helpPage"));
  page->setSource(QUrl(QStringLiteral("qrc:/help/index.html")));
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(page);
  layout->addWidget(buttons);
  resize(640, 560);
}

}  // namespace mzrw::app
