/*
 * Checks how a document's result sets become the bytes of a saved text file, first in memory
 * through buildTextFile and then on disk through saveText. The in-memory tests build a small
 * document, choose options and compare the whole string, so order, headers and line ends are
 * checked together. Options also make the trip through a settings profile and back. The disk tests
 * share a fixture that gives each test its own empty folder, and they compare raw bytes after the
 * save.
 */
#include "document/save_text.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "search/run_control.h"
#include "settings/profile.h"
#include "text/codepage.h"

namespace mzrw::document {
namespace {

namespace fs = std::filesystem;

// The literals here are UTF-8 while the built text is CP932, so expected text has to pass through
// this conversion before it is compared.
std::string cp932(const char* utf8) { return text::utf8ToCp932(utf8).value(); }

std::string header(const char* name) {
  return cp932((std::string("===[ ") + name + " ]===\r\n").c_str());
}

// Sorted is shown; Colloq stays empty.
CMzrwDoc sampleDoc() {
  // The search lines go in without a line end and are expected back with CR LF, while the lines of
  // the other sets bring their own. Each set has different text, so a set written in the wrong
  // place shows up in the comparison.
  CMzrwDoc doc;
  std::string line = "s1";
  doc.AddSearchLine(line);
  line = "s2";
  doc.AddSearchLine(line);
  doc.AddExtractedLine("e\r\n");
  doc.AddSortedLine("o\r\n");
  doc.AddSpreadsheetLine("t\r\n");
  doc.SetCurrentKind(ResultKind::Sorted);
  return doc;
}

// Sets all three switches explicitly, because a default SaveTextOptions already has the shown set
// switched on. Kinds not listed keep their default.
SaveTextOptions only(bool dispOnly, bool disp, bool saveAll,
                     std::initializer_list<ResultKind> parts = {}) {
  SaveTextOptions options;
  options.dispOnly = dispOnly;
  options.disp = disp;
  options.saveAll = saveAll;
  // The numeric value of the kind is the index into parts.
  for (ResultKind k : parts) options.parts[static_cast<std::size_t>(k)] = true;
  return options;
}

TEST(SaveText, PartsFollowTheOptionsInTheirFixedOrder) {
  const std::string shown = header("表示結果");
  const std::string search = header("検索結果");
  const std::string extracted = header("絞込み検索結果");
  const std::string sorted = header("並べ替え済結果");
  const std::string sheet = header("TSV,CSV変換結果");
  struct Case {
    const char* what;
    SaveTextOptions options;
    std::string expected;
  };
  // The sorted set is also the shown one, so its line "o" comes out twice when both are asked for:
  // once under the header of the shown set and once under its own.
  const Case cases[] = {
      {"defaults: the shown set without header", SaveTextOptions{}, "o\r\n"},
      {"shown set and sorted set", only(false, true, false, {ResultKind::Sorted}),
       shown + "o\r\n" + sorted + "o\r\n"},
      {"chosen sets keep the kind order",
       only(false, false, false, {ResultKind::Spreadsheet, ResultKind::SearchResult}),
       search + "s1\r\ns2\r\n" + sheet + "t\r\n"},
      {"save all skips the empty collocation set", only(false, false, true),
       shown + "o\r\n" + search + "s1\r\ns2\r\n" + extracted + "e\r\n" + sorted +
           "o\r\n" + sheet + "t\r\n"},
      {"hand-edited: shown set bare and under its header", only(true, true, false),
       "o\r\n" + shown + "o\r\n"},
      {"only an empty set chosen", only(false, false, false, {ResultKind::Colloq}), ""},
  };
  const CMzrwDoc doc = sampleDoc();
  for (const Case& c : cases) {
    EXPECT_EQ(buildTextFile(doc, c.options), c.expected) << c.what;
  }
}

TEST(SaveText, CollocationHeaderIsWrittenWhenTheSetHoldsLines) {
  CMzrwDoc doc;
  doc.AddColloqLine("c\r\n");
  EXPECT_EQ(buildTextFile(doc, only(false, false, false, {ResultKind::Colloq})),
            header("コロケーション統計") + "c\r\n");
}

// No set holds a line here, so even save all, which otherwise starts with the header of the shown
// set, must write nothing.
TEST(SaveText, ADocumentWithAnEmptySearchResultGivesAnEmptyFile) {
  const CMzrwDoc doc;
  EXPECT_EQ(buildTextFile(doc, SaveTextOptions{}), "");
  EXPECT_EQ(buildTextFile(doc, only(false, false, true)), "");
}

TEST(SaveText, PumpsOncePerLineWritten) {
  struct CountingRun : search::RunControl {
    int pumps = 0;
    void PumpOneMessage() override { ++pumps; }
  } run;
  buildTextFile(sampleDoc(), only(false, false, true), &run);
  // Save all writes the shown "o", then s1, s2, e, o and t, which makes six lines; the five
  // headers do not pump.
  EXPECT_EQ(run.pumps, 6);
}

TEST(SaveText, OptionsAreReadFromTheSaveOptionsSection) {
  settings::Profile profile;
  EXPECT_EQ(buildTextFile(sampleDoc(), SaveTextOptions::read(profile)), "o\r\n");
  profile.WriteProfileInt("SaveOptions", "DispOnly", 0);
  profile.WriteProfileInt("SaveOptions", "SearchResult", 1);
  profile.WriteProfileInt("SaveOptions", "Extracted", 2);  // only 1 is on
  EXPECT_EQ(buildTextFile(sampleDoc(), SaveTextOptions::read(profile)),
            header("検索結果") + "s1\r\ns2\r\n");

  // The profile still holds SearchResult=1 from above. Comparing the parts after reading back
  // therefore also proves that write stores the kinds that are off, not just the ones that are on.
  SaveTextOptions written = only(false, true, false, {ResultKind::Colloq});
  written.write(profile);
  const SaveTextOptions back = SaveTextOptions::read(profile);
  EXPECT_FALSE(back.dispOnly);
  EXPECT_TRUE(back.disp);
  EXPECT_FALSE(back.saveAll);
  EXPECT_EQ(back.parts, written.parts);
}

class SaveTextFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // Process id and test name together keep test processes running side by side out of each
    // other's folders. A folder left by an earlier run with the same id is removed first.
    dir_ = fs::temp_directory_path() /
           ("mzrw-save-text-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  static std::string contents(const fs::path& path) {
    // Binary mode keeps CR LF as it stands on disk. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  fs::path dir_;
};

TEST_F(SaveTextFile, WritesTheBytesOverAnOldFile) {
  const fs::path target = dir_ / "out.txt";
  // The temporary stream is closed at the end of this statement, so the old bytes are on disk
  // before the save. They are longer than the new three bytes, so a save that did not cut the file
  // would leave a tail.
  std::ofstream(target) << "old content that is longer";
  const SaveTextResult result = saveText(sampleDoc(), target.string(), SaveTextOptions{});
  ASSERT_TRUE(result.ok) << result.error;
  EXPECT_EQ(contents(target), "o\r\n");
}

TEST_F(SaveTextFile, Utf8IsWrittenWhenChosenAndCp932Otherwise) {
  CMzrwDoc doc;
  std::string line = cp932("春の言葉");
  doc.AddSearchLine(line);
  const fs::path target = dir_ / "out.txt";
  settings::Profile profile;
  SaveTextOptions options = SaveTextOptions::read(profile);
  EXPECT_FALSE(options.utf8);
  ASSERT_TRUE(saveText(doc, target.string(), options).ok);
  EXPECT_EQ(contents(target), cp932("春の言葉") + "\r\n");

  // The document keeps its CP932 line; the option alone changes the bytes written, and the second
  // save replaces the first file.
  profile.WriteProfileString("SaveOptions", "Encoding", "UTF-8");
  options = SaveTextOptions::read(profile);
  EXPECT_TRUE(options.utf8);
  ASSERT_TRUE(saveText(doc, target.string(), options).ok);
  EXPECT_EQ(contents(target), "春の言葉\r\n");
}

TEST_F(SaveTextFile, AFailedWriteIsReportedAndLeavesTheOldFile) {
  // A folder in the target's place cannot be replaced by a file.
  const fs::path target = dir_ / "taken";
  fs::create_directory(target);
  std::ofstream(target / "keep.txt") << "old";
  const SaveTextResult result = saveText(sampleDoc(), target.string(), SaveTextOptions{});
  EXPECT_FALSE(result.ok);
  EXPECT_FALSE(result.error.empty());
  EXPECT_EQ(contents(target / "keep.txt"), "old");
  // One entry, the folder itself, may remain: a failed save must not leave a working file beside
  // the target.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  const SaveTextResult missing =
      saveText(sampleDoc(), (dir_ / "no" / "out.txt").string(), SaveTextOptions{});
  EXPECT_FALSE(missing.ok);
  EXPECT_NE(missing.error.find("No such file or directory"), std::string::npos)
      << missing.error;
}

}  // namespace
}  // namespace mzrw::document
