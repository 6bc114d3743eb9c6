#include "dialogs/named_controls.h"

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
