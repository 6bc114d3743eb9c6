// Decodes UTF-8, UTF-16 and EUC-JP to CP932 bytes a block at a time. A
// character CP932 cannot hold becomes one replacement of its display width:
// GETA MARK (〓, 0x81 0xAC) for a wide one, "?" for any other. A byte
// sequence that is no character of the encoding becomes "?" as well. Both
// are counted.
#pragma once

#include <cstddef>
#include <cstdint>

#include "text/input_encoding.h"

namespace mzrw::text {

class Cp932Table;

inline constexpr char kWideReplacement[] = "\x81\xAC";  // 〓
inline constexpr char kNarrowReplacement = '?';

struct DecodeCounts {
  // Characters that have no CP932 form.
  std::uint64_t replaced = 0;
  // Byte sequences that are no character of the encoding (each maximal
  // invalid part counts once).
  std::uint64_t invalid = 0;
  // Where the first invalid sequence begins: byte offset in the file and
  // the number of its line (from 1). Meaningful when invalid > 0.
  std::uint64_t firstInvalidOffset = 0;
  std::uint64_t firstInvalidLine = 0;
};

class InputDecoder {
 public:
  // The most bytes a call may leave unconsumed: the start of a character
  // whose rest has not been read yet.
  static constexpr std::size_t kMaxCarry = 3;

  // `encoding` is not Cp932 (that needs no decoding). `startOffset`: where
  // in the file the first byte handed in lies (after a byte order mark).
  explicit InputDecoder(FileEncoding encoding, std::uint64_t startOffset = 0);

  // Decodes in[0, n) and writes the CP932 bytes to `out`, which may be `in`
  // itself or lie before it: no character is written longer than it was
  // read. Returns the bytes written; `consumed` receives the bytes of `in`
  // used. Unless `final`, a character cut off at the end is left unconsumed
  // (at most kMaxCarry bytes) to be handed in again before the next block.
  std::size_t decode(const char* in, std::size_t n, char* out, bool final,
                     std::size_t* consumed);

  const DecodeCounts& counts() const { return counts_; }
  FileEncoding encoding() const { return encoding_; }

 private:
  std::size_t decodeUtf8(const unsigned char* in, std::size_t n, char* out, bool final,
                         std::size_t* consumed);
  std::size_t decodeUtf16(const unsigned char* in, std::size_t n, char* out, bool final,
                          std::size_t* consumed);
  std::size_t decodeEucJp(const unsigned char* in, std::size_t n, char* out, bool final,
                          std::size_t* consumed);
  // Writes the CP932 form of `code`, or its replacement; returns the bytes.
  std::size_t put(char32_t code, char* out);
  std::size_t putInvalid(std::size_t at, char* outStart, char* out);

  const Cp932Table& table_;
  FileEncoding encoding_;
  std::uint64_t offset_;            // file offset of the next byte handed in
  std::uint64_t linesBefore_ = 0;  // line feeds written before this call
  DecodeCounts counts_;
};

}  // namespace mzrw::text
