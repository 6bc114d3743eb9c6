// Where the hits of a concordance stand in their files, for the dispersion
// plot. A result line knows its file (its tag, or the separator above it)
// and its line number; how far into the file that is comes from counting
// the file's lines again the way the search counted them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/input_encoding.h"

namespace mzrw::platform {
class DriveTable;
}
namespace mzrw::search {
class RunControl;
}

namespace mzrw::document {

class CExStringList;

struct DispersionHit {
  std::size_t index = 0;     // the line's index in the set
  std::uint32_t line = 0;    // its line number in the file; 0: the line shows none
};

struct DispersionFile {
  std::string tag;  // CP932, as the set shows it
  std::vector<DispersionHit> hits;  // in the order of the set
  // Lines of the file as the search counts them (pieces of long lines
  // separately); 0 while not counted or when the file could not be read.
  std::uint32_t lines = 0;
  std::string problem;  // why the file was not counted (UTF-8)

  // The highest line number of the hits: the extent known without the file.
  std::uint32_t lastHitLine() const;
  // The length positions are measured against: the counted lines, else the
  // last hit's line.
  std::uint32_t extent() const;
  // Where hit `k` stands, 0 (the first line's middle is 0.5 / extent) to 1;
  // negative when the hit shows no line number. Walks the hits for the
  // extent: for many hits take extent() once and positionIn().
  double position(std::size_t k) const;
};

// Where line `line` stands in a file of `extent` lines (see position()).
double positionIn(std::uint32_t line, std::uint32_t extent);

struct Dispersion {
  std::vector<DispersionFile> files;  // in the order they first appear
  std::size_t hits = 0;               // every hit line, placed or not
  // Hit lines whose file is unknown (a sorted set without tags).
  std::size_t withoutFile = 0;
  // The lines show no line number (LineNumber=1): no hit can be placed.
  bool withoutLineNumbers = false;
};

// The hit lines of a KWIC concordance (separator, count and total lines
// are none) grouped by file. `prefixFormat` is the set's line prefix.
Dispersion collectDispersion(const CExStringList& set, int prefixFormat);

// Counts the lines of every file whose tag is a whole DOS path, read in
// `encoding` as the search read it. Files that cannot be read keep lines 0
// and say why. `control`, when given, is pumped once per line and a stop
// request ends the count (the files not reached keep lines 0).
void countFileLines(Dispersion& dispersion, const platform::DriveTable& drives,
                    text::InputEncodingChoice encoding,
                    search::RunControl* control = nullptr);

// The picture formats a plot is written in, chosen by the file name's
// ending (".png", ".svg", ASCII case ignored); nullopt for any other name.
enum class PlotFormat { Png, Svg };
std::optional<PlotFormat> plotFormatOf(std::string_view path);

}  // namespace mzrw::document
