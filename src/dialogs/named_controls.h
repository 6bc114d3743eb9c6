// Controls named for their id ("ctl" + id), so that tests and accessibility
// tools find them.
#pragma once

#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace mzrw::dialogs {

QLineEdit* namedEdit(int id, QWidget* parent);
QCheckBox* namedBox(int id, const QString& label, QWidget* parent);
// A push button that Enter does not press: Enter belongs to the default
// button.
QPushButton* namedButton(int id, const QString& label, QWidget* parent);

}  // namespace mzrw::dialogs
