#include "text/sjis.h"

#include <algorithm>
#include <cstring>

namespace mzrw::text {

namespace {

// Lines longer than this are cut; concordance lines are always shorter.
constexpr std::size_t kWorkAreaSize = 300;

struct WorkArea {
  char bytes[kWorkAreaSize];
  std::size_t length;
};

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

std::string wordAfter(int n, bool stopAtSentenceEnd, std::size_t offset,
                      WorkArea& area) {
  const std::size_t limit =
      stopAtSentenceEnd
          ? offset + FindSentenceEnd(0, std::string_view(area.bytes + offset,
                                                         area.length - offset))
          : area.length;
  const WordStart at = locateWordStart(area, offset);
  std::size_t p = at.charStart;
  if (p < area.length && extendsWordBackwards(area, p)) {
    p = at.runStart;
    // The byte before the run is handed to the tokenizer as it stands, but
    // never the second byte of a double-byte character.
    if (p > 0 && at.singleByteBeforeRun) --p;
  }
  WordTokenizer tokenizer;
  char* word = tokenizer.NextWord(area.bytes + p);
  for (int i = 0; i < n && word != nullptr; ++i) word = tokenizer.NextWord(nullptr);
  if (word == nullptr) return {};
  if (stopAtSentenceEnd && static_cast<std::size_t>(word - area.bytes) > limit)
    return {};
  return std::string(word);
}

std::string wordBefore(int n, bool stopAtSentenceEnd, std::size_t offset,
                       WorkArea& area) {
  const WordStart at = locateWordStart(area, offset);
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
  // -n - 1 further words, without overflowing for the most negative n.
  const long long more = -static_cast<long long>(n) - 1;
  for (long long i = 0; i < more && word != nullptr; ++i)
    word = tokenizer.NextWord(nullptr);
  if (word == nullptr) return {};
  if (static_cast<std::size_t>(word - area.bytes) > limit) return {};
  std::string out(word);
  ReverseText(out);
  return out;
}

}  // namespace

std::string WordAtPosition(int n, bool stopAtSentenceEnd, std::size_t offset,
                           std::string_view line) {
  WorkArea area;
  area.length = std::min({line.find('\0'), line.size(), kWorkAreaSize - 1});
  std::memcpy(area.bytes, line.data(), area.length);
  area.bytes[area.length] = '\0';
  // An offset past the copied text stands for its end.
  offset = std::min(offset, area.length);
  if (n >= 0) return wordAfter(n, stopAtSentenceEnd, offset, area);
  return wordBefore(n, stopAtSentenceEnd, offset, area);
}

}  // namespace mzrw::text
