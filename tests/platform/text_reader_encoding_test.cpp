/*
 * Checks that a file in any of the tested encodings reaches the caller as CP932 with LF line ends,
 * and that the reader reports what it found. Expected texts start as CP932 and are converted by
 * iconv to make the input files. The fixture's read() writes such a file, opens it with a chosen
 * or automatic encoding, joins the pieces and then hands back the report. Characters without a
 * CP932 form count as replaced, malformed bytes as invalid; both arrive as question marks.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/text_reader.h"

namespace mzrw::platform {
namespace {

namespace fs = std::filesystem;
using text::FileEncoding;
using text::InputEncodingChoice;

std::string fromCp932(const std::string& bytes, const char* to) {
  iconv_t cd = iconv_open(to, "CP932");
  // Four bytes for each input byte cover the growth, as a half-width katakana goes from one byte
  // to three in UTF-8. The extra eight leave room for a byte order mark.
  std::string out(bytes.size() * 4 + 8, '\0');
  char* in = const_cast<char*>(bytes.data());
  std::size_t inLeft = bytes.size();
  char* dest = out.data();
  std::size_t destLeft = out.size();
  iconv(cd, &in, &inLeft, &dest, &destLeft);
  iconv_close(cd);
  // iconv lowers destLeft by what it wrote, so the difference is the length of the result.
  out.resize(out.size() - destLeft);
  return out;
}

class TextReaderEncodingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "reader_encoding_XXXXXX").string();
    // mkdtemp replaces the X's in place, so the name is taken from tmpl only after the call.
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The whole file as the reader delivers it.
  std::string read(const std::string& bytes, InputEncodingChoice choice,
                   ReadEncoding* how = nullptr) {
    const fs::path p = dir_ / "f.txt";
    std::ofstream(p, std::ios::binary) << bytes;
    TextReader reader;
    reader.setInputEncoding(choice);
    EXPECT_TRUE(reader.open(p.string()));
    std::string out;
    for (std::string_view piece = reader.readPiece(TextReader::kMaxPiece); !piece.empty();
         piece = reader.readPiece(TextReader::kMaxPiece))
      out += piece;
    // Taken after the last piece, so that the counts cover the whole file.
    if (how) *how = reader.readEncoding();
    return out;
  }

  fs::path dir_;
};

// Long enough that characters and CR LF pairs fall across the reader's
// blocks.
std::string longCp932Text() {
  std::string text;
  // The growing number and the three single-byte katakana in every seventh line vary the line
  // lengths, so block ends do not keep meeting the same place in a line.
  for (int i = 0; text.size() < 3 * TextReader::kBlockSize; ++i)
    text += "\x88\xEA\x93\xFA\x82\xCC\x8F\x49\x82\xED\x82\xE8 line " + std::to_string(i) +
            (i % 7 == 0 ? " \xB1\xB2\xB3" : "") + "\r\n";
  return text;
}

std::string withoutCr(std::string text) {
  // The sample has CR only in front of LF, so erasing each CR gives just what the reader's joining
  // of pairs gives.
  std::erase(text, '\r');
  return text;
}

TEST_F(TextReaderEncodingTest, EveryEncodingArrivesAsTheCp932Original) {
  const std::string cp932 = longCp932Text();
  struct Case {
    const char* name;
    std::string bytes;
    FileEncoding encoding;
    bool mark;
  };
  // The converter named "UTF-16" writes a byte order mark itself, while "UTF-16BE" writes none and
  // gets FE FF by hand.
  const Case cases[] = {
      {"cp932", cp932, FileEncoding::Cp932, false},
      {"utf-8", fromCp932(cp932, "UTF-8"), FileEncoding::Utf8, false},
      {"utf-8 with bom", "\xEF\xBB\xBF" + fromCp932(cp932, "UTF-8"), FileEncoding::Utf8, true},
      {"utf-16le", fromCp932(cp932, "UTF-16"), FileEncoding::Utf16Le, true},
      {"utf-16be", "\xFE\xFF" + fromCp932(cp932, "UTF-16BE"), FileEncoding::Utf16Be, true},
      {"euc-jp", fromCp932(cp932, "EUC-JP-MS"), FileEncoding::EucJp, false},
  };
  for (const Case& c : cases) {
    ReadEncoding how;
    // Compared inside EXPECT_TRUE, a mismatch does not print several blocks of text.
    EXPECT_TRUE(read(c.bytes, InputEncodingChoice::Auto, &how) == withoutCr(cp932)) << c.name;
    EXPECT_EQ(how.encoding, c.encoding) << c.name;
    EXPECT_EQ(how.byteOrderMark, c.mark) << c.name;
    EXPECT_EQ(how.counts.replaced + how.counts.invalid, 0u) << c.name;
    EXPECT_EQ(how.noteworthy(), c.encoding != FileEncoding::Cp932) << c.name;
  }
}

TEST_F(TextReaderEncodingTest, SettlesOnTheFirstByteThatTellsEncodingsApart) {
  // Blocks of ASCII first, then UTF-8.
  const std::string ascii(TextReader::kBlockSize + 1000, 'a');
  // ASCII reads the same in CP932, UTF-8 and EUC-JP, so the first block decides nothing and the
  // choice has to stay open until E3 81 82 arrives in a later one.
  ReadEncoding how;
  EXPECT_EQ(read(ascii + "\n\xE3\x81\x82\n", InputEncodingChoice::Auto, &how),
            ascii + "\n\x82\xA0\n");
  EXPECT_EQ(how.encoding, FileEncoding::Utf8);

  EXPECT_EQ(read("plain\n", InputEncodingChoice::Auto, &how), "plain\n");
  EXPECT_FALSE(how.noteworthy());
}

TEST_F(TextReaderEncodingTest, EdgeFilesGiveNoLinesAndSayWhatTheyWere) {
  ReadEncoding how;
  EXPECT_EQ(read("", InputEncodingChoice::Auto, &how), "");
  EXPECT_FALSE(how.noteworthy());
  EXPECT_EQ(read("\xEF\xBB\xBF", InputEncodingChoice::Auto, &how), "");
  EXPECT_EQ(how.encoding, FileEncoding::Utf8);
  EXPECT_TRUE(how.byteOrderMark);
  EXPECT_EQ(read("\xFF\xFE", InputEncodingChoice::Auto, &how), "");
  EXPECT_EQ(how.encoding, FileEncoding::Utf16Le);
  // A UTF-16 file with an odd byte at its end.
  EXPECT_EQ(read(std::string("\xFF\xFE" "A\0" "B", 5), InputEncodingChoice::Auto, &how), "A?");
  // The mark and the A take four of the five bytes. The B is half a code unit, delivered as one
  // question mark and counted once.
  EXPECT_EQ(how.counts.invalid, 1u);
}

TEST_F(TextReaderEncodingTest, AChosenEncodingIsUsedAndUtf8ReadAsCp932IsNoticed) {
  const std::string utf8 = "\xE3\x81\x82\xE3\x81\x84\n";
  ReadEncoding how;
  // A chosen CP932 passes the bytes through unchanged; the likely encoding is only reported in
  // looksLike.
  EXPECT_EQ(read(utf8, InputEncodingChoice::Cp932, &how), utf8);
  EXPECT_EQ(how.encoding, FileEncoding::Cp932);
  ASSERT_TRUE(how.looksLike.has_value());
  EXPECT_EQ(*how.looksLike, FileEncoding::Utf8);
  EXPECT_TRUE(how.noteworthy());

  EXPECT_EQ(read("\xA4\xA2\n", InputEncodingChoice::EucJp, &how), "\x82\xA0\n");
  EXPECT_EQ(how.encoding, FileEncoding::EucJp);
  EXPECT_EQ(read("caf\xC3\xA9\n", InputEncodingChoice::Utf8, &how), "caf?\n");
  // C3 A9 is well-formed UTF-8 for a character that CP932 lacks, so it counts as replaced, not
  // invalid.
  EXPECT_EQ(how.counts.replaced, 1u);
  // CP932 text read as UTF-8 by choice: every byte that is no UTF-8 counts.
  EXPECT_EQ(read("\x82\xA0\n", InputEncodingChoice::Utf8, &how), "??\n");
  EXPECT_EQ(how.counts.invalid, 2u);
  EXPECT_EQ(how.counts.firstInvalidLine, 1u);
}

}  // namespace
}  // namespace mzrw::platform
