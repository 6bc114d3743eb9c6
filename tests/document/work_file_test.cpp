/*
 * Pins the binary work file down to its bytes and checks what a document holds after a load that
 * works and after one that fails. suspendedDoc() and suspendedBytes() describe the same document,
 * once as an object and once as stored; tests encode the first, decode the second, or edit the
 * bytes at offsets worked out from the layout to make damaged and foreign files. expectEmpty()
 * states what a refused load must leave behind. The WorkFileOnDisk tests repeat the round trip
 * through real paths and add the failures that only a file system can produce.
 */
#include "document/work_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "document/document_state.h"
#include "document/save_text.h"
#include "search/run_control.h"
#include "support/line_sets.h"

namespace mzrw::document {
namespace {

namespace fs = std::filesystem;

// Counts the calls by which encoding and decoding let waiting messages through, so a test can tell
// that long work still yields.
struct CountingRun : search::RunControl {
  int pumps = 0;
  void PumpOneMessage() override { ++pumps; }
};

// Takes ints so that 0xFF and 0 can be written as they are; each is narrowed to one char, and a
// zero stays inside the string instead of ending it as in a C literal.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Search, sort and collocation done, collocation shown; words 25 and 26 set.
CMzrwDoc suspendedDoc() {
  CMzrwDoc doc;
  std::string line = "a1";
  // Search lines gain their CR LF on being added, "a1" being held as "a1\r\n"; the sorted and
  // collocation lines below bring their own.
  doc.AddSearchLine(line);
  line = "a2";
  doc.AddSearchLine(line);
  doc.AddSortedLine("b\r\n");
  doc.AddColloqLine("c\r\n");
  ViewStateBlock block{};
  // The first two words are the shown kind and the one behind it: the load test gets Colloq for 3
  // and, after goBack, Sorted for 2. Words 22 and 23 come back there as SortDone and
  // CollocationDone.
  block[0] = 3;
  block[1] = 2;
  block[22] = 1;
  block[23] = 1;
  block[25] = 7;
  block[26] = -1;
  SavedSearchState kept;
  kept.reserved = 0x1234;
  // SetSearchInfo has no parameter for the reserved word, so it is set beforehand and has to
  // survive that call to reach the file.
  doc.setSearchInfoState(kept);
  doc.SetSearchInfo(33, 1, "abc", "", block, 10);
  return doc;
}

// The stored form of suspendedDoc(); change the two together. Numbers are little-endian. The head
// is 30 words, 10 + 38 + 8 + 4 = 60 bytes, followed by two keywords, two more words and five sets,
// 107 bytes in all. Several tests below compute offsets from this layout.
std::string suspendedBytes() {
  std::string b = bytes({5, 0, 33, 0, 1, 0, 3, 0, 2, 0});
  b += std::string(19 * 2, '\0');      // history entries 2..20
  b += bytes({0, 0, 1, 0, 1, 0, 0, 0});  // task flags 21..24
  b += bytes({7, 0, 0xFF, 0xFF});        // words 25 and 26
  b += bytes({3}) + "abc" + bytes({0});  // keyword 1, keyword 2
  b += bytes({0x34, 0x12, 10, 0});       // reserved, prefix format
  // A set is a 32-bit line count, then each line behind its length, which includes the CR LF:
  // "a1\r\n" is a 4 and four bytes. An empty set still takes its four count bytes.
  b += bytes({2, 0, 0, 0, 4}) + "a1\r\n" + bytes({4}) + "a2\r\n";
  b += bytes({0, 0, 0, 0});
  b += bytes({1, 0, 0, 0, 3}) + "b\r\n";
  b += bytes({1, 0, 0, 0, 3}) + "c\r\n";
  b += bytes({0, 0, 0, 0});
  return b;
}

// Checks that neither lines nor search state remain, whether from the refused file or from what
// the document held before.
void expectEmpty(const CMzrwDoc& doc, const std::string& what) {
  for (int k = 0; k < kResultKindCount; ++k) {
    EXPECT_TRUE(doc.results(static_cast<ResultKind>(k)).IsEmpty()) << what;
  }
  EXPECT_EQ(doc.searchInfo(), SavedSearchState{}) << what;
}

TEST(WorkFile, StoresEveryFieldInOrderAndWidth) {
  CMzrwDoc doc = suspendedDoc();
  std::string out;
  CountingRun run;
  ASSERT_TRUE(encodeWorkFile(doc, out, &run).ok());
  EXPECT_EQ(out, suspendedBytes());
  EXPECT_EQ(doc.formatVersion(), 5);
  // The document has 2 + 1 + 1 = 4 lines, and there are as many pumps.
  EXPECT_EQ(run.pumps, 4);
}

TEST(WorkFile, LoadRestoresSetsAndSearchStateForTheView) {
  CMzrwDoc doc;
  // The file's extracted set is empty, so this line would remain if loading only added to the
  // document.
  doc.AddExtractedLine("stale\r\n");
  CountingRun run;
  ASSERT_TRUE(decodeWorkFile(suspendedBytes(), doc, &run).ok());
  EXPECT_EQ(run.pumps, 4);
  EXPECT_EQ(doc.searchInfo(), suspendedDoc().searchInfo());
  EXPECT_EQ(test_support::copyLines(doc.results(ResultKind::SearchResult)),
            (std::vector<std::string>{"a1\r\n", "a2\r\n"}));
  EXPECT_TRUE(doc.results(ResultKind::Extracted).IsEmpty());
  EXPECT_EQ(test_support::copyLines(doc.results(ResultKind::Sorted)), std::vector<std::string>{"b\r\n"});
  EXPECT_EQ(test_support::copyLines(doc.results(ResultKind::Colloq)), std::vector<std::string>{"c\r\n"});
  EXPECT_EQ(doc.currentKind(), ResultKind::Colloq);
  EXPECT_EQ(doc.searchLineCount(), 2u);
  EXPECT_FALSE(doc.isModified());
  EXPECT_FALSE(doc.workFileMode());

  DocumentState state;
  restoreSearchInfo(state, doc.searchInfo());
  EXPECT_EQ(state.shownKind(), ResultKind::Colloq);
  EXPECT_TRUE(state.taskDone(TaskFlag::SortDone));
  EXPECT_TRUE(state.taskDone(TaskFlag::CollocationDone));
  EXPECT_FALSE(canKwicSearch(state, false));
  EXPECT_TRUE(canBack(state, doc, false));
  EXPECT_EQ(goBack(state, doc), ResultKind::Sorted);
}

TEST(WorkFile, LongStringsUseTheWideLengthAndRoundTrip) {
  CMzrwDoc doc;
  // The lengths count the CR LF, hence the - 2 below. 254 is the longest that fits the single
  // byte; 255 is the marker 0xFF itself, so it has to go wide, as 0xFF and then 0xFF 0x00; 300 is
  // 0x012C, stored as 0xFF 0x2C 0x01.
  for (std::size_t length : {254u, 255u, 300u}) {
    std::string line(length - 2, static_cast<char>('a' + length % 26));
    doc.AddSearchLine(line);
  }
  SavedSearchState info;
  info.reserved = 0xFFFE;
  doc.setSearchInfoState(info);
  doc.SetSearchInfo(1, 2, std::string(255, 'k'), "", ViewStateBlock{}, 0);

  std::string stored;
  ASSERT_TRUE(encodeWorkFile(doc, stored).ok());
  // Keyword 1 follows the 30 words of the head.
  EXPECT_EQ(stored.substr(60, 3), bytes({0xFF, 0xFF, 0x00}));
  // After the head come keyword 1 (3 length bytes and 255 characters), the empty keyword 2 (1) and
  // two words (2 + 2), which puts the first set at 323. Its first line starts 5 bytes on, past the
  // count and one length byte.
  const std::size_t firstSet = 60 + 3 + 255 + 1 + 2 + 2;
  EXPECT_EQ(stored.substr(firstSet, 5), bytes({3, 0, 0, 0, 254}));
  const std::size_t second = firstSet + 5 + 254;
  EXPECT_EQ(stored.substr(second, 3), bytes({0xFF, 0xFF, 0x00}));
  const std::size_t third = second + 3 + 255;
  EXPECT_EQ(stored.substr(third, 3), bytes({0xFF, 0x2C, 0x01}));

  CMzrwDoc loaded;
  ASSERT_TRUE(decodeWorkFile(stored, loaded).ok());
  EXPECT_EQ(test_support::copyLines(loaded.results(ResultKind::SearchResult)),
            test_support::copyLines(doc.results(ResultKind::SearchResult)));
  EXPECT_EQ(loaded.searchInfo().reserved, 0xFFFE);
  std::string again;
  ASSERT_TRUE(encodeWorkFile(loaded, again).ok());
  EXPECT_EQ(again, stored);
}

TEST(WorkFile, AShortLengthAfterTheWideMarkerIsRead) {
  std::string b = suspendedBytes();
  // Keyword 1 "abc" written in the wide form.
  const std::size_t at = 60;
  // Only the length byte is replaced, by the marker and a 16-bit 3; the characters after it stay.
  // The reader must accept the wide form even where the writer would use one byte.
  b.replace(at, 1, bytes({0xFF, 3, 0}));
  CMzrwDoc doc;
  ASSERT_TRUE(decodeWorkFile(b, doc).ok());
  EXPECT_EQ(doc.searchInfo().keyword1, "abc");
}

TEST(WorkFile, EveryTruncationIsDamageAndLeavesTheDocumentEmpty) {
  const std::string whole = suspendedBytes();
  // Goes through every proper prefix, from no bytes at all to all but the last. Even a cut inside
  // the final count, when all four lines have been read, must clear the document again.
  for (std::size_t n = 0; n < whole.size(); ++n) {
    CMzrwDoc doc;
    doc.AddSortedLine("previous\r\n");
    const WorkFileResult result = decodeWorkFile(whole.substr(0, n), doc);
    EXPECT_EQ(result.status, WorkFileStatus::Damaged) << n;
    EXPECT_FALSE(result.error.empty()) << n;
    expectEmpty(doc, "cut at " + std::to_string(n));
  }
}

TEST(WorkFile, CountsBeyondTheRemainingBytesAreDamage) {
  std::string b = suspendedBytes();
  // The count of the first set lies behind the head (60), keyword 1 (4), keyword 2 (1) and two
  // words (4), at 69. It now claims 4,294,967,295 lines with only 34 bytes left behind it.
  const std::size_t firstCount = 60 + 4 + 1 + 4;
  b.replace(firstCount, 4, bytes({0xFF, 0xFF, 0xFF, 0xFF}));
  CMzrwDoc doc;
  EXPECT_EQ(decodeWorkFile(b, doc).status, WorkFileStatus::Damaged);
  expectEmpty(doc, "huge count");
}

TEST(WorkFile, BytesAfterTheLastSetAreCountedAndTheDocumentStillLoads) {
  CMzrwDoc doc;
  const WorkFileResult result = decodeWorkFile(suspendedBytes() + "junk", doc);
  EXPECT_EQ(result.status, WorkFileStatus::Ok);
  EXPECT_EQ(result.trailingBytes, 4u);
  EXPECT_EQ(doc.results(ResultKind::SearchResult).GetCount(), 2u);
  CMzrwDoc exact;
  EXPECT_EQ(decodeWorkFile(suspendedBytes(), exact).trailingBytes, 0u);
}

TEST(WorkFile, OtherVersionsAreRefusedWithTheVersionMessage) {
  // 1 and 255 are the outermost words tried here that still pass for a format version; the next
  // test takes 0 and 256, just outside them.
  for (int version : {1, 2, 4, 6, 255}) {
    std::string b = suspendedBytes();
    b[0] = static_cast<char>(version & 0xFF);
    b[1] = static_cast<char>((version >> 8) & 0xFF);
    CMzrwDoc doc;
    const WorkFileResult result = decodeWorkFile(b, doc);
    EXPECT_EQ(result.status, WorkFileStatus::VersionMismatch) << version;
    EXPECT_EQ(result.version, version);
    expectEmpty(doc, "version " + std::to_string(version));
  }
  EXPECT_EQ(kWorkFileVersionMessage,
            "このバージョンのKotonami for Win16が対応している形式とは異なる形式で"
            "保存されています。\n保存したバージョンのKotonami for Winで呼び出して下さい。");
}

// Text begins with two printable bytes, far above any format version.
TEST(WorkFile, AFileThatBeginsWithNoFormatVersionIsNotAWorkFile) {
  for (int version : {0, 256, 0x6D23 /* "# m" */, -1}) {
    std::string b = suspendedBytes();
    b[0] = static_cast<char>(version & 0xFF);
    b[1] = static_cast<char>((version >> 8) & 0xFF);
    CMzrwDoc doc;
    const WorkFileResult result = decodeWorkFile(b, doc);
    EXPECT_EQ(result.status, WorkFileStatus::NotAWorkFile) << version;
    // The word is read as signed 16 bits: the bytes 0xFF 0xFF are reported as -1, not 65535.
    EXPECT_EQ(result.version, static_cast<std::int16_t>(version));
    expectEmpty(doc, "word " + std::to_string(version));
  }
}

TEST(WorkFile, LinesTooLongForTheArchiveAreRefused) {
  CMzrwDoc doc;
  std::string line = "ok";
  doc.AddSearchLine(line);
  // One byte more than a 16-bit length can state. The search line before it could be stored, yet
  // the output must stay empty rather than hold the part encoded so far.
  doc.AddSortedLine(std::string(65536, 'x'));
  std::string out;
  EXPECT_EQ(encodeWorkFile(doc, out).status, WorkFileStatus::TooLong);
  EXPECT_TRUE(out.empty());
}

class WorkFileOnDisk : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests that run side by side out of each other's
    // folder; a folder left over under the same name is removed first.
    dir_ = fs::temp_directory_path() /
           ("mzrw-work-file-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

TEST_F(WorkFileOnDisk, StoreAndLoadGoThroughTheFile) {
  const fs::path path = dir_ / "work.out";
  CMzrwDoc doc = suspendedDoc();
  ASSERT_TRUE(storeWorkFile(doc, path.string()).ok());
  EXPECT_EQ(contents(path), suspendedBytes());

  CMzrwDoc loaded;
  ASSERT_TRUE(loadWorkFile(loaded, path.string()).ok());
  EXPECT_EQ(loaded.pathName(), path.string());
  EXPECT_EQ(loaded.searchInfo(), doc.searchInfo());
}

TEST_F(WorkFileOnDisk, StoreFollowsTheWorkFileModeAndThenLeavesIt) {
  const fs::path path = dir_ / "doc.out";
  CMzrwDoc doc = suspendedDoc();
  ASSERT_TRUE(doc.workFileMode());
  ASSERT_TRUE(storeDocument(doc, path.string(), SaveTextOptions{}).ok());
  EXPECT_EQ(contents(path), suspendedBytes());
  EXPECT_FALSE(doc.workFileMode());
  EXPECT_FALSE(doc.isModified());

  // The first store left work file mode, so the same call on the same path now writes plain text
  // over the work file.
  ASSERT_TRUE(storeDocument(doc, path.string(), SaveTextOptions{}).ok());
  EXPECT_EQ(contents(path), "a1\r\na2\r\n");
}

TEST_F(WorkFileOnDisk, AnEmptySearchResultStoresAnEmptyFileThatDoesNotLoad) {
  const fs::path path = dir_ / "empty.out";
  CMzrwDoc doc;
  doc.SetSearchInfo(0, 0, "", "", ViewStateBlock{}, 0);
  // With no search lines not even the head is written, and a file of no bytes is damaged on
  // loading, just like the shortest cut above.
  EXPECT_EQ(storeWorkFile(doc, path.string()).status, WorkFileStatus::StoredEmpty);
  EXPECT_EQ(contents(path), "");
  CMzrwDoc loaded;
  EXPECT_EQ(loadWorkFile(loaded, path.string()).status, WorkFileStatus::Damaged);
}

TEST_F(WorkFileOnDisk, FailuresAreReportedAndTheOldFileStays) {
  const fs::path taken = dir_ / "taken";
  fs::create_directory(taken);
  // A directory stands where the file should go; the file inside it shows that the failed store
  // did not clear the directory away.
  std::ofstream(taken / "keep") << "old";
  CMzrwDoc doc = suspendedDoc();
  const WorkFileResult write = storeWorkFile(doc, taken.string());
  EXPECT_EQ(write.status, WorkFileStatus::WriteFailed);
  EXPECT_FALSE(write.error.empty());
  EXPECT_EQ(contents(taken / "keep"), "old");

  const fs::path old = dir_ / "old.out";
  std::ofstream(old) << "previous";
  // 70,000 bytes exceed the 16-bit length, and the old content must outlast the refusal, so the
  // target cannot be emptied before encoding has succeeded.
  doc.AddSortedLine(std::string(70000, 'x'));
  EXPECT_EQ(storeWorkFile(doc, old.string()).status, WorkFileStatus::TooLong);
  EXPECT_EQ(contents(old), "previous");

  CMzrwDoc loaded;
  const WorkFileResult read = loadWorkFile(loaded, (dir_ / "missing").string());
  EXPECT_EQ(read.status, WorkFileStatus::ReadFailed);
  EXPECT_EQ(read.error, "No such file or directory");
}

// A work file is read in blocks of a mebibyte as it loads: strings that
// straddle a block, long ones (0xFF and a 16-bit length) among them, load as
// from the whole bytes, and a file cut anywhere is damaged, not half loaded.
TEST_F(WorkFileOnDisk, ABigFileLoadsAcrossItsBlocksAsFromItsBytes) {
  CMzrwDoc doc = suspendedDoc();
  std::size_t total = 0;
  for (std::size_t i = 0; total < (std::size_t{7} << 19); ++i) {
    // With CR LF the long lines have 65,535 bytes, the most the wide length can state, and the
    // others 252 to 264, on both sides of the change from one length byte to three. The loop stops
    // at 3.5 MiB, enough to cross several blocks.
    const std::size_t length = i % 7 == 0 ? 65533 : 250 + i % 13;
    std::string line(length, static_cast<char>('a' + i % 26));
    line += "\r\n";
    // The size has to be added before the line is moved into the document.
    total += line.size();
    doc.AddSortedLine(std::move(line));
  }
  const fs::path path = dir_ / "big.out";
  ASSERT_TRUE(storeWorkFile(doc, path.string()).ok());
  const std::string whole = contents(path);
  ASSERT_GT(whole.size(), std::size_t{3} << 20);

  CMzrwDoc fromFile;
  const WorkFileResult read = loadWorkFile(fromFile, path.string());
  ASSERT_TRUE(read.ok()) << read.error;
  CMzrwDoc fromBytes;
  ASSERT_TRUE(decodeWorkFile(whole, fromBytes).ok());
  for (int k = 0; k < kResultKindCount; ++k) {
    const auto kind = static_cast<ResultKind>(k);
    EXPECT_EQ(test_support::copyLines(fromFile.results(kind)), test_support::copyLines(fromBytes.results(kind))) << k;
  }
  EXPECT_EQ(fromFile.results(ResultKind::Sorted).GetCount(),
            doc.results(ResultKind::Sorted).GetCount());

  // Cuts exactly at a block's end, one byte past it, shortly before the next one and one byte
  // short of the whole file.
  for (const std::size_t cut : {std::size_t{1} << 20, (std::size_t{1} << 20) + 1,
                                (std::size_t{2} << 20) - 3, whole.size() - 1}) {
    const fs::path cutPath = dir_ / "cut.out";
    std::ofstream(cutPath, std::ios::binary) << whole.substr(0, cut);
    CMzrwDoc loaded;
    loaded.AddSortedLine("previous\r\n");
    EXPECT_EQ(loadWorkFile(loaded, cutPath.string()).status,
              WorkFileStatus::Damaged)
        << cut;
    expectEmpty(loaded, std::to_string(cut));
  }
}

// /dev/zero would be read for ever, a FIFO without a writer would wait for
// ever: neither is a work file.
TEST_F(WorkFileOnDisk, OnlyRegularFilesOpen) {
  const fs::path fifo = dir_ / "pipe";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    std::string error;
  } cases[] = {
      {"/dev/zero", "Not a regular file"},
      {fifo.string(), "Not a regular file"},
      {dir_.string(), "Is a directory"},
  };
  for (const auto& c : cases) {
    CMzrwDoc loaded;
    // The document is cleared even when the path is refused before there is anything to decode.
    loaded.AddSortedLine("previous\r\n");
    const WorkFileResult read = loadWorkFile(loaded, c.path);
    EXPECT_EQ(read.status, WorkFileStatus::ReadFailed) << c.path;
    EXPECT_EQ(read.error, c.error) << c.path;
    expectEmpty(loaded, c.path);
  }
}

}  // namespace
}  // namespace mzrw::document
