// The font chooser of the font command: family, style, size and the
// underline and strike-out effects, plus the colour the text is drawn in.
#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>

class QFontDialog;
class QPushButton;

namespace mzrw::view {

class FontChooserDialog : public QDialog {
  Q_OBJECT

 public:
  FontChooserDialog(const QFont& font, const QColor& colour, QWidget* parent = nullptr);

  QFont selectedFont() const;
  QColor selectedColour() const { return colour_; }
  void setColour(const QColor& colour);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void chooseColour();

  QFontDialog* fonts_;
  QPushButton* colourButton_;
  QColor colour_;
};

}  // namespace mzrw::view
