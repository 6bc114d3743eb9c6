#include "text/sjis.h"

#include <algorithm>
#include <cstring>

namespace mzrw::text {

namespace {

using WorkArea = WordsAround::WorkArea;
constexpr std::size_t kWorkAreaSize = WordsAround::kWorkAreaSize;

unsigned char byteAt(const WorkArea& area, std::size_t i) {
  return static_cast<unsigned char>(area.bytes[i]);
}

// A byte the backward move passes over: a word character, or an apostrophe
// that a letter follows.
bool extendsWordBackwards(const WorkArea& area, std::size_t i) {
  const unsigned char c = byteAt(area, i);
  return isWordChar(c) || (c == '\'' && isAsciiLetter(byteAt(area, i + 1)));
}

// Where the word around `offset` begins, found by walking characters from the
// start, so that the second byte of a double-byte character is never taken
// for a letter and a word never begins inside such a character.
struct WordStart {
  std::size_t charStart;  // the character holding `offset`
  std::size_t runStart;   // first of the single-byte word bytes just before it
  bool singleByteBeforeRun;
};

WordStart locateWordStart(const WorkArea& area, std::size_t offset) {
  WordStart found{0, 0, false};
  std::size_t i = 0;
  while (i < offset) {
    const bool lead = isLeadByte(byteAt(area, i)) && i + 1 < area.length;
    const std::size_t width = lead ? 2 : 1;
    if (i + width > offset) break;
    if (width == 1 && extendsWordBackwards(area, i)) {
      i += 1;
      continue;
    }
    found.runStart = i + width;
    found.singleByteBeforeRun = width == 1;
    i += width;
  }
  found.charStart = i;
  return found;
}

// Hands the words 0, 1, ..., n after the offset to take(k, word) in turn;
// stops where no word is left or the sentence has ended.
template <typename Take>
void wordsAfter(int n, bool stopAtSentenceEnd, std::size_t offset,
                const WordStart& at, WorkArea& area, Take take) {
  const std::size_t limit =
      stopAtSentenceEnd
          ? offset + FindSentenceEnd(0, std::string_view(area.bytes + offset,
                                                         area.length - offset))
          : area.length;
  std::size_t p = at.charStart;
  if (p < area.length && extendsWordBackwards(area, p)) {
    p = at.runStart;
    // The byte before the run is handed to the tokenizer as it stands, but
    // never the second byte of a double-byte character.
    if (p > 0 && at.singleByteBeforeRun) --p;
  }
  WordTokenizer tokenizer;
  char* word = tokenizer.NextWord(area.bytes + p);
  for (int k = 0; k <= n && word != nullptr; ++k) {
    if (stopAtSentenceEnd && static_cast<std::size_t>(word - area.bytes) > limit)
      return;
    take(k, std::string_view(word));
    if (k < n) word = tokenizer.NextWord(nullptr);
  }
}

// Hands the words 1, 2, ..., n before the offset to take(k, word), each
// still reversed.
template <typename Take>
void wordsBefore(long long n, bool stopAtSentenceEnd, const WordStart& at,
                 WorkArea& area, Take take) {
  const std::size_t s =
      at.charStart < area.length && isWordChar(byteAt(area, at.charStart))
          ? at.runStart
          : at.charStart;
  area.bytes[s] = '\0';
  area.length = s;
  ReverseText(area.bytes, s);
  const std::size_t limit =
      stopAtSentenceEnd ? FindSentenceEnd(1, std::string_view(area.bytes, s)) : s;
  WordTokenizer tokenizer;
  char* word = tokenizer.NextWord(area.bytes);
  for (long long k = 1; k <= n && word != nullptr; ++k) {
    if (static_cast<std::size_t>(word - area.bytes) > limit) return;
    take(k, std::string_view(word));
    if (k < n) word = tokenizer.NextWord(nullptr);
  }
}

void copyLine(WorkArea& area, std::string_view line) {
  area.length = std::min({line.find('\0'), line.size(), kWorkAreaSize - 1});
  std::memcpy(area.bytes, line.data(), area.length);
  area.bytes[area.length] = '\0';
}

}  // namespace

std::string WordAtPosition(int n, bool stopAtSentenceEnd, std::size_t offset,
                           std::string_view line) {
  WorkArea area;
  copyLine(area, line);
  // An offset past the copied text stands for its end.
  offset = std::min(offset, area.length);
  std::string found;
  const WordStart at = locateWordStart(area, offset);
  if (n >= 0) {
    wordsAfter(n, stopAtSentenceEnd, offset, at, area,
               [&](int k, std::string_view word) {
                 if (k == n) found.assign(word);
               });
    return found;
  }
  // -n without overflowing for the most negative n.
  const long long count = -static_cast<long long>(n);
  wordsBefore(count, stopAtSentenceEnd, at, area,
              [&](long long k, std::string_view word) {
                if (k == count) found.assign(word);
              });
  ReverseText(found);
  return found;
}

void WordsAround::find(bool stopAtSentenceEnd, std::size_t offset,
                       std::string_view line) {
  after_.fill({});
  for (std::string& word : before_) word.clear();
  copyLine(afterArea_, line);
  offset = std::min(offset, afterArea_.length);
  std::memcpy(beforeArea_.bytes, afterArea_.bytes, afterArea_.length + 1);
  beforeArea_.length = afterArea_.length;
  // Both copies are alike until the words are cut out of them.
  const WordStart at = locateWordStart(afterArea_, offset);
  wordsAfter(kEachSide, stopAtSentenceEnd, offset, at, afterArea_,
             [this](int k, std::string_view word) {
               after_[static_cast<std::size_t>(k)] = word;
             });
  wordsBefore(kEachSide, stopAtSentenceEnd, at, beforeArea_,
              [this](long long k, std::string_view word) {
                std::string& kept = before_[static_cast<std::size_t>(k)];
                kept.assign(word);
                ReverseText(kept);
              });
}

std::string_view WordsAround::word(int n) const {
  if (n >= 0 && n <= kEachSide) return after_[static_cast<std::size_t>(n)];
  if (n < 0 && n >= -kEachSide) return before_[static_cast<std::size_t>(-n)];
  return {};
}

}  // namespace mzrw::text
