/*
 * Checks how word groups and their names are kept in a profile and how a search keyword becomes a
 * list of words. Writers join the words with bars into profile values, and readers split them
 * again by character, not by byte, since the text is CP932. SetSearchKeywords builds on this: it
 * takes either a typed word or a group's stored words and can reverse keyword 2.
 */
#include "search/keyword_lists.h"

#include <gtest/gtest.h>

#include "settings/profile.h"

namespace mzrw::search {
namespace {

using Words = std::vector<std::string>;

TEST(WordGroups, StoredValueYieldsItsNonEmptyPiecesInOrder) {
  settings::Profile profile;
  profile.WriteProfileString("WordGroup", "verbs", "|go||went|gone");
  EXPECT_EQ(readWordGroup(profile, "verbs"), (Words{"go", "went", "gone"}));
  // Group names are looked up without regard to case; an unknown group gives an empty list, not an
  // error.
  EXPECT_EQ(readWordGroup(profile, "VERBS"), (Words{"go", "went", "gone"}));
  EXPECT_TRUE(readWordGroup(profile, "nouns").empty());
}

TEST(WordGroups, ADoubleByteCharacterEndingIn7CIsNotASeparator) {
  settings::Profile profile;
  // ポケット|ポ| : 'ポ' is 0x83 0x7C.
  profile.WriteProfileString("WordGroup", "g", "\x83\x7C\x83\x50\x83\x62\x83\x67|\x83\x7C|");
  // A split by bytes would cut each of these words at 0x7C and leave a lone lead byte 0x83.
  EXPECT_EQ(readWordGroup(profile, "g"),
            (Words{"\x83\x7C\x83\x50\x83\x62\x83\x67", "\x83\x7C"}));
  writeWordGroupNames(profile, Words{"\x83\x7C", "b"});
  EXPECT_EQ(readWordGroupNames(profile), (Words{"\x83\x7C", "b"}));
}

TEST(WordGroups, WordsWithBlanksAroundThemReadBackAsStored) {
  // A first word that starts with a blank or tab gets a bar before it, so the value itself never
  // starts with one. The reader drops the empty piece this makes. Blanks at a word's end need no
  // such help, as a bar follows them.
  struct Case {
    Words words;
    const char* stored;
  };
  const Case cases[] = {
      {{"a", "b"}, "a|b|"},
      {{" in", "on "}, "| in|on |"},
      {{"\tx"}, "|\tx|"},
      {{"x "}, "x |"},
      {{}, ""},
  };
  for (const Case& c : cases) {
    settings::Profile profile;
    EXPECT_TRUE(writeWordGroup(profile, "g", c.words));
    EXPECT_EQ(profile.GetProfileString("WordGroup", "g"), c.stored);
    // Going through the file's bytes also tests what parsing does to blanks, which the value in
    // memory would not show.
    const settings::Profile reread = settings::Profile::fromBytes(profile.bytes());
    EXPECT_EQ(readWordGroup(reread, "g"), c.words) << c.stored;
  }
  settings::Profile profile;
  writeWordGroupNames(profile, Words{" lead", "b"});
  EXPECT_EQ(readWordGroupNames(settings::Profile::fromBytes(profile.bytes())),
            (Words{" lead", "b"}));
}

TEST(WordGroups, NameRunsSplitPastTwoHundredBytesAndReadBackWhole) {
  settings::Profile profile;
  Words names;
  // Each name takes 9 bytes with its bar, so the first run closes at 23 names, or 207 bytes, and
  // seven go to Name1.
  for (int i = 0; i < 30; ++i) names.push_back("group" + std::to_string(100 + i));
  writeWordGroupNames(profile, names);
  EXPECT_FALSE(profile.GetProfileString("WordGroupNames", "Name").empty());
  EXPECT_FALSE(profile.GetProfileString("WordGroupNames", "Name1").empty());
  EXPECT_EQ(readWordGroupNames(profile), names);

  // A shorter list must not bring back the names of the old second run.
  writeWordGroupNames(profile, Words{"a", "b"});
  EXPECT_EQ(readWordGroupNames(profile), (Words{"a", "b"}));
}

// `text` is the word itself for the word kinds and a group's name for the group kinds. `reverse`
// has an effect on keyword 2 only.
struct KeywordCase {
  const char* name;
  KeywordKind kind;
  std::string text;
  bool reverse;
  Words expected;
};

class SetSearchKeywordsTest : public ::testing::TestWithParam<KeywordCase> {};

TEST_P(SetSearchKeywordsTest, BuildsTheList) {
  settings::Profile profile;
  // あいう in CP932, and a word of two ASCII letters.
  profile.WriteProfileString("WordGroup", "g", "\x82\xA0\x82\xA2\x82\xA4|ab|");
  // The list must be replaced, not added to, even where the result is empty.
  Words list{"stale"};
  const KeywordCase& c = GetParam();
  SetSearchKeywords(list, c.kind, c.text, profile, c.reverse);
  EXPECT_EQ(list, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SetSearchKeywordsTest,
    ::testing::Values(
        KeywordCase{"Kw1Word", KeywordKind::Keyword1Word, "cat", true, {"cat"}},
        KeywordCase{"Kw1GroupNeverReversed", KeywordKind::Keyword1Group, "g", true,
                    {"\x82\xA0\x82\xA2\x82\xA4", "ab"}},
        KeywordCase{"Kw2EmptyWordGivesNoElement", KeywordKind::Keyword2Word, "", false, {}},
        KeywordCase{"Kw2WordReversed", KeywordKind::Keyword2Word, "dog", true, {"god"}},
        // ういあ: characters reversed, each keeping its two bytes in order.
        KeywordCase{"Kw2GroupReversedByCharacter", KeywordKind::Keyword2Group, "g", true,
                    {"\x82\xA4\x82\xA2\x82\xA0", "ba"}},
        KeywordCase{"Kw2GroupAsStored", KeywordKind::Keyword2Group, "g", false,
                    {"\x82\xA0\x82\xA2\x82\xA4", "ab"}},
        KeywordCase{"UnknownGroupIsEmpty", KeywordKind::Keyword1Group, "none", false, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mzrw::search
