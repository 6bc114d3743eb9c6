// Shift-JIS (code page 932) character classes and the byte-string routines
// every other subsystem shares. Lengths, offsets and columns count bytes.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace mzrw::text {

constexpr std::size_t npos = std::string_view::npos;

constexpr bool isLeadByte(unsigned char c) {
  return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}
constexpr bool isTrailByte(unsigned char c) {
  return (c >= 0x40 && c <= 0x7E) || (c >= 0x80 && c <= 0xFC);
}
constexpr bool isWhiteSpace(unsigned char c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20;
}
constexpr bool isControl(unsigned char c) { return c >= 0x01 && c <= 0x1F; }
constexpr bool isAsciiDigit(unsigned char c) { return c >= 0x30 && c <= 0x39; }
constexpr bool isAsciiLetter(unsigned char c) {
  return (c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A);
}
constexpr bool isWordChar(unsigned char c) {
  return isAsciiDigit(c) || isAsciiLetter(c);
}
constexpr bool isAsciiPunct(unsigned char c) {
  return (c >= 0x21 && c <= 0x2F) || (c >= 0x3A && c <= 0x40) ||
         (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E);
}

// True when a character walk from the start of `text` lands on `offset` and a
// double-byte character begins there.
bool IsDoubleByteStart(std::string_view text, long offset);

// True when a character walk from the start of `text` lands on `offset`
// (offset == text.size() included): a match beginning there starts a
// character and never on the second byte of a double-byte one.
bool IsCharBoundary(std::string_view text, std::size_t offset);

// IsCharBoundary for one text asked at offsets that mostly grow, as a search
// walks its candidates: each answer reads back only to the byte before the
// nearest run of lead bytes, or to the place of the previous answer.
class CharBoundaries {
 public:
  explicit CharBoundaries(std::string_view text) : text_(text) {}
  bool at(std::size_t offset);

 private:
  std::string_view text_;
  std::size_t known_ = 0;  // a character begins here
};

// IsDoubleByteStart at offset - 1 and at offset, from one walk.
struct DoubleByteStarts {
  bool before = false;
  bool at = false;
};
DoubleByteStarts IsDoubleByteStartPair(std::string_view text, long offset);

// Copy without leading ASCII and full-width (0x81 0x40) blanks; tabs stay.
std::string StripLeadingBlanks(std::string_view src);

// Every run of white-space bytes becomes its first byte.
std::string CollapseBlanks(std::string_view src);

// ASCII A-Z and full-width Ａ-Ｚ to lower case, walking by characters.
void FoldCase(std::string& text);
void FoldCase(char* data, std::size_t length);

// ASCII A-Z to a-z where they are whole characters: the second byte of a
// double-byte character is never touched.
void FoldAsciiLetters(std::string& text);

// ASCII a-z to A-Z where they are whole characters.
void UpperAsciiLetters(std::string& text);

// Full-width ａ-ｚ (0x8281-0x829A) to Ａ-Ｚ, walking by characters.
void UpperFullWidthLetters(std::string& text);

// Every control byte (0x00-0x1F, 0x7F) to "?": a file name shown in a tag
// or separator can then never break a result line in two and forge a hit.
// Byte-wise, as no second byte of a double-byte character (nor any byte of
// a UTF-8 sequence) lies in that range.
void MaskControlBytes(std::string& text);

// Compares as if both texts had gone through FoldAsciiLetters, byte values
// unsigned. Returns <0, 0 or >0.
int CompareFoldedAscii(std::string_view a, std::string_view b);

// Reverses the character order; double-byte characters keep their byte order.
void ReverseText(std::string& text);
void ReverseText(char* data, std::size_t length);

// Byte-wise search: a match may begin on the second byte of a double-byte
// character. Returns npos when there is none; an empty key matches at 0.
std::size_t FindSubstring(std::string_view text, std::string_view key);

// Like FindSubstring, but a match must begin and end on character boundaries.
std::size_t FindCharSubstring(std::string_view text, std::string_view key);

// The tokenizer with one saved position. Words are cut in place with a zero
// byte; the buffer must be zero-terminated and outlive the tokenizer's use.
class WordTokenizer {
 public:
  // Starts at `text` (not null) or, with nullptr, continues after the
  // previous word. Returns the word's first byte, or nullptr when none is left.
  char* NextWord(char* text);

 private:
  char* saved_ = nullptr;
};

// The word `n` places from the word holding byte `offset` of `line`, or the
// empty string. The line is not changed; only its first 299 bytes, up to a
// zero byte, are seen.
std::string WordAtPosition(int n, bool stopAtSentenceEnd, std::size_t offset,
                           std::string_view line);

// The words at positions -5 to 5 of WordAtPosition, found in one pass each
// way: word(n) is WordAtPosition(n, ...) for the same arguments. The views
// stay valid until the next find().
class WordsAround {
 public:
  static constexpr int kEachSide = 5;
  void find(bool stopAtSentenceEnd, std::size_t offset, std::string_view line);
  std::string_view word(int n) const;

  // Lines longer than this are cut; concordance lines are always shorter.
  static constexpr std::size_t kWorkAreaSize = 300;
  struct WorkArea {
    char bytes[kWorkAreaSize];
    std::size_t length;
  };

 private:
  WorkArea afterArea_;
  WorkArea beforeArea_;
  std::array<std::string_view, kEachSide + 1> after_{};
  std::array<std::string, kEachSide + 1> before_{};  // [0] unused
};

// Offset of the first sentence boundary, or text.size() when there is none.
// Direction 0 reads forward; 1 is for a text reversed with ReverseText.
std::size_t FindSentenceEnd(int direction, std::string_view text);

}  // namespace mzrw::text
