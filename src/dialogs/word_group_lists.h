// What the two word-group dialogs do alike with their list boxes: show CP932
// entries in the core's order, and take Enter on a name as the double-click
// that picks it (not as the default button).
#pragma once

#include <string>
#include <vector>

class QEvent;
class QListWidget;

namespace mzrw::dialogs {

void showEntries(QListWidget* list, const std::vector<std::string>& entries);

// True for a key press of Enter or Return.
bool isEnterKey(const QEvent* event);

}  // namespace mzrw::dialogs
