/*
 * Lets the user choose which result sets a text save writes and in which encoding. The choice
 * lives in options_, and the boxes are only a view of it: a click goes to the core's rule, which
 * updates options_, and then all boxes are set again from there. The encoding buttons write to
 * options_ directly. The profile is read once when the dialog is built and written only by
 * accept(), so Cancel leaves the stored settings alone.
 */
#include "dialogs/save_options_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QRadioButton>
#include <QVBoxLayout>

#include "dialogs/centre_on_screen.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"

namespace mzrw::dialogs {

using document::SaveBox;

SaveOptionsDialog::SaveOptionsDialog(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("dlg145"));
  setWindowTitle(QStringLiteral("テキストファイルへの保存に関するオプション指定"));

  // Makes one box and records it with the SaveBox it stands for, so clicked() knows which rule to
  // apply and showOptions() can refresh it. The order of the calls is the order in boxes_.
  auto add = [this](SaveBox box, int id, const QString& label, QWidget* parent) {
    QCheckBox* check = namedBox(id, label, parent);
    boxes_.emplace_back(box, check);
    connect(check, &QCheckBox::clicked, this, [this, box](bool on) { clicked(box, on); });
    return check;
  };
  QCheckBox* dispOnly = add(SaveBox::DispOnly, 500, QStringLiteral("表示されているもののみ(&O)"), this);
  auto* group = new QGroupBox(QStringLiteral("選択されたもののみ保存"), this);
  auto* grid = new QGridLayout(group);
  // These calls follow the one for dispOnly, so this box becomes boxes_[1], which the tab order
  // below relies on. A box added before it would shift that index.
  grid->addWidget(add(SaveBox::Disp, 503, QStringLiteral("画面に表示されているもの(&D)"), group),
                  0, 0);
  grid->addWidget(add(SaveBox::SearchResult, 510, QStringLiteral("もとの検索結果(&R)"), group),
                  1, 0);
  grid->addWidget(add(SaveBox::Extracted, 504, QStringLiteral("絞込み検索結果(&E)"), group), 2,
                  0);
  grid->addWidget(add(SaveBox::Sorted, 505, QStringLiteral("並べ替え結果(&S)"), group), 0, 1);
  grid->addWidget(add(SaveBox::Colloq, 506, QStringLiteral("ｺﾛｹｰｼｮﾝ統計結果(&L)"), group), 1,
                  1);
  grid->addWidget(
      add(SaveBox::Spreadsheet, 507, QStringLiteral("TSV,CSV変換結果(&T)"), group), 2, 1);
  QCheckBox* saveAll = add(SaveBox::SaveAll, 501, QStringLiteral("すべて保存(&A)"), this);

  auto* top = new QHBoxLayout;
  top->addWidget(dispOnly);
  top->addWidget(saveAll);
  top->addStretch(1);
  // Not among the dialog's original controls: numbers of their own.
  auto* encoding = new QGroupBox(QStringLiteral("文字ｺｰﾄﾞ"), this);
  auto* encodingRow = new QHBoxLayout(encoding);
  cp932_ = new QRadioButton(QStringLiteral("Shift-JIS (CP932)(&J)"), encoding);
  cp932_->setObjectName(QStringLiteral("ctl520"));
  utf8_ = new QRadioButton(QStringLiteral("UTF-8(&U)"), encoding);
  utf8_->setObjectName(QStringLiteral("ctl521"));
  encoding->setToolTip(QStringLiteral("保存するテキストファイルの文字コード。改行は CR LF のままです。"
                                      "作業ファイルはいつも Shift-JIS です。"));
  encodingRow->addWidget(cp932_);
  encodingRow->addWidget(utf8_);
  encodingRow->addStretch(1);
  // The two buttons share a parent and so exclude each other: choosing CP932 switches this one off
  // and the same slot stores false. One connection therefore covers both directions. When
  // showOptions() sets the buttons, the slot merely stores the value that is already there.
  connect(utf8_, &QRadioButton::toggled, this, [this](bool on) { options_.utf8 = on; });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(group);
  layout->addWidget(encoding);
  layout->addWidget(makeOkCancelButtons(this));
  // Tab walks the boxes as they stand: the two alone, then the selection.
  setTabOrder(dispOnly, saveAll);
  setTabOrder(saveAll, boxes_[1].second);

  // Reading comes after the boxes exist, since showOptions() walks boxes_ and needs both encoding
  // buttons.
  options_ = document::SaveTextOptions::read(programState().profile);
  showOptions();
}

void SaveOptionsDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  centreOnScreen(this);
}

void SaveOptionsDialog::showOptions() {
  // Each box asks the core whether it counts as checked, so the display follows the rules and not
  // the last click. setChecked() does not emit clicked, so this loop does not lead back into
  // clicked().
  for (const auto& [box, check] : boxes_) check->setChecked(document::saveBoxChecked(options_, box));
  (options_.utf8 ? utf8_ : cp932_)->setChecked(true);
}

// The rule may change more than the box that was clicked, so the whole set is redrawn instead of
// this one box.
void SaveOptionsDialog::clicked(SaveBox box, bool checked) {
  document::applySaveBoxClick(options_, box, checked);
  showOptions();
}

void SaveOptionsDialog::accept() {
  // No checks are needed before writing, because options_ has been kept up to date with each
  // click.
  options_.write(programState().profile);
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
