// The hits of a concordance grouped by file, and the files' lengths counted
// as the search counts lines.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "document/dispersion.h"
#include "document/ex_string_list.h"
#include "platform/drive_table.h"

namespace mzrw::document {
namespace {

CExStringList setOf(const std::vector<std::string>& lines) {
  CExStringList set;
  for (const std::string& line : lines) set.AddTail(line + "\r\n");
  return set;
}

struct FileHits {
  std::string tag;
  std::vector<std::uint32_t> lines;
};

std::vector<FileHits> hitsOf(const Dispersion& d) {
  std::vector<FileHits> out;
  for (const DispersionFile& f : d.files) {
    FileHits h{f.tag, {}};
    for (const DispersionHit& hit : f.hits) h.lines.push_back(hit.line);
    out.push_back(h);
  }
  return out;
}

struct CollectCase {
  const char* name;
  int prefixFormat;
  std::vector<std::string> lines;
  std::vector<FileHits> expected;
  std::size_t hits;
  std::size_t withoutFile;
};

class CollectDispersion : public ::testing::TestWithParam<CollectCase> {};

TEST_P(CollectDispersion, GroupsHitLinesByFileWithTheirLineNumbers) {
  const CollectCase& c = GetParam();
  const Dispersion d = collectDispersion(setOf(c.lines), c.prefixFormat);
  const std::vector<FileHits> got = hitsOf(d);
  ASSERT_EQ(got.size(), c.expected.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].tag, c.expected[i].tag);
    EXPECT_EQ(got[i].lines, c.expected[i].lines) << got[i].tag;
  }
  EXPECT_EQ(d.hits, c.hits);
  EXPECT_EQ(d.withoutFile, c.withoutFile);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, CollectDispersion,
    ::testing::Values(
        // Separators name the file; count and total lines are no hits, and a
        // file without hits gets no bar.
        CollectCase{"Separators", 0,
                    {"-----[ D:\\A.TXT ]-----", "      3 | the cat sat", "     12 | a cat | too",
                     "D:\\A.TXT : 2", "-----[ D:\\EMPTY.TXT ]-----", "D:\\EMPTY.TXT : 0",
                     "-----[ D:\\B.TXT ]-----", "      1 | cat", "D:\\B.TXT : 1", "Total : 3"},
                    {{"D:\\A.TXT", {3, 12}}, {"D:\\B.TXT", {1}}},
                    3, 0},
        // Tags carry the file on every line, also after a sort mixed them.
        CollectCase{"Tags", 10,
                    {"D:\\B.TXT:      7 | cat", "D:\\A.TXT:      2 | cat",
                     "D:\\B.TXT:      4 | cat"},
                    {{"D:\\B.TXT", {7, 4}}, {"D:\\A.TXT", {2}}},
                    3, 0},
        CollectCase{"TagForm", 20,
                    {" D:\\A.TXT(     9) | cat", "D:\\LONG.TXT(    10) | cat"},
                    {{"D:\\A.TXT", {9}}, {"D:\\LONG.TXT", {10}}},
                    2, 0},
        // Without line numbers the hits are counted but cannot be placed.
        CollectCase{"NoLineNumbers", 1,
                    {"-----[ D:\\A.TXT ]-----", "the cat", "cat : 9 lives",
                     "D:\\A.TXT : 2", "Total : 2"},
                    {{"D:\\A.TXT", {0, 0}}},
                    2, 0},
        // A sorted set without tags has lost the separators: no file.
        CollectCase{"SortedWithoutTags", 0,
                    {"      3 | cat", "      1 | cat"}, {}, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DispersionFile, PositionsAreLineMiddlesOfTheLongerOfFileAndLastHit) {
  DispersionFile f;
  f.hits = {{0, 1}, {1, 10}, {2, 0}};
  f.lines = 10;
  EXPECT_DOUBLE_EQ(f.position(0), 0.05);
  EXPECT_DOUBLE_EQ(f.position(1), 0.95);
  EXPECT_LT(f.position(2), 0.0);
  // A file that shrank since the search, or was not read: the last hit's
  // line stands for its end.
  f.lines = 4;
  EXPECT_DOUBLE_EQ(f.position(1), 0.95);
  EXPECT_DOUBLE_EQ(f.position(0), 0.05);
}

class CountFileLines : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/mzrw-dispersion-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    drives_ = platform::DriveTable::fromEntries({{"D", dir_}});
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  void write(const std::string& name, const std::string& bytes) const {
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }

  std::string dir_;
  platform::DriveTable drives_;
};

TEST_F(CountFileLines, CountsLinesAsTheSearchReadsThem) {
  // CR LF is one line end; a line longer than one read counts as its pieces
  // (5000 bytes: three), and a last line without line feed is a line.
  write("A.TXT", "one\r\ntwo\r\n" + std::string(5000, 'x') + "\nlast");
  write("B.TXT", "");
  Dispersion d = collectDispersion(
      setOf({"-----[ D:\\A.TXT ]-----", "      2 | two", "-----[ D:\\B.TXT ]-----",
             "      1 | x", "-----[ D:\\GONE.TXT ]-----", "      5 | x",
             "-----[ NAME.TXT ]-----", "      1 | x"}),
      0);
  countFileLines(d, drives_, text::InputEncodingChoice::Auto);
  ASSERT_EQ(d.files.size(), 4u);
  EXPECT_EQ(d.files[0].lines, 6u);
  EXPECT_TRUE(d.files[0].problem.empty());
  EXPECT_EQ(d.files[1].lines, 0u);
  EXPECT_TRUE(d.files[1].problem.empty());
  EXPECT_EQ(d.files[2].lines, 0u);
  EXPECT_FALSE(d.files[2].problem.empty());
  EXPECT_EQ(d.files[2].extent(), 5u);
  EXPECT_EQ(d.files[3].lines, 0u);
  EXPECT_FALSE(d.files[3].problem.empty());
}

}  // namespace
}  // namespace mzrw::document
