/*
 * Checks how the KWIC, KWOC and positional dialogs and the KWOC context settings open from stored
 * values, and what saving them writes back. Loading tests start from literal INI text and expect
 * contradictory or odd box values to be settled. Saving tests compare the whole profile text, so a
 * changed key order or an extra key fails them. The KWIC and positional loaders also take
 * in-memory SearchOptions, and the two differ in which source their And and Not boxes follow.
 */
#include "search/search_dialog_choices.h"

#include <gtest/gtest.h>

#include "settings/profile.h"

namespace mzrw::search {
namespace {

settings::Profile profileOf(const char* bytes) { return settings::Profile::fromBytes(bytes); }

struct KwicCase {
  const char* file;
  int word1, group1, word2, group2, andSearch, notSearch;
};

class KwicChoiceOpening : public ::testing::TestWithParam<KwicCase> {};

// A pair whose boxes agree, both 0 or both 1, opens with its first box alone: the word box of a
// word and group pair, And of And and Not. A pair that differs is kept as stored.
TEST_P(KwicChoiceOpening, KeepsOneBoxOfEveryPairChecked) {
  const KwicCase& c = GetParam();
  SearchOptions options;
  // None of the case files has a Mae key, so the 1 expected below can come only from the options,
  // whereas And and Not follow the file.
  options.Mae = 1;
  const KwicDialogChoice choice = loadKwicDialogChoice(profileOf(c.file), options);
  EXPECT_EQ(choice.words.Word1, c.word1) << c.file;
  EXPECT_EQ(choice.words.Group1, c.group1) << c.file;
  EXPECT_EQ(choice.words.Word2, c.word2) << c.file;
  EXPECT_EQ(choice.words.Group2, c.group2) << c.file;
  EXPECT_EQ(choice.AndSearch, c.andSearch) << c.file;
  EXPECT_EQ(choice.NotSearch, c.notSearch) << c.file;
  EXPECT_EQ(choice.Mae, 1);
  EXPECT_EQ(choice.Bummatsu, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KwicChoiceOpening,
    ::testing::Values(
        KwicCase{"", 1, 0, 1, 0, 1, 0},
        KwicCase{"[Setting]\r\nWord1=0\r\nGroup1=0\r\nWord2=1\r\nGroup2=1\r\n", 1, 0, 1, 0, 1, 0},
        KwicCase{"[Setting]\r\nWord1=0\r\nGroup1=1\r\nWord2=0\r\nGroup2=1\r\n", 0, 1, 0, 1, 1, 0},
        KwicCase{"[Options]\r\nAndSearch=0\r\nNotSearch=0\r\n", 1, 0, 1, 0, 1, 0},
        KwicCase{"[Options]\r\nAndSearch=1\r\nNotSearch=1\r\n", 1, 0, 1, 0, 1, 0},
        KwicCase{"[Options]\r\nAndSearch=0\r\nNotSearch=1\r\n", 1, 0, 1, 0, 0, 1}));

TEST(KwicChoice, OkSetsTheInMemoryOptionsAndWritesItsKeysInOrder) {
  settings::Profile profile;
  SearchOptions options;
  KwicDialogChoice choice;
  // The order is Word1, Group1, Word2, Group2.
  choice.words = {0, 1, 1, 0};
  choice.Mae = 1;
  choice.Bummatsu = 1;
  choice.AndSearch = 0;
  choice.NotSearch = 1;
  saveKwicDialogChoice(profile, options, choice);
  EXPECT_EQ(options.Mae, 1);
  EXPECT_EQ(options.Bummatsu, 1);
  EXPECT_EQ(options.AndSearch, 0);
  EXPECT_EQ(options.NotSearch, 1);
  // Mae and Bummatsu reach the in-memory options but not the profile; And and Not go to both.
  EXPECT_EQ(profile.bytes(),
            "[Setting]\r\nWord1=0\r\nGroup1=1\r\nWord2=1\r\nGroup2=0\r\n"
            "[Options]\r\nAndSearch=0\r\nNotSearch=1\r\n");
}

struct KwocCase {
  const char* file;
  int andSearch, notSearch, orSearch;
};

class KwocChoiceOpening : public ::testing::TestWithParam<KwocCase> {};

// Unlike the And and Not pair of the KWIC dialog, these boxes do not exclude each other: And and
// Not may both stay set. Only 1 counts as set, so a stored 2, 0, 0 is the same as none and opens
// as And, while 2, 1, 0 opens as Not alone.
TEST_P(KwocChoiceOpening, ShowsAndWhenTheFileLeavesAllOrNone) {
  const KwocCase& c = GetParam();
  const KwocDialogChoice choice = loadKwocDialogChoice(profileOf(c.file));
  EXPECT_EQ(choice.AndSearch, c.andSearch) << c.file;
  EXPECT_EQ(choice.NotSearch, c.notSearch) << c.file;
  EXPECT_EQ(choice.OrSearch, c.orSearch) << c.file;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KwocChoiceOpening,
    ::testing::Values(
        KwocCase{"", 1, 0, 0},
        KwocCase{"[KWOCOptions]\r\nAndSearch=0\r\nNotSearch=0\r\nOrSearch=0\r\n", 1, 0, 0},
        KwocCase{"[KWOCOptions]\r\nAndSearch=1\r\nNotSearch=1\r\nOrSearch=1\r\n", 1, 0, 0},
        KwocCase{"[KWOCOptions]\r\nAndSearch=1\r\nNotSearch=1\r\nOrSearch=0\r\n", 1, 1, 0},
        KwocCase{"[KWOCOptions]\r\nAndSearch=0\r\nNotSearch=0\r\nOrSearch=1\r\n", 0, 0, 1},
        KwocCase{"[KWOCOptions]\r\nAndSearch=2\r\nNotSearch=0\r\nOrSearch=0\r\n", 1, 0, 0},
        KwocCase{"[KWOCOptions]\r\nAndSearch=2\r\nNotSearch=1\r\nOrSearch=0\r\n", 0, 1, 0}));

TEST(KwocChoice, WordGroupPairsAreSettledAndBoxesAreZeroOrOne) {
  const KwocDialogChoice choice = loadKwocDialogChoice(
      profileOf("[Setting]\r\nWord1=0\r\nGroup1=0\r\nWord2=2\r\nGroup2=1\r\n"
                "[KWOCOptions]\r\nKWOrder=3\r\n"));
  EXPECT_EQ(choice.words.Word1, 1);
  EXPECT_EQ(choice.words.Group1, 0);
  // The stored 2 counts as 0 before the pair is compared, so it differs from Group2=1 and the
  // group box stays checked. Comparing first and mapping later could not be told apart here, but
  // KWOrder=3 below shows the same mapping to 0.
  EXPECT_EQ(choice.words.Word2, 0);
  EXPECT_EQ(choice.words.Group2, 1);
  EXPECT_EQ(choice.KWOrder, 0);
}

TEST(KwocChoice, OkWritesTheWordGroupKeysThenTheKwocKeysInOrder) {
  settings::Profile profile;
  KwocDialogChoice choice;
  choice.words.Word2 = 0;
  choice.words.Group2 = 1;
  choice.KWOrder = 1;
  choice.AndSearch = 0;
  choice.OrSearch = 1;
  // Fields left alone above are written too, with their defaults: Word1=1, Group1=0 and
  // NotSearch=0.
  saveKwocDialogChoice(profile, choice);
  EXPECT_EQ(profile.bytes(),
            "[Setting]\r\nWord1=1\r\nGroup1=0\r\nWord2=0\r\nGroup2=1\r\n"
            "[KWOCOptions]\r\nKWOrder=1\r\nAndSearch=0\r\nNotSearch=0\r\nOrSearch=1\r\n");
}

TEST(KwocContext, EmptyCountsOpenAsZeroAndTypedTextsAreStoredAsTyped) {
  KwocContextChoice choice = loadKwocContextChoice(
      profileOf("[KWOCOptions]\r\nContextMae=\r\nContextAto=2\r\nSepMatched=1\r\n"));
  EXPECT_EQ(choice.ContextMae, "0");
  EXPECT_EQ(choice.ContextAto, "2");
  EXPECT_EQ(choice.SepMatched, 1);
  // The leading blank must survive the save, since the count is kept as text and not parsed and
  // printed again.
  choice.ContextMae = " 3";
  settings::Profile profile;
  saveKwocContextChoice(profile, choice);
  EXPECT_EQ(profile.bytes(),
            "[KWOCOptions]\r\nContextMae= 3\r\nContextAto=2\r\nSepMatched=1\r\n");
}

struct CountCase {
  const char* text;
  bool valid;
};

class ContextCount : public ::testing::TestWithParam<CountCase> {};

// The whole leading number is read before the range check, so "12" fails instead of passing as 1.
// Text without a number, such as "", "-" or "abc", counts as 0 and is valid. Leading blanks, a
// plus sign and trailing letters do no harm: " 3", "+4" and "3x" give 3, 4 and 3.
TEST_P(ContextCount, IsItsLeadingNumberFromZeroToFive) {
  EXPECT_EQ(isValidContextCount(GetParam().text), GetParam().valid) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Cases, ContextCount,
                         ::testing::Values(CountCase{"0", true}, CountCase{"5", true},
                                           CountCase{"6", false}, CountCase{"-", true},
                                           CountCase{"-1", false}, CountCase{"abc", true},
                                           CountCase{" 3", true}, CountCase{"", true},
                                           CountCase{"3x", true}, CountCase{"12", false},
                                           CountCase{"+4", true}));

TEST(KwocContext, SeparatorConflictsWithAnyContextLine) {
  KwocContextChoice choice;
  choice.SepMatched = 1;
  // The default counts amount to no context, so the separator alone is no conflict.
  EXPECT_FALSE(separatorNeedsNoContext(choice));
  choice.ContextAto = "1";
  // One count above zero is enough for a conflict.
  EXPECT_TRUE(separatorNeedsNoContext(choice));
  choice.SepMatched = 0;
  EXPECT_FALSE(separatorNeedsNoContext(choice));
}

TEST(PositionalChoice, OpensWithTheStoredPositionsAndAndAloneWhenAndEqualsNot) {
  SearchOptions options;
  options.AndSearch = 1;
  options.NotSearch = 1;
  // The text has no [Options] section: And and Not come from the options here, and the equal
  // values leave And alone.
  const PositionalDialogChoice choice = loadPositionalDialogChoice(
      profileOf("[PositionedKwic]\r\nprev2=1\r\nkw1pos=1\r\npos5=1\r\n"
                "[Setting]\r\nWord1=1\r\nGroup1=1\r\n"),
      options);
  EXPECT_EQ(choice.AndSearch, 1);
  EXPECT_EQ(choice.NotSearch, 0);
  EXPECT_EQ(choice.words.Word1, 1);
  EXPECT_EQ(choice.words.Group1, 0);
  // The flags run from prev5 down to prev1, then kw1pos, then pos1 up to pos5, so prev2, kw1pos
  // and pos5 land at indexes 3, 5 and 10.
  EXPECT_EQ(positionFlags(choice.positions),
            (PositionFlags{false, false, false, true, false, true, false, false, false,
                           false, true}));
  options.AndSearch = 0;
  // The profile is empty, so this 1 can come only from the options; 0 and 1 differ and are kept.
  EXPECT_EQ(loadPositionalDialogChoice(settings::Profile(), options).NotSearch, 1);
}

TEST(PositionalChoice, OkWritesPositionsThenWordGroupsThenAndNot) {
  settings::Profile profile;
  PositionalDialogChoice choice;
  choice.positions.pos1 = 1;
  choice.NotSearch = 1;
  choice.AndSearch = 0;
  // No options are passed, so And and Not go to the profile alone, unlike in the KWIC save. Every
  // position key is written even when 0, with pos before prev and kw1pos last, which is not the
  // order of the flags.
  savePositionalDialogChoice(profile, choice);
  EXPECT_EQ(profile.bytes(),
            "[PositionedKwic]\r\npos1=1\r\npos2=0\r\npos3=0\r\npos4=0\r\npos5=0\r\n"
            "prev1=0\r\nprev2=0\r\nprev3=0\r\nprev4=0\r\nprev5=0\r\nkw1pos=0\r\n"
            "[Setting]\r\nWord1=1\r\nGroup1=0\r\nWord2=1\r\nGroup2=0\r\n"
            "[Options]\r\nAndSearch=0\r\nNotSearch=1\r\n");
}

}  // namespace
}  // namespace mzrw::search
