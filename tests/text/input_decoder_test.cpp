/*
 * Checks the decoding of UTF-8, UTF-16 and EUC-JP input to CP932, block by block. Each input is
 * run through a fresh decoder in several block sizes, and neither the text nor the counts may
 * depend on where the blocks were cut. The last test looks at the code table and the width rule by
 * themselves.
 */
#include "text/input_decoder.h"

#include <gtest/gtest.h>

#include <string>

#include "text/cp932_table.h"

namespace mzrw::text {
namespace {

// Decodes `input` in blocks of `block` bytes, as the reader hands them in.
std::string decodeAll(FileEncoding encoding, const std::string& input, std::size_t block,
                      DecodeCounts* counts = nullptr) {
  InputDecoder decoder(encoding);
  std::string out;
  std::string pending;
  for (std::size_t at = 0;;) {
    const std::size_t take = std::min(block, input.size() - at);
    pending += input.substr(at, take);
    at += take;
    // Set together with the last piece, not in an extra empty call. Empty input still gets one
    // call, with final set.
    const bool final = at == input.size();
    std::string buffer = pending;
    std::size_t used = 0;
    // Input and output are the same buffer, so the decoder may not write past what it has already
    // read.
    const std::size_t written =
        decoder.decode(buffer.data(), buffer.size(), buffer.data(), final, &used);
    out.append(buffer.data(), written);
    // Bytes the decoder left unused, such as the start of a character cut by the block's end, go
    // in front of the next block.
    pending = pending.substr(used);
    if (final) break;
  }
  if (counts) *counts = decoder.counts();
  return out;
}

struct DecodeCase {
  const char* name;
  FileEncoding encoding;
  std::string input;
  std::string expected;  // CP932
  // Valid characters that CP932 lacks count here and sequences that are malformed count as
  // invalid; no input adds to both.
  std::uint64_t replaced;
  std::uint64_t invalid;
};

TEST(InputDecoder, DecodesToCp932WithWidthKeepingReplacements) {
  const DecodeCase cases[] = {
      {"ascii", FileEncoding::Utf8, "abc\n", "abc\n", 0, 0},
      {"utf-8 kana and kanji", FileEncoding::Utf8, "\xE3\x81\x82\xE6\xBC\xA2",
       "\x82\xA0\x8A\xBF", 0, 0},
      {"utf-8 greek keeps its double-byte code", FileEncoding::Utf8, "\xCE\xB1", "\x83\xBF", 0, 0},
      {"utf-8 half-width katakana", FileEncoding::Utf8, "\xEF\xBD\xB1", "\xB1", 0, 0},
      {"e acute: narrow, ?", FileEncoding::Utf8, "caf\xC3\xA9", "caf?", 1, 0},
      {"simplified chinese: wide, geta", FileEncoding::Utf8, "\xE8\xBF\x99", "\x81\xAC", 1, 0},
      {"emoji: wide, geta", FileEncoding::Utf8, "\xF0\x9F\x98\x80!", "\x81\xAC!", 1, 0},
      {"lone continuation byte", FileEncoding::Utf8, "a\x80" "b", "a?b", 0, 1},
      {"cut-off sequence is one invalid", FileEncoding::Utf8, "\xE3\x81" "A", "?A", 0, 1},
      {"overlong and surrogate forms", FileEncoding::Utf8, "\xC0\xAF\xED\xA0\x80", "?????", 0, 5},
      {"sequence cut off by the end", FileEncoding::Utf8, "x\xE3\x81", "x?", 0, 1},
      {"utf-16le", FileEncoding::Utf16Le, std::string("A\0\x42\x30\n\0", 6), "A\x82\xA0\n", 0, 0},
      {"utf-16be pair: emoji", FileEncoding::Utf16Be, std::string("\xD8\x3D\xDE\x00", 4),
       "\x81\xAC", 1, 0},
      {"utf-16 lone surrogate and odd byte", FileEncoding::Utf16Le,
       std::string("\x00\xDC" "A\0" "B", 5), "?A?", 0, 2},
      {"euc-jp kana, kanji, half-width", FileEncoding::EucJp, "\xA4\xA2\xB4\xC1\x8E\xB1",
       "\x82\xA0\x8A\xBF\xB1", 0, 0},
      {"euc-jp invalid bytes", FileEncoding::EucJp, "a\xA4" "b\x8E\x41", "a?b?A", 0, 2},
  };
  for (const DecodeCase& c : cases) {
    // Blocks of one to three bytes cut the multi-byte characters at their inner places, while 64
    // takes every input here whole.
    for (std::size_t block : {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{64}}) {
      DecodeCounts counts;
      EXPECT_EQ(decodeAll(c.encoding, c.input, block, &counts), c.expected)
          << c.name << " in blocks of " << block;
      EXPECT_EQ(counts.replaced, c.replaced) << c.name;
      EXPECT_EQ(counts.invalid, c.invalid) << c.name;
    }
  }
}

TEST(InputDecoder, NamesTheLineAndOffsetOfTheFirstInvalidSequence) {
  const std::string input = "one\ntwo\nth\xFFree\n\xFF";
  for (std::size_t block : {std::size_t{1}, std::size_t{5}, std::size_t{100}}) {
    DecodeCounts counts;
    decodeAll(FileEncoding::Utf8, input, block, &counts);
    EXPECT_EQ(counts.invalid, 2u);
    EXPECT_EQ(counts.firstInvalidLine, 3u) << block;
    EXPECT_EQ(counts.firstInvalidOffset, 10u) << block;
  }
}

TEST(Cp932Table, MapsBackTheCodesTheConverterWrites) {
  const Cp932Table& table = Cp932Table::get();
  EXPECT_EQ(table.fromUnicode(U'A'), 0x41);
  EXPECT_EQ(table.fromUnicode(U'\u3042'), 0x82A0);       // あ
  EXPECT_EQ(table.fromUnicode(U'\uFF5E'), 0x8160);       // ～ of CP932
  EXPECT_EQ(table.fromUnicode(U'\u2460'), 0x8740);       // ① (NEC row 13)
  EXPECT_EQ(table.fromUnicode(U'\u00E9'), Cp932Table::kNone);
  EXPECT_EQ(table.fromUnicode(U'\U0001F600'), Cp932Table::kNone);
  EXPECT_TRUE(table.assigned(0x889F));   // 亜
  EXPECT_FALSE(table.assigned(0x85A0));  // an empty row
  EXPECT_TRUE(isWideCharacter(U'\u8FD9'));
  EXPECT_FALSE(isWideCharacter(U'\u00E9'));
}

}  // namespace
}  // namespace mzrw::text
