/*
 * Builds eleven check boxes that act as a choice of one or none, and turns that choice into a mode
 * number and back. setMode and mode copy the box states from and to a WordPositionBoxes value,
 * while boxesForMode and modeFromBoxes do the translation. User clicks go to one handler that
 * clears the other boxes.
 */
#include "dialogs/word_position_group.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "dialogs/named_controls.h"
#include "document/word_position_boxes.h"

namespace mzrw::dialogs {
namespace {

// Box i of a side has the side's first id plus i, so a sixth box before the keyword would collide
// with 257.
constexpr int kFirstBeforeId = 252;
constexpr int kFirstAfterId = 257;

// "１語目" .. "５語目" carry no access key: a digit appended to a label that
// already counts reads as a second number, and Tab reaches every box.
QString wordLabel(int n) {
  // n must be 1 to 5, as it indexes this string: 3 reads position 2 and gives ３語目.
  static const QString digits = QStringLiteral("１２３４５");
  return QStringLiteral("%1語目").arg(digits.at(n - 1));
}

}  // namespace

WordPositionGroup::WordPositionGroup(const WordPositionTexts& texts, QWidget* parent)
    : QGroupBox(texts.group, parent) {
  auto* beforeBox = new QGroupBox(texts.before, this);
  auto* beforeColumn = new QVBoxLayout(beforeBox);
  for (int i = 0; i < 5; ++i) {
    before_[static_cast<std::size_t>(i)] =
        namedBox(kFirstBeforeId + i, wordLabel(i + 1), beforeBox);
    beforeColumn->addWidget(before_[static_cast<std::size_t>(i)]);
  }
  ownWord_ = namedBox(texts.ownWordId, texts.ownWord, this);
  auto* afterBox = new QGroupBox(texts.after, this);
  auto* afterColumn = new QVBoxLayout(afterBox);
  for (int i = 0; i < 5; ++i) {
    after_[static_cast<std::size_t>(i)] =
        namedBox(kFirstAfterId + i, wordLabel(i + 1), afterBox);
    afterColumn->addWidget(after_[static_cast<std::size_t>(i)]);
  }

  auto* row = new QHBoxLayout(this);
  row->addWidget(beforeBox);
  row->addWidget(ownWord_, 0, Qt::AlignVCenter);
  row->addWidget(afterBox);

  // findChildren searches nested widgets too, so it reaches the boxes inside both inner frames. It
  // must run after the last box is made.
  for (QCheckBox* box : findChildren<QCheckBox*>()) {
    // clicked is not emitted by setChecked, so neither setMode nor the clearing of other boxes
    // calls the handler again.
    connect(box, &QCheckBox::clicked, this, [this, box] { clicked(box); });
  }
}

void WordPositionGroup::setMode(int mode) {
  const document::WordPositionBoxes boxes = document::boxesForMode(mode);
  ownWord_->setChecked(boxes.ownWord);
  for (std::size_t i = 0; i < 5; ++i) {
    before_[i]->setChecked(boxes.before[i]);
    after_[i]->setChecked(boxes.after[i]);
  }
}

int WordPositionGroup::mode(int current) const {
  document::WordPositionBoxes boxes;
  boxes.ownWord = ownWord_->isChecked();
  for (std::size_t i = 0; i < 5; ++i) {
    boxes.before[i] = before_[i]->isChecked();
    boxes.after[i] = after_[i]->isChecked();
  }
  return document::modeFromBoxes(boxes, current);
}

void WordPositionGroup::clicked(QCheckBox* box) {
  // The box already has its new state when clicked arrives, so false means it was just switched
  // off.
  if (!box->isChecked()) return;
  for (QCheckBox* other : findChildren<QCheckBox*>()) {
    if (other != box) other->setChecked(false);
  }
}

}  // namespace mzrw::dialogs
