/*
 * Finds words by their distance from keyword 1. The line is cut to the part that is seen, the text
 * on either side of the keyword is segmented separately, and the resulting tokens are walked
 * outward until enough words are found or the sentence limit is passed. WordNearKeyword answers
 * for one position, while WordsNearKeyword stores a whole window from a single pass per side. Both
 * hand over to the plain rule when morphemes are not wanted or the analyser is not ready.
 */
#include "text/morpheme_words.h"

#include <algorithm>
#include <cstring>

#include "text/sjis.h"

namespace mzrw::text {

namespace {

constexpr std::size_t kLineLimit = 299;

bool isFullWidthBlank(std::string_view text, std::size_t i) {
  return i + 1 < text.size() && text[i] == '\x81' && text[i + 1] == '\x40';
}

// A lead byte with nothing after it counts as one byte, so a scan over a line cut in mid-character
// stops exactly at its end.
std::size_t widthAt(std::string_view text, std::size_t i) {
  return isLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size() ? 2 : 1;
}

// The tokenizer takes a mutable buffer, so it runs on a copy and the word is read back from
// `piece` by offset. With `from` 4, a 3-byte word at buffer offset 2 becomes [6, 9). The base form
// is simply the surface.
void appendPlainWords(std::string_view piece, std::size_t from, std::size_t to,
                      std::vector<Morpheme>& words) {
  std::string buffer(piece.substr(from, to - from));
  WordTokenizer tokenizer;
  for (char* word = tokenizer.NextWord(buffer.data()); word != nullptr;
       word = tokenizer.NextWord(nullptr)) {
    Morpheme m;
    m.begin = from + static_cast<std::size_t>(word - buffer.data());
    m.end = m.begin + std::strlen(word);
    m.baseForm.assign(piece.substr(m.begin, m.end - m.begin));
    words.push_back(std::move(m));
  }
}

// The analyser counts from the start of the run it is given, so `from` is added to get offsets
// into `piece`. It yields nothing when it is not ready, which is why callers check usesMorphemes
// first.
void appendMorphemes(std::string_view piece, std::size_t from, std::size_t to,
                     std::vector<Morpheme>& words) {
  for (Morpheme& m : MorphemeAnalyser::instance().analyse(piece.substr(from, to - from))) {
    m.begin += from;
    m.end += from;
    words.push_back(std::move(m));
  }
}

std::string_view seenPart(std::string_view line) {
  // Without a zero byte find gives npos, the largest value, so one of the other two bounds wins.
  return line.substr(0, std::min({line.find('\0'), line.size(), kLineLimit}));
}

// `text` must be the same view the token was segmented from, since its offsets are relative to
// that.
std::string formOf(const WordModel& model, const Morpheme& m, std::string_view text) {
  if (model.baseForm) return m.baseForm;
  return std::string(text.substr(m.begin, m.end - m.begin));
}

// Words after keyword 1, nearest first: at most `count`.
std::vector<std::string> wordsAfter(const WordModel& model, bool stop, std::size_t from,
                                    std::string_view line, std::size_t count) {
  std::vector<std::string> found;
  const std::string_view rest = line.substr(from);
  const std::size_t limit = stop ? FindSentenceEnd(0, rest) : rest.size();
  for (const Morpheme& m : SegmentWords(rest)) {
    // A word that begins exactly at the limit is still taken. Skipped symbols do not use up
    // `count`.
    if (found.size() == count || m.begin > limit) break;
    if (model.skipSymbols && m.symbol) continue;
    found.push_back(formOf(model, m, rest));
  }
  return found;
}

// Words before keyword 1, nearest first: at most `count`.
std::vector<std::string> wordsBefore(const WordModel& model, bool stop, std::size_t to,
                                     std::string_view line, std::size_t count) {
  std::vector<std::string> found;
  const std::string_view before = line.substr(0, to);
  std::size_t limit = before.size();
  if (stop) {
    // Searching the reversed text makes the limit a distance back from keyword 1 instead of an
    // offset from the line's start.
    std::string reversed(before);
    ReverseText(reversed);
    limit = FindSentenceEnd(1, reversed);
  }
  const std::vector<Morpheme> words = SegmentWords(before);
  for (auto m = words.rbegin(); m != words.rend(); ++m) {
    // The gap between the word's end and keyword 1 is compared with that distance: with 20 bytes
    // before the keyword, a word ending at 14 has a gap of 6 and stops the walk if the limit is 5.
    if (found.size() == count || before.size() - m->end > limit) break;
    if (model.skipSymbols && m->symbol) continue;
    found.push_back(formOf(model, *m, before));
  }
  return found;
}

struct Extent {
  std::size_t begin;
  std::size_t end;  // == begin when the length is unknown
};

// Clamped to the seen part: offset 297 and length 4 in a 299-byte line give [297, 299). An offset
// past the end gives an empty extent, which callers treat as an unknown length.
Extent keywordExtent(std::string_view line, std::size_t offset, std::size_t length) {
  const std::size_t begin = std::min(offset, line.size());
  return {begin, std::min(begin + length, line.size())};
}

}  // namespace

std::vector<Morpheme> SegmentWords(std::string_view piece) {
  std::vector<Morpheme> words;
  std::size_t i = 0;
  while (i < piece.size()) {
    const std::size_t start = i;
    if (static_cast<unsigned char>(piece[i]) < 0x80) {
      while (i < piece.size() && static_cast<unsigned char>(piece[i]) < 0x80) ++i;
      appendPlainWords(piece, start, i, words);
      continue;
    }
    if (isFullWidthBlank(piece, i)) {
      i += 2;
      continue;
    }
    // Steps by whole characters, because a second byte may lie below 0x80 and would otherwise be
    // taken for the start of an ASCII run: 0x83 0x5C is one character, not a lead byte and a
    // backslash.
    while (i < piece.size() && static_cast<unsigned char>(piece[i]) >= 0x80 &&
           !isFullWidthBlank(piece, i))
      i += widthAt(piece, i);
    appendMorphemes(piece, start, i, words);
  }
  return words;
}

// The setting is tested first, so the analyser is not loaded for a model that does without
// morphemes.
bool usesMorphemes(const WordModel& model) {
  return model.morphemes && MorphemeAnalyser::instance().ready();
}

std::string WordNearKeyword(const WordModel& model, int n, bool stopAtSentenceEnd,
                            std::size_t offset, std::size_t kw1Length,
                            std::string_view line) {
  if (!usesMorphemes(model)) return WordAtPosition(n, stopAtSentenceEnd, offset, line);
  line = seenPart(line);
  const Extent kw = keywordExtent(line, offset, kw1Length);
  if (n < 0) {
    // Widened before negating, as the lowest int has no positive counterpart.
    const auto k = static_cast<std::size_t>(-static_cast<long long>(n));
    std::vector<std::string> words = wordsBefore(model, stopAtSentenceEnd, kw.begin, line, k);
    // The list runs nearest first, so its k-th entry is the word wanted; a shorter list means
    // there is no word that far out.
    return words.size() == k ? std::move(words.back()) : std::string();
  }
  if (n == 0 && kw.end > kw.begin) return std::string(line.substr(kw.begin, kw.end - kw.begin));
  // With the extent known, word 1 is the first after it; else word 0 is.
  const std::size_t k = static_cast<std::size_t>(n) + (kw.end > kw.begin ? 0 : 1);
  // For n = 2 this asks for 2 words when the extent is known and 3 when it is not, since the first
  // then serves as word 0.
  std::vector<std::string> words = wordsAfter(model, stopAtSentenceEnd, kw.end, line, k);
  return words.size() == k ? std::move(words.back()) : std::string();
}

void WordsNearKeyword::find(const WordModel& model, bool stopAtSentenceEnd,
                            std::size_t offset, std::size_t kw1Length,
                            std::string_view line) {
  // The object can be reused, and positions without a word must read as empty instead of keeping
  // the last result.
  for (std::string& word : words_) word.clear();
  // Shifts positions -5 to 5 onto indexes 0 to 10.
  const auto slot = [this](int n) -> std::string& {
    return words_[static_cast<std::size_t>(n + kEachSide)];
  };
  if (!usesMorphemes(model)) {
    WordsAround plain;
    plain.find(stopAtSentenceEnd, offset, line);
    for (int n = -kEachSide; n <= kEachSide; ++n) slot(n).assign(plain.word(n));
    return;
  }
  line = seenPart(line);
  const Extent kw = keywordExtent(line, offset, kw1Length);
  std::vector<std::string> before =
      wordsBefore(model, stopAtSentenceEnd, kw.begin, line, kEachSide);
  for (std::size_t k = 0; k < before.size(); ++k)
    slot(-static_cast<int>(k) - 1) = std::move(before[k]);
  const bool known = kw.end > kw.begin;
  if (known) slot(0).assign(line.substr(kw.begin, kw.end - kw.begin));
  // With an unknown extent one more word is needed, because the first fills slot 0 and position 5
  // would otherwise stay empty.
  std::vector<std::string> after =
      wordsAfter(model, stopAtSentenceEnd, kw.end, line, kEachSide + (known ? 0 : 1));
  for (std::size_t k = 0; k < after.size(); ++k)
    slot(static_cast<int>(k) + (known ? 1 : 0)) = std::move(after[k]);
}

// The view points into words_, so it must not be used after the next find.
std::string_view WordsNearKeyword::word(int n) const {
  if (n < -kEachSide || n > kEachSide) return {};
  return words_[static_cast<std::size_t>(n + kEachSide)];
}

}  // namespace mzrw::text
