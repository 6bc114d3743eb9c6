/*
 * Checks how KwocMatcher decides whether a line matches, with a table of cases and with tests of
 * the state it keeps and the text it joins. A case becomes a KwocConfig, a matcher is built from
 * it, and matchLine gets a line together with the one after it. A phrase may begin in one line and
 * end in the next; the matcher then joins the two and reports it through lineEndFlag.
 * MatchKwocLine takes a working copy from the caller and leaves the joined text in it.
 */
#include "search/kwoc_matcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mzrw::search {
namespace {

enum class Combine { And, Not, Or };

struct KwocCase {
  const char* name;
  std::vector<std::string> keyword1;
  std::vector<std::string> keyword2;
  Combine combine;
  bool order;
  bool ignoreCase;
  // With 0 the word may stand anywhere, with 1 it has to be a whole word: "cat" is then not found
  // in "concat".
  int kw1Mode;
  int kw2Mode;
  std::string line;
  std::string nextLine;
  bool match;
  // Expected lineEndFlag after the call, true when the match came from the test for phrases over
  // the line end.
  bool lineEnd;
  bool byteMatch = false;  // the old rule for phrases over the line end
};

KwocConfig configFor(const KwocCase& c) {
  KwocConfig config;
  config.keyword1 = c.keyword1;
  config.keyword2 = c.keyword2;
  config.ignoreCase = c.ignoreCase;
  config.kw1Mode = c.kw1Mode;
  config.kw2Mode = c.kw2Mode;
  config.keywordOrder = c.order;
  // One value of combine sets exactly one of the three flags.
  config.andFlag = c.combine == Combine::And;
  config.notFlag = c.combine == Combine::Not;
  config.orFlag = c.combine == Combine::Or;
  config.byteMatch = c.byteMatch;
  return config;
}

// '日本語' and 'です'.
const std::string kNihongo = "\x93\xfa\x96\x7b\x8c\xea";
// The first two of the three characters, four bytes. kNihon + kGo equals kNihongo, so a case can
// break the word between two characters.
const std::string kNihon = "\x93\xfa\x96\x7b";
const std::string kGo = "\x8c\xea";
const std::string kDesu = "\x82\xc5\x82\xb7";

TEST(MatchKwocLine, CombinesTheKeywordsOfOneLine) {
  using enum Combine;
  // The blank at the end of a line stands for the line end; without it "one of" and "the best"
  // would join as "one ofthe best" and the phrase is not found. Under And a later keyword-1 word
  // gets its turn when keyword 2 is missing: in "cat dog mouse " with order, mouse has no dog
  // behind it, but cat has. Under Or keyword 1 is still needed, and keyword 2 alone is no match.
  // The bytes \x83\x41 are one character whose second byte has the code of A, so a search by bytes
  // would find an A there.
  const KwocCase cases[] = {
      {"AND, both", {"cat"}, {"dog"}, And, false, false, 0, 0, "cat and dog ",
       "", true, false},
      {"AND, keyword 2 missing", {"cat"}, {"dog"}, And, false, false, 0, 0,
       "cat only ", "", false, false},
      {"NOT, both", {"cat"}, {"dog"}, Not, false, false, 0, 0, "cat and dog ",
       "", false, false},
      {"NOT, keyword 2 missing", {"cat"}, {"dog"}, Not, false, false, 0, 0,
       "cat only ", "", true, false},
      {"OR, both", {"cat"}, {"dog"}, Or, false, false, 0, 0, "cat and dog ",
       "", true, false},
      {"OR, keyword 1 alone", {"cat"}, {"dog"}, Or, false, false, 0, 0,
       "cat only ", "", true, false},
      {"OR, keyword 2 alone", {"cat"}, {"dog"}, Or, false, false, 0, 0,
       "dog only ", "", false, false},
      {"no keyword 2 under NOT", {"cat"}, {}, Not, false, false, 0, 0, "cat ",
       "", true, false},
      {"order kept", {"cat"}, {"dog"}, And, true, false, 0, 0, "cat then dog ",
       "", true, false},
      {"order broken", {"cat"}, {"dog"}, And, true, false, 0, 0,
       "dog then cat ", "", false, false},
      {"order free", {"cat"}, {"dog"}, And, false, false, 0, 0,
       "dog then cat ", "", true, false},
      {"order free finds keyword 2 inside keyword 1", {"catdog"}, {"dog"}, And,
       false, false, 0, 0, "catdog ", "", true, false},
      {"order looks after keyword 1", {"catdog"}, {"dog"}, And, true, false, 0,
       0, "catdog ", "", false, false},
      {"every keyword-1 word gets all keyword-2 words", {"mouse", "cat"},
       {"dog"}, And, true, false, 0, 0, "cat dog mouse ", "", true, false},
      {"NOT decides with the first keyword-1 word found", {"cat", "mouse"},
       {"dog"}, Not, false, false, 0, 0, "cat dog mouse ", "", false, false},
      {"NOT tries the next word when one is absent", {"cat", "mouse"},
       {"dog"}, Not, false, false, 0, 0, "a mouse ", "", true, false},
      {"NOT skips a word failing its boundary", {"cat", "mouse"}, {"dog"}, Not,
       false, false, 1, 0, "concat mouse dog ", "", false, false},
      {"NOT, boundary failed, other word alone", {"cat", "mouse"}, {"dog"},
       Not, false, false, 1, 0, "concat mouse ", "", true, false},
      {"a whole word after a partial match is found", {"cat"}, {}, And, false,
       false, 1, 0, "concat cat ", "", true, false},
      {"every partial match is passed over", {"cat"}, {}, And, false, false, 1,
       0, "concat bobcat cat ", "", true, false},
      {"no whole word among the occurrences", {"cat"}, {}, And, false, false,
       1, 0, "concat bobcat ", "", false, false},
      {"keyword 2 is looked for with the whole keyword 1", {"cat"}, {"dog"},
       And, true, false, 1, 0, "dog concat cat dog ", "", true, false},
      {"a double-byte partial match is passed over whole", {"\x83\x41"}, {},
       And, false, false, 1, 0, "a\x83\x41" "b \x83\x41 ", "", true, false},
      {"keyword 2 whole word", {"cat"}, {"dog"}, And, false, false, 0, 1,
       "cat dogs ", "", false, false},
      {"keyword 2 whole word found", {"cat"}, {"dog"}, And, false, false, 0, 1,
       "cat dog ", "", true, false},
      {"case folded", {"Cat"}, {}, And, false, true, 0, 0, "CAT ", "", true,
       false},
      {"case folded, lower", {"Cat"}, {}, And, false, true, 0, 0, "cat ", "",
       true, false},
      {"full width folded", {"\x82\x62\x82\x81\x82\x94"}, {}, And, false, true,
       0, 0, "\x82\x62\x82\x60\x82\x73 ", "", true, false},
      {"no match inside a double-byte character", {"A"}, {}, Or, false, false,
       0, 0, "\x83\x41 ", "", false, false},
      // Under the old rule the phrase test joins the lines byte-wise, but
      // looks for the first word only near the line end.
      {"phrase inside a double-byte character near the end", {"A B"}, {}, Or,
       false, false, 0, 0, "x\x83\x41 B", "", true, true, true},
      {"phrase begins on a character only", {"A B"}, {}, Or, false, false, 0,
       0, "x\x83\x41 B", "", false, false},
      {"phrase on a character after one inside", {"A B"}, {}, Or, false, false,
       0, 0, "\x83\x41 B A", " B", true, true},
      {"phrase inside a double-byte character further back", {"A B"}, {}, Or,
       false, false, 0, 0, "\x83\x41 B and more", "", false, false},
      {"phrase over the line end", {"of the"}, {}, And, false, false, 0, 0,
       "one of ", "the best ", true, true},
      {"phrase not joined without a marker", {"of the"}, {}, And, false, false,
       0, 0, "one of", "the best", false, false},
      {"double-byte word over the line end", {kNihongo}, {}, And, false, false,
       0, 0, "x" + kNihon, kGo + kDesu, true, true},
      {"keyword-2 phrase over the line end", {"cat"}, {"big dog"}, And, false,
       false, 0, 0, "cat big ", "dog x ", true, true},
      {"keyword-2 phrase after keyword 1 with order", {"cat"}, {"big dog"},
       And, true, false, 0, 0, "cat big ", "dog x ", true, true},
      {"keyword 2 in the joined next line", {"of the"}, {"best"}, And, false,
       true, 0, 0, "one of ", "THE BEST ", true, true},
  };
  for (const KwocCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new matcher for each row keeps the line-end flag of one case out of the next.
    KwocMatcher matcher(configFor(c));
    EXPECT_EQ(matcher.matchLine(c.line, c.nextLine), c.match);
    // Checked for lines without a match too, where the flag has to stay false.
    EXPECT_EQ(matcher.lineEndFlag(), c.lineEnd);
  }
}

TEST(MatchKwocLine, JoinsTheNextLineToTheWorkingCopyOnceAPhraseRunsOver) {
  KwocConfig config;
  config.keyword1 = {"of the"};
  config.keyword2 = {"best"};
  config.andFlag = true;
  KwocMatcher matcher(config);
  // The matcher appends the next line to this string, so it grows from 7 bytes by 9 for each of
  // the two joins, to 25.
  std::string working = "one of ";
  EXPECT_TRUE(matcher.MatchKwocLine(working, "the best "));
  // Once for keyword 1 and once more for the keyword-2 word found.
  EXPECT_EQ(working, "one of the best the best ");
  EXPECT_EQ(matcher.keyword1Length(), 6u);
}

TEST(MatchKwocLine, ClearsTheLineEndFlagForEveryLine) {
  KwocConfig config;
  config.keyword1 = {"of the"};
  config.orFlag = true;
  KwocMatcher matcher(config);
  // The first call leaves the flag set, and the second call on the same matcher has to clear it.
  // "of the sea " holds the whole phrase, so nothing is joined there.
  ASSERT_TRUE(matcher.matchLine("one of ", "the best "));
  ASSERT_TRUE(matcher.lineEndFlag());
  EXPECT_TRUE(matcher.matchLine("of the sea ", ""));
  EXPECT_FALSE(matcher.lineEndFlag());
}

TEST(MatchKwocLine, FoldsTheJoinedNextLineWhenIgnoringCase) {
  KwocConfig config;
  config.keyword1 = {"of the"};
  config.orFlag = true;
  config.ignoreCase = true;
  KwocMatcher matcher(config);
  // This text is in lower case from the start, so capitals in the result could come only from the
  // joined line. Without a keyword 2 the next line is joined just once.
  std::string working = "one of ";
  EXPECT_TRUE(matcher.MatchKwocLine(working, "THE Best "));
  EXPECT_EQ(working, "one of the best ");
}

}  // namespace
}  // namespace mzrw::search
