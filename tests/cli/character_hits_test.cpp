// Hits begin on characters of the Shift-JIS text, in every search and
// refine of mzrw-cli; Options/ByteMatch=1 gives the counts of the old byte
// rule, under which a keyword also matched from the second byte of a
// double-byte character.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

// The bytes of 汲 (0x8B 0x82) straddle 給か (0x8B 0x8B 0x82 0xA9), those of
// 求 (0x8B 0x81) straddle 給、 (0x8B 0x8B 0x81 0x41); the second byte of 、
// and of ア (0x83 0x41) is an 'A', that of 蟻 (0x8B 0x61) an 'a'. Each
// keyword occurs once as a character of its own.
constexpr const char* kCorpus =
    "給か 汲む\n"
    "給、求める\n"
    "アイウ A 蟻\n"
    "x ア\n"
    "B y\n";

struct HitCase {
  const char* name;
  std::vector<std::string> args;  // the search and its keywords
  const char* ini;                // settings besides the separators
  int onCharacters;               // result lines under the default rule
  int onAnyByte;                  // under Options/ByteMatch=1
};

void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

int lineCount(const std::string& out) {
  int lines = 0;
  for (char c : out) lines += c == '\n';
  return lines;
}

class CharacterHits : public ::testing::TestWithParam<HitCase> {};

TEST_P(CharacterHits, CountOnlyOccurrencesThatBeginOnACharacter) {
  const HitCase& c = GetParam();
  for (const bool byteMatch : {false, true}) {
    SCOPED_TRACE(byteMatch ? "old byte rule" : "default rule");
    CliSandbox box;
    box.writeCorpusFile("A.TXT", kCorpus);
    box.writeIni(std::string("[Options]\nNoSeparator=1\n[KWOCOptions]\n") + c.ini);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--dir", "D:\\", "--file", "A.TXT"});
    if (byteMatch) args.insert(args.end(), {"--set", "Options/ByteMatch=1"});
    const CliRun run = box.run(args);
    const int expected = byteMatch ? c.onAnyByte : c.onCharacters;
    EXPECT_EQ(run.status, expected > 0 ? 0 : 1) << run.err;
    EXPECT_EQ(lineCount(run.out), expected) << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Searches, CharacterHits,
    ::testing::Values(
        HitCase{"KanjiStraddlingTwoCharacters", {"kwic", "--kw1", "汲"}, "", 1, 2},
        HitCase{"KanjiStraddlingAKanjiAndPunctuation", {"kwic", "--kw1", "求"}, "", 1, 2},
        HitCase{"AsciiLetterAsASecondByte", {"kwic", "--kw1", "A"}, "", 1, 4},
        HitCase{"FoldedAsciiLetterAsASecondByte", {"kwic", "--kw1", "a"},
                "[Options]\nIgnoreCase=1\n", 1, 2},
        HitCase{"SecondByteOnlyIsNoHit", {"kwic", "--kw1", "a"}, "", 0, 1},
        HitCase{"Keyword2InTheRangeAfterKeyword1", {"kwic", "--kw1", "x", "--kw2", "A"},
                "", 0, 1},
        HitCase{"Keyword2InTheRangeBeforeKeyword1",
                {"kwic", "--kw1", "イ", "--kw2", "A"}, "[Options]\nMae=1\n", 0, 1},
        HitCase{"Keyword2AtAWordPosition", {"poskwic", "--kw1", "x", "--kw2", "A"},
                "[PositionedKwic]\npos1=1\n", 0, 1},
        // The phrase runs from ア's second byte over the line end into "B y";
        // its line comes with the next one.
        HitCase{"KwocPhraseOverTheLineEnd", {"kwoc", "--kw1", "A B"}, "", 0, 2},
        HitCase{"KwocWordInsideACharacter", {"kwoc", "--kw1", "A"}, "", 1, 1}));

// The refines take the refine keyword from Setting/ExtractionWord: 'A'
// stands after keyword 1 as a character in the first line only; after it in
// the second line (and in the lines that follow) it is only the second byte
// of ア.
struct RefineCase {
  const char* name;
  const char* step;
  int onCharacters;
  int onAnyByte;
};

void PrintTo(const RefineCase& c, std::ostream* os) { *os << c.name; }

class CharacterRefines : public ::testing::TestWithParam<RefineCase> {};

TEST_P(CharacterRefines, KeepOnlyLinesWhereTheRefineKeywordBeginsOnACharacter) {
  const RefineCase& c = GetParam();
  for (const bool byteMatch : {false, true}) {
    SCOPED_TRACE(byteMatch ? "old byte rule" : "default rule");
    CliSandbox box;
    box.writeCorpusFile("A.TXT", "kw A\nkw アイウ\nkw none\n");
    box.writeIni(
        "[Setting]\nExtractionWord=A\n[Options]\nNoSeparator=1\n"
        "[PositionedZuviv]\npos1=1\n");
    std::vector<std::string> args{"kwic",  "--kw1",  "kw",  "--dir",
                                  "D:\\", "--file", "A.TXT", "--then",
                                  c.step};
    if (byteMatch) args.insert(args.end(), {"--set", "Options/ByteMatch=1"});
    const CliRun run = box.run(args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lineCount(run.out), byteMatch ? c.onAnyByte : c.onCharacters)
        << run.out;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Refines, CharacterRefines,
    ::testing::Values(RefineCase{"RangeRefineThroughTheAddOn", "refine-range", 1, 2},
                      RefineCase{"PositionRefine", "refine-pos", 1, 2}));

}  // namespace
}  // namespace mzrw::cli::testing
