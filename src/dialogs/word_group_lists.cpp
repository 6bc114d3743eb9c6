/*
 * Fills a list box with CP932 entries in the order given, and recognises a press of either Enter
 * key.
 */
#include "dialogs/word_group_lists.h"

#include <QKeyEvent>
#include <QListWidget>

#include "dialogs/ui_text.h"

namespace mzrw::dialogs {

void showEntries(QListWidget* list, const std::vector<std::string>& entries) {
  list->clear();
  for (const std::string& entry : entries) list->addItem(fromCp932(entry));
}

bool isEnterKey(const QEvent* event) {
  // The type is checked first because the cast below holds only for key events.
  if (event->type() != QEvent::KeyPress) return false;
  const int key = static_cast<const QKeyEvent*>(event)->key();
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}  // namespace mzrw::dialogs
