/*
 * Ties an edit to a list of history entries. The constructor keeps the prepared entries as CP932
 * bytes and fills the list from them in the same order. Activation, double-click and the key
 * filter all lead to choose(), which copies the stored bytes, not the text on display, into the
 * edit.
 */
#include "dialogs/history_picker.h"

#include <QKeyEvent>
#include <QListWidget>

#include "dialogs/cp932_line_edit.h"
#include "dialogs/ui_text.h"
#include "search/histories.h"

namespace mzrw::dialogs {

HistoryPicker::HistoryPicker(QWidget* parent, int editId, int listId,
                             const std::vector<std::string>& entries,
                             const std::string& preset)
    : QObject(parent),
      entries_(search::historyPickList(entries)),
      hasChoice_(!preset.empty()) {
  edit_ = new Cp932LineEdit(parent);
  edit_->setObjectName(QStringLiteral("ctl%1").arg(editId));
  edit_->setBytes(preset);
  list_ = new QListWidget(parent);
  list_->setObjectName(QStringLiteral("ctl%1").arg(listId));
  // Row i must stay entry i, because choose() finds the bytes by row number; sorting the widget
  // itself would break that.
  for (const std::string& entry : entries_) list_->addItem(fromCp932(entry));
  connect(list_, &QListWidget::itemActivated, this, &HistoryPicker::choose);
  // Where a double-click also activates the item, choose() runs twice for the same row, which
  // gives the same result.
  connect(list_, &QListWidget::itemDoubleClicked, this, &HistoryPicker::choose);
  list_->installEventFilter(this);
}

bool HistoryPicker::eventFilter(QObject* watched, QEvent* event) {
  if (watched != list_ || event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  const auto* key = static_cast<QKeyEvent*>(event);
  // Enter on the number pad carries KeypadModifier and counts as a plain key. With Ctrl, Shift or
  // Alt the key keeps the list's own handling.
  const bool picks = key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier;
  switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      if (!picks || list_->currentItem() == nullptr) break;
      // Taken here: the list would pass Enter on to the default button.
      choose(list_->currentItem());
      return true;
    default:
      break;
  }
  return QObject::eventFilter(watched, event);
}

void HistoryPicker::choose(QListWidgetItem* item) {
  if (item == nullptr) return;
  const int row = list_->row(item);
  if (row < 0 || static_cast<std::size_t>(row) >= entries_.size()) return;
  edit_->setBytes(entries_[static_cast<std::size_t>(row)]);
  // Picking an empty entry withdraws the choice, even one that came from a preset.
  hasChoice_ = !entries_[static_cast<std::size_t>(row)].empty();
}

bool HistoryPicker::take(QWidget* parent, std::string& out) {
  return edit_->takeBytes(parent, out);
}

}  // namespace mzrw::dialogs
