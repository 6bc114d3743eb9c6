/*
 * Prints records by wrapping each one into a box of fixed width, asking the pagination how many
 * fit on a page, then drawing the pages in the printer's range. A record is laid out once to count
 * its lines and again when its page is drawn, so both passes must use the same font, device, width
 * and line height. Positions are in device pixels, worked out after the painter has opened the
 * printer.
 */
#include "view/result_printer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

#include "dialogs/ui_text.h"

namespace mzrw::view {

namespace {

// One record laid out in the text box; its lines sit H apart.
class WrappedRecord {
 public:
  WrappedRecord(std::string_view stored, const QFont& font, QPaintDevice* device,
                int boxWidth, int lineHeight, std::optional<document::ByteSpan> keyword1,
                const QColor& mark)
      : layout_(dialogs::fromCp932(document::printRecord(stored)), font, device) {
    // The formats are set before the layout begins, so the mark follows keyword 1 even when
    // wrapping splits it over two lines.
    if (keyword1) {
      // Characters, not bytes: the text before keyword 1 and keyword 1 itself
      // as they convert.
      const std::string_view record = document::printRecord(stored);
      QTextLayout::FormatRange range;
      // QTextLayout counts UTF-16 units: with two double-byte characters before keyword 1, the
      // byte offset is 4 but the range starts at 2.
      range.start = static_cast<int>(dialogs::fromCp932(record.substr(0, keyword1->offset)).size());
      range.length = static_cast<int>(
          dialogs::fromCp932(record.substr(keyword1->offset, keyword1->length)).size());
      range.format.setBackground(mark);
      layout_.setFormats({range});
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout_.setTextOption(option);
    layout_.beginLayout();
    for (QTextLine line = layout_.createLine(); line.isValid(); line = layout_.createLine()) {
      line.setLineWidth(boxWidth);
      // Lines are placed by the caller's line height rather than the layout's own, so lineCount()
      // times that height is exactly the room the record takes.
      line.setPosition(QPointF(0, static_cast<qreal>(lines_) * lineHeight));
      ++lines_;
    }
    layout_.endLayout();
    // A record takes at least one line, so an empty one still moves the next record down.
    lines_ = std::max(lines_, 1);
  }

  int lineCount() const { return lines_; }
  void draw(QPainter& painter, int x, int y) const { layout_.draw(&painter, QPointF(x, y)); }

 private:
  QTextLayout layout_;
  int lines_ = 0;
};

}  // namespace

QFont printFont() {
  QFont font(QStringLiteral("IPAGothic"), 10);
  // The hint and the fixed pitch steer Qt to a monospaced substitute where the named face is not
  // installed.
  font.setStyleHint(QFont::TypeWriter);
  font.setFixedPitch(true);
  return font;
}

int printResultSet(QPrinter& printer, document::LineSpan lines,
                   const document::PrintSettings& settings,
                   const document::Keyword1Marker& keyword1, const QColor& mark) {
  QPainter painter;
  if (!painter.begin(&printer)) return 0;
  // Bound to the printer, the point size resolves at the printer's resolution, not the screen's.
  const QFont font(printFont(), &printer);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::TransparentMode);
  const QFontMetrics metrics(font, &printer);
  const int lineHeight = std::max(metrics.height(), 1);
  const int charWidth = std::max(metrics.averageCharWidth(), 1);
  const int boxWidth = std::max(settings.columns, 1) * charWidth;
  // Hundredths of an inch to device pixels.
  auto across = [&printer](int hundredths) {
    // Multiplying first in 64 bits avoids overflow and keeps precision: 50 hundredths at 600 dpi
    // give 300 pixels.
    return static_cast<int>(static_cast<long long>(hundredths) * printer.logicalDpiX() / 100);
  };
  auto down = [&printer](int hundredths) {
    return static_cast<int>(static_cast<long long>(hundredths) * printer.logicalDpiY() / 100);
  };
  const int headerX = across(settings.top);
  const int headerY = down(settings.left);
  const int boxX = headerX + settings.offset * charWidth;

  auto wrap = [&](std::size_t i) {
    return WrappedRecord(lines[i], font, &printer, boxWidth, lineHeight,
                         keyword1.marksAnything() ? keyword1.span(lines[i]) : std::nullopt, mark);
  };
  const document::PageBounds pages = document::paginateRecords(
      lines.size(), [&](std::size_t i) { return wrap(i).lineCount(); },
      settings.linesPerPage, settings.maxPage);

  const int count = static_cast<int>(pages.pageCount());
  // An unset range reads as 0 to 0, which becomes page 1 to the last page. A range of 2 to 9 over
  // 5 pages prints 2 to 5 and returns 4.
  const int first = std::clamp(printer.fromPage(), 1, count);
  const int last = printer.toPage() > 0 ? std::clamp(printer.toPage(), first, count) : count;
  for (int page = first; page <= last; ++page) {
    // The painter opens on a fresh page, so a new one is asked for only between pages.
    if (page > first) printer.newPage();
    if (settings.pageNumber) {
      painter.drawText(QRect(headerX, headerY, boxWidth * 2, lineHeight),
                       Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                       QStringLiteral("Page : %1").arg(page));
    }
    // Records start two line heights below the header position, whether or not the page number is
    // printed.
    int y = headerY + 2 * lineHeight;
    const std::size_t index = static_cast<std::size_t>(page - 1);
    for (std::size_t i = pages.firstRecord(index); i < pages.endRecord(index); ++i) {
      WrappedRecord record = wrap(i);
      record.draw(painter, boxX, y);
      y += record.lineCount() * lineHeight;
    }
  }
  painter.end();
  return last - first + 1;
}

}  // namespace mzrw::view
