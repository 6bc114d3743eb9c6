// The "maximum sort lines" field that both sort dialogs check the same way
// on OK.
#pragma once

#include <string>

class QDialog;
class QLineEdit;

namespace mzrw::dialogs {

// Takes the field's text into `maxLine16`, capped as the sort caps it, and
// shows the capped value. A text that is no CP932 or that the sort refuses
// is said in a message box and leaves the focus on the field: false then.
bool takeSortLineLimit(QDialog* dialog, QLineEdit* field, std::string& maxLine16);

}  // namespace mzrw::dialogs
