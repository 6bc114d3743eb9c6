#include "dialogs/history_picker.h"

#include <QLineEdit>
#include <QListWidget>

#include "dialogs/ui_text.h"
#include "search/histories.h"

namespace mzrw::dialogs {

HistoryPicker::HistoryPicker(QWidget* parent, int editId, int listId,
                             const std::vector<std::string>& entries,
                             const std::string& preset)
    : QObject(parent),
      entries_(search::historyPickList(entries)),
      chosen_(preset),
      chosenShown_(fromCp932(preset)) {
  edit_ = new QLineEdit(chosenShown_, parent);
  edit_->setObjectName(QStringLiteral("ctl%1").arg(editId));
  list_ = new QListWidget(parent);
  list_->setObjectName(QStringLiteral("ctl%1").arg(listId));
  for (const std::string& entry : entries_) list_->addItem(fromCp932(entry));
  connect(list_, &QListWidget::itemActivated, this, &HistoryPicker::choose);
  connect(list_, &QListWidget::itemDoubleClicked, this, &HistoryPicker::choose);
}

void HistoryPicker::choose(QListWidgetItem* item) {
  if (item == nullptr) return;
  const int row = list_->row(item);
  if (row < 0 || static_cast<std::size_t>(row) >= entries_.size()) return;
  chosen_ = entries_[static_cast<std::size_t>(row)];
  chosenShown_ = item->text();
  edit_->setText(chosenShown_);
}

bool HistoryPicker::take(QWidget* parent, std::string& out) {
  const QString typed = edit_->text();
  if (typed == chosenShown_) {
    out = chosen_;
    return true;
  }
  if (!takeCp932(parent, typed, out)) {
    edit_->setFocus();
    return false;
  }
  return true;
}

}  // namespace mzrw::dialogs
