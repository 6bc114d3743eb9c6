/*
 * Checks the rules behind the refine dialogs: which boxes a click changes, when a refine is
 * refused, what is saved in which key order, and how a request or preset is built. Box states are
 * written as strings of letters; boxesOf sets them, lettersOf reads them back, and both go through
 * member. A click test toggles the box first and then calls applyRefineBoxClick, which repairs the
 * rest of that choice. The save tests compare the whole profile text, so key order counts as well
 * as values.
 */
#include "document/refine_choices.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "document/document_state.h"
#include "settings/profile.h"

namespace mzrw::document {
namespace {

// The boxes of both refine dialogs as letters, in the order
// Both Mae Ato Alnum Hyph Apo And Not Sep SepMatched Word Group.
constexpr std::string_view kLetters = "BMTLHPANSXWG";

struct Boxes {
  RefineOptions options;
  RefineKeyword keyword;
};

// Turns a letter into a pointer to its flag, so the same lookup serves for setting, toggling and
// reading. The pointer is valid only while the given Boxes lives.
bool* member(Boxes& b, char letter) {
  switch (letter) {
    case 'B': return &b.options.both;
    case 'M': return &b.options.mae;
    case 'T': return &b.options.ato;
    case 'L': return &b.options.alnum;
    case 'H': return &b.options.hyph;
    case 'P': return &b.options.apo;
    case 'A': return &b.options.andSearch;
    case 'N': return &b.options.notSearch;
    case 'S': return &b.options.sep;
    case 'X': return &b.options.sepMatched;
    case 'W': return &b.keyword.word;
    case 'G': return &b.keyword.group;
  }
  // An unknown letter fails the test but still yields a valid pointer, because callers dereference
  // the result at once.
  ADD_FAILURE() << letter;
  return &b.options.both;
}

// Clears the flags first, since a fresh RefineOptions or RefineKeyword can start with some of them
// on.
Boxes boxesOf(std::string_view on) {
  Boxes b;
  for (const char letter : kLetters) *member(b, letter) = false;
  for (const char letter : on) *member(b, letter) = true;
  return b;
}

// Letters come out in kLetters order whatever order they were set in, so expected strings must
// follow it, as in "MLAS". The copy is needed because member takes a changeable reference.
std::string lettersOf(Boxes b) {
  std::string on;
  for (const char letter : kLetters) {
    if (*member(b, letter)) on += letter;
  }
  return on;
}

// The position in kLetters is cast straight to RefineBox, so the letters must stand in the same
// order as the enumerators.
RefineBox boxOf(char letter) {
  return static_cast<RefineBox>(kLetters.find(letter));
}

struct ClickCase {
  const char* name;
  const char* before;  // checked before the click
  char clicked;        // toggled by the click, then the rule runs
  const char* after;
  // Expected return value: true when the click switches between word and group, so the dialog has
  // to show the other stored text.
  bool showsStoredText = false;
};

class RefineBoxClick : public testing::TestWithParam<ClickCase> {};

TEST_P(RefineBoxClick, LeavesTheBoxesOfOneChoiceConsistent) {
  const ClickCase& c = GetParam();
  Boxes b = boxesOf(c.before);
  bool* clicked = member(b, c.clicked);
  *clicked = !*clicked;
  // The rule sees the box already toggled. For "BAS" with M clicked it gets B and M both on, and
  // must drop B and add L, giving "MLAS".
  EXPECT_EQ(applyRefineBoxClick(b.options, b.keyword, boxOf(c.clicked)), c.showsStoredText);
  EXPECT_EQ(lettersOf(b), c.after);
}

// Three kinds of rule are covered. One of B, M and T may be on, and H, P and L depend on it: a
// position brings L, and no position clears them. A and N, S and X, and W and G are pairs in which
// one box stays on. Unchecking the checked box of a pair turns it on again, except N, which hands
// over to A.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefineBoxClick,
    testing::Values(
        ClickCase{"APositionUnchecksTheOthersAndChecksTheFirstDelimiter", "BAS", 'M', "MLAS"},
        ClickCase{"BackOnlyReplacesBothEnds", "BLHAS", 'T', "TLHAS"},
        ClickCase{"AHyphenWithAPositionChecksTheFirstDelimiter", "BAS", 'H', "BLHAS"},
        ClickCase{"AHyphenWithoutAPositionIsUncheckedAgain", "AS", 'H', "AS"},
        ClickCase{"AnApostropheWithoutAPositionIsUncheckedAgain", "AS", 'P', "AS"},
        ClickCase{"TheFirstDelimiterStaysWithAPosition", "MLPAS", 'L', "MLPAS"},
        ClickCase{"ThePositionOffClearsEveryDelimiter", "BLHPAS", 'B', "AS"},
        ClickCase{"NotUnchecksAnd", "AS", 'N', "NS"},
        ClickCase{"AndUnchecksNot", "NS", 'A', "AS"},
        ClickCase{"UncheckingNotChecksAnd", "NS", 'N', "AS"},
        ClickCase{"UncheckingAndChecksItAgain", "AS", 'A', "AS"},
        ClickCase{"TheCheckedSeparatorBoxStaysChecked", "AS", 'S', "AS"},
        ClickCase{"TheOtherSeparatorBoxUnchecksIt", "AS", 'X', "AX"},
        ClickCase{"TheMatchedOnlyBoxStaysChecked", "AX", 'X', "AX"},
        ClickCase{"EverySeparatorReplacesMatchedOnly", "AX", 'S', "AS"},
        ClickCase{"GroupUnchecksWordAndShowsItsText", "ASW", 'G', "ASG", true},
        ClickCase{"WordUnchecksGroupAndShowsItsText", "ASG", 'W', "ASW", true},
        ClickCase{"UncheckingWordChecksItAgainWithoutNewText", "ASW", 'W', "ASW"},
        ClickCase{"UncheckingGroupChecksItAgainWithoutNewText", "ASG", 'G', "ASG"}),
    [](const testing::TestParamInfo<ClickCase>& info) { return std::string(info.param.name); });

// Starts with A and N both on, a state the click leaves behind, and expects only N to go.
TEST(RefineBoxClick, TouchesNoBoxOfAnotherChoice) {
  Boxes b = boxesOf("BLHANSW");
  b.options.reMae = b.options.bummatsu = b.options.ignoreCase = true;
  // AND was just checked again, with NOT still on.
  applyRefineBoxClick(b.options, b.keyword, RefineBox::And);
  EXPECT_TRUE(b.options.reMae && b.options.bummatsu && b.options.ignoreCase);
  EXPECT_EQ(lettersOf(b), "BLHASW");
}

TEST(RefineDialogText, WordAndGroupShowTheirOwnStoredTexts) {
  const auto profile = settings::Profile::fromBytes(
      "[Setting]\r\nExtractionWord=cat\r\nGroupName=animals\r\n");
  EXPECT_EQ(storedRefineText(profile, false), "cat");
  EXPECT_EQ(storedRefineText(profile, true), "animals");
  EXPECT_EQ(storedRefineText(settings::Profile(), true), "");
}

// A default keyword has the word choice on and no text, so the word message comes first; the group
// choice has its own message. Any text lifts the refusal here.
TEST(RefineDialogChecks, TheRangeRefineNeedsAKeywordOrAGroupName) {
  RefineKeyword keyword;
  EXPECT_EQ(rangeRefineRefusal(keyword), kNoRefineKeywordMessage);
  keyword.word = false;
  keyword.group = true;
  EXPECT_EQ(rangeRefineRefusal(keyword), kNoRefineKeywordListMessage);
  keyword.text = "animals";
  EXPECT_EQ(rangeRefineRefusal(keyword), std::nullopt);
}

// Index 0 stands for keyword 1 itself, and choosing that place alone is enough.
TEST(RefineDialogChecks, ThePositionRefineNeedsAPositionButNoKeyword) {
  search::PositionFlags positions{};
  EXPECT_EQ(positionRefineRefusal(positions), kNoRefinePositionMessage);
  positions[search::positionIndex(0)] = true;
  EXPECT_EQ(positionRefineRefusal(positions), std::nullopt);
}

// Switches options on alternately, so that two swapped keys show in the saved text. AND is cleared
// by hand because it is on by default.
RefineOptions everyOtherOption() {
  RefineOptions o;
  o.both = o.alnum = o.apo = o.bummatsu = o.sepMatched = true;
  o.andSearch = false;
  o.notSearch = true;
  return o;
}

// The last argument becomes WordList. With the group choice the text goes to GroupName, and
// ExtractionWord is not written.
TEST(RefineDialogSave, TheRangeRefineWritesItsKeysInOrder) {
  settings::Profile profile;
  RefineKeyword keyword{"animals", false, true};
  RefineOptions options = everyOtherOption();
  options.reMae = true;
  saveRangeRefineDialog(profile, options, keyword, 1);
  EXPECT_EQ(profile.bytes(),
            "[Options]\r\nWordList=1\r\n"
            "[Setting]\r\nGroupName=animals\r\n"
            "[ExtractionOptions]\r\nBoth=1\r\nMae=0\r\nAto=0\r\nAlnum=1\r\nHyph=0\r\n"
            "Apo=1\r\nreMae=1\r\nBummatsu=1\r\nSep=0\r\nSepMatched=1\r\nIgnoreCase=0\r\n"
            "AndSearch=0\r\nNotSearch=1\r\n");
}

TEST(RefineDialogSave, AWordLeavesTheGroupNameAlone) {
  settings::Profile profile;
  saveRangeRefineDialog(profile, RefineOptions(), RefineKeyword{"cat", true, false}, 0);
  EXPECT_FALSE(profile.hasKey("Setting", "GroupName"));
  EXPECT_EQ(profile.GetProfileInt("Options", "WordList", -1), 0);
}

// The flags are written outward from keyword 1, before and then after, with kw1pos last, although
// the array runs from the fifth before to the fifth after. reMae is set here to show that this
// refine leaves it out.
TEST(RefineDialogSave, ThePositionRefineWritesPositionsThenOptionsWithoutReMae) {
  settings::Profile profile;
  search::PositionFlags positions{};
  positions[search::positionIndex(-2)] = true;
  positions[search::positionIndex(0)] = true;
  positions[search::positionIndex(5)] = true;
  RefineOptions options = everyOtherOption();
  options.reMae = true;
  savePositionRefineDialog(profile, options, positions);
  EXPECT_EQ(profile.bytes(),
            "[PositionedZuviv]\r\nprev1=0\r\nprev2=1\r\nprev3=0\r\nprev4=0\r\nprev5=0\r\n"
            "pos1=0\r\npos2=0\r\npos3=0\r\npos4=0\r\npos5=1\r\nkw1pos=1\r\n"
            "[ExtractionOptions]\r\nBoth=1\r\nMae=0\r\nAto=0\r\nAlnum=1\r\nHyph=0\r\n"
            "Apo=1\r\nBummatsu=1\r\nSep=0\r\nSepMatched=1\r\nIgnoreCase=0\r\n"
            "AndSearch=0\r\nNotSearch=1\r\n");
  EXPECT_EQ(loadPositionFlags(profile), positions);
}

// The keyword 1 length 5 is that of "verbs", the group's name, while its words go only into the
// range request. Both calls share one state, so the sentence end flag must still be off after the
// range request and on after the position request.
TEST(RefinePreparation, TakesTheWindowsKeyword1AndEachRefinesOwnExtras) {
  const auto profile = settings::Profile::fromBytes(
      "[WordGroupNames]\r\nName=verbs|\r\n[WordGroup]\r\nverbs=go|went|\r\n");
  DocumentState state;
  state.kw1Column = 12;
  state.prefixFormat = 1;
  state.keyword1 = "verbs";
  RefineOptions options;
  options.bummatsu = true;
  const RefineKeyword keyword{"cat", true, false};

  const RefineRequest range = prepareRefine(state, profile, RefineKind::Range, keyword, options);
  EXPECT_EQ(range.kw1Column, 12);
  EXPECT_EQ(range.kw1Length, 5);
  EXPECT_EQ(range.prefixFormat, 1);
  EXPECT_EQ(range.keywords, std::vector<std::string>{"cat"});
  EXPECT_EQ(range.keyword1Words, (std::vector<std::string>{"go", "went"}));
  EXPECT_FALSE(state.stopAtSentenceEnd);

  search::PositionFlags positions{};
  positions[search::positionIndex(1)] = true;
  const RefineRequest position =
      prepareRefine(state, profile, RefineKind::Position, keyword, options, positions);
  EXPECT_TRUE(position.keyword1Words.empty());
  EXPECT_EQ(position.positions, positions);
  EXPECT_TRUE(state.stopAtSentenceEnd);
}

// With word and group both on, word wins. The stored text does not replace the one passed in, and
// with neither separator box on, sep is turned on.
TEST(RefinePreset, KeepsTheCallersKeywordAndSettlesItsChoice) {
  const auto profile = settings::Profile::fromBytes(
      "[Setting]\r\nExtractionWord=stored\r\n[ExtractionOptions]\r\nSep=0\r\n");
  const RefinePreset preset = presetRefine(profile, RefineKeyword{"held", true, true});
  EXPECT_EQ(preset.keyword.text, "held");
  EXPECT_TRUE(preset.keyword.word);
  EXPECT_FALSE(preset.keyword.group);
  EXPECT_TRUE(preset.options.sep);
}

}  // namespace
}  // namespace mzrw::document
