/*
 * Checks how a CP932 line is split into morphemes and how words are counted outward from keyword
 * 1. Texts are written in UTF-8 and converted first, because offsets and lengths are in CP932
 * bytes. SegmentWords is compared with written-out tokens and with the mecab command; the word
 * lookups are then compared with fixed answers, with the plain rule and with each other. Tests
 * that need the analyser skip themselves when it isn't ready.
 */
#include "text/morpheme_words.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::text {
namespace {

// A text without a CP932 form makes value() throw, so a slip in a test's own text can't pass
// unnoticed.
std::string sjis(const std::string& utf8) { return utf8ToCp932(utf8).value(); }

bool analyserReady() { return MorphemeAnalyser::instance().ready(); }

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper and the test would run on.
#define REQUIRE_ANALYSER()                                                  \
  if (!analyserReady())                                                     \
  GTEST_SKIP() << MorphemeAnalyser::instance().error()

struct Token {
  std::string surface;  // UTF-8
  std::size_t begin;    // CP932 byte offset
};

// Besides collecting the tokens, this checks for each one that it starts and ends between
// characters and stays within the line.
std::vector<Token> tokensOf(const std::string& cp932) {
  std::vector<Token> tokens;
  for (const Morpheme& m : SegmentWords(cp932)) {
    EXPECT_TRUE(IsCharBoundary(cp932, m.begin));
    EXPECT_TRUE(IsCharBoundary(cp932, m.end));
    EXPECT_LE(m.end, cp932.size());
    tokens.push_back({cp932ToUtf8(cp932.substr(m.begin, m.end - m.begin)), m.begin});
  }
  return tokens;
}

void expectTokens(const std::string& utf8Line, const std::vector<Token>& expected) {
  const std::vector<Token> got = tokensOf(sjis(utf8Line));
  // Stops here on a mismatch, as the loop below would otherwise read past the end of the shorter
  // list.
  ASSERT_EQ(got.size(), expected.size()) << utf8Line;
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].surface, expected[i].surface) << utf8Line << " token " << i;
    EXPECT_EQ(got[i].begin, expected[i].begin) << utf8Line << " token " << i;
  }
}

TEST(SegmentWords, MapsTokensBackToCp932OffsetsOnMixedLines) {
  REQUIRE_ANALYSER();
  // Half-width kana are one byte each, NEC special characters two, ASCII
  // runs keep the plain rule (no punctuation words, "don't" and "3.14" whole).
  expectTokens("ﾌｧｲﾙを①㈱の/etc/passwd に書いた。",
               {{"ﾌｧｲﾙ", 0}, {"を", 4}, {"①㈱", 6}, {"の", 10}, {"etc", 13},
                {"passwd", 17}, {"に", 24}, {"書い", 26}, {"た", 30}, {"。", 32}});
  // "don't" takes bytes 0 to 4, the blank 5, "3.14" 6 to 9 and the full-width blank 10 and 11,
  // which puts the last word at 12.
  expectTokens("don't 3.14　ファイル", {{"don't", 0}, {"3.14", 6}, {"ファイル", 12}});
  expectTokens("ｱｲｳ ⅠⅡ", {{"ｱｲｳ", 0}, {"ⅠⅡ", 4}});
  expectTokens("", {});
}

TEST(SegmentWords, BytesWithoutAUnicodeFormKeepTheirOffsets) {
  REQUIRE_ANALYSER();
  // A lone lead byte at the end converts to U+FFFD; the tokens before it keep
  // their places and none reaches past the text.
  const std::string line = sjis("ファイルの") + "\x83";
  const std::vector<Morpheme> words = SegmentWords(line);
  ASSERT_GE(words.size(), 2u);
  EXPECT_EQ(line.substr(words[0].begin, words[0].end - words[0].begin), sjis("ファイル"));
  // Four kana of two bytes each come before it.
  EXPECT_EQ(words[1].begin, 8u);
  EXPECT_EQ(words.back().end, line.size());
}

// What the mecab command gives for the same text, one surface a line.
std::vector<std::string> mecabSurfaces(const std::string& utf8) {
  // The text goes to the shell in single quotes, so it must not contain one. The same dictionary
  // as the analyser's is named and the user's settings file is bypassed, or the two could split
  // differently.
  const std::string command = std::string("printf '%s\\n' '") + utf8 +
                              "' | mecab -r /dev/null -d " + kMorphemeDictionary +
                              " -F '%m\\n' -E '' 2>/dev/null";
  std::vector<std::string> surfaces;
  FILE* pipe = popen(command.c_str(), "r");
  // No pipe and no mecab command both end in an empty list, which the caller takes as a reason to
  // skip.
  if (pipe == nullptr) return surfaces;
  char line[512];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string s(line);
    while (!s.empty() && (s.back() == '\n' || s.back() == '\r')) s.pop_back();
    if (!s.empty()) surfaces.push_back(s);
  }
  pclose(pipe);
  return surfaces;
}

TEST(SegmentWords, GivesTheMorphemesOfTheMecabCommand) {
  REQUIRE_ANALYSER();
  const char* lines[] = {"ファイル名を指定してください。", "このファイルは、読めない。",
                         "ファイルの所有者を変更する"};
  for (const char* utf8 : lines) {
    const std::vector<std::string> expected = mecabSurfaces(utf8);
    if (expected.empty()) GTEST_SKIP() << "no mecab command";
    std::vector<std::string> got;
    for (const Token& t : tokensOf(sjis(utf8))) got.push_back(t.surface);
    EXPECT_EQ(got, expected) << utf8;
  }
}

struct NearCase {
  const char* what;
  WordModel model;
  int n;
  bool stop;
  const char* expected;  // UTF-8
};

TEST(WordNearKeyword, CountsMorphemesOutwardFromKeyword1) {
  REQUIRE_ANALYSER();
  // この|ファイル|は|、|読め|ない|。|次|?|後  with keyword 1 ファイル at byte 4;
  // the sentence ends at the "?", as for the plain rule.
  const std::string line = sjis("このファイルは、読めない。次? 後");
  // The second flag asks for base forms, the third leaves punctuation out of the count. A model
  // with no flags given follows the plain rule, as a later test shows.
  const WordModel surface{true, false, false};
  const WordModel base{true, true, false};
  const WordModel noSymbols{true, false, true};
  // The ASCII "?" ends the sentence but is no word itself: after は comes 、 as 2, 読め as 3, ない as 4,
  // 。 as 5 and 次 as 6, so 後 is 7. Without punctuation 読め moves up to 2.
  const NearCase cases[] = {
      {"keyword 1 itself", surface, 0, false, "ファイル"},
      {"first after", surface, 1, false, "は"},
      {"punctuation counts", surface, 2, false, "、"},
      {"punctuation skipped", noSymbols, 2, false, "読め"},
      {"base form", base, 3, false, "読める"},
      {"base form of a symbol-free run", WordModel{true, true, true}, 2, false, "読める"},
      {"before", surface, -1, false, "この"},
      {"nothing further before", surface, -2, false, ""},
      {"past the sentence end", surface, 7, false, "後"},
      {"stopped at the sentence end", surface, 7, true, ""},
      {"the word before the end stays", surface, 6, true, "次"},
  };
  for (const NearCase& c : cases) {
    // 4 and 8 are the offset and the length of keyword 1 in bytes: この takes four bytes, ファイル
    // eight.
    EXPECT_EQ(cp932ToUtf8(WordNearKeyword(c.model, c.n, c.stop, 4, 8, line)), c.expected)
        << c.what;
  }
}

TEST(WordNearKeyword, Keyword1KeepsTheExtentTheMatcherFound) {
  REQUIRE_ANALYSER();
  // The analyser reads ファイル as one word; keyword 1 ファ still stands alone
  // and the first word after it starts at its end.
  const std::string line = sjis("新しいファイル名");
  // 新しい fills bytes 0 to 5. Keyword 1 is given as four bytes from 6, so the text after it starts
  // at 10, in the middle of ファイル.
  const WordModel model{true, false, false};
  EXPECT_EQ(cp932ToUtf8(WordNearKeyword(model, 0, false, 6, 4, line)), "ファ");
  // The expected word comes from analysing the rest by itself, since how a broken word splits is
  // up to the dictionary.
  const std::vector<Morpheme> after = SegmentWords(std::string_view(line).substr(10));
  ASSERT_FALSE(after.empty());
  EXPECT_EQ(WordNearKeyword(model, 1, false, 6, 4, line),
            line.substr(10 + after[0].begin, after[0].end - after[0].begin));
  // Unknown extent: the first word from keyword 1's column on is its word.
  EXPECT_EQ(cp932ToUtf8(WordNearKeyword(model, 0, false, 6, 0, line)), "ファイル");
  EXPECT_EQ(cp932ToUtf8(WordNearKeyword(model, 1, false, 6, 0, line)), "名");
}

// Runs without the analyser too, hence no skip at the top.
TEST(WordNearKeyword, ThePlainModelIsWordAtPosition) {
  const std::string lines[] = {"It's 3.5 km, isn't it? KW here", sjis("語 KW の、ファイル。次"),
                               "KW", ""};
  const WordModel plain;
  for (const std::string& line : lines) {
    // Not each offset falls on KW, and for the short lines some lie past the end; both ways must
    // agree there as well.
    for (std::size_t offset : {0u, 3u, 5u}) {
      WordsNearKeyword near;
      near.find(plain, false, offset, 2, line);
      WordsAround around;
      around.find(false, offset, line);
      for (int n = -5; n <= 5; ++n) {
        // This pair stops at the sentence end, while the two objects above were filled without
        // stopping, so both settings are compared.
        EXPECT_EQ(WordNearKeyword(plain, n, true, offset, 2, line),
                  WordAtPosition(n, true, offset, line));
        EXPECT_EQ(near.word(n), around.word(n));
      }
    }
  }
}

TEST(WordsNearKeyword, HoldsEveryPositionOfOneAnalysis) {
  REQUIRE_ANALYSER();
  const std::string line = sjis("古いファイルを消す");
  const WordModel model{true, false, false};
  WordsNearKeyword near;
  near.find(model, false, 4, 8, line);
  // The line has one word before the keyword and few after it, so the range runs past both ends,
  // where the stored words must still match the single lookup.
  for (int n = -5; n <= 5; ++n)
    EXPECT_EQ(std::string(near.word(n)), WordNearKeyword(model, n, false, 4, 8, line)) << n;
  EXPECT_EQ(cp932ToUtf8(near.word(1)), "を");
  EXPECT_EQ(cp932ToUtf8(near.word(-1)), "古い");
}

}  // namespace
}  // namespace mzrw::text
