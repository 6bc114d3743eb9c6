/*
 * Extends the shared refine dialog with eleven boxes that say at which places around keyword 1 the
 * refine word is looked for. The base class supplies the keyword, option and button widgets, and
 * the constructor here arranges them together with the boxes. Box i, id i and flag i describe the
 * same place, and the loops rely on that common index. accept() lets the base take its fields,
 * reads the boxes, asks for a refusal, and then saves both sets of values in one call.
 */
#include "dialogs/position_refine_dialog.h"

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
#include "dialogs/named_controls.h"
#include "dialogs/program_state.h"
#include "dialogs/settings_flush.h"

namespace mzrw::dialogs {

namespace {

// Matched by position to the members of RefineDialog::Spec. Its mnemonics leave J free for the
// keyword 1 box added below.
const RefineDialog::Spec kSpec = {
    435, 175, 293, 294, 119, 432, 433, 135, 278,
    "位置指定絞込み検索",
    "絞込みｷｰﾜｰﾄﾞ(&K)",
    "ｷｰﾜｰﾄﾞ履歴(&H)",
    "ﾊｲﾌﾝを除く(&Y)",
    "ｱﾎﾟｽﾄﾛﾌｨを除く(&P)",
    "大文字小文字を同一視(&I)",
    "ｾﾊﾟﾚｰﾀの出力",
    "すべて出力(&S)",
    "ﾏｯﾁしたものだけ(&M)",
    "文末認識(簡易判定)(&T)",
    "OK",
    false,
};

// Counted outward from keyword 1, so one table serves both sides: the words before it read the
// table backwards and the words after it read it forwards.
const QString kWordLabels[] = {QStringLiteral("１語目"), QStringLiteral("２語目"),
                               QStringLiteral("３語目"), QStringLiteral("４語目"),
                               QStringLiteral("５語目")};

// Ids of the places, five words before keyword 1 first.
constexpr int kPositionIds[11] = {256, 255, 254, 253, 252, 476, 414, 415, 416, 417, 418};

}  // namespace

PositionRefineDialog::PositionRefineDialog(const document::RefineKeyword& preset,
                                           QWidget* parent)
    : RefineDialog(kSpec, preset, parent) {
  setObjectName(QStringLiteral("dlg138"));

  // The places read as the line does: the words before keyword 1 from the
  // farthest, keyword 1 itself, the words after it.
  auto* placeGroup = new QGroupBox(QStringLiteral("検出位置指定"), this);
  auto* beforeGroup = new QGroupBox(QStringLiteral("ｷｰﾜｰﾄﾞの前"), placeGroup);
  auto* afterGroup = new QGroupBox(QStringLiteral("ｷｰﾜｰﾄﾞの後"), placeGroup);
  auto* beforeLayout = new QHBoxLayout(beforeGroup);
  auto* afterLayout = new QHBoxLayout(afterGroup);
  // Index 0 takes label 4 (fifth word, id 256) and index 4 takes label 0 (first word, id 252).
  // Index 5 is keyword 1 itself. Index 6 starts again at label 0 (id 414), and index 10 ends at
  // label 4 (id 418).
  for (std::size_t i = 0; i < positionBoxes_.size(); ++i) {
    if (i < 5) {
      positionBoxes_[i] = namedBox(kPositionIds[i], kWordLabels[4 - i], beforeGroup);
      beforeLayout->addWidget(positionBoxes_[i]);
    } else if (i == 5) {
      positionBoxes_[i] = namedBox(kPositionIds[i], QStringLiteral("KW1位置(&J)"), placeGroup);
    } else {
      positionBoxes_[i] = namedBox(kPositionIds[i], kWordLabels[i - 6], afterGroup);
      afterLayout->addWidget(positionBoxes_[i]);
    }
  }
  auto* placeLayout = new QHBoxLayout(placeGroup);
  placeLayout->addWidget(beforeGroup);
  // The middle box belongs to neither side group, so it is placed between them by hand.
  placeLayout->addWidget(positionBoxes_[5]);
  placeLayout->addWidget(afterGroup);

  auto* keywordRow = new QHBoxLayout;
  keywordRow->addWidget(keywordLabel_);
  keywordRow->addWidget(keywordEdit_, 1);
  keywordRow->addWidget(historyButton_);
  keywordRow->addWidget(wordBox_);
  keywordRow->addWidget(groupBox_);

  auto* caseColumn = new QVBoxLayout;
  caseColumn->addWidget(ignoreCaseBox_);
  caseColumn->addWidget(sentenceEndBox_);
  caseColumn->addStretch(1);
  auto* optionRow = new QHBoxLayout;
  optionRow->addWidget(boundaryGroup_);
  optionRow->addWidget(choiceGroup_);
  optionRow->addWidget(separatorGroup_);
  optionRow->addLayout(caseColumn);
  optionRow->addStretch(1);

  auto* inputs = new QVBoxLayout;
  inputs->addLayout(keywordRow);
  inputs->addLayout(optionRow);
  inputs->addWidget(placeGroup);
  inputs->addStretch(1);
  auto* layout = new QHBoxLayout(this);
  layout->addLayout(inputs, 1);
  layout->addLayout(buttonColumn(buttons_, {groupEditorButton_}));

  // The base widgets and the boxes are created in different constructors, so the tab order is
  // spelled out to match the layout instead of following creation order.
  setTabChain({keywordEdit_, historyButton_, wordBox_, groupBox_, boundaryGroup_, choiceGroup_,
               separatorGroup_, ignoreCaseBox_, sentenceEndBox_, beforeGroup, positionBoxes_[5],
               afterGroup, buttons_, groupEditorButton_});

  // Flags share the index order of the boxes; changing one order without the other would tick the
  // wrong places.
  positions_ = document::loadPositionFlags(programState().profile);
  for (std::size_t i = 0; i < positionBoxes_.size(); ++i)
    positionBoxes_[i]->setChecked(positions_[i]);
  showFields();
}

void PositionRefineDialog::accept() {
  if (!takeFields()) return;
  // The boxes are read before the refusal test, which judges positions_ and not the widgets.
  for (std::size_t i = 0; i < positionBoxes_.size(); ++i)
    positions_[i] = positionBoxes_[i]->isChecked();
  // A result here means the chosen places are refused. Its text is shown and the dialog stays open
  // with nothing saved by this method.
  if (const auto refusal = document::positionRefineRefusal(positions_)) {
    showMessage(this, QString::fromUtf8(refusal->data(), static_cast<qsizetype>(refusal->size())));
    return;
  }
  ProgramState& state = programState();
  // options_ comes from the base class and is passed together with the places, so one flush covers
  // both.
  document::savePositionRefineDialog(state.profile, options_, positions_);
  flushSettings(this);
  QDialog::accept();
}

}  // namespace mzrw::dialogs
