/*
 * Turns a stored font record into a measured screen font, and a chosen font back into a record.
 * makeViewFont picks the family, builds the font and measures it, trying one pixel more when the
 * columns do not come out whole. The measured cell width is then the yardstick for fitsColumns.
 * The colour helpers at the end convert between packed values and QColor.
 */
#include "view/view_font.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include <QFontDatabase>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QScreen>

#include "dialogs/ui_text.h"

namespace mzrw::view {
namespace {

constexpr int kDefaultPixelSize = 13;

// Advances are fractional, so they are compared with a small tolerance instead of for equality.
bool sameAdvance(qreal a, qreal b) { return std::abs(a - b) < 0.01; }

// Half-width Latin and katakana one column, kana and kanji two.
bool hasColumnWidths(const QFont& font) {
  // The half width must itself be a whole number of pixels: 6.5 is 0.5 away from its rounded value
  // and fails, even when the full width is exactly 13. Narrow and wide Latin letters are both
  // tried, which rules out proportional faces.
  const QFontMetricsF m(font);
  const qreal half = m.horizontalAdvance(QLatin1Char('A'));
  if (half < 1 || std::abs(half - std::round(half)) > 0.01) return false;
  return sameAdvance(m.horizontalAdvance(QLatin1Char('i')), half) &&
         sameAdvance(m.horizontalAdvance(QLatin1Char('W')), half) &&
         sameAdvance(m.horizontalAdvance(QChar(0xFF71)), half) &&      // ｱ
         sameAdvance(m.horizontalAdvance(QChar(0x3042)), 2 * half) &&  // あ
         sameAdvance(m.horizontalAdvance(QChar(0x8868)), 2 * half);    // 表
}

// Kerning and shaping are turned off because either could shift glyphs away from their columns.
QFont baseFont(const QString& family, int pixelSize,
               const LogFontRecord& record) {
  QFont font(family);
  font.setPixelSize(pixelSize);
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferNoShaping);
  font.setHintingPreference(QFont::PreferFullHinting);
  // A weight of 0 or less keeps the font's default; others are held within 100 to 900.
  if (record.weight > 0)
    font.setWeight(static_cast<QFont::Weight>(std::clamp<int>(record.weight, 100, 900)));
  font.setItalic(record.italic != 0);
  font.setUnderline(record.underline != 0);
  font.setStrikeOut(record.strikeOut != 0);
  return font;
}

}  // namespace

// The cache is indexed by character alone, so a given character must be asked about with the same
// column count each time. The font and cell width have to be final before the first call.
bool ViewFont::fitsColumns(char16_t ch, int columns) const {
  std::uint8_t& known = (*fits_)[ch];
  if (known == 0) {
    const qreal advance = QFontMetricsF(font).horizontalAdvance(QChar(ch));
    known = sameAdvance(advance, static_cast<qreal>(cellWidth) * columns) ? 1 : 2;
  }
  return known == 1;
}

bool isDefaultFace(const QString& face) {
  return face.isEmpty() || face.compare(QLatin1String("FixedSys"), Qt::CaseInsensitive) == 0;
}

// Worked out on the first call and kept, so faces installed later are not noticed. The result is
// empty when no candidate is installed with fitting widths.
QStringList columnFaces() {
  static const QStringList faces = [] {
    QStringList found;
    const QStringList installed = QFontDatabase::families();
    for (const char* name : {"IPAGothic", "VL Gothic", "Noto Sans Mono CJK JP"}) {
      const QString family = QString::fromLatin1(name);
      if (!installed.contains(family, Qt::CaseInsensitive)) continue;
      QFont probe(family);
      probe.setPixelSize(16);
      probe.setStyleStrategy(QFont::PreferNoShaping);
      if (hasColumnWidths(probe)) found << family;
    }
    return found;
  }();
  return faces;
}

ViewFont makeViewFont(const LogFontRecord& record) {
  QString family = dialogs::fromCp932(record.faceName);
  if (isDefaultFace(family)) {
    const QStringList faces = columnFaces();
    family = faces.isEmpty() ? QStringLiteral("monospace") : faces.first();
  }
  // A negative height is the character height, a positive one the cell
  // height; either way the nearest pixel size does.
  int pixelSize = record.height == 0 ? kDefaultPixelSize : std::abs(record.height);
  // Limits damaged or extreme heights; the retry below may still go one pixel above the upper
  // limit.
  pixelSize = std::clamp(pixelSize, 4, 200);

  ViewFont view;
  view.font = baseFont(family, pixelSize, record);
  view.exactColumns = hasColumnWidths(view.font);
  if (!view.exactColumns) {
    // If the larger size does not fit either, the requested size stays and exactColumns remains
    // false.
    QFont larger = baseFont(family, pixelSize + 1, record);
    if (hasColumnWidths(larger)) {
      view.font = larger;
      view.exactColumns = true;
    }
  }
  const QFontMetrics metrics(view.font);
  // Rounded to whole pixels and never 0, even for a font without a usable letter A.
  view.cellWidth = std::max(1, static_cast<int>(std::lround(
                                   QFontMetricsF(view.font).horizontalAdvance(QLatin1Char('A')))));
  view.charHeight = std::max(1, metrics.height());
  view.ascent = metrics.ascent();
  return view;
}

LogFontRecord recordFromFont(const QFont& font, const LogFontRecord& before) {
  LogFontRecord record = before;
  int pixels = font.pixelSize();
  // Qt gives -1 for a font sized in points. At 96 dpi, 12 points become 12 * 96 / 72 = 16 pixels,
  // stored as -16.
  if (pixels <= 0) {
    const qreal dpi = QGuiApplication::primaryScreen()
                          ? QGuiApplication::primaryScreen()->logicalDotsPerInchY()
                          : 96.0;
    pixels = static_cast<int>(std::lround(font.pointSizeF() * dpi / 72.0));
  }
  // Never 0, because makeViewFont reads 0 as a request for the default size.
  record.height = static_cast<std::int16_t>(-std::max(1, pixels));
  record.width = 0;
  record.weight = static_cast<std::int16_t>(font.weight());
  record.italic = font.italic() ? 1 : 0;
  record.underline = font.underline() ? 1 : 0;
  record.strikeOut = font.strikeOut() ? 1 : 0;
  const auto face = dialogs::toCp932(font.family());
  // A family name that has no CP932 form leaves the earlier face name in place.
  if (face.bytes) record.faceName = *face.bytes;
  return record;
}

// Red sits in the lowest byte: 0xFF8000 gives red 0, green 128 and blue 255. fromQColor packs in
// the same order and drops alpha.
QColor toQColor(ColorRef colour) {
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

ColorRef fromQColor(const QColor& colour) {
  return static_cast<ColorRef>(colour.red()) |
         (static_cast<ColorRef>(colour.green()) << 8) |
         (static_cast<ColorRef>(colour.blue()) << 16);
}

}  // namespace mzrw::view
