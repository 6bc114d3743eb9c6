// The per-line test of the range refine: does the refine keyword stand in the
// range before or after keyword 1, under the same word-boundary, case and
// sentence rules as keyword 2 of the KWIC search.

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <type_traits>

#include "document/addon_loader.h"
#include "search/matcher.h"

extern "C" __attribute__((visibility("default"))) std::int16_t Zuviv(
    std::int16_t rangeMode, std::int16_t ignoreCase, std::int16_t boundaryMode,
    std::int16_t kw1Column, std::int16_t kw1Length, const char* text,
    const char* keyword);

static_assert(std::is_same_v<decltype(&Zuviv), mzrw::document::ZuvivFunction>);

namespace {

constexpr std::int16_t kSatisfied = 0;
constexpr std::int16_t kNotSatisfied = 1;

struct Range {
  mzrw::search::RangeDirection direction;
  bool sentence;
  bool negated;
};

// 1 / 2 (+ 10) as given, or 1 - v for the NOT form; nothing else is valid.
bool decodeRangeMode(int value, Range& range) {
  range.negated = value <= 0;
  if (range.negated) value = 1 - value;
  range.sentence = value >= 10;
  switch (range.sentence ? value - 10 : value) {
    case 1:
      range.direction = mzrw::search::RangeDirection::After;
      return true;
    case 2:
      range.direction = mzrw::search::RangeDirection::Before;
      return true;
    default:
      return false;
  }
}

}  // namespace

std::int16_t Zuviv(std::int16_t rangeMode, std::int16_t ignoreCase,
                   std::int16_t boundaryMode, std::int16_t kw1Column,
                   std::int16_t kw1Length, const char* text,
                   const char* keyword) {
  using namespace mzrw;
  if (text == nullptr || keyword == nullptr) return kNotSatisfied;
  const bool byteMatch = boundaryMode >= document::kAddonByteMatch;
  if (byteMatch) boundaryMode -= document::kAddonByteMatch;
  Range range{};
  if (!decodeRangeMode(rangeMode, range)) return kNotSatisfied;

  const std::string_view context(text);
  const std::size_t column =
      std::min<std::size_t>(kw1Column > 0 ? kw1Column : 0, context.size());
  const std::size_t length = kw1Length > 0 ? kw1Length : 0;
  const bool fold = ignoreCase != 0;

  search::MatchConfig config;
  config.ignoreCase = fold;
  config.kw1Mode = 0;
  config.kw2Mode = boundaryMode;
  config.direction = range.direction;
  config.sentenceFlag = range.sentence;
  config.notFlag = range.negated;
  // The text is already cut to the concordance width.
  config.textWidth = static_cast<int>(context.size()) + 1;
  config.byteMatch = byteMatch;
  search::Matcher matcher(std::move(config));
  // Keyword 1 stands at its column, cut where the text ends.
  matcher.setKeyword1Length(std::min(length, context.size() - column));

  return matcher.FindKeyword2InRange(context, column, keyword) ? kSatisfied
                                                               : kNotSatisfied;
}
