/*
 * Tests LineReader, which turns the bytes of a file into cleaned lines and feeds them through a
 * LineWindow. A step pumps one message and puts the next line into slot 10; the caller then shifts
 * the window, so a line reaches the searched slot 5 five steps after it was read. beginRun comes
 * first and starts the counts of a run, beginFile then starts a file. The helper lines() collects
 * the text as read from the file, while readFile() collects what a search would see, draining
 * steps included.
 */
#include "search/line_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/text_reader.h"
#include "search/line_window.h"
#include "search/run_control.h"

namespace mzrw::search {
namespace {

namespace fs = std::filesystem;

class CountingControl : public RunControl {
 public:
  void PumpOneMessage() override {
    ++pumps;
    // The first pump counts as 1, so the default of -1 never asks for a stop.
    if (pumps == stopAtPump) StopRequested = true;
  }
  int pumps = 0;
  int stopAtPump = -1;
};

using NumberedLines = std::vector<std::pair<std::uint32_t, std::string>>;

struct FileRun {
  NumberedLines searched;  // what slot 5 held at each searchable step
  LineStep end = LineStep::LineReady;
  std::uint32_t steps = 0;
  std::vector<std::uint32_t> refreshAt;
};

class LineReaderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "line_reader_XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir_ = tmpl;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string write(const std::string& bytes) {
    const fs::path p = dir_ / ("f" + std::to_string(++files_));
    // Binary mode keeps the line ends as given. The stream is a temporary that closes at the end
    // of the statement, so the bytes are in the file before the path is returned.
    std::ofstream(p, std::ios::binary) << bytes;
    return p.string();
  }

  // Reads one file to its end as a run does: search slot 5, then shift.
  FileRun readFile(LineReader& reader, const std::string& bytes) {
    platform::TextReader file;
    EXPECT_TRUE(file.open(write(bytes)));
    // beginRun is left to the caller, so that a test can follow counts kept over several files,
    // such as suspiciousLines. The line counter starts again with each file, and the check against
    // run.steps relies on that.
    reader.beginFile(file);
    FileRun run;
    for (;;) {
      run.end = reader.readNextLine();
      if (run.end != LineStep::LineReady) break;
      ++run.steps;
      EXPECT_EQ(reader.lineCounter(), run.steps);
      if (reader.refreshDue()) run.refreshAt.push_back(reader.lineCounter());
      if (reader.searchable()) {
        run.searched.emplace_back(reader.searchedLineNumber(),
                                  window_.slot(LineReader::kSearchedSlot));
      }
      // The shift has to follow the look at slot 5; done earlier, it would move the line on before
      // it was searched.
      window_.shift();
      if (run.steps > 100000) {
        ADD_FAILURE() << "reading does not end";
        break;
      }
    }
    return run;
  }

  // The processed text of every line read from the file (slot 10 after each
  // step that took bytes from the file).
  std::vector<std::string> lines(const std::string& bytes,
                                 const LineReaderOptions& options = {}) {
    LineReader reader(window_, control_, options);
    reader.beginRun();
    platform::TextReader file;
    EXPECT_TRUE(file.open(write(bytes)));
    reader.beginFile(file);
    std::vector<std::string> out;
    for (int step = 0; step < 100000; ++step) {
      // Steps that only drain the window read nothing, so comparing the byte counts leaves them
      // out.
      const std::uint64_t before = file.bytesRead();
      const LineStep result = reader.readNextLine();
      if (result != LineStep::LineReady) {
        EXPECT_EQ(result, LineStep::FileFinished);
        return out;
      }
      if (file.bytesRead() > before) out.push_back(window_.slot(10));
      window_.shift();
    }
    ADD_FAILURE() << "reading does not end";
    return out;
  }

  fs::path dir_;
  int files_ = 0;
  LineWindow window_;
  CountingControl control_;
};

LineReaderOptions kwic(std::string marker) {
  LineReaderOptions o;
  o.lineEndMarker = std::move(marker);
  return o;
}

LineReaderOptions kwoc(bool noCRLF) {
  LineReaderOptions o;
  o.kwoc = true;
  o.noCRLF = noCRLF;
  return o;
}

struct LineCase {
  const char* name;
  std::string input;
  LineReaderOptions options;
  std::vector<std::string> expected;
};

TEST_F(LineReaderTest, LineEndsBecomeTheMarkerOrTheKwocBlank) {
  // Blanks before the line feed are stripped while a tab there is kept and becomes a blank, so a,
  // tab, line feed gives "a /". A last line without a line feed gets no marker; it loses a
  // trailing tab as well, half a double-byte character and, outside KWOC, trailing control bytes.
  const LineCase cases[] = {
      {"slash", "abc   \n", kwic("/"), {"abc/"}},
      {"blank", "abc   \n", kwic(" "), {"abc "}},
      {"nothing", "abc   \n", kwic(""), {"abc"}},
      {"crlf file", "abc \r\nd\r\n", kwic("/"), {"abc/", "d/"}},
      {"only blanks", "   \n\n", kwic("/"), {"/", "/"}},
      {"trailing tab kept", "a\t\n", kwic("/"), {"a /"}},
      {"lone cr stays", "a\rb\n", kwic("/"), {"a\rb/"}},
      {"kwoc blank", "abc   \n", kwoc(false), {"abc "}},
      {"kwoc nothing", "abc   \n\n", kwoc(true), {"abc", ""}},
      {"last line without lf", "x\nabc", kwic("/"), {"x/", "abc"}},
      {"last line white space dropped", "abc \t ", kwic("/"), {"abc"}},
      {"last line lone lead byte dropped", "ab\x82", kwic("/"), {"ab"}},
      {"last line control bytes go", "abc\x01\x1b", kwic("/"), {"abc"}},
      {"kwoc keeps control bytes", "abc\x01\x1b", kwoc(false), {"abc\x01\x1b"}},
      {"last line of blanks", "x\n   ", kwic("/"), {"x/", ""}},
      {"empty file", "", kwic("/"), {}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(lines(c.input, c.options), c.expected) << c.name;
  }
}

TEST_F(LineReaderTest, CleaningFollowsTheOptions) {
  // Applies a setter to the default options, whose marker is "/", so that a row names only what it
  // changes.
  auto with = [](auto set) {
    LineReaderOptions o;
    set(o);
    return o;
  };
  // Literals are split after an escape such as \x1b because a following b would be read as one
  // more hex digit. Ignored columns go before leading blanks do: "12  ab" loses "12" and then the
  // two blanks. Ignoring five columns of "ab" removes even the marker. Collapsing keeps one byte
  // of a run, so \x0b\x0c becomes \x0b, and leaves double-byte blanks alone.
  const LineCase cases[] = {
      {"tabs become blanks", "a\tb\n", {}, {"a b/"}},
      {"ignored columns", "abcdef\n", with([](auto& o) { o.ignoredColumns = 2; }),
       {"cdef/"}},
      {"ignored columns beyond the line", "ab\n",
       with([](auto& o) { o.ignoredColumns = 5; }), {""}},
      {"negative ignored columns", "ab\n",
       with([](auto& o) { o.ignoredColumns = -1; }), {"ab/"}},
      {"control codes", "a\x1b" "b\x0c" "c\x0b" "d\x7f\x01\n",
       with([](auto& o) { o.ctrlCode = true; }), {"a b c d \x01/"}},
      {"control codes off", "a\x1b" "b\n", {}, {"a\x1b" "b/"}},
      {"leading blanks", "\x81\x40 \x81\x40\tabc\n",
       with([](auto& o) { o.delSpace1 = true; }), {"abc/"}},
      {"leading blanks after ignored columns", "12  ab\n", with([](auto& o) {
         o.ignoredColumns = 2;
         o.delSpace1 = true;
       }),
       {"ab/"}},
      {"collapsed blanks", "a \t  b\x0b\x0c" "c\x81\x40\x81\x40\n",
       with([](auto& o) { o.delSpace3 = true; }), {"a b\x0b" "c\x81\x40\x81\x40/"}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(lines(c.input, c.options), c.expected) << c.name;
  }
}

TEST_F(LineReaderTest, LongLinesArriveAsPiecesThatCountAsLines) {
  // A piece takes at most 2046 bytes, so 5000 arrive as 2046 + 2046 + 908. White space or a lone
  // lead byte at the end of a full piece is given back and opens the next one: of 2040 letters and
  // 6 bytes of white space the letters come first, and the 6 stand before b. A piece of nothing
  // but blanks keeps one, so that reading moves on. At the end of the file nothing is given back.
  const std::string a2046(2046, 'a');
  const LineCase cases[] = {
      {"5000 bytes without lf", std::string(5000, 'a'), {},
       {a2046, a2046, std::string(908, 'a')}},
      {"5000 bytes and lf", std::string(5000, 'a') + "\n", {},
       {a2046, a2046, std::string(908, 'a') + "/"}},
      {"double-byte character across the boundary",
       std::string(2045, 'a') + "\x82\xa0" "bc\n", {},
       {std::string(2045, 'a'), "\x82\xa0" "bc/"}},
      {"white space at the boundary", std::string(2040, 'a') + "  \t   b\n", {},
       {std::string(2040, 'a'), "      b/"}},
      {"piece of blanks keeps its first byte", std::string(2046, ' ') + "x\n", {},
       {" ", std::string(2045, ' ') + "x", "/"}},
      {"control byte at the boundary", std::string(2045, 'a') + "\x01" "b\n", {},
       {std::string(2045, 'a'), "b/"}},
      {"kwoc keeps it", std::string(2045, 'a') + "\x01" "b\n", kwoc(false),
       {std::string(2045, 'a') + "\x01", "b "}},
      {"piece ending the file gives nothing back",
       std::string(2044, 'a') + "\x82\xa0", {}, {std::string(2044, 'a') + "\x82\xa0"}},
      {"piece of blanks ending the file", "x\n" + std::string(2046, ' '), {},
       {"x/", ""}},
  };
  for (const LineCase& c : cases) {
    EXPECT_EQ(lines(c.input, c.options), c.expected) << c.name;
  }
}

TEST_F(LineReaderTest, AZeroByteEndsTheTextOfItsLine) {
  // The length 15 is given because the constructor would otherwise stop at the first zero byte.
  // The line feed behind a zero byte still ends the line but leaves no marker, so "abc" comes
  // without "/".
  const std::string input("abc\0def  \nxy\n\0\n", 15);
  EXPECT_EQ(lines(input), (std::vector<std::string>{"abc", "xy/", ""}));
}

TEST_F(LineReaderTest, TabsBeforeAZeroByteAndTheZeroItselfAreFoundAtEveryPlace) {
  // Lines of up to 40 bytes put the tab and the zero byte in every place of
  // the 16-byte steps the reader looks at them in, and in the bytes after.
  for (std::size_t size = 1; size <= 40; ++size) {
    // Bytes one above a zero byte or a tab are neither.
    for (std::size_t at = 0; at + 1 < size; ++at) {
      std::string near(size, 'a');
      near[at] = '\x01';
      near[at + 1] = '\x08';
      EXPECT_EQ(lines(near + "\n"), std::vector<std::string>{near + "/"}) << size << " at " << at;
    }
    for (std::size_t tab = 0; tab < size; ++tab) {
      std::string line(size, 'a');
      line[tab] = '\t';
      std::string expected(size, 'a');
      expected[tab] = ' ';
      EXPECT_EQ(lines(line + "\n"), std::vector<std::string>{expected + "/"})
          << size << " tab at " << tab;
      for (std::size_t zero = 0; zero < size; ++zero) {
        if (zero == tab) continue;
        std::string cut = line;
        cut[zero] = '\0';
        // A tab after the zero byte is gone with the rest of the text; one
        // right before it ends the text as trailing white space does.
        std::string kept = line.substr(0, zero);
        if (!kept.empty() && kept.back() == '\t') kept.pop_back();
        // A tab still found in kept lies before the zero byte, so the index is in range. With size
        // 5, tab 2 and zero 4, "aa a" is expected; with tab 3 it is "aaa".
        if (kept.find('\t') != std::string::npos) kept[tab] = ' ';
        ASSERT_EQ(lines(cut + "\nz\n"), (std::vector<std::string>{kept, "z/"}))
            << size << " tab at " << tab << " zero at " << zero;
      }
    }
  }
}

TEST_F(LineReaderTest, WindowDrainsWithOneCountedStepPerSlot) {
  LineReader reader(window_, control_);
  reader.beginRun();
  const FileRun run = readFile(reader, "a\nb\n");
  EXPECT_EQ(run.end, LineStep::FileFinished);
  EXPECT_EQ(run.searched, (NumberedLines{{1, "a/"}, {2, "b/"}}));
  // The second line is read in step 2 and searched in step 7. The further call that reports the
  // end of the file does not pump.
  EXPECT_EQ(run.steps, 7u);
  EXPECT_EQ(control_.pumps, 7);

  // Empty lines at the end of a file end the draining early.
  reader.setOptions(kwoc(true));
  const FileRun blankEnd = readFile(reader, "a\n\n\n");
  EXPECT_EQ(blankEnd.searched, (NumberedLines{{1, "a"}}));
  // The first line is read in step 1 and searched in step 6. With noCRLF the two lines after it
  // hold no marker and are empty, so they are not waited for.
  EXPECT_EQ(blankEnd.steps, 6u);
}

TEST_F(LineReaderTest, RefreshIsDueEvery5000Lines) {
  LineReader reader(window_, control_);
  reader.beginRun();
  // The default marker turns these lines into "/", so they are not empty and the draining goes on
  // until all 10001 are searched.
  const FileRun run = readFile(reader, std::string(10001, '\n'));
  EXPECT_EQ(run.refreshAt, (std::vector<std::uint32_t>{5000, 10000}));
  EXPECT_EQ(run.searched.size(), 10001u);
}

TEST_F(LineReaderTest, StopRequestEndsTheStepAfterThePump) {
  control_.stopAtPump = 3;
  LineReader reader(window_, control_);
  reader.beginRun();
  const FileRun run = readFile(reader, "a\nb\nc\nd\n");
  EXPECT_EQ(run.end, LineStep::StopRequested);
  // The pump of the third call sets the flag, and that call returns before it counts a line.
  EXPECT_EQ(run.steps, 2u);
  EXPECT_EQ(reader.lineCounter(), 2u);
}

TEST_F(LineReaderTest, SuspiciousLinesAddUpAcrossFilesUntilOneIsAbandoned) {
  auto oneByteLines = [](int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += std::string("x\0\n", 3);
    return s;
  };
  LineReader reader(window_, control_);
  reader.beginRun();

  FileRun first = readFile(reader, oneByteLines(6) + "text\n");
  EXPECT_EQ(first.end, LineStep::FileFinished);
  EXPECT_EQ(reader.suspiciousLines(), 6);

  FileRun second = readFile(reader, "ok\n" + oneByteLines(5) + "more\n");
  // The 6 lines of the first file and 5 here make 11, and 10 are still accepted. The call that
  // reads the eleventh gives up the file, before "ok" has reached slot 5, so nothing of this file
  // is searched.
  EXPECT_EQ(second.end, LineStep::FileAbandoned);
  EXPECT_EQ(second.steps, 5u);  // "ok" and four one-byte lines
  EXPECT_EQ(reader.suspiciousLines(), 0);

  // A new run starts counting afresh.
  reader.beginRun();
  EXPECT_EQ(readFile(reader, oneByteLines(10)).end, LineStep::FileFinished);
  EXPECT_EQ(reader.suspiciousLines(), 10);
}

TEST_F(LineReaderTest, LinesOfOneByteAndLineFeedAreNotSuspicious) {
  LineReader reader(window_, control_);
  reader.beginRun();
  std::string input;
  for (int i = 0; i < 20; ++i) input += "x\n";
  EXPECT_EQ(readFile(reader, input).end, LineStep::FileFinished);
  EXPECT_EQ(reader.suspiciousLines(), 0);
}

TEST_F(LineReaderTest, ANewFileStartsWithAnEmptyWindow) {
  LineReader reader(window_, control_);
  reader.beginRun();
  std::string binary;
  for (int i = 0; i < 11; ++i) binary += std::string("y\0\n", 3);
  EXPECT_EQ(readFile(reader, "leak\n" + binary).end, LineStep::FileAbandoned);
  platform::TextReader file;
  ASSERT_TRUE(file.open(write("z\n")));
  reader.beginFile(file);
  // Nothing has been read from the new file yet, so beginFile alone must have removed the text the
  // abandoned file left in the window.
  for (int k = 0; k < LineWindow::kSlots; ++k) EXPECT_EQ(window_.slot(k), "") << k;
}

}  // namespace
}  // namespace mzrw::search
