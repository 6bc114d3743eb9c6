/*
 * Shows the manual's pages from the resources in a dialog with its own navigation row. The buttons
 * drive the text browser's history directly, and the browser's signals in turn enable back and
 * forward, so the class keeps no history state of its own.
 */
#include "app/help_window.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace mzrw::app {

HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent), page_(new QTextBrowser(this)) {
  setObjectName(QStringLiteral("helpWindow"));
  setWindowTitle(QStringLiteral("Kotonami for Win16 ヘルプ"));
  page_->setObjectName(QStringLiteral("helpPage"));
  page_->setOpenExternalLinks(false);
  page_->setSource(QUrl(QStringLiteral("qrc:/help/index.html")));

  auto* contents = new QPushButton(QStringLiteral("目次(&C)"), this);
  contents->setObjectName(QStringLiteral("helpContents"));
  auto* back = new QPushButton(QStringLiteral("戻る(&B)"), this);
  back->setObjectName(QStringLiteral("helpBack"));
  auto* forward = new QPushButton(QStringLiteral("進む(&F)"), this);
  forward->setObjectName(QStringLiteral("helpForward"));
  // There is no history at first; the availability signals connected below switch these on.
  back->setEnabled(false);
  forward->setEnabled(false);
  // Push buttons in a QDialog are auto-default, which would let Enter press one of them during
  // reading.
  for (QPushButton* button : {contents, back, forward}) button->setAutoDefault(false);
  // home() returns to the first source set, here index.html.
  connect(contents, &QPushButton::clicked, page_, &QTextBrowser::home);
  connect(back, &QPushButton::clicked, page_, &QTextBrowser::backward);
  connect(forward, &QPushButton::clicked, page_, &QTextBrowser::forward);
  connect(page_, &QTextBrowser::backwardAvailable, back, &QPushButton::setEnabled);
  connect(page_, &QTextBrowser::forwardAvailable, forward, &QPushButton::setEnabled);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("閉じる"));
  // Close has the reject role, so the box reports it through rejected, not accepted.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::close);

  auto* navigation = new QHBoxLayout;
  navigation->addWidget(contents);
  navigation->addWidget(back);
  navigation->addWidget(forward);
  navigation->addStretch(1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(navigation);
  layout->addWidget(page_);
  layout->addWidget(buttons);
  // Lets the arrow and page keys scroll the text at once.
  page_->setFocus();
  resize(720, 620);
}

}  // namespace mzrw::app
