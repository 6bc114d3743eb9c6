#include "text/sjis.h"

namespace mzrw::text {

namespace {

bool isSeparator(unsigned char c) { return isWhiteSpace(c) || isAsciiPunct(c); }

}  // namespace

char* WordTokenizer::NextWord(char* text) {
  if (text == nullptr) {
    if (saved_ == nullptr || *saved_ == '\0') {
      saved_ = nullptr;
      return nullptr;
    }
    text = saved_;
  }
  auto* p = reinterpret_cast<unsigned char*>(text);
  while (*p != 0 && isSeparator(*p)) ++p;
  // Only separators were left: that is no word, not an empty one.
  if (*p == 0) {
    saved_ = nullptr;
    return nullptr;
  }
  char* const start = reinterpret_cast<char*>(p);

  // Letters and digits count only as single-byte characters, never as the
  // second byte of a double-byte one.
  bool afterLetter = false;
  bool afterDigit = false;
  for (;;) {
    const unsigned char c = *p;
    if (c == 0) {
      saved_ = nullptr;
      return start;
    }
    if (isLeadByte(c)) {
      p += p[1] != 0 ? 2 : 1;
      afterLetter = afterDigit = false;
      continue;
    }
    if (isSeparator(c)) {
      const unsigned char next = p[1];
      const bool inWord = (c == '\'' && afterLetter && isAsciiLetter(next)) ||
                          (afterDigit && isAsciiDigit(next));
      if (!inWord) {
        *p = 0;
        saved_ = reinterpret_cast<char*>(p + 1);
        return start;
      }
      afterLetter = afterDigit = false;
      ++p;
      continue;
    }
    afterLetter = isAsciiLetter(c);
    afterDigit = isAsciiDigit(c);
    ++p;
  }
}

}  // namespace mzrw::text
