/*
 * Checks regular expressions as keywords over CP932 text, from compiling to their use in the
 * Matcher. Patterns are mostly written in UTF-8 and converted by sj, so offsets and lengths count
 * CP932 bytes, while fault positions count characters. Besides searching, the tests cover the
 * report of a faulty pattern, the literal run that every match must contain, and the rules that
 * the Matcher lays over a match: word boundaries for keyword 1, and range, sentence and negation
 * for keyword 2.
 */
#include "search/keyword_pattern.h"

#include <gtest/gtest.h>

#include <string>

#include "search/matcher.h"
#include "search/pattern_literal.h"
#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::search {
namespace {

// The result is taken unchecked, so test texts must consist of characters that CP932 has.
std::string sj(std::string_view utf8) { return text::utf8ToCp932(utf8).value(); }

std::optional<PatternMatch> first(std::string_view pattern, std::string_view text,
                                  std::size_t from = 0, bool ignoreCase = false) {
  const auto compiled = KeywordPattern::compile(pattern, ignoreCase);
  // A fatal ASSERT cannot be used in a function that returns a value. The nullopt below looks like
  // "no match", but the test has failed by then.
  EXPECT_TRUE(compiled.has_value()) << pattern;
  if (!compiled) return std::nullopt;
  return compiled->search(text, from);
}

// Offset and length are in bytes: in 今日の言語学 three characters come before 言, so the match lies at
// 6, and its two characters make the length 4.
struct SearchCase {
  const char* name;
  const char* pattern;  // UTF-8
  const char* text;     // UTF-8
  std::size_t from;
  long offset;          // -1: no match
  std::size_t length;
};

TEST(KeywordPattern, MatchesCharactersOfTheShiftJisText) {
  // `from` limits where a match may start, not what the pattern can see: the look-behind finds the
  // 'a' at 0, and ^ does not hold at 1. An empty match is passed over and the search goes on, so
  // b? skips offset 0 of "ab" and finds the b at 1.
  const SearchCase cases[] = {
      {"class of kanji", "言[葉語]", "今日の言語学", 0, 6, 4},
      {"dot is one character", "の.", "今日の言語", 0, 4, 4},
      {"leftmost first", "a+", "baab aaa", 0, 1, 2},
      {"from a later start", "a+", "baab aaa", 3, 5, 3},
      {"empty match is no hit", "x*", "abc", 0, -1, 0},
      {"empty alternative skipped", "b?", "ab", 0, 1, 1},
      {"look-behind sees before from", "(?<=a)b", "ab", 1, 1, 1},
      {"caret only at the line start", "^b", "bb", 1, -1, 0},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto m = first(sj(c.pattern), sj(c.text), c.from);
    if (c.offset < 0) {
      EXPECT_FALSE(m.has_value());
      continue;
    }
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->offset, static_cast<std::size_t>(c.offset));
    EXPECT_EQ(m->length, c.length);
  }
}

TEST(KeywordPattern, NeverMatchesFromTheSecondByteOfACharacter) {
  // ア is 0x83 0x41, 蟻 0x8B 0x61: their second bytes are 'A' and 'a'; the
  // run of lead bytes 0x83 0x83 0x41 pairs off as ャ then 'A'.
  EXPECT_FALSE(first("A", "\x83\x41").has_value());
  EXPECT_FALSE(first("[a-z]", "\x8B\x61").has_value());
  const auto m = first("A", "\x83\x83\x41");
  ASSERT_TRUE(m.has_value());
  EXPECT_EQ(m->offset, 2u);
  // ア fills bytes 0 and 1 and the blank is byte 2, so the real A is at 3.
  const auto shifted = first("A", "\x83\x41 A");
  ASSERT_TRUE(shifted.has_value());
  EXPECT_EQ(shifted->offset, 3u);
}

TEST(KeywordPattern, IgnoringCaseFoldsAsciiAndFullWidthLettersLikeTheText) {
  for (const char* text : {"CAT", "cAt", "ＣＡＴ", "ｃａｔ"}) {
    SCOPED_TRACE(text);
    std::string folded = sj(text);
    // The text is folded before the search, so a pattern compiled to ignore case has to agree with
    // FoldCase, for full-width letters as well.
    text::FoldCase(folded);
    const auto m = first(sj("(C|Ｃ)(a|ａ)[Tｔ]"), folded, 0, true);
    ASSERT_TRUE(m.has_value());
    EXPECT_EQ(m->offset, 0u);
  }
  // Case stays apart without the option, and a class escape keeps its
  // meaning: \W is not folded into \w.
  EXPECT_FALSE(first("Cat", "cat").has_value());
  EXPECT_FALSE(first("\\W", "cat", 0, true).has_value());
}

// The character is counted from 1 and in whole characters: the bracket in 言葉[語 is the third,
// though four bytes come before it. For an open parenthesis it is the unclosed one that counts, so
// "(a)(" gives 4.
struct ErrorCase {
  const char* pattern;  // UTF-8
  const char* message;  // part of Oniguruma's message
  std::size_t character;
};

TEST(KeywordPattern, AFaultNamesTheCharacterItLiesAt) {
  const ErrorCase cases[] = {
      {"a(b", "unmatched parenthesis", 2},
      {"(a)(", "unmatched parenthesis", 4},
      {"a)b", "unmatched close parenthesis", 2},
      {"[a-z", "premature end of char-class", 1},
      {"言葉[語", "premature end of char-class", 3},
      {"*a", "target of repeat operator is not specified", 1},
      {"ab\\", "end pattern at escape", 3},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.pattern);
    // Filled in only as the reason for a failed compile; the message is searched for a part, so
    // its other wording may differ.
    PatternError error;
    EXPECT_FALSE(KeywordPattern::compile(sj(c.pattern), false, &error).has_value());
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    EXPECT_EQ(error.character, c.character);
  }
}

TEST(KeywordPattern, TheFirstFaultOfTheListsIsReported) {
  // Keyword 2 is not marked as a pattern here, so "(c" is plain text and cannot be faulty. In the
  // next call both lists have a fault and keyword 1 is reported.
  const auto none = findPatternFault({"a+", "b"}, true, {"(c"}, false, false);
  EXPECT_FALSE(none.has_value());
  const auto fault = findPatternFault({"a+", "b("}, true, {"(c"}, true, false);
  ASSERT_TRUE(fault.has_value());
  EXPECT_EQ(fault->keyword, 1);
  EXPECT_EQ(fault->word, "b(");
  EXPECT_EQ(describePatternFault(*fault),
            "keyword 1: end pattern with unmatched parenthesis at character 2 of the "
            "regular expression");
  const auto second = findPatternFault({"a"}, true, {"x", "(c"}, true, false);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->keyword, 2);
}

TEST(RequiredLiteral, IsARunEveryMatchContains) {
  // A character that a quantifier applies to leaves the run: colou?r gives colo without the u, and
  // cd+ gives only c. An escaped sign such as \. counts as itself. An empty result means that no
  // run is certain, not that the pattern cannot match.
  const std::pair<const char*, const char*> cases[] = {
      {"言[葉語]", "言"},
      {"colou?r", "colo"},
      {"(a|b)cd+", "c"},
      {"[abc]def", "def"},
      {"\\bword\\b", "word"},
      {"x{2,3}yz", "yz"},
      {"ab\\.cd", "ab.cd"},
      {"foo bar", "foo"},        // blanks come and go as lines are cleaned
      {"a/bc", "bc"},            // so does the line-end marker
      {"言葉*の", "言"},         // the first of equally long runs
      {"[]a]bc", "bc"},
      {"(?:ab)+cd", "cd"},
      {"a|b", ""},               // an alternation at the top: nothing for sure
      {"(?i)abc", ""},           // an inline option changes how the rest matches
      {"\\x41bc", ""},           // an escape with an argument
      {"\\p{Alpha}bc", ""},
      {".*", ""},
  };
  for (const auto& [pattern, literal] : cases) {
    SCOPED_TRACE(pattern);
    // Both sides are converted, so runs are compared as CP932 bytes.
    EXPECT_EQ(requiredLiteral(sj(pattern)), sj(literal));
  }
}

TEST(PatternMatcher, Keyword1IsTheLeftmostMatchThatPassesItsBoundaryMode) {
  MatchConfig config;
  // The words of the list compete by position: "on" at 1 and "cat" at 3 come earlier but lie
  // inside "concat", so the match at 7 is taken.
  config.keyword1 = {"cat\\w*", "on"};
  config.keyword1Pattern = true;
  config.kw1Mode = 1;
  Matcher matcher(config);
  // "concat" fails the word test; the whole word "cats" passes; "on" inside
  // "concat" fails too.
  EXPECT_EQ(matcher.FindKeyword1("concat cats", 0, ""), 7u);
  // A pattern's length is known only from its match, so it is read after the find and before the
  // next one; here cat\w* took the four bytes of "cats".
  EXPECT_EQ(matcher.keyword1Length(), 4u);
  EXPECT_EQ(matcher.FindKeyword1("concat cats", 8, ""), text::npos);
}

// `column` is the byte offset of K in `context`, and `keep` is whether the hit stays. With
// `notFlag` set, the same find that would keep a hit drops it.
struct RangeCase {
  const char* name;
  RangeDirection direction;
  bool sentence;
  bool notFlag;
  const char* context;  // keyword 1 "K" at `column`
  std::size_t column;
  bool keep;
};

TEST(PatternMatcher, Keyword2IsLookedForInTheRangeAsAWordIs) {
  // A sentence end counts only if it stands between the two keywords: in " a. x1 K " the full stop
  // comes before x1, so the hit is kept, while in " x1. a K " it cuts x1 off.
  const RangeCase cases[] = {
      {"after", RangeDirection::After, false, false, " K x12 ", 1, true},
      {"after, absent", RangeDirection::After, false, false, " K xy ", 1, false},
      {"after, not", RangeDirection::After, false, true, " K x12 ", 1, false},
      {"after, past the sentence end", RangeDirection::After, true, false, " K a? x1 ", 1,
       false},
      {"after, beyond the text width", RangeDirection::After, false, false,
       " K                x1", 1, false},
      {"before", RangeDirection::Before, false, false, " x12 K ", 5, true},
      {"before, right of keyword 1 only", RangeDirection::Before, false, false, " K x12 ", 1,
       false},
      {"before, past the sentence end", RangeDirection::Before, true, false, " x1. a K ", 7,
       false},
      {"before, inside the sentence", RangeDirection::Before, true, false, " a. x1 K ", 7,
       true},
      {"before, not", RangeDirection::Before, false, true, " x12 K ", 5, false},
  };
  for (const RangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    MatchConfig config;
    config.keyword1 = {"K"};
    config.keyword2 = {"x[0-9]+"};
    config.keyword2Pattern = true;
    config.kw2Mode = 1;
    config.direction = c.direction;
    config.sentenceFlag = c.sentence;
    config.notFlag = c.notFlag;
    // Narrow on purpose: the x1 behind the long blank run starts beyond 12 columns and must not be
    // found.
    config.textWidth = 12;
    Matcher matcher(config);
    // No search for keyword 1 has run here, so the length of "K" is set by hand before the range
    // next to it is checked.
    matcher.setKeyword1Length(1);
    EXPECT_EQ(matcher.CheckKeyword2(c.context, c.column), c.keep);
  }
}

}  // namespace
}  // namespace mzrw::search
