/*
 * Works out the layout and matching modes of a KWIC run before a line is read. deriveRunParameters
 * turns option texts into numbers, then finds the tag and number widths, the text width left over
 * and last the keyword column, so the order of these steps matters. Widths and columns pass
 * through s16 on the way, so oversized values wrap instead of growing.
 */
#include "search/run_parameters.h"

#include <algorithm>
#include <cstdint>

#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

// Wraps to a 16-bit signed value, as the widths and columns are held.
int s16(long value) {
  // The step through uint16_t keeps the low 16 bits: 40000 comes back as -25536.
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}


int largestLength(const std::vector<std::string>& paths, bool nameOnly) {
  std::size_t widest = 0;
  for (const std::string& path : paths) {
    const std::size_t length =
        nameOnly ? fileNamePart(path).size() : path.size();
    widest = std::max(widest, length);
  }
  return s16(static_cast<long>(widest));
}

}  // namespace

int leadingNumber16(std::string_view text) {
  return s16(settings::leadingDecimal(text));
}

std::string_view fileNamePart(std::string_view path) {
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < path.size()) {
    const char c = path[i];
    // A lead byte at the very end has no second byte and is stepped over as a single one.
    if (text::isLeadByte(static_cast<unsigned char>(c)) &&
        i + 1 < path.size()) {
      i += 2;
      continue;
    }
    ++i;
    // A Linux file name may hold ':'; only a drive's colon ends a directory.
    if (c == '\\' || (c == ':' && i == 2)) start = i;
  }
  return path.substr(start);
}

int boundaryMode(int both, int front, int back, int apostrophe, int hyphen) {
  int mode = 0;
  // Separate tests, not a chain, so back beats front and front beats both. Both and back together
  // with the apostrophe give 3 + 10 = 13.
  if (both == 1) mode = 1;
  if (front == 1) mode = 2;
  if (back == 1) mode = 3;
  if (apostrophe == 1) mode += 10;
  if (hyphen == 1) mode += 20;
  return mode;
}

RunParameters deriveRunParameters(const SearchOptions& options,
                                  std::string_view keyword1,
                                  std::string_view keyword2,
                                  const std::vector<std::string>& targetPaths) {
  RunParameters p;
  p.outputWidth = leadingNumber16(options.Xsize);
  p.ignoredColumns = leadingNumber16(options.IgnoreKeta);
  p.offset = leadingNumber16(options.Offset);
  // -32768 has no positive 16-bit counterpart and stays -32768.
  if (options.OffsetLeft == 1) p.offset = s16(-p.offset);

  p.kw1Length = s16(static_cast<long>(keyword1.size()));
  p.kw2Length = s16(static_cast<long>(keyword2.size()));

  int tagWidth = 0;
  if (options.TagAsIs == 1) {
    tagWidth = largestLength(targetPaths, false);
  } else if (options.TagFName == 1) {
    tagWidth = largestLength(targetPaths, true);
  }
  // Here 1 leaves the line number out: its 10 columns go, and the tag gets 3 extra columns instead
  // of 1.
  if (options.LineNumber == 1) {
    p.prefixFormat = 1;
    p.numberWidth = 0;
    p.tagWidth = s16(tagWidth + 3);
  } else {
    p.prefixFormat = 0;
    p.numberWidth = 10;
    p.tagWidth = s16(tagWidth + 1);
  }
  if (options.TagAsIs == 1 || options.TagFName == 1) p.prefixFormat += 10;
  // Only a tag with a line number (10) can become the compiler form; a tag alone (11) stays as it
  // is.
  if (p.prefixFormat == 10 && options.TagForm == 1) p.prefixFormat = 20;

  // Width 100 with a line number and no tag leaves 100 - 10 - 1 = 89. A 5-byte keyword at offset 0
  // then lands in column (89 - 5 - 1) / 2 + 0 + 1 = 42.
  p.textWidth = s16(p.outputWidth - p.numberWidth - p.tagWidth);

  // Integer division truncates toward zero, as the column rule expects.
  int column = s16((p.textWidth - p.kw1Length - 1) / 2 + p.offset + 1);
  if (column < 1) {
    column = 1;
  } else if (column + p.kw1Length > p.outputWidth) {
    column = s16(p.outputWidth - p.kw1Length);
  }
  // A keyword longer than the output width would put the column before the
  // context, where no hit can be placed.
  column = std::max(column, 1);
  p.kw1Column = column;

  p.kw1BoundaryMode = boundaryMode(options.KW1Both, options.KW1Mae,
                                   options.KW1Ato, options.KW1Apo,
                                   options.KW1Hyph);
  p.kw2BoundaryMode = boundaryMode(options.KW2Both, options.KW2Mae,
                                   options.KW2Ato, options.KW2Apo,
                                   options.KW2Hyph);

  p.keyword2 = std::string(keyword2);
  // An empty keyword 2 switches the range off whatever Mae says.
  if (keyword2.empty()) {
    p.range.direction = RangeDirection::None;
  } else if (options.Mae == 1) {
    p.range.direction = RangeDirection::Before;
    text::ReverseText(p.keyword2);
  } else {
    p.range.direction = RangeDirection::After;
  }
  p.range.sentence = options.Bummatsu == 1;
  p.range.notFlag = options.NotSearch == 1;
  return p;
}

}  // namespace mzrw::search
