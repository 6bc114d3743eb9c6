// The confirm and cancel buttons every dialog of the program ends with.
#pragma once

#include <initializer_list>

#include <QString>

class QDialog;
class QDialogButtonBox;
class QPushButton;
class QVBoxLayout;

namespace mzrw::dialogs {

// Button 1 (`okText`, the default button, accepts) and button 2 "ｷｬﾝｾﾙ"
// (rejects; Esc presses it too), named "ctl1" and "ctl2". The caller places
// the box in its layout.
QDialogButtonBox* makeOkCancelButtons(QDialog* dialog,
                                      const QString& okText = QStringLiteral("OK"));

// The button column at the right of the search dialogs: `buttons` (turned
// upright), then the dialog's own buttons, then free space.
QVBoxLayout* buttonColumn(QDialogButtonBox* buttons, std::initializer_list<QPushButton*> more);

}  // namespace mzrw::dialogs
