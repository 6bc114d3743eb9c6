/*
 * Decides whether a hit on keyword 1 stays by looking for keyword 2 in the words around it. The
 * constructor prepares the keywords once, as folded text and, if asked, as compiled patterns. Each
 * check then takes the words at the flagged offsets from the start of the context and stops at the
 * first match.
 */
#include "search/positional_match.h"

#include <utility>

#include "search/matcher.h"
#include "text/morpheme_words.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

// The longest part of the context the word positions are taken from.
constexpr std::size_t kContextLimit = 299;

// The first occurrence of `key` in `word` that begins on a character of it.
std::size_t findOnCharacter(std::string_view word, std::string_view key) {
  text::CharBoundaries starts(word);
  // A match inside a double-byte character is rejected and the search resumes one byte after it.
  // With the bytes 83 41 41 and key "A", the match at 1 is refused and the one at 2 returned.
  for (std::size_t from = 0; from <= word.size(); ++from) {
    const std::size_t p = text::FindSubstring(word.substr(from), key);
    if (p == text::npos) return text::npos;
    if (starts.at(from + p)) return from + p;
    from += p;
  }
  return text::npos;
}

}  // namespace

PositionalMatcher::PositionalMatcher(PositionalConfig config)
    : config_(std::move(config)) {
  keyword2_.reserve(config_.keyword2.size());
  // Folded here because the check folds the context's word too; both sides must agree.
  for (std::string word : config_.keyword2) {
    if (config_.ignoreCase) text::FoldCase(word);
    keyword2_.push_back(std::move(word));
  }
  // Reads config_, since the parameter has been moved from.
  if (config_.keyword2Pattern) patterns_ = compilePatterns(config_.keyword2, config_.ignoreCase);
}

bool PositionalMatcher::CheckKeyword2AtPositions(std::string_view context,
                                                 std::size_t column,
                                                 std::size_t kw1Length) const {
  const std::string_view cut = context.substr(0, kContextLimit);
  const bool morphemes = text::usesMorphemes(config_.words);
  text::WordsNearKeyword near;
  // One call serves all offsets; the other model finds its word anew for each.
  if (morphemes) near.find(config_.words, config_.stopAtSentenceEnd, column, kw1Length, cut);
  for (int offset = -5; offset <= 5; ++offset) {
    if (!config_.positions[positionIndex(offset)]) continue;
    std::string word =
        morphemes ? std::string(near.word(offset))
                  : text::WordAtPosition(offset, config_.stopAtSentenceEnd, column, cut);
    if (config_.ignoreCase) text::FoldCase(word);
    if (config_.keyword2Pattern) {
      if (findPatternWord(patterns_, config_.kw2Mode, word, 0)) return config_.andSearch;
      continue;
    }
    for (const std::string& key : keyword2_) {
      const std::size_t p = config_.byteMatch
                                ? text::FindSubstring(word, key)
                                : findOnCharacter(word, key);
      if (p == text::npos) continue;
      if (config_.kw2Mode != 0 &&
          !CheckWordBoundary(config_.kw2Mode, word, p, key.size()))
        continue;
      return config_.andSearch;
    }
  }
  // No flagged word matched: an and-search drops the hit, a not-search keeps it. With no position
  // flagged the result is the same.
  return !config_.andSearch;
}

}  // namespace mzrw::search
