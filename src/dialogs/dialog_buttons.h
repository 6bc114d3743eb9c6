// The confirm and cancel buttons every dialog of the program ends with.
#pragma once

#include <QString>

class QDialog;
class QDialogButtonBox;

namespace mzrw::dialogs {

// Button 1 (`okText`, the default button, accepts) and button 2 "ｷｬﾝｾﾙ"
// (rejects; Esc presses it too), named "ctl1" and "ctl2". The caller places
// the box in its layout.
QDialogButtonBox* makeOkCancelButtons(QDialog* dialog,
                                      const QString& okText = QStringLiteral("OK"));

}  // namespace mzrw::dialogs
