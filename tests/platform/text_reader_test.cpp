/*
 * Checks the reader on real files: how it cuts text into lines and bounded pieces, when it reports
 * the end, and how bytes are given back. A CR LF pair is delivered as one LF, so two measures run
 * side by side: piece lengths and unread() count delivered bytes, while bytesRead(), buffered()
 * and skip() count bytes of the file. unread() and lastPiece() refer to the piece read just
 * before. Several tests place text around the end of the first buffer load, computed as kBlockSize
 * + kMaxPiece + 1, and depend on that sum matching the reader's buffer.
 */
#include "platform/text_reader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace mzrw::platform {
namespace {

namespace fs = std::filesystem;

class TextReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "text_reader_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // The stream is a temporary and is closed at the end of its statement, so the bytes are in the
  // file before its path is returned. A second call with the same name replaces the content.
  std::string write(const std::string& bytes, const std::string& name = "f.txt") {
    const fs::path p = dir_ / name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  // Every piece of the file, each at most `maxBytes` long.
  std::vector<std::string> pieces(const std::string& bytes, std::size_t maxBytes) {
    TextReader reader;
    EXPECT_TRUE(reader.open(write(bytes)));
    std::vector<std::string> out;
    // An empty piece can only mean the end, since an empty line still arrives as its LF.
    for (std::string_view p = reader.readPiece(maxBytes); !p.empty();
         p = reader.readPiece(maxBytes)) {
      out.emplace_back(p);
    }
    EXPECT_TRUE(reader.eof());
    return out;
  }

  fs::path dir_;
};

struct PieceCase {
  const char* name;
  std::string input;
  std::size_t maxBytes;
  std::vector<std::string> expected;
};

TEST_F(TextReaderTest, DeliversLinesAndPiecesWithCrLfAsLf) {
  const PieceCase cases[] = {
      {"crlf", "a\r\nbc\r\n", 100, {"a\n", "bc\n"}},
      {"lone cr stays", "a\rb\n\r", 100, {"a\rb\n", "\r"}},
      {"cr cr lf", "a\r\r\n", 100, {"a\r\n"}},
      {"no final lf", "ab\ncd", 100, {"ab\n", "cd"}},
      {"pieces", "abcdefg\nhi\n", 3, {"abc", "def", "g\n", "hi\n"}},
      {"piece ends at lf", "abc\nd", 4, {"abc\n", "d"}},
      {"empty lines", "\n\r\n\n", 100, {"\n", "\n", "\n"}},
      {"empty file", "", 100, {}},
      {"zero bytes pass", std::string("a\0b\n", 4), 100, {std::string("a\0b\n", 4)}},
      // The pair is one byte of a piece, wherever the piece's limit falls.
      {"pair right after a full piece", "abc\r\nd", 4, {"abc\n", "d"}},
      {"piece limit between cr and lf", "abc\r\nd", 3, {"abc", "\n", "d"}},
      {"piece limit before the pair", "abcd\r\n", 3, {"abc", "d\n"}},
      {"lone cr at a piece limit", "abc\rd\n", 4, {"abc\r", "d\n"}},
      {"lone cr at the end", "ab\r\n\r", 2, {"ab", "\n", "\r"}},
  };
  // With a limit of 4, "abc\r\nd" gives "abc\n", as the pair takes one place. With 3, "abc" fills
  // the piece and the pair becomes a piece of its own. Of several CRs only the one right before
  // the LF is dropped.
  for (const PieceCase& c : cases) {
    EXPECT_EQ(pieces(c.input, c.maxBytes), c.expected) << c.name;
  }
}

TEST_F(TextReaderTest, JoinsCrLfSplitAcrossSystemReads) {
  // The first system read fills the whole buffer; put the pair around its end.
  const std::size_t firstRead = TextReader::kBlockSize + TextReader::kMaxPiece + 1;
  // The four positions put the pair at the last two bytes of the first load, across its end, at
  // the start of the next load, and one byte further on.
  for (std::size_t crAt = firstRead - 2; crAt <= firstRead + 1; ++crAt) {
    std::string input(crAt, 'x');
    for (std::size_t i = 99; i < crAt; i += 100) input[i] = '\n';
    // Built before the raw ending is added, so both strings share the same body. The lone CR at
    // the end has no LF to join and must survive.
    std::string expected = input + "\nyz\n\r";
    input += "\r\nyz\r\n\r";
    std::string joined;
    for (const std::string& p : pieces(input, 2046)) joined += p;
    EXPECT_EQ(joined, expected) << "CR at " << crAt;
  }
}

TEST_F(TextReaderTest, ReadStoresAtMostNMinusOneBytesAndAZero) {
  TextReader reader;
  ASSERT_TRUE(reader.open(write("abcdef\nxy")));
  char buf[8];
  std::memset(buf, '#', sizeof buf);
  EXPECT_EQ(reader.read(buf, 4), 3u);
  EXPECT_STREQ(buf, "abc");
  // There is room for seven bytes, but a read also stops after an LF, so four are stored.
  EXPECT_EQ(reader.read(buf, 8), 4u);
  EXPECT_STREQ(buf, "def\n");
  EXPECT_FALSE(reader.eof());
  EXPECT_EQ(reader.read(buf, 8), 2u);
  EXPECT_STREQ(buf, "xy");
  EXPECT_TRUE(reader.eof());
  // At the end the zero is still written; otherwise the buffer would go on showing "xy".
  EXPECT_EQ(reader.read(buf, 8), 0u);
  EXPECT_STREQ(buf, "");
}

TEST_F(TextReaderTest, EofIsSetOnlyByAReadThatMeetsTheEnd) {
  TextReader reader;
  ASSERT_TRUE(reader.open(write("ab\n")));
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(reader.readPiece(100), "ab\n");
  EXPECT_FALSE(reader.eof());
  // atEnd() looks ahead without setting eof(), which waits for a read that finds nothing more.
  EXPECT_TRUE(reader.atEnd());
  EXPECT_FALSE(reader.eof());
  EXPECT_EQ(reader.readPiece(100), "");
  EXPECT_TRUE(reader.eof());
}

TEST_F(TextReaderTest, GivenBackBytesBeginTheNextRead) {
  TextReader reader;
  ASSERT_TRUE(reader.open(write("abc  de\n")));
  EXPECT_EQ(reader.readPiece(5), "abc  ");
  EXPECT_EQ(reader.bytesRead(), 5u);
  // The two blanks go back, which takes the count from 5 to 3, and the next piece starts with
  // them.
  reader.unread(2);
  EXPECT_EQ(reader.bytesRead(), 3u);
  EXPECT_EQ(reader.readPiece(100), "  de\n");
  EXPECT_EQ(reader.bytesRead(), 8u);
}

TEST_F(TextReaderTest, ACrLfLineGivenBackIsReadAgainTheSame) {
  TextReader reader;
  ASSERT_TRUE(reader.open(write("ab \r\ncd\r\ne")));
  EXPECT_EQ(reader.readPiece(100), "ab \n");
  EXPECT_EQ(reader.lastPiece(), "ab \n");
  EXPECT_EQ(reader.bytesRead(), 5u);  // a CR LF counts as two bytes
  // Two delivered bytes, the blank and the LF, stand for three bytes of the file, so the count
  // drops from 5 to 2.
  reader.unread(2);
  EXPECT_EQ(reader.bytesRead(), 2u);
  EXPECT_EQ(reader.readPiece(100), " \n");
  EXPECT_EQ(reader.bytesRead(), 5u);
  // What is ahead is as it was read, so a skip over whole lines is by
  // those bytes.
  EXPECT_EQ(reader.buffered(), "cd\r\ne");
  reader.skip(4);
  EXPECT_EQ(reader.bytesRead(), 9u);
  EXPECT_EQ(reader.readPiece(100), "e");
  EXPECT_TRUE(reader.atEnd());
}

TEST_F(TextReaderTest, GiveBackAfterARefillKeepsThePieceWhole) {
  // A piece that spans the end of the first buffer load.
  const std::size_t firstRead = TextReader::kBlockSize + TextReader::kMaxPiece + 1;
  std::string input(firstRead - 1000, 'x');
  input[input.size() - 1] = '\n';
  // The piece of 1996 y's and four blanks starts 1000 bytes before the end of the first load and
  // ends 1000 bytes after it.
  input += std::string(1996, 'y') + std::string(4, ' ') + "z\n";
  TextReader reader;
  ASSERT_TRUE(reader.open(write(input)));
  std::string_view p;
  // Stops at the first piece shorter than 2000 bytes, the tail of the x line. This relies on
  // firstRead - 1000 not being a multiple of 2000; otherwise the loop would read on into the y's.
  while ((p = reader.readPiece(2000)).size() == 2000) {
  }
  EXPECT_EQ(p.back(), '\n');
  EXPECT_EQ(reader.readPiece(2000), std::string(1996, 'y') + "    ");
  reader.unread(4);
  EXPECT_EQ(reader.readPiece(2000), "    z\n");
}

TEST_F(TextReaderTest, GiveBackAfterALookAtTheEndOfAFullBuffer) {
  // A piece that ends exactly where the first buffer load ends; the look at
  // the end refills the buffer before the blank is given back.
  const std::size_t firstRead = TextReader::kBlockSize + TextReader::kMaxPiece + 1;
  std::string input;
  while (input.size() + 100 <= firstRead - 2046) input += std::string(99, 'x') + "\n";
  // Fills up to exactly firstRead - 2046 bytes, LF included, so the 2045 a's and the blank end on
  // the last byte of the load.
  input += std::string(firstRead - 2046 - input.size() - 1, 'x') + "\n";
  input += std::string(2045, 'a') + " bbbb\n";
  TextReader reader;
  ASSERT_TRUE(reader.open(write(input)));
  while (reader.bytesRead() < firstRead - 2046) ASSERT_FALSE(reader.readPiece(2046).empty());
  // The filler lines are shorter than the limit and are read whole, so the count must land here
  // exactly. If it did not, the next piece would miss the buffer's end and the test would no
  // longer cover it.
  ASSERT_EQ(reader.bytesRead(), firstRead - 2046);
  EXPECT_EQ(reader.readPiece(2046), std::string(2045, 'a') + " ");
  EXPECT_FALSE(reader.atEnd());
  reader.unread(1);
  EXPECT_EQ(reader.readPiece(2046), " bbbb\n");
  EXPECT_EQ(reader.bytesRead(), input.size());
}

TEST_F(TextReaderTest, ACrLfPieceEndingTheBufferIsGivenBackWhole) {
  // The LF of the pair is the last byte of the first buffer load; the look
  // at the end moves the piece before its end is given back.
  const std::size_t firstRead = TextReader::kBlockSize + TextReader::kMaxPiece + 1;
  std::string input;
  while (input.size() + 100 <= firstRead - 2047) input += std::string(99, 'x') + "\n";
  input += std::string(firstRead - 2047 - input.size() - 1, 'x') + "\n";
  // 2044 a's, a blank and the pair are 2047 bytes in the file but 2046 when delivered. Hence
  // positions are reckoned with 2047, while the piece limit stays 2046.
  input += std::string(2044, 'a') + " \r\nbb\r\n";
  TextReader reader;
  ASSERT_TRUE(reader.open(write(input)));
  while (reader.bytesRead() < firstRead - 2047) ASSERT_FALSE(reader.readPiece(2046).empty());
  ASSERT_EQ(reader.bytesRead(), firstRead - 2047);
  EXPECT_EQ(reader.readPiece(2046), std::string(2044, 'a') + " \n");
  EXPECT_FALSE(reader.atEnd());
  EXPECT_EQ(reader.lastPiece(), std::string(2044, 'a') + " \n");
  reader.unread(2);
  EXPECT_EQ(reader.readPiece(2046), " \n");
  EXPECT_EQ(reader.readPiece(2046), "bb\n");
  EXPECT_EQ(reader.bytesRead(), input.size());
}

TEST_F(TextReaderTest, LongLinesComeInBoundedPieces) {
  const std::string input = std::string(3 * 1024 * 1024 + 5, 'q') + "\n";
  const std::vector<std::string> got = pieces(input, 2046);
  // Rounds up: 3145734 bytes make 1537 full pieces and a last one of 1032, so 1538 in all. The
  // size is asserted first because the lines below index the vector and take its last element.
  ASSERT_EQ(got.size(), (input.size() + 2045) / 2046);
  for (std::size_t i = 0; i + 1 < got.size(); ++i) ASSERT_EQ(got[i].size(), 2046u);
  EXPECT_EQ(got.back().back(), '\n');
}

TEST_F(TextReaderTest, OpeningADirectoryOrAMissingFileFailsWithTheReason) {
  TextReader reader;
  std::string error;
  EXPECT_FALSE(reader.open(dir_.string(), &error));
  // On Linux a directory can be opened for reading and fails only when read, yet the reader has to
  // report it from open().
  EXPECT_EQ(error, std::strerror(EISDIR));
  EXPECT_FALSE(reader.isOpen());
  EXPECT_FALSE(reader.open((dir_ / "missing").string(), &error));
  EXPECT_EQ(error, std::strerror(ENOENT));
}

TEST_F(TextReaderTest, OpeningAFifoOrADeviceFailsAtOnce) {
  const std::string fifo = (dir_ / "fifo").string();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  TextReader reader;
  // Nothing writes to this FIFO, so a plain blocking open would wait forever. /dev/zero would open
  // but never end.
  EXPECT_FALSE(reader.open(fifo));
  EXPECT_FALSE(reader.open("/dev/zero"));
  EXPECT_FALSE(reader.isOpen());
}

TEST_F(TextReaderTest, ReopeningStartsAfresh) {
  TextReader reader;
  ASSERT_TRUE(reader.open(write("one", "a")));
  EXPECT_EQ(reader.readPiece(100), "one");
  EXPECT_TRUE(reader.eof());
  // The same reader is opened again without a close between, so the end mark and the byte count of
  // the first file must be cleared here.
  ASSERT_TRUE(reader.open(write("two\n", "b")));
  EXPECT_FALSE(reader.eof());
  EXPECT_EQ(reader.bytesRead(), 0u);
  EXPECT_EQ(reader.readPiece(100), "two\n");
}

}  // namespace
}  // namespace mzrw::platform
