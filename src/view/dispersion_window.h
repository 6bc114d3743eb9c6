// The window of the dispersion plot: the picture, zoomable, in a scroll
// area; a click on a tick (or Return on the tick chosen with the arrow
// keys) shows that hit's line in the result view; the picture is saved as
// PNG or SVG.
#pragma once

#include <QDialog>
#include <QPointer>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "view/plot/dispersion_picture.h"

class QLabel;
class QScrollArea;

namespace mzrw::view {

class DispersionCanvas;

class DispersionWindow : public QDialog {
  Q_OBJECT

 public:
  // `showHit` is called with the set index of a chosen hit and returns
  // false when the view no longer shows the set the plot was drawn from.
  DispersionWindow(DispersionPicture picture, std::function<bool(std::size_t)> showHit,
                   QWidget* parent = nullptr);

  const DispersionPicture& picture() const;
  qreal zoom() const;
  void setZoom(qreal zoom);
  // The tick chosen with the keys or the mouse: file row and hit.
  std::optional<std::pair<std::size_t, std::size_t>> chosenTick() const;

  // Writes the picture, PNG or SVG by the name's ending; false says why in
  // a message box.
  bool saveTo(const QString& path);

 private:
  void hitChosen(std::size_t file, std::size_t hit);
  void save();

  DispersionCanvas* canvas_;
  QScrollArea* scroll_;
  QLabel* status_;
  std::function<bool(std::size_t)> showHit_;
};

}  // namespace mzrw::view
