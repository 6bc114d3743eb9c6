// What the tests of the KWOC and positional search dialogs share: the
// settings-file fixture, the search settings the dialogs are preset with,
// and the boxes that are checked.
#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include <QApplication>
#include <QTimer>

#include "search/search_request.h"
#include "settings_dialog_test.h"

namespace mzrw::dialogs::testing {

// Answers the next modal dialog of type T once it is open.
template <typename T>
void answerNextDialog(std::function<void(T&)> answer) {
  QTimer::singleShot(0, [answer] {
    auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    answer(*dialog);
  });
}

class SearchDialogTest : public SettingsDialogTest {
 protected:
  static search::SearchRequest preset() {
    search::SearchRequest request;
    request.keyword1 = "cat";
    request.fileName = "*.TXT";
    request.directory = "C:\\CORPUS\\";
    request.responseDirectory = "C:\\LISTS\\";
    return request;
  }
  // The object names of the controls Tab stops at, from the focused one
  // around to it again (at most `most`).
  static QStringList tabStops(QWidget& dialog, int most = 40) {
    QStringList stops;
    QWidget* at = dialog.focusWidget();
    while (at != nullptr && stops.size() < most) {
      stops << at->objectName();
      do {
        at = at->nextInFocusChain();
      } while (at != dialog.focusWidget() &&
               ((at->focusPolicy() & Qt::TabFocus) == 0 || !at->isEnabled()));
      if (at == dialog.focusWidget()) break;
    }
    return stops;
  }
  static std::vector<int> checkedOf(QWidget& dialog, std::initializer_list<int> ids) {
    std::vector<int> on;
    for (int id : ids) {
      if (checked(dialog, id)) on.push_back(id);
    }
    return on;
  }
};

}  // namespace mzrw::dialogs::testing
