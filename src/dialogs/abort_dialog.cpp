/*
 * Shows a small window during a search and turns the ways of dismissing it into a stop request on
 * the shared RunControl. The button and reject() go through requestStop(), while closeForRunEnd()
 * hides the window without a request. ending_ records that the end is already settled. The control
 * is held by reference and has to outlive the dialog.
 */
#include "dialogs/abort_dialog.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "search/run_control.h"

namespace mzrw::dialogs {

AbortDialog::AbortDialog(search::RunControl& control, QWidget* parent)
    : QDialog(parent), control_(control) {
  setObjectName(QStringLiteral("dlg111"));
  setWindowTitle(QStringLiteral("がんばろう! REZI"));
  setModal(false);
  // Closing only hides the dialog; the object stays with its owner.
  setAttribute(Qt::WA_DeleteOnClose, false);

  auto* icon = new QLabel(this);
  icon->setObjectName(QStringLiteral("ctl115"));
  icon->setPixmap(QIcon(QStringLiteral(":/icons/mzrw.svg")).pixmap(48, 48));
  auto* texts = new QVBoxLayout;
  texts->addWidget(new QLabel(QStringLiteral("I'm searching ..."), this));
  texts->addWidget(new QLabel(QStringLiteral("φ(..)ﾁｮｯﾄﾏｯﾃﾈ､ｻｶﾞｼﾃｲﾙｶﾗ"), this));
  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addLayout(texts, 1);

  auto* stop = new QPushButton(QStringLiteral("検索中断"), this);
  stop->setObjectName(QStringLiteral("ctl1"));
  stop->setDefault(true);
  connect(stop, &QPushButton::clicked, this, &AbortDialog::requestStop);

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(stop, 0, Qt::AlignHCenter);
}

void AbortDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void AbortDialog::requestStop() {
  control_.StopRequested = true;
  ending_ = true;
  hide();
}

void AbortDialog::closeForRunEnd() {
  ending_ = true;
  hide();
}

// Esc and the window's close button mean what the button means: without
// them the user would lose the way to stop.
void AbortDialog::reject() { requestStop(); }

void AbortDialog::closeEvent(QCloseEvent* event) {
  // Once ending_ is set, this handler adds no request of its own.
  if (!ending_) control_.StopRequested = true;
  ending_ = true;
  QDialog::closeEvent(event);
  // QDialog may ignore the event when the dialog stays visible; accepting it last lets the close
  // go through.
  event->accept();
}

}  // namespace mzrw::dialogs
