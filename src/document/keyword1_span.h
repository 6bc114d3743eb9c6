// Where keyword 1 stands in a stored concordance line, so that the view and
// the printout can mark it: at the search's keyword-1 column of the line's
// text part, as long as one of the words keyword 1 stands for is there.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::document {

struct ByteSpan {
  std::size_t offset = 0;  // from the first byte of the stored line
  std::size_t length = 0;
  bool operator==(const ByteSpan&) const = default;
};

// Keyword 1 in `storedLine` (CR LF at its end or not) of a KWIC set written
// with `prefixFormat` and `kw1Column`; `words` as keyword1Words gives them.
// nullopt for separator lines, lines too short, and lines where none of the
// words stands at the column (a line edited by hand). With `patterns` the
// words are keyword patterns and the match at the column is keyword 1.
std::optional<ByteSpan> keyword1Span(std::string_view storedLine, int prefixFormat,
                                     int kw1Column, const std::vector<std::string>& words,
                                     bool patterns = false);

// The same for every line of one set: what a paint or a print job needs.
// A default marker marks nothing.
class Keyword1Marker {
 public:
  Keyword1Marker() = default;
  Keyword1Marker(int prefixFormat, int kw1Column, std::vector<std::string> words,
                 bool patterns = false)
      : prefixFormat_(prefixFormat),
        kw1Column_(kw1Column),
        words_(std::move(words)),
        patterns_(patterns) {}

  bool marksAnything() const { return !words_.empty(); }
  std::optional<ByteSpan> span(std::string_view storedLine) const {
    return keyword1Span(storedLine, prefixFormat_, kw1Column_, words_, patterns_);
  }

 private:
  int prefixFormat_ = 0;
  int kw1Column_ = 0;
  std::vector<std::string> words_;
  bool patterns_ = false;
};

}  // namespace mzrw::document
