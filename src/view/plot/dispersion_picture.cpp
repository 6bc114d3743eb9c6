/*
 * Measures and draws a plot of hits per file, and finds the hit under a point. The constructor
 * runs the layout once, fixing the drawn names, column widths, first row and total size;
 * everything later reads those values. Painting and hit testing share barRect and tickX, so a
 * click is matched against the ticks as they are drawn. The PNG and SVG exports only prepare a
 * device and call the same paint.
 */
#include "view/plot/dispersion_picture.h"

#include <QBuffer>
#include <QFontMetrics>
#include <QPainter>
#include <QPen>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "text/codepage.h"

namespace mzrw::view {
namespace {

constexpr int kMargin = 12;
constexpr int kGap = 10;
constexpr int kLongestName = 320;
const QColor kBarFill(0xf0, 0xf0, 0xf0);
const QColor kBarEdge(0x80, 0x80, 0x80);
const QColor kTick(0x10, 0x30, 0x90);
const QColor kText(0x20, 0x20, 0x20);

QString fromCp932(const std::string& bytes) {
  return QString::fromStdString(text::cp932ToUtf8(bytes));
}

QFont pictureFont() {
  QFont font;
  // Proportional Japanese faces first: file names are often Japanese.
  font.setFamilies({"IPAPGothic", "VL PGothic", "Noto Sans CJK JP", "IPAGothic",
                    "VL Gothic", "DejaVu Sans", "sans-serif"});
  // A size in pixels does not depend on the device's dots per inch, so text keeps its proportion
  // to the bars.
  font.setPixelSize(13);
  return font;
}

}  // namespace

DispersionPicture::DispersionPicture(document::Dispersion dispersion, QString title)
    : dispersion_(std::move(dispersion)), title_(std::move(title)), font_(pictureFont()) {
  // Runs last, as it measures with the font and reads the title and the hits.
  layout();
}

QString DispersionPicture::headerText() const {
  QString head = title_.isEmpty() ? QString() : QStringLiteral("「%1」 ").arg(title_);
  // The numbers are filled in before the title is joined on, so a title containing %1 stays as
  // typed.
  return head + QStringLiteral("%1 件、%2 ファイル")
                    .arg(dispersion_.hits)
                    .arg(dispersion_.files.size());
}

QStringList DispersionPicture::notes() const {
  QStringList lines;
  if (dispersion_.withoutLineNumbers)
    lines << QStringLiteral("行番号のない結果です: ヒットの位置は描けません"
                            "(Options/LineNumber=0 で検索し直してください)");
  if (dispersion_.withoutFile > 0)
    lines << QStringLiteral("ファイルの分からないヒット %1 件は描いていません"
                            "(並べ替えた結果にはタグが要ります)")
                 .arg(dispersion_.withoutFile);
  // A line count of 0 marks a file whose length is unknown; paint gives the same files a dashed
  // edge.
  const bool unknown = std::any_of(dispersion_.files.begin(), dispersion_.files.end(),
                                   [](const document::DispersionFile& f) { return f.lines == 0; });
  if (unknown)
    lines << QStringLiteral("破線の棒: ファイルを読めなかったため、最後のヒットの行までを長さとしています");
  return lines;
}

void DispersionPicture::layout() {
  const QFontMetrics metrics(font_);
  nameWidth_ = 0;
  // The count column is at least four digits wide and grows for larger counts.
  countWidth_ = metrics.horizontalAdvance(QStringLiteral("0000"));
  names_.clear();
  extents_.clear();
  for (const document::DispersionFile& file : dispersion_.files) {
    // The end of a path names the file: long ones are cut at the left, once
    // here, as every device measures a little differently.
    extents_.push_back(file.extent());
    names_.push_back(metrics.elidedText(fromCp932(file.tag), Qt::ElideLeft, kLongestName));
    nameWidth_ = std::max(nameWidth_, metrics.horizontalAdvance(names_.back()));
    countWidth_ = std::max(countWidth_,
                           metrics.horizontalAdvance(QString::number(file.hits.size())));
  }
  // Holds the cap even if a shortened name measures slightly wider.
  nameWidth_ = std::min(nameWidth_, kLongestName);
  const int lineHeight = metrics.height();
  top_ = kMargin + lineHeight + kGap;
  const int rows = static_cast<int>(dispersion_.files.size());
  const int notesHeight = static_cast<int>(notes().size()) * lineHeight;
  int width = kMargin + nameWidth_ + kGap + kBarWidth + kGap + countWidth_ + kMargin;
  // The header and the notes may be longer than a row, so each can widen the picture.
  width = std::max(width, kMargin * 2 + metrics.horizontalAdvance(headerText()));
  for (const QString& note : notes())
    width = std::max(width, kMargin * 2 + metrics.horizontalAdvance(note));
  // The gap above the notes is added only when there are notes. Three files take 3 * 26 = 78
  // pixels of rows.
  size_ = QSize(width, top_ + rows * kRowHeight + (notesHeight ? kGap + notesHeight : 0) + kMargin);
}

QRectF DispersionPicture::barRect(std::size_t file) const {
  const qreal x = kMargin + nameWidth_ + kGap;
  // Centres the bar in its row, (26 - 16) / 2 = 5 pixels down: the bar of file 2 starts at top_ +
  // 57.
  const qreal y = top_ + static_cast<qreal>(file) * kRowHeight + (kRowHeight - kBarHeight) / 2;
  return QRectF(x, y, kBarWidth, kBarHeight);
}

std::optional<qreal> DispersionPicture::tickX(std::size_t file, std::size_t k) const {
  // The at() calls throw on an index out of range instead of reading past the end.
  const double position =
      document::positionIn(dispersion_.files.at(file).hits.at(k).line, extents_.at(file));
  if (position < 0) return std::nullopt;
  // With a bar of 600, position 0.5 falls at offset 300, and 1.0 would fall at 600 but is held at
  // 599.
  const QRectF bar = barRect(file);
  // Whole pixels, so that a tick is one crisp column at scale 1; the last
  // column of the bar still belongs to it.
  return std::min(bar.left() + std::floor(position * bar.width()), bar.right() - 1);
}

std::optional<std::size_t> DispersionPicture::hitAt(QPointF point, qreal tolerance) const {
  // Tested before the division, because a point just above the rows would otherwise truncate to
  // row 0 and hit the first file.
  if (point.y() < top_) return std::nullopt;
  const auto row = static_cast<std::size_t>((point.y() - top_) / kRowHeight);
  if (row >= dispersion_.files.size()) return std::nullopt;
  const document::DispersionFile& file = dispersion_.files[row];
  std::optional<std::size_t> best;
  // Only the distance across counts; anywhere in the height of the row will do.
  qreal bestDistance = tolerance;
  for (std::size_t k = 0; k < file.hits.size(); ++k) {
    const std::optional<qreal> x = tickX(row, k);
    if (!x) continue;
    // Measured from the middle of the one-pixel tick: a tick at 100 is centred on 100.5.
    const qreal distance = std::abs(point.x() - (*x + 0.5));
    // A hit exactly at the tolerance still counts, and of several equally near the last one wins.
    if (distance <= bestDistance) {
      bestDistance = distance;
      // The answer is the hit's own index in the result set, not its place within the file.
      best = file.hits[k].index;
    }
  }
  return best;
}

void DispersionPicture::paint(QPainter& painter) const {
  // Paired with the restore at the end, so the caller's font, pen and brush survive.
  painter.save();
  painter.setFont(font_);
  const QFontMetrics metrics(font_);
  painter.fillRect(QRectF(QPointF(0, 0), QSizeF(size_)), Qt::white);
  painter.setPen(kText);
  painter.drawText(QRectF(kMargin, kMargin, size_.width() - 2 * kMargin, metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, headerText());

  for (std::size_t i = 0; i < dispersion_.files.size(); ++i) {
    const document::DispersionFile& file = dispersion_.files[i];
    const QRectF bar = barRect(i);
    // Reaches 4 pixels beyond the bar above and below, which gives the text a box of 24 pixels
    // centred on the bar.
    const QRectF nameBox(kMargin, bar.top() - 4, nameWidth_, bar.height() + 8);
    painter.setPen(kText);
    painter.drawText(nameBox, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, names_[i]);
    const QRectF countBox(bar.right() + kGap, bar.top() - 4, countWidth_, bar.height() + 8);
    painter.drawText(countBox, Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip,
                     QString::number(file.hits.size()));

    painter.fillRect(bar, kBarFill);
    // Hits of one column are one tick, and neighbouring ticks one stroke: a
    // bar never costs more than its width, however many hits it holds.
    std::vector<bool> column(static_cast<std::size_t>(kBarWidth), false);
    for (std::size_t k = 0; k < file.hits.size(); ++k) {
      if (const std::optional<qreal> x = tickX(i, k))
        column[static_cast<std::size_t>(*x - bar.left())] = true;
    }
    for (std::size_t c = 0; c < column.size();) {
      if (!column[c]) {
        ++c;
        continue;
      }
      // Finds the end of a stretch of set columns: with 5, 6 and 7 set, c is 5 and end is 8,
      // giving one rectangle 3 wide.
      std::size_t end = c;
      while (end < column.size() && column[end]) ++end;
      painter.fillRect(QRectF(bar.left() + static_cast<qreal>(c), bar.top(),
                              static_cast<qreal>(end - c), bar.height()),
                       kTick);
      c = end;
    }
    QPen edge(kBarEdge);
    // Width 0 is Qt's cosmetic pen, one device pixel wide at whatever scale the picture is drawn.
    edge.setWidth(0);
    if (file.lines == 0) edge.setStyle(Qt::DashLine);
    painter.setPen(edge);
    painter.setBrush(Qt::NoBrush);
    // Outside the bar, so that the edge never covers a tick.
    painter.drawRect(bar.adjusted(-1, -1, 0, 0));
  }

  painter.setPen(kText);
  // Must follow the sums in layout, which reserves this gap and one text height per note.
  qreal y = top_ + static_cast<qreal>(dispersion_.files.size()) * kRowHeight + kGap;
  for (const QString& note : notes()) {
    painter.drawText(QRectF(kMargin, y, size_.width() - 2 * kMargin, metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, note);
    y += metrics.height();
  }
  painter.restore();
}

QImage DispersionPicture::toImage(qreal scale) const {
  // Rounded up so that no part is cut off: a width of 801 at scale 1.5 needs 1202 pixels.
  const QSize pixels(static_cast<int>(std::ceil(size_.width() * scale)),
                     static_cast<int>(std::ceil(size_.height() * scale)));
  QImage image(pixels, QImage::Format_RGB32);
  // A new QImage holds undefined pixels, and after rounding up the white ground of paint may not
  // fully cover the last row and column.
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.scale(scale, scale);
  paint(painter);
  return image;
}

QByteArray DispersionPicture::toPng() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  toImage().save(&buffer, "PNG");
  return bytes;
}

QByteArray DispersionPicture::toSvg() const {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QSvgGenerator svg;
  svg.setOutputDevice(&buffer);
  // At 96 dots per inch one unit of the picture is one CSS pixel.
  svg.setResolution(96);
  svg.setSize(size_);
  // The view box equals the size, so picture coordinates go into the SVG unscaled. Size, view box
  // and title have to be set before the painter starts, as the generator refuses changes while
  // painting.
  svg.setViewBox(QRect(QPoint(0, 0), size_));
  svg.setTitle(headerText());
  QPainter painter(&svg);
  paint(painter);
  // The generator writes the document to the buffer when painting ends, so this must come before
  // the bytes are returned.
  painter.end();
  return bytes;
}

}  // namespace mzrw::view
