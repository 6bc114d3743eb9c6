/*
 * Shows four check boxes for the frame's bars and placement saving, filled from the stored
 * settings when the dialog is built and written back when it is accepted. Cancelling leaves the
 * profile as it was, since accept alone writes. The constructor and accept must mirror each other:
 * both turn the noToolBar1_ and noStatusBar_ boxes around, because the settings say shown while
 * the boxes say hidden. The profile comes from dialogs::programState(), which must be set up
 * before the dialog is made.
 */
#include "app/unsupported_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/frame_settings.h"
#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"

namespace mzrw::app {
namespace {

QCheckBox* checkBox(const char* text, int id, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(text), parent);
  // An id of 394 gives the name ctl394, by which findChild can reach the box.
  box->setObjectName(QStringLiteral("ctl%1").arg(id));
  return box;
}

}  // namespace

UnsupportedOptionsDialog::UnsupportedOptionsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg134"));
  setWindowTitle(QStringLiteral("サポート対象外だよ"));

  auto* note = new QLabel(
      QStringLiteral("以下のオプションはサポート対象外です。うまく動かなくても知りません(^_^;)"), this);

  auto* group = new QGroupBox(QStringLiteral("次回起動時から有効です"), this);
  noToolBar1_ = checkBox("ﾂｰﾙﾊﾞｰなんて大嫌いだ(&T)", 394, group);
  toolBar2_ = checkBox("2本目のﾂｰﾙﾊﾞｰを表示する(&2)", 393, group);
  noStatusBar_ = checkBox("ｽﾃｲﾀｽﾊﾞｰなんて大嫌いだ(&S)", 395, group);
  savePlacement_ = checkBox("このｱﾌﾟﾘのｳｨﾝﾄﾞｳｻｲｽﾞを保存する(&W)", 531, group);
  auto* boxes = new QVBoxLayout(group);
  boxes->addWidget(noToolBar1_);
  boxes->addWidget(toolBar2_);
  boxes->addWidget(noStatusBar_);
  boxes->addWidget(savePlacement_);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(note);
  layout->addWidget(group);
  layout->addWidget(dialogs::makeOkCancelButtons(this));
  // The dialog takes the size its contents ask for and cannot be resized by hand.
  layout->setSizeConstraint(QLayout::SetFixedSize);

  const FrameSettings stored = readFrameSettings(dialogs::programState().profile);
  noToolBar1_->setChecked(!stored.toolBar1);
  toolBar2_->setChecked(stored.toolBar2);
  noStatusBar_->setChecked(!stored.statusBar);
  savePlacement_->setChecked(stored.savePlacement);
}

void UnsupportedOptionsDialog::accept() {
  FrameSettings chosen;
  chosen.toolBar1 = !noToolBar1_->isChecked();
  chosen.toolBar2 = toolBar2_->isChecked();
  chosen.statusBar = !noStatusBar_->isChecked();
  chosen.savePlacement = savePlacement_->isChecked();
  writeFrameSettings(dialogs::programState().profile, chosen);
  dialogs::flushSettings(this);
  QDialog::accept();
}

void UnsupportedOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  dialogs::centreOnScreen(this);
}

}  // namespace mzrw::app
