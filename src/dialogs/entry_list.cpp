/*
 * Shows each CP932 entry as Unicode text while its original bytes travel along as item data, so a
 * pick never depends on converting the shown text back. Double-click and Enter both end in choose,
 * which emits those bytes.
 */
#include "dialogs/entry_list.h"

#include <QKeyEvent>

#include "dialogs/ui_text.h"

namespace mzrw::dialogs {

EntryList::EntryList(QWidget* parent) : QListWidget(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(this, &QListWidget::itemDoubleClicked, this, &EntryList::choose);
}

void EntryList::setEntries(const std::vector<std::string>& entries) {
  clear();
  for (const std::string& entry : entries) {
    auto* item = new QListWidgetItem(fromCp932(entry), this);
    item->setData(Qt::UserRole, QByteArray(entry.data(), static_cast<qsizetype>(entry.size())));
  }
  // Makes row 0 current without selecting it: Enter works at once after a refill, although no row
  // is highlighted yet.
  if (count() > 0) setCurrentRow(0, QItemSelectionModel::NoUpdate);
}

std::vector<std::string> EntryList::entries() const {
  std::vector<std::string> out;
  for (int row = 0; row < count(); ++row) {
    out.push_back(item(row)->data(Qt::UserRole).toByteArray().toStdString());
  }
  return out;
}

void EntryList::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    // In an empty list currentItem is null, which choose ignores; the key is still consumed and
    // does not reach the dialog.
    choose(currentItem());
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void EntryList::choose(QListWidgetItem* item) {
  if (item == nullptr) return;
  // Copied: the handler refills this very list.
  const std::string entry = item->data(Qt::UserRole).toByteArray().toStdString();
  emit entryChosen(entry);
}

}  // namespace mzrw::dialogs
