#include "text/sjis.h"
#include "text/word_start.h"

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

WordStart locateWordStart(const WorkArea& area, std::size_t offset) {
  return text::locateWordStart(std::string_view(area.bytes, area.length), offset);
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

WordStart locateWordStart(std::string_view text, std::size_t offset) {
  const auto at = [text](std::size_t i) {
    return i < text.size() ? static_cast<unsigned char>(text[i]) : '\0';
  };
  // Whether byte i begins a character: the byte before a run of lead bytes
  // ends one however a walk met it, and the run pairs off from its start.
  const auto begins = [&](std::size_t i) {
    std::size_t run = i;
    while (run > 0 && isLeadByte(at(run - 1))) --run;
    return (i - run) % 2 == 0;
  };
  WordStart found{offset, 0, false};
  // A lead byte that ends the text stands alone.
  if (offset < text.size() && !begins(offset)) found.charStart = offset - 1;
  std::size_t p = found.charStart;
  while (p > 0) {
    const std::size_t i = p - 1;
    // The character that ends at p is one byte when i begins a character.
    const bool single = begins(i);
    const unsigned char c = at(i);
    if (single && (isWordChar(c) || (c == '\'' && isAsciiLetter(at(i + 1))))) {
      p = i;
      continue;
    }
    found.runStart = p;
    found.singleByteBeforeRun = single;
    return found;
  }
  return found;
}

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
