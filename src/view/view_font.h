// The screen font a result view draws with, made from the stored logical
// font record. Columns line up only when a full-width character is exactly
// two half-width ones, so the widths are measured, never taken on trust.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <QColor>
#include <QFont>
#include <QString>

#include "view/display_settings.h"

namespace mzrw::view {

struct ViewFont {
  QFont font;
  int cellWidth = 8;     // W: one column, one byte
  int charHeight = 16;   // H: the font's text height
  int ascent = 13;
  // True when half-width and full-width glyphs advance exactly 1 and 2
  // columns, so a run of text can be drawn in one call.
  bool exactColumns = false;

 private:
  // 0 unknown, 1 fits, 2 does not; shared by copies of the same font.
  std::shared_ptr<std::vector<std::uint8_t>> fits_ =
      std::make_shared<std::vector<std::uint8_t>>(0x10000, 0);

 public:

  // Whether `ch` advances exactly `columns` columns in this font; the few
  // that do not (a glyph from a fallback font, an odd symbol) are drawn in
  // a call of their own at their column. Measured once per character.
  bool fitsColumns(char16_t ch, int columns) const;

  int extraSpacing() const { return charHeight / 13 + 1; }
  int linePitch() const { return charHeight + extraSpacing(); }
};

// True for the stored faces that stand for the program's own screen font
// ("FixedSys", and an empty face).
bool isDefaultFace(const QString& face);

// Installed faces with 1:2 widths, best first; the default face maps to the
// first of them.
QStringList columnFaces();

// The font for `record`. A pixel size at which the face's widths are not
// whole columns is moved up by one pixel (IPAGothic is 6.5:13 at 13 pixels
// but 7:14 at 14).
ViewFont makeViewFont(const LogFontRecord& record);

// The record for a font chosen in the font chooser.
LogFontRecord recordFromFont(const QFont& font, const LogFontRecord& before);

QColor toQColor(ColorRef colour);
ColorRef fromQColor(const QColor& colour);

}  // namespace mzrw::view
