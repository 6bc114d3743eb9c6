// The sort by a second and third key.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/concordance_sort.h"
#include "settings/profile.h"

namespace mzrw::document {
namespace {

std::vector<std::string> sorted(const std::vector<std::string>& lines, bool ascending,
                                std::vector<SortKey> more) {
  SortParams p;
  p.mode = 1;
  p.kw1Offset = 0;
  p.prefixFormat = 1;
  p.ascending = ascending;
  p.moreKeys = std::move(more);
  std::vector<std::string> out;
  for (std::string_view line : sortConcordanceLines(lines, p)) out.emplace_back(line);
  return out;
}

const std::vector<std::string> kLines = {"k b 2 z", "k a 9 y", "k b 1 y", "k a 9 x",
                                         "k A 9 x"};

TEST(SortKeys, EachKeyInItsOwnDirectionThenTheLineInKey1s) {
  // R1 up, R2 down, R3 up; "k A 9 x" equals "k a 9 x" with case folded and
  // is left out as the later one.
  EXPECT_EQ(sorted(kLines, true, {{2, false}, {3, true}}),
            (std::vector<std::string>{"k a 9 x", "k a 9 y", "k b 2 z", "k b 1 y"}));
  // R1 down, R2 up: the tie of a 9 falls to the whole line, descending.
  EXPECT_EQ(sorted(kLines, false, {{2, true}}),
            (std::vector<std::string>{"k b 1 y", "k b 2 z", "k a 9 y", "k a 9 x"}));
}

TEST(SortKeys, AreReadFromKey2AndKey3AndABadOneIsRefused) {
  auto read = [](const char* ini) {
    return readMoreSortKeys(settings::Profile::fromBytes(ini));
  };
  const MoreSortKeys two = read("[Sort]\r\nKey2=-1\r\nKey2Ascending=0\r\nKey3=3\r\n");
  ASSERT_TRUE(two.error.empty());
  EXPECT_EQ(two.keys, (std::vector<SortKey>{{-1, false}, {3, true}}));
  // Key 3 alone is no key.
  EXPECT_TRUE(read("[Sort]\r\nKey3=3\r\n").keys.empty());
  for (const char* bad : {"[Sort]\r\nKey2=6\r\n", "[Sort]\r\nKey2=1x\r\n"}) {
    const MoreSortKeys refused = read(bad);
    EXPECT_TRUE(refused.keys.empty()) << bad;
    EXPECT_NE(refused.error.find("Sort/Key2="), std::string::npos) << bad;
  }
}

TEST(SortKeys, ReadBackAsWrittenAndAKeyTakenAwayStaysAway) {
  settings::Profile profile =
      settings::Profile::fromBytes("[Sort]\r\nKey2=4\r\nKey2Ascending=0\r\nKey3=-2\r\n");
  const std::vector<std::vector<SortKey>> cases = {
      {{-1, false}, {5, true}}, {{0, false}}, {}, {{3, true}, {-5, false}}};
  for (const std::vector<SortKey>& keys : cases) {
    writeMoreSortKeys(profile, keys);
    const MoreSortKeys read = readMoreSortKeys(settings::Profile::fromBytes(profile.bytes()));
    EXPECT_TRUE(read.error.empty()) << read.error;
    EXPECT_EQ(read.keys, keys) << keys.size();
  }
}

}  // namespace
}  // namespace mzrw::document
