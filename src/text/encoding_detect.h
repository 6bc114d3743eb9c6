// Tells which encoding a target file is in from its first bytes: a byte
// order mark decides; then valid UTF-8 with a multi-byte sequence is UTF-8;
// text that only CP932 or only EUC-JP can read is that; where both could,
// and where neither can, the detector of uchardet chooses.
#pragma once

#include <cstddef>
#include <string_view>

#include "text/input_encoding.h"

namespace mzrw::text {

struct ByteOrderMark {
  FileEncoding encoding = FileEncoding::Cp932;
  std::size_t length = 0;  // 0: none
};

// The mark at the start of a file: EF BB BF, FF FE or FE FF. `start` may be
// shorter than a mark; then there is none.
ByteOrderMark byteOrderMark(std::string_view start);

// The offset of the first byte >= 0x80, or `length` when there is none.
std::size_t firstHighByte(const char* data, std::size_t length);

// How the bytes of `sample` read as UTF-8; a sequence cut off at the end of
// the sample is neither valid nor invalid.
struct Utf8Tally {
  std::size_t multiByte = 0;  // valid sequences of two to four bytes
  std::size_t invalid = 0;
};
Utf8Tally tallyUtf8(std::string_view sample);

// Valid UTF-8 with a multi-byte sequence, or nearly so (a stray invalid
// byte in a hundred sequences): the file is UTF-8 and its few invalid bytes
// are reported.
bool looksLikeUtf8(std::string_view sample);

// The encoding of a file whose first bytes are `sample` (no byte order
// mark; the sample holds a byte >= 0x80).
FileEncoding detectEncoding(std::string_view sample);

// Every byte >= 0x80 of `sample` belongs to an assigned CP932 character (a
// lead byte cut off at the end counts as one).
bool isValidCp932(std::string_view sample);
bool isValidEucJp(std::string_view sample);

}  // namespace mzrw::text
