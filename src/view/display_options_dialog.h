// Dialog 140: the tab width of the spreadsheet display, and how marked
// text stands out: the background of ESC-marked stretches and, beside it,
// whether and in which colour keyword 1 is highlighted.
#pragma once

#include <QDialog>

#include "view/display_settings.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace mzrw::view {

class DisplayOptionsDialog : public QDialog {
  Q_OBJECT

 public:
  explicit DisplayOptionsDialog(QWidget* parent = nullptr);

  QLineEdit* tabWidthEdit() const { return edit_; }
  QCheckBox* keyword1Box() const { return keyword1Box_; }
  ColorRef keyword1Colour() const { return keyword1Colour_; }
  ColorRef escColour() const { return escColour_; }
  void setKeyword1Colour(ColorRef colour);
  void setEscColour(ColorRef colour);

  // OK: a width of 4 to 30 is stored as typed and used from now on;
  // anything else is refused and the dialog stays open.
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void chooseColour(bool keyword1);

  QLineEdit* edit_;
  QCheckBox* keyword1Box_;
  QPushButton* escButton_;
  QPushButton* keyword1Button_;
  ViewColours stored_;
  bool storedHighlight_ = true;
  ColorRef escColour_ = kWhite;
  ColorRef keyword1Colour_ = kKeyword1Yellow;
};

}  // namespace mzrw::view
