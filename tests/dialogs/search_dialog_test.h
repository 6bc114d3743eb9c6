// What the tests of the KWOC and positional search dialogs share: the
// settings-file fixture, the search settings the dialogs are preset with,
// and the boxes that are checked.
#pragma once

#include <initializer_list>
#include <vector>

#include "search/search_request.h"
#include "settings_dialog_test.h"

namespace mzrw::dialogs::testing {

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
  static std::vector<int> checkedOf(QWidget& dialog, std::initializer_list<int> ids) {
    std::vector<int> on;
    for (int id : ids) {
      if (checked(dialog, id)) on.push_back(id);
    }
    return on;
  }
};

}  // namespace mzrw::dialogs::testing
