// The CP932 code of every Unicode character that has one, and which
// double-byte codes CP932 assigns: for decoding other encodings to CP932 a
// character at a time, and for telling CP932 text from other text.
#pragma once

#include <cstdint>
#include <memory>

namespace mzrw::text {

class Cp932Table {
 public:
  static constexpr std::uint16_t kNone = 0xFFFF;

  // The CP932 code of `code`: a byte below 0x100, or lead * 256 + trail;
  // kNone when CP932 has no such character. Where CP932 has two codes for
  // one character, the one glibc's converter writes.
  std::uint16_t fromUnicode(char32_t code) const {
    return code < 0x10000 ? toCp932_[code] : kNone;
  }

  // The double-byte code lead * 256 + trail stands for a character.
  bool assigned(std::uint16_t code) const {
    return (assigned_[code >> 3] >> (code & 7)) & 1;
  }

  // Built from glibc's CP932 converter on first use; safe from any thread.
  static const Cp932Table& get();

 private:
  Cp932Table();
  std::unique_ptr<std::uint16_t[]> toCp932_;
  std::unique_ptr<std::uint8_t[]> assigned_;
};

// East Asian Wide or Fullwidth: shown in two columns, as a double-byte
// character is.
bool isWideCharacter(char32_t code);

}  // namespace mzrw::text
