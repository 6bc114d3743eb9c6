#include "search/candidate_scan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mzrw::search {
namespace {

struct AnchorCase {
  const char* name;
  std::vector<std::string> keyword1;
  bool ignoreCase;
  bool kwoc;
  std::string text;
  bool holds;
};

TEST(CandidateScanner, FindsEveryPlaceWhereACleanedLineCouldHit) {
  const AnchorCase cases[] = {
      {"the word itself", {"cat"}, false, false, "a cat sat", true},
      {"nothing like it", {"cat"}, false, false, "a dog sat", false},
      {"a phrase by its first word", {"of the"}, false, false, "one of", true},
      {"a phrase whose first word is missing", {"of the"}, false, false, "the best", false},
      {"a word cut at the line-end marker", {"end/"}, false, false, "the end", true},
      {"any word of a group", {"dog", "cat"}, false, false, "xxcatxx", true},
      {"folded ASCII", {"Cat"}, true, false, "CAT", true},
      {"folded full-width letters", {"\x82\x81"}, true, false, "\x82\x60", true},
      {"no folding without IgnoreCase", {"Cat"}, false, false, "CAT", false},
      {"KWOC carries a double-byte word over the line end",
       {"\x93\xfa\x96\x7b\x8c\xea"}, false, true, "x\x93\xfa", true},
      {"KWIC does not", {"\x93\xfa\x96\x7b\x8c\xea"}, false, false, "x\x93\xfa", false},
      {"an anchor at the very end", {"Shakespeare"}, false, false,
       std::string(100, 'k') + "Shakespeare", true},
      {"an anchor cut off by the end", {"Shakespeare"}, false, false,
       std::string(100, 'k') + "Shakespear", false},
  };
  for (const AnchorCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::optional<CandidateScanner> scanner =
        CandidateScanner::make(c.keyword1, c.ignoreCase, c.kwoc);
    ASSERT_TRUE(scanner.has_value());
    EXPECT_EQ(scanner->contains(c.text), c.holds);
    EXPECT_EQ(scanner->find(c.text, 0) != CandidateScanner::npos, c.holds);
  }
}

TEST(CandidateScanner, AWordBeginningWithABlankOrTheMarkerLeavesEveryLineToBeRead) {
  EXPECT_FALSE(CandidateScanner::make({" cat"}, false, false).has_value());
  EXPECT_FALSE(CandidateScanner::make({"cat", "/"}, false, false).has_value());
  EXPECT_FALSE(CandidateScanner::make({"\tx"}, false, true).has_value());
}

TEST(CandidateScanner, KeepsWhatItLearntAboutTheTextAhead) {
  std::optional<CandidateScanner> scanner =
      CandidateScanner::make({"cat", "dog"}, false, false);
  ASSERT_TRUE(scanner.has_value());
  const std::string text = std::string(500, '.') + "dog" + std::string(500, '.') + "cat";
  EXPECT_EQ(scanner->find(text, 1000), 500u);
  // The same stream further on: the dog is behind, the cat ahead.
  const std::string_view rest = std::string_view(text).substr(600);
  EXPECT_EQ(scanner->find(rest, 1600), 403u);
  EXPECT_EQ(scanner->find(rest.substr(404), 2004), CandidateScanner::npos);
}

TEST(CandidateScanner, ForgetsTheTextAheadWhenANewFileBegins) {
  std::optional<CandidateScanner> scanner =
      CandidateScanner::make({"cat"}, false, false);
  ASSERT_TRUE(scanner.has_value());
  const std::string first = std::string(5000, '.') + "cat";
  EXPECT_EQ(scanner->find(first, 0), 5000u);
  EXPECT_EQ(scanner->find(std::string_view(first).substr(4000), 4000), 1000u);
  scanner->restart();
  const std::string second = std::string(4500, '.') + "cat";
  EXPECT_EQ(scanner->find(std::string_view(second).substr(4200), 4200), 300u);
}

}  // namespace
}  // namespace mzrw::search
