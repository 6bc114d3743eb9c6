// The keyword-2 test of the positional KWIC search: keyword 2 must (or must
// not) stand in the word at one of the chosen places around keyword 1.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "search/keyword_pattern.h"
#include "text/word_model.h"

namespace mzrw::search {

// One flag per word offset -5 .. 5 (index 0 is five words before keyword 1,
// index 5 keyword 1's own word, index 10 five words after it).
using PositionFlags = std::array<bool, 11>;

constexpr std::size_t positionIndex(int offset) {
  return static_cast<std::size_t>(offset + 5);
}

struct PositionalConfig {
  std::vector<std::string> keyword2;  // never reversed
  bool ignoreCase = false;
  int kw2Mode = 0;
  PositionFlags positions{};
  bool stopAtSentenceEnd = false;
  bool andSearch = true;  // false: keyword 2 must be absent
  // The old rule: keyword 2 may begin on the second byte of a double-byte
  // character of the word.
  bool byteMatch = false;
  text::WordModel words;
  // Keyword 2's words are regular expressions, searched in the word.
  bool keyword2Pattern = false;
};

class PositionalMatcher {
 public:
  explicit PositionalMatcher(PositionalConfig config);

  const PositionalConfig& config() const { return config_; }

  // Keep (true) or drop the hit whose keyword 1 begins at byte `column` of
  // `context` and is `kw1Length` bytes long (0: unknown, which only the
  // morpheme model reads). Call only when keyword 2 is not empty.
  bool CheckKeyword2AtPositions(std::string_view context, std::size_t column,
                                std::size_t kw1Length = 0) const;

 private:
  PositionalConfig config_;
  std::vector<std::string> keyword2_;  // folded when ignoring case
  std::vector<KeywordPattern> patterns_;
};

}  // namespace mzrw::search
