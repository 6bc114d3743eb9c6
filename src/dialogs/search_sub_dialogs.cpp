#include "dialogs/search_sub_dialogs.h"

#include "dialogs/kwic_options_dialog.h"

namespace mzrw::dialogs {

// The history dialogs and the word-group dialogs are not in the program
// yet: these are the hooks their buttons reach.
bool keywordPickerReady(bool) { return false; }
bool filePickerReady() { return false; }
bool groupEditorReady() { return false; }

bool pickKeyword(QWidget*, int, bool, std::string&) { return false; }

bool pickFiles(QWidget*, bool, std::string&, std::string&) { return false; }

void editWordGroups(QWidget*) {}

void editKwicOptions(QWidget* parent) {
  KwicOptionsDialog dialog(parent);
  dialog.exec();
}

}  // namespace mzrw::dialogs
