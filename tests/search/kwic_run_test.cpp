/*
 * Runs whole KWIC searches through RunKwicSearch over files written into a RunFixture and compares
 * the result with exact expectations. A test writes its files and settings first, builds the input
 * with kwicInput, then starts the run with an environment, a sink and a RunControl. Separators,
 * hits, counts and totals arrive in the sink, while the outcome, the hit count and the open
 * failures come back in the RunReport. Tests that need a stop or a shortage of memory pass a small
 * subclass of the control or the sink.
 */
#include "search/kwic_run.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string_view>

#include "run_fixture.h"

namespace mzrw::search {
namespace {

using testing::CollectingSink;
using testing::RunFixture;
using Lines = std::vector<std::string>;

// The options are taken from the fixture here, so a test has to call f.set before it calls this
// helper. An empty kw2 leaves keyword2List empty, which searches for keyword 1 alone.
KwicRunInput kwicInput(const RunFixture& f, const std::string& kw1,
                       const std::string& kw2 = {}) {
  KwicRunInput input;
  input.targets.targetSpecification = "D:\\*.TXT";
  input.keyword1 = kw1;
  input.keyword2 = kw2;
  input.keyword1List = {kw1};
  if (!kw2.empty()) input.keyword2List = {kw2};
  input.options = f.options();
  return input;
}

TEST(KwicRun, LeftContextComesFromEarlierLinesAndBlanks) {
  RunFixture f;
  f.write("a.txt", "first line\r\nsecond\r\n0123456789abc rest\r\nnext\r\n");
  CollectingSink sink;
  RunReport report = RunKwicSearch(kwicInput(f, "abc"), f.env(), sink, f.control);

  EXPECT_EQ(report.outcome(), RunOutcome::Results);
  // Before "abc" stand 4 blanks, the 11 bytes of "first line/", the 7 of "second/" and the 10
  // digits, 32 in all, so the keyword begins at column 33.
  EXPECT_EQ(report.parameters.kw1Column, 33);
  ASSERT_EQ(sink.lines.size(), 2u);
  EXPECT_EQ(sink.lines[0], "-----[ D:\\A.TXT ]-----\r\n");
  std::string text = "    first line/second/0123456789abc rest/next/";
  EXPECT_EQ(sink.lines[1], "      3 | " + text + "\r\n");
  EXPECT_EQ(sink.lines[1].find("abc") - 10 + 1, 33u);
}

TEST(KwicRun, EveryOccurrenceInALineGetsItsOwnLine) {
  RunFixture f;
  f.set("Options", "LineNumber", "1");
  f.set("Options", "NoSeparator", "1");
  f.set("Options", "Xsize", "30");
  f.write("a.txt", "cat and cat\n");
  CollectingSink sink;
  // The keyword stands at column 12 in both lines: 11 blanks come before the first occurrence, 3
  // blanks and the 8 bytes of "cat and " before the second.
  RunKwicSearch(kwicInput(f, "cat"), f.env(), sink, f.control);
  // width 30, no numbers: tag width 3, text width 27, column 12.
  EXPECT_EQ(sink.lines, (Lines{"           cat and cat/\r\n",
                                "   cat and cat/\r\n"}));
}

// A sink that has room for a few lines only, as a document does when memory
// runs out.
class StarvedSink : public CollectingSink {
 public:
  bool AddSearchLine(std::string& line) override {
    // Room for three lines means the separator and two hits. The flag is set in the call that
    // refuses the line, so outOfMemory() is true as soon as that call returns.
    if (lines.size() >= 3) {
      starved_ = true;
      return false;
    }
    return CollectingSink::AddSearchLine(line);
  }
  bool outOfMemory() const override { return starved_; }

 private:
  bool starved_ = false;
};

TEST(KwicRun, MemoryRunningOutEndsTheRunWithItsOwnOutcome) {
  RunFixture f;
  std::string text;
  for (int i = 0; i < 50; ++i) text += "hit\n";
  f.write("a.txt", text);
  StarvedSink sink;
  RunReport report = RunKwicSearch(kwicInput(f, "hit"), f.env(), sink, f.control);
  EXPECT_EQ(sink.lines.size(), 3u);
  EXPECT_EQ(report.outcome(), RunOutcome::OutOfMemory);
  EXPECT_FALSE(report.lineCapReached);
  EXPECT_EQ(report.linesKept, 3u);
  // This outcome adds no end message of its own; the text with the line count comes from
  // outOfMemoryMessage, which groups the digits by thousands.
  EXPECT_TRUE(runEndMessages(report).empty());
  EXPECT_EQ(outOfMemoryMessage(1234567), "out of memory after 1,234,567 lines");
}

TEST(KwicRun, LineCapEndsTheRunQuietlyWithTheLinesSoFar) {
  RunFixture f;
  f.set("Options", "MaxLine16", "10");
  std::string text;
  for (int i = 0; i < 50; ++i) text += "hit\n";
  f.write("a.txt", text);
  CollectingSink sink;
  RunReport report = RunKwicSearch(kwicInput(f, "hit"), f.env(), sink, f.control);
  // The cap counts the lines given to the sink, not the hits: the separator takes one of the 10
  // and leaves room for nine.
  EXPECT_EQ(sink.lines.size(), 10u);
  EXPECT_EQ(report.outcome(), RunOutcome::LineCapReached);
  EXPECT_EQ(report.lineCap, 10u);
  EXPECT_FALSE(f.control.StopRequested);
}

TEST(KwicRun, CountsPerFileAndTotalWithFileNameTags) {
  RunFixture f;
  f.set("Options", "TagFName", "1");
  f.set("Options", "Count", "1");
  f.set("Options", "Xsize", "40");
  f.write("a.txt", "nothing\n");
  f.write("longname.txt", "x\nx\nx\nx\ncat\n");
  CollectingSink sink;
  RunKwicSearch(kwicInput(f, "cat"), f.env(), sink, f.control);
  ASSERT_EQ(sink.lines.size(), 4u);
  // A file without a hit still gets its count line. With file-name tags there is no separator, so
  // the hit comes second.
  EXPECT_EQ(sink.lines[0], "A.TXT : 0\r\n");
  EXPECT_TRUE(sink.lines[1].starts_with("LONGNAME.TXT:      5 | ")) << sink.lines[1];
  EXPECT_EQ(sink.lines[2], "LONGNAME.TXT : 1\r\n");
  EXPECT_EQ(sink.lines[3], "Total : 1\r\n");
}

TEST(KwicRun, ReportsWhichFilesCouldNotBeOpened) {
  RunFixture f;
  KwicRunInput input = kwicInput(f, "cat");
  input.targets.targetSpecification = "D:\\*.NONE";
  input.targets.responsePath = "D:\\MISSING";
  CollectingSink sink;
  RunReport report = RunKwicSearch(input, f.env(), sink, f.control);
  EXPECT_EQ(report.outcome(), RunOutcome::NoFileOpened);
  EXPECT_TRUE(report.targetOpenFailed);
  EXPECT_TRUE(report.responseOpenFailed);
}

TEST(KwicRun, RecordsEveryTargetThatDidNotOpenWithTheReason) {
  RunFixture f;
  f.write("a.txt", "cat\n");
  f.write("list.lst", "D:\\A.TXT D:\\NOSUCH.TXT D:\\SUB\n");
  std::filesystem::create_directory(f.root / "sub");
  KwicRunInput input = kwicInput(f, "cat");
  // With an empty specification the targets come from the response file alone. The path D:\LIST
  // has no extension and still reaches list.lst.
  input.targets.targetSpecification.clear();
  input.targets.responsePath = "D:\\LIST";
  CollectingSink sink;
  RunReport report = RunKwicSearch(input, f.env(), sink, f.control);
  EXPECT_EQ(report.outcome(), RunOutcome::Results);
  EXPECT_TRUE(report.responseFileOpened);
  // A directory fails as a target just like a missing file, and the failures keep the order of the
  // list.
  ASSERT_EQ(report.openFailures.size(), 2u);
  EXPECT_EQ(report.openFailures[0].path, "D:\\NOSUCH.TXT");
  EXPECT_EQ(report.openFailures[0].reason, std::strerror(ENOENT));
  EXPECT_EQ(report.openFailures[1].path, "D:\\SUB");
  EXPECT_EQ(report.openFailures[1].reason, std::strerror(EISDIR));
  EXPECT_TRUE(report.anyTargetUnread());

  input.targets.responsePath = "D:\\NOLIST.TXT";
  report = RunKwicSearch(input, f.env(), sink, f.control);
  EXPECT_FALSE(report.responseFileOpened);
  EXPECT_EQ(report.responseError, std::strerror(ENOENT));
}

struct ControlNameCase {
  const char* name;
  const char* options;  // key=value pairs of section Options, ";" between
  Lines expected;
};

// A file name with a line feed or another control byte shows "?" in its
// place, so no tag or separator can put a forged line into the result; the
// file itself is still read.
TEST(KwicRun, ControlBytesOfFileNamesShowAsQuestionMarks) {
  // A longer tag leaves less room for text and moves the keyword to the left: 12 blanks stand
  // before "cat" without a name in the tag, 9 with the file name and 8 with the whole path.
  const ControlNameCase cases[] = {
      {"separator", "Xsize=40",
       {"-----[ D:\\A?CAT? ]-----\r\n", "      1 |             cat/\r\n"}},
      {"path tag", "Xsize=40;TagAsIs=1",
       {"D:\\A?CAT?:      1 |         cat/\r\n"}},
      {"file-name tag", "Xsize=40;TagFName=1;Count=1",
       {"A?CAT?:      1 |          cat/\r\n", "A?CAT? : 1\r\n", "Total : 1\r\n"}},
  };
  for (const ControlNameCase& c : cases) {
    RunFixture f;
    f.write("a\ncat\x1b", "cat\n");
    std::string_view options = c.options;
    while (!options.empty()) {
      // Without a ";" find returns npos, which min turns into the end of the string. For
      // "Xsize=40;TagAsIs=1" end is 8 and 9 characters are removed. After the last pair end + 1
      // would exceed the size, which remove_prefix does not allow, hence the second min.
      const std::size_t end = std::min(options.find(';'), options.size());
      const std::string pair(options.substr(0, end));
      f.set("Options", pair.substr(0, pair.find('=')), pair.substr(pair.find('=') + 1));
      options.remove_prefix(std::min(end + 1, options.size()));
    }
    KwicRunInput input = kwicInput(f, "cat");
    // The file name has no extension, so the pattern *.TXT from kwicInput would miss it.
    input.targets.targetSpecification = "D:\\*.*";
    CollectingSink sink;
    const RunReport report = RunKwicSearch(input, f.env(), sink, f.control);
    EXPECT_EQ(report.totalHits, 1) << c.name;
    EXPECT_EQ(sink.lines, c.expected) << c.name;
  }
}

TEST(KwicRun, StopRequestedDuringCollectionEndsAfterTheFirstLine) {
  RunFixture f;
  f.write("a.txt", "cat\ncat\n");
  f.set("Options", "Count", "1");
  struct StopAtFirstPump : RunControl {
    void PumpOneMessage() override { StopRequested = true; }
  } control;
  CollectingSink sink;
  RunReport report = RunKwicSearch(kwicInput(f, "cat"), f.env(), sink, control);
  EXPECT_EQ(report.outcome(), RunOutcome::NoHit);
  // Neither a count nor a Total line follows although Count is on, and a separator alone does not
  // make the outcome Results.
  EXPECT_EQ(sink.lines, (Lines{"-----[ D:\\A.TXT ]-----\r\n"}));
}

}  // namespace
}  // namespace mzrw::search

namespace mzrw::search {
namespace {

TEST(KwicRun, AWholeWordAfterAPartialMatchInTheSameLineIsFound) {
  testing::RunFixture f;
  f.set("Options", "KW1Both", "1");
  f.set("Options", "LineNumber", "1");
  f.set("Options", "NoSeparator", "1");
  f.set("Options", "Xsize", "30");
  f.write("a.txt", "concat cat\n");
  testing::CollectingSink sink;
  // The "cat" inside "concat" gets no line of its own. The 4 blanks and the 7 bytes of "concat "
  // put the whole word at column 12.
  RunKwicSearch(kwicInput(f, "cat"), f.env(), sink, f.control);
  // Text width 27, keyword column 12.
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"    concat cat/\r\n"}));
}

}  // namespace
}  // namespace mzrw::search

namespace mzrw::search {
namespace {

TEST(KwicRun, LeavesTheRunIdleWhetherItEndsOrIsStopped) {
  testing::RunFixture f;
  f.write("a.txt", "cat\ncat\ncat\n");
  struct Watch : RunControl {
    void PumpOneMessage() override {
      // The flag is set before state() is recorded, so the second entry already reads Stopping.
      // That there are just two entries shows that no pump follows the stop.
      if (seen.size() == 1) StopRequested = true;
      seen.push_back(state());
    }
    std::vector<RunState> seen;
  } control;
  control.SearchBusy = true;  // as the command sets it on OK
  testing::CollectingSink sink;
  RunKwicSearch(kwicInput(f, "cat"), f.env(), sink, control);
  EXPECT_EQ(control.seen, (std::vector<RunState>{RunState::Running, RunState::Stopping}));
  EXPECT_EQ(control.state(), RunState::Idle);
  EXPECT_FALSE(control.StopRequested);
}

}  // namespace
}  // namespace mzrw::search

namespace mzrw::search {
namespace {

TEST(KwicRun, NegativeOutputWidthWithAnOffsetGivesLinesWithoutText) {
  testing::RunFixture f;
  f.set("Options", "Xsize", "-8");
  f.set("Options", "Offset", "20");
  f.set("Options", "NoSeparator", "1");
  f.write("a.txt", "ab\n");
  testing::CollectingSink sink;
  const RunReport report =
      RunKwicSearch(kwicInput(f, "ab"), f.env(), sink, f.control);
  // The column stays at 1 instead of falling to zero or below, and the hit is still listed with
  // its number.
  EXPECT_EQ(report.parameters.kw1Column, 1);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"      1 | \r\n"}));
}

}  // namespace
}  // namespace mzrw::search
