/*
 * Passes the checked states of a set of boxes through the shared click rule and shows the result.
 */
#include "dialogs/choice_boxes.h"

#include <QCheckBox>

#include "search/choice_boxes.h"

namespace mzrw::dialogs {

ChoiceBoxes::ChoiceBoxes(std::vector<QCheckBox*> boxes, Fallback fallback, QObject* parent)
    : QObject(parent), boxes_(std::move(boxes)), fallback_(fallback) {
  for (std::size_t i = 0; i < boxes_.size(); ++i) {
    connect(boxes_[i], &QCheckBox::clicked, this, [this, i] { clicked(i); });
  }
}

void ChoiceBoxes::clicked(std::size_t index) {
  std::vector<int> states;
  for (const QCheckBox* box : boxes_) states.push_back(box->isChecked() ? 1 : 0);
  search::applyChoiceClick(states, index, fallback_ == Fallback::ClickedBox ? index : 0);
  // setChecked() does not emit clicked(), so writing the states back does not start this method
  // again.
  for (std::size_t i = 0; i < boxes_.size(); ++i) boxes_[i]->setChecked(states[i] == 1);
}

}  // namespace mzrw::dialogs
