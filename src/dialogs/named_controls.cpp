#include "dialogs/named_controls.h"

#include <limits>

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

namespace mzrw::dialogs {

namespace {

QString nameFor(int id) { return QStringLiteral("ctl%1").arg(id); }

}  // namespace

QLineEdit* namedEdit(int id, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setObjectName(nameFor(id));
  // The fields have no length limit of their own: a long value from the
  // settings file must come back whole, not cut at Qt's 32767 characters.
  edit->setMaxLength(std::numeric_limits<int>::max());
  return edit;
}

QCheckBox* namedBox(int id, const QString& label, QWidget* parent) {
  auto* box = new QCheckBox(label, parent);
  box->setObjectName(nameFor(id));
  return box;
}

QPushButton* namedButton(int id, const QString& label, QWidget* parent) {
  auto* button = new QPushButton(label, parent);
  button->setObjectName(nameFor(id));
  button->setAutoDefault(false);
  return button;
}

}  // namespace mzrw::dialogs
