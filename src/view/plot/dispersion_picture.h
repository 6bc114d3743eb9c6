// The dispersion plot drawn with Qt's painter: one bar per file, all of one
// length, with a tick where each hit stands in its file, the file's name on
// the left and its hit count on the right. The same picture goes to the
// window, PNG and SVG.
#pragma once

#include <QByteArray>
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <vector>
#include <optional>

#include "document/dispersion.h"

class QPainter;

namespace mzrw::view {

class DispersionPicture {
 public:
  // `title`: what the hits are of (keyword 1), shown above the bars.
  explicit DispersionPicture(document::Dispersion dispersion, QString title = {});

  const document::Dispersion& dispersion() const { return dispersion_; }

  // The picture's size at scale 1, in pixels.
  QSize size() const { return size_; }
  void paint(QPainter& painter) const;

  // The bar of file `file`, in picture coordinates.
  QRectF barRect(std::size_t file) const;
  // The left edge of the tick of hit `k` of `file`; nullopt for a hit that
  // shows no line number.
  std::optional<qreal> tickX(std::size_t file, std::size_t k) const;
  // The set index of the hit whose tick is nearest to `point` (picture
  // coordinates) within `tolerance` pixels across, inside a bar's row.
  std::optional<std::size_t> hitAt(QPointF point, qreal tolerance = 3.0) const;

  QImage toImage(qreal scale = 1.0) const;
  QByteArray toPng() const;
  QByteArray toSvg() const;

  static constexpr int kBarWidth = 600;
  static constexpr int kRowHeight = 26;
  static constexpr int kBarHeight = 16;

 private:
  void layout();
  QString headerText() const;
  QStringList notes() const;

  document::Dispersion dispersion_;
  QString title_;
  QFont font_;
  QStringList names_;  // the files' names as drawn
  std::vector<std::uint32_t> extents_;  // each file's extent, taken once
  int nameWidth_ = 0;
  int countWidth_ = 0;
  int top_ = 0;  // the first row's top
  QSize size_;
};

}  // namespace mzrw::view
