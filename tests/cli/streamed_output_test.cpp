// The search result written while the search hands it over: the same bytes
// as a write of the whole set, and a regular target replaced only at the end.
#include "cli/streamed_output.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "cli/output.h"
#include "cli_harness.h"
#include "document/mzrw_doc.h"

namespace mzrw::cli::testing {
namespace {

namespace fs = std::filesystem;

// Lines back to back, each followed by "\r\n", as a search worker holds them.
class TextBatch : public search::SearchLineBatch {
 public:
  void add(std::string_view line) {
    starts_.push_back(text_.size());
    lengths_.push_back(line.size());
    text_ += line;
    text_ += "\r\n";
  }
  std::size_t size() const override { return starts_.size(); }
  std::string_view line(std::size_t i) const override {
    return std::string_view(text_).substr(starts_[i], lengths_[i]);
  }
  search::LineKind kind(std::size_t) const override { return search::LineKind::Hit; }
  std::string takeText(std::size_t count) override {
    std::string text = std::move(text_);
    text.resize(count == 0 ? 0 : starts_[count - 1] + lengths_[count - 1] + 2);
    return text;
  }

 private:
  std::string text_;
  std::vector<std::size_t> starts_, lengths_;
};

std::string readAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct Folder {
  Folder() : path(fs::temp_directory_path() / ("streamed-" + std::to_string(::getpid()))) {
    fs::remove_all(path);
    fs::create_directories(path);
  }
  ~Folder() { fs::remove_all(path); }
  fs::path path;
};

// Single lines, small batches (copied into the set) and large ones (kept as
// they are and written from there), in both encodings, with the cap before,
// inside and after a large batch.
TEST(StreamedOutput, WritesTheBytesAWriteOfTheWholeSetWrites) {
  struct Case {
    OutputEncoding encoding;
    std::uint32_t cap;
  };
  for (const Case& c : {Case{OutputEncoding::Cp932, 65535}, Case{OutputEncoding::Cp932, 2500},
                        Case{OutputEncoding::Cp932, 2}, Case{OutputEncoding::Utf8, 65535},
                        Case{OutputEncoding::Utf8, 2500}}) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.encoding)) + " cap " +
                 std::to_string(c.cap));
    Folder folder;
    const std::string streamedPath = (folder.path / "streamed.txt").string();
    document::CMzrwDoc doc;
    {
      StreamedOutput out(doc, streamedPath, c.encoding);
      out.setLineCap(c.cap);
      std::string line = sj("ファイル") + " one";
      out.AddSearchLine(line);
      for (const std::size_t lines : {3, 2000, 1, 1500, 4}) {
        TextBatch batch;
        for (std::size_t i = 0; i < lines; ++i)
          batch.add(std::string(60, static_cast<char>('a' + i % 26)) + sj("語") +
                    std::to_string(lines));
        out.AddSearchLines(batch, lines, "A");
      }
      std::string error;
      ASSERT_TRUE(out.finish(&error)) << error;
    }
    const std::string wholePath = (folder.path / "whole.txt").string();
    std::string error;
    ASSERT_TRUE(writeLines(wholePath, doc.results(document::ResultKind::SearchResult),
                           c.encoding, &error))
        << error;
    const std::string whole = readAll(wholePath);
    EXPECT_GT(whole.size(), std::size_t{0});
    EXPECT_TRUE(readAll(streamedPath) == whole);
  }
}

TEST(StreamedOutput, ARunThatEndsWithoutFinishLeavesTheTargetAsItWas) {
  Folder folder;
  const fs::path target = folder.path / "out.txt";
  std::ofstream(target, std::ios::binary) << "old";
  document::CMzrwDoc doc;
  {
    StreamedOutput out(doc, target.string(), OutputEncoding::Cp932);
    TextBatch batch;
    for (int i = 0; i < 3000; ++i) batch.add("a line of the search result");
    EXPECT_EQ(out.AddSearchLines(batch, 3000, "A"), 3000u);
  }
  EXPECT_EQ(readAll(target), "old");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), fs::directory_iterator()), 1);
}

// The search goes on when the output cannot be written; the end says why.
TEST(StreamedOutput, AFailedOpenKeepsTheSearchGoingAndFailsAtTheEnd) {
  Folder folder;
  document::CMzrwDoc doc;
  StreamedOutput out(doc, (folder.path / "NODIR" / "out.txt").string(),
                     OutputEncoding::Cp932);
  std::string line = "abc";
  EXPECT_TRUE(out.AddSearchLine(line));
  TextBatch batch;
  batch.add("def");
  EXPECT_EQ(out.AddSearchLines(batch, 1, "A"), 1u);
  EXPECT_EQ(doc.results(document::ResultKind::SearchResult).GetCount(), 2u);
  std::string error;
  EXPECT_FALSE(out.finish(&error));
  EXPECT_FALSE(error.empty());
}

// A long run goes out from where it lies; short runs are gathered; a failed
// flush is the last one.
TEST(StoredLineWriter, SendsLongRunsInPlaceGathersShortOnesAndStopsAfterAFailure) {
  std::string longRun;
  for (int i = 0; i < 2000; ++i) longRun += std::string(40, 'a') + "\r\n";
  const std::vector<std::string> apart{"x\r\n", "y\r\n"};
  std::vector<std::string> flushed;
  std::vector<const char*> from;
  bool fail = false;
  StoredLineWriter writer([&](std::string_view bytes) {
    flushed.emplace_back(bytes);
    from.push_back(bytes.data());
    return !fail;
  });
  EXPECT_TRUE(writer.add(apart[0]));
  for (std::size_t at = 0; at < longRun.size(); at += 42)
    EXPECT_TRUE(writer.add(std::string_view(longRun).substr(at, 42)));
  EXPECT_TRUE(writer.add(apart[1]));
  EXPECT_TRUE(writer.endRun());
  ASSERT_EQ(flushed.size(), 2u);
  EXPECT_EQ(flushed[0], "x\r\n");
  EXPECT_EQ(from[1], longRun.data());
  EXPECT_TRUE(flushed[1] == longRun);
  EXPECT_TRUE(writer.finish());
  ASSERT_EQ(flushed.size(), 3u);
  EXPECT_EQ(flushed[2], "y\r\n");

  flushed.clear();
  fail = true;
  StoredLineWriter failing([&](std::string_view bytes) {
    flushed.emplace_back(bytes);
    return !fail;
  });
  failing.add(longRun);
  EXPECT_FALSE(failing.endRun());
  EXPECT_FALSE(failing.add(longRun));
  EXPECT_FALSE(failing.finish());
  EXPECT_EQ(flushed.size(), 1u);
}

constexpr const char* kBare = "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\n";

// The messages of the search come before its lines, also when both reach
// one file (lines enough to be written before the search ends otherwise).
TEST(StreamedOutput, MessagesStayBeforeTheLinesInAFileTheyShare) {
  CliSandbox box;
  std::string text;
  for (int i = 0; i < 3000; ++i) text += "abc\n";
  box.writeCorpusFile("A.TXT", text);
  box.writeIni(kBare);
  const CliRun run = box.run(
      {"-c", "exec \"$0\" kwic --dir 'D:\\' --kw1 abc --encoding cp932 --max-lines 2500 "
             ">both.txt 2>&1",
       cliBinary()},
      {}, "/bin/sh");
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string both = box.readFile("both.txt");
  const std::size_t message = both.find("line cap reached");
  const std::size_t lines = both.find("abc/");
  ASSERT_NE(message, std::string::npos) << both.substr(0, 200);
  ASSERT_NE(lines, std::string::npos) << both.substr(0, 200);
  EXPECT_LT(message, lines) << both.substr(0, 200);
}

// An output file among the targets is read as it was before the run and
// replaced once the search is over.
TEST(StreamedOutput, AnOutputFileTheSearchReadsIsReplacedAtTheEnd) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  box.writeCorpusFile("OUT.TXT", "abc old\n");
  box.writeIni(kBare);
  const CliRun run = box.run({"kwic", "--dir", "D:\\", "--file", "*.TXT", "--kw1", "abc",
                              "--encoding", "cp932", "--output", "corpus/OUT.TXT"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string written = box.readFile("corpus/OUT.TXT");
  EXPECT_NE(written.find("abc old/"), std::string::npos) << written;
  EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 2) << written;
}

}  // namespace
}  // namespace mzrw::cli::testing
