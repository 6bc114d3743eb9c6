/*
 * Arranges the controls made by the shared refine dialog, adds one box for searching before
 * keyword 1, and saves the result on OK. The base constructor has already loaded the options and
 * the keyword, so this constructor only places widgets, sets the tab order and then shows the
 * fields. accept() reads the controls back, has the keyword checked and writes everything to the
 * profile.
 */
#include "dialogs/range_refine_dialog.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/cp932_line_edit.h"
#include "dialogs/dialog_buttons.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"

namespace mzrw::dialogs {

namespace {

// The entries are positional: nine control ids in the order Spec declares them, then the texts,
// then the flag. Two swapped ids would compile and give the wrong control names. The final true
// makes a newly chosen word or group box bring up its stored text.
const RefineDialog::Spec kSpec = {
    167, 249, 277, 278, 240, 247, 248, 239, 279,
    "範囲指定絞込み検索",
    "絞込み用ｷｰﾜｰﾄﾞ(&K)",
    "KW履歴(&H)",
    "ﾊｲﾌﾝをのぞく(&Y)",
    "ｱﾎﾟｽﾄﾛﾌｨをのぞく(&P)",
    "大文字/小文字を同一視(&I)",
    "ｾﾊﾟﾚｰﾀの扱い",
    "すべて出力(&S)",
    "ﾏｯﾁしたもののみ出力(&M)",
    "文末まで(簡易判定)(&T)",
    "絞込検索",
    true,
};

}  // namespace

RangeRefineDialog::RangeRefineDialog(const document::RefineKeyword& preset, QWidget* parent)
    : RefineDialog(kSpec, preset, parent) {
  setObjectName(QStringLiteral("dlg120"));

  auto* rangeGroup = new QGroupBox(QStringLiteral("検索範囲"), this);
  // The box is registered with its option flag, so the shared take and show code handles it
  // without further work here. It starts as a child of the dialog and moves into the range group
  // when the layout takes it.
  QCheckBox* before = addOptionBox(238, QStringLiteral("KW1の前(&V)"), &document::RefineOptions::reMae);
  auto* rangeLayout = new QVBoxLayout(rangeGroup);
  rangeLayout->addWidget(before);
  rangeLayout->addWidget(sentenceEndBox_);

  auto* keywordRow = new QHBoxLayout;
  keywordRow->addWidget(keywordLabel_);
  keywordRow->addWidget(keywordEdit_, 1);
  keywordRow->addWidget(historyButton_);
  keywordRow->addWidget(wordBox_);
  keywordRow->addWidget(groupBox_);

  auto* optionRow = new QHBoxLayout;
  optionRow->addWidget(boundaryGroup_);
  optionRow->addWidget(rangeGroup);

  auto* choiceRow = new QHBoxLayout;
  choiceRow->addWidget(separatorGroup_);
  choiceRow->addWidget(choiceGroup_);
  choiceRow->addWidget(ignoreCaseBox_);
  choiceRow->addStretch(1);

  auto* inputs = new QVBoxLayout;
  inputs->addLayout(keywordRow);
  inputs->addLayout(optionRow);
  inputs->addLayout(choiceRow);
  inputs->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(inputs, 1);
  layout->addLayout(buttonColumn(buttons_, {groupEditorButton_}));

  setTabChain({keywordEdit_, historyButton_, wordBox_, groupBox_, boundaryGroup_, before,
               sentenceEndBox_, separatorGroup_, choiceGroup_, ignoreCaseBox_, buttons_,
               groupEditorButton_});
  // This must follow addOptionBox(), because showing walks the registered boxes; a box added later
  // would stay unchecked whatever its option says.
  showFields();
}

void RangeRefineDialog::accept() {
  if (!takeFields()) return;
  // The check runs on keyword_ as takeFields() has just filled it. A refusal keeps the dialog open
  // with nothing saved.
  if (const auto refusal = document::rangeRefineRefusal(keyword_)) {
    showMessage(this, QString::fromUtf8(refusal->data(), static_cast<qsizetype>(refusal->size())));
    keywordEdit_->setFocus();
    return;
  }
  ProgramState& state = programState();
  document::saveRangeRefineDialog(state.profile, options_, keyword_, state.options.WordList);
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
