// An edit field for CP932 text. It gives back the exact bytes it was given
// as long as the user leaves the text alone, so a stored value with bytes
// that have no Unicode form survives a dialog that only shows it; typed
// text is converted, and refused when a character has no CP932 form.
#pragma once

#include <string>

#include <QLineEdit>

namespace mzrw::dialogs {

class Cp932LineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit Cp932LineEdit(QWidget* parent = nullptr);

  void setBytes(const std::string& bytes);

  // The text as CP932 into `out`; false (the refusal shown over `parent`,
  // the focus here, `out` untouched) when it cannot be converted.
  bool takeBytes(QWidget* parent, std::string& out);

 private:
  std::string bytes_;
  QString shown_;
};

}  // namespace mzrw::dialogs
