/*
 * Finds where a sentence ends by taking the smallest offset that several independent mark searches
 * report, each over the whole text; the direction picks the period rule and adds a separator
 * search.
 */
#include "text/sjis.h"

#include <algorithm>
#include <cassert>

namespace mzrw::text {

namespace {

std::size_t firstCommaBesideQuote(std::string_view text) {
  for (std::size_t i = text.find(','); i != npos; i = text.find(',', i + 1)) {
    // Looking on both sides lets one test serve forward and reversed text.
    const bool quoteBefore = i > 0 && text[i - 1] == '"';
    const bool quoteAfter = i + 1 < text.size() && text[i + 1] == '"';
    if (quoteBefore || quoteAfter) return i;
  }
  return npos;
}

std::size_t firstQuestionOrExclamation(std::string_view text) {
  const std::size_t question = text.find('?');
  // A '!' counts only in a text without '?': "a! b?" gives 4, not 1.
  if (question != npos) return question;
  return text.find('!');
}

std::size_t firstPeriodBeforeQuote(std::string_view text) {
  for (std::size_t i = text.find('.'); i != npos; i = text.find('.', i + 1)) {
    // A period ending the text has no next byte and is passed over.
    if (i + 1 < text.size() && text[i + 1] == '"') return i;
  }
  return npos;
}

// Read on reversed text: a period two bytes after another is an inner period
// of an abbreviation.
std::size_t firstPeriodReversed(std::string_view text) {
  for (std::size_t i = text.find('.'); i != npos; i = text.find('.', i + 1)) {
    if (i < 2 || text[i - 2] != '.') return i;
  }
  return npos;
}

}  // namespace

std::size_t FindSentenceEnd(int direction, std::string_view text) {
  assert(direction == 0 || direction == 1);
  const bool reversed = direction == 1;
  std::size_t best = text.size();
  const auto consider = [&best](std::size_t candidate) {
    // npos exceeds every size, so a missing mark leaves best unchanged.
    best = std::min(best, candidate);
  };
  if (reversed) consider(text.find(" | "));
  consider(firstCommaBesideQuote(text));
  consider(firstQuestionOrExclamation(text));
  consider(reversed ? firstPeriodReversed(text) : firstPeriodBeforeQuote(text));
  return best;
}

}  // namespace mzrw::text
