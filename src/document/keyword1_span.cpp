#include "document/keyword1_span.h"

#include "document/refine.h"

namespace mzrw::document {

std::optional<ByteSpan> keyword1Span(std::string_view storedLine, int prefixFormat,
                                     int kw1Column, const std::vector<std::string>& words,
                                     bool patterns) {
  if (storedLine.size() >= 2 && storedLine.substr(storedLine.size() - 2) == "\r\n")
    storedLine.remove_suffix(2);
  if (kw1Column < 1 || words.empty() || storedLine.starts_with("-----[ ")) return std::nullopt;
  // The refines' text part: keyword 1 at index kw1Column. It is the line
  // from a blank on, or a blank and the whole line, so the line's own
  // offset follows from the lengths.
  const std::string text = refineLineText(storedLine, prefixFormat);
  const auto column = static_cast<std::size_t>(kw1Column);
  if (column >= text.size() || text.size() > storedLine.size() + 1) return std::nullopt;
  const int length = keyword1LengthAt(text, column, words, 0, patterns);
  if (length <= 0) return std::nullopt;
  const std::size_t offset = column + storedLine.size() - text.size();
  if (offset + static_cast<std::size_t>(length) > storedLine.size()) return std::nullopt;
  return ByteSpan{offset, static_cast<std::size_t>(length)};
}

}  // namespace mzrw::document
