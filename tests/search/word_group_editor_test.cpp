/*
 * Runs WordGroupEditor and WordGroupPicker on a Profile held in memory and checks both what they
 * show (names, words, fields, messages) and what ends up in the profile's bytes. A group is a key
 * of section WordGroup whose value is its words, with "|" after each; the list of group names is
 * stored separately under WordGroupNames. The editor stores changes as they are made, so tests
 * look at the profile between calls and not just after confirm. Tests about the next start of the
 * program parse the bytes again and open a second editor or picker on the result.
 */
#include "search/word_group_editor.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "search/keyword_lists.h"
#include "settings/profile.h"

namespace mzrw::search {
namespace {

using settings::Profile;
using Words = std::vector<std::string>;

// Gives the group's value as stored, closing separator included, so a test can check order and
// separators and not just the parsed words.
std::string stored(const Profile& profile, const char* group) {
  return profile.GetProfileString("WordGroup", group);
}

// The profile as the next start of the program reads it.
Profile reread(const Profile& profile) { return Profile::fromBytes(profile.bytes()); }

// Pads the index with zeros to four digits so that text order is number order: stem0009 sorts
// before stem0010. Tests can then compare the result directly with the editor's sorted list. The
// count must not exceed 10000, because a five-digit index would make 4 - n.size() wrap around and
// the std::string constructor throw.
Words numbered(const char* stem, int count) {
  Words out;
  for (int i = 0; i < count; ++i) {
    const std::string n = std::to_string(i);
    out.push_back(stem + std::string(4 - n.size(), '0') + n);
  }
  return out;
}

// The words go in as went, go, Gone and are listed as go, Gone, went. A plain byte order would put
// the capital G first, so this also pins sorting without regard to case.
TEST(WordGroupEditor, WordsAreStoredSortedUnderTheCurrentGroupAtOnce) {
  Profile profile;
  WordGroupEditor editor(profile);
  for (const char* word : {"went", "go", "Gone"}) {
    const EditorOutcome outcome = editor.addWord(word, "verbs");
    EXPECT_EQ(outcome.message, "");
    EXPECT_TRUE(outcome.showFields);
    EXPECT_TRUE(outcome.focusWord);
  }
  EXPECT_EQ(editor.words(), (Words{"go", "Gone", "went"}));
  EXPECT_EQ(stored(profile, "verbs"), "go|Gone|went|");
  // A group made current by typing its name is listed once it holds words.
  EXPECT_EQ(editor.names(), Words{"verbs"});
  // The name list has reached the profile too, although confirm was not called.
  EXPECT_EQ(readWordGroupNames(profile), Words{"verbs"});
  EXPECT_EQ(editor.wordField(), "");
}

// The profile's bytes are compared after the whole series of refusals, so a refusal that wrote
// something without changing the visible list would fail as well.
TEST(WordGroupEditor, RefusalsSayWhyAndChangeNothing) {
  Profile profile;
  WordGroupEditor editor(profile);
  editor.addWord("go", "verbs");
  const std::string before = profile.bytes();

  EXPECT_EQ(editor.addWord("", "verbs").message, kNoWordToAddMessage);
  // GO counts as the listed go, since words are compared without regard to case.
  const EditorOutcome twice = editor.addWord("GO", "verbs");
  EXPECT_EQ(twice.message, kAlreadyListedMessage);
  EXPECT_EQ(editor.wordField(), "");
  EXPECT_EQ(editor.deleteWord(std::nullopt).message, kNoWordSelectedMessage);
  // A name made of blanks alone counts as no name.
  EXPECT_EQ(editor.addGroup("", "  ").message, kNoGroupToAddMessage);
  EXPECT_EQ(editor.addGroup("", "VERBS").message, kAlreadyListedMessage);
  EXPECT_EQ(editor.deleteGroup(std::nullopt).message, kNoGroupSelectedMessage);
  EXPECT_EQ(editor.words(), Words{"go"});
  EXPECT_EQ(profile.bytes(), before);
}

TEST(WordGroupEditor, NamesAndWordsTheSettingsFileCannotHoldAreRefusedWithTheReason) {
  struct Case {
    const char* name;
    const char* word;
    // Needs to occur somewhere in the message, so the rest of the wording is free to change.
    const char* reasonPart;
  };
  const Case cases[] = {
      {"[x]", "a", "セクションの見出し"},
      {";x", "a", "注釈"},
      {"a=b", "a", "「=」"},
      {"a|b", "a", "「|」"},
      {"g", "a|b", "「|」"},
      {"a\nb", "a", "改行"},
  };
  for (const Case& c : cases) {
    Profile profile;
    WordGroupEditor editor(profile);
    const EditorOutcome added = editor.addWord(c.word, c.name);
    EXPECT_NE(added.message.find(c.reasonPart), std::string::npos) << c.name << ": " << added.message;
    EXPECT_TRUE(editor.words().empty()) << c.name;
    // Rows with the word "a" have a bad name, so addGroup must refuse that name with the same
    // message. In the row with "a|b" the name g is acceptable; adding it as a group would succeed
    // and break the check for an empty name list.
    if (std::string_view(c.word) == "a") {
      const EditorOutcome group = editor.addGroup("", c.name);
      EXPECT_EQ(group.message, added.message) << c.name;
    }
    EXPECT_TRUE(editor.names().empty()) << c.name;
    // Not even a section header may be left behind by a refusal.
    EXPECT_EQ(profile.bytes(), "") << c.name;
  }
}

// The list mixes good and bad names without saying which is which: groupNameProblem decides, and a
// name it passes must survive being written and parsed again. Two of the names are double-byte
// characters whose second byte equals "|" or "[".
TEST(WordGroupEditor, EveryNameItAcceptsTheSettingsFileReadsBack) {
  const char* names[] = {"[x]", ";x", "a=b", "a|b", "x]", "x;", "\x83\x7C", "  pad  ", "\x83\x5B"};
  for (const char* name : names) {
    Profile profile;
    WordGroupEditor editor(profile);
    editor.addWord("w", name);
    editor.confirm("", name);
    if (groupNameProblem(name)) continue;
    Profile next = reread(profile);
    WordGroupEditor reopened(next);
    ASSERT_EQ(reopened.names().size(), 1u) << name;
    // Looks the group up under the name listed after rereading, because the editor may store a
    // name without its surrounding blanks, as confirm does with " g " in a later test.
    EXPECT_EQ(readWordGroup(next, reopened.names().front()), Words{"w"}) << name;
  }
}

// Each word takes 24 characters with its separator, so 80 of them make a value of 1920 characters,
// well past the 1000 checked below.
TEST(WordGroupEditor, LongWordListsAndLongNameListsLoseNothing) {
  Profile profile;
  {
    WordGroupEditor editor(profile);
    for (const std::string& word : numbered("a-rather-long-word-", 80)) editor.addWord(word, "long");
    for (const std::string& name : numbered("group-name-", 40)) editor.addGroup("", name);
    editor.confirm("", editor.groupField());
  }
  Profile next = reread(profile);
  EXPECT_GT(stored(next, "long").size(), 1000u);
  // A long name list is split over several keys, Name, Name1 and so on. A filled Name1 proves that
  // this list needed more than one.
  EXPECT_FALSE(next.GetProfileString("WordGroupNames", "Name1").empty());
  WordGroupEditor editor(next);
  // The 40 numbered groups plus "long", which came into being when words were added under it.
  EXPECT_EQ(editor.names().size(), 41u);
  editor.switchGroup("long");
  EXPECT_EQ(editor.words(), numbered("a-rather-long-word-", 80));
  WordGroupPicker picker(next, "long");
  EXPECT_EQ(picker.names().size(), 41u);
  EXPECT_EQ(picker.words().size(), 80u);
}

// Sixty names of 16 characters with their separators fill keys up to Name3 at least. After 55
// deletions the five left need far less, and names from the earlier, longer list must not turn up
// again when the profile is read.
TEST(WordGroupEditor, NamesOfRunsNoLongerNeededAreNotReadAgain) {
  Profile profile;
  WordGroupEditor editor(profile);
  for (const std::string& name : numbered("group-name-", 60)) editor.addGroup("", name);
  ASSERT_FALSE(profile.GetProfileString("WordGroupNames", "Name3").empty());
  // The list closes up after a deletion, so index 0 is a different group each time.
  for (int i = 0; i < 55; ++i) editor.deleteGroup(0);
  EXPECT_TRUE(editor.confirm("", editor.groupField()).done);
  const Profile next = reread(profile);
  EXPECT_EQ(readWordGroupNames(next), editor.names());
  EXPECT_EQ(editor.names().size(), 5u);
}

// Words added while no group is current are held by the editor alone. addGroup then hands them to
// the new group and stores them at once, and the later confirm must not lose them.
TEST(WordGroupEditor, AddingAGroupThenOkKeepsItsWords) {
  Profile profile;
  WordGroupEditor editor(profile);
  editor.addWord("cat", "");
  editor.addWord("dog", "");
  EXPECT_EQ(profile.bytes(), "");  // no group yet: nothing to store
  const EditorOutcome added = editor.addGroup("", "pets");
  EXPECT_EQ(added.message, "");
  EXPECT_EQ(stored(profile, "pets"), "cat|dog|");
  // The new group is current and shows the words it was given.
  EXPECT_EQ(editor.words(), (Words{"cat", "dog"}));
  EXPECT_EQ(editor.groupField(), "pets");
  editor.addWord("cow", editor.groupField());
  EXPECT_TRUE(editor.confirm("", editor.groupField()).done);
  EXPECT_EQ(stored(profile, "pets"), "cat|cow|dog|");
  EXPECT_EQ(readWordGroupNames(profile), Words{"pets"});
}

TEST(WordGroupEditor, OkTakesBothFieldsAndRefusesWordsWithoutAGroup) {
  Profile profile;
  WordGroupEditor editor(profile);
  editor.addWord("b", "");
  // The word field is taken into the list before the missing group is noticed, so "a" stays listed
  // although confirm is refused.
  const EditorOutcome refused = editor.confirm("a", "");
  EXPECT_FALSE(refused.done);
  EXPECT_EQ(refused.message, kWordsWithoutGroupMessage);
  EXPECT_EQ(editor.words(), (Words{"a", "b"}));
  EXPECT_EQ(profile.bytes(), "");
  EXPECT_TRUE(editor.confirm("B", " g ").done);  // a listed word is not added twice
  EXPECT_EQ(stored(profile, "g"), "a|b|");
  EXPECT_EQ(readWordGroupNames(profile), Words{"g"});

  // With no words and no group there is nothing to refuse, and confirming must leave the stored
  // groups as they are.
  WordGroupEditor empty(profile);
  EXPECT_TRUE(empty.confirm("", "").done);
  EXPECT_EQ(stored(profile, "g"), "a|b|");
}

// While a is current, adding z under the name B must first load b, matched without regard to case,
// and add z to b's own words. Writing a's list under b instead would destroy y.
TEST(WordGroupEditor, NamingAnotherListedGroupSwitchesToItInsteadOfOverwritingIt) {
  Profile profile = Profile::fromBytes(
      "[WordGroup]\r\na=x|\r\nb=y|\r\n[WordGroupNames]\r\nName=a|b|\r\n");
  WordGroupEditor editor(profile);
  editor.switchGroup("a");
  editor.addWord("z", "B");
  EXPECT_EQ(editor.groupField(), "b");
  EXPECT_EQ(editor.words(), (Words{"y", "z"}));
  // The name is refused as already listed, yet the editor still switches to that group, which is
  // why x is shown next.
  EXPECT_EQ(editor.addGroup("", "a").message, kAlreadyListedMessage);
  EXPECT_EQ(editor.words(), Words{"x"});
  EXPECT_EQ(stored(profile, "a"), "x|");
  EXPECT_EQ(stored(profile, "b"), "y|z|");
  // Words listed while no group was current join the group named.
  editor.deleteGroup(0);
  editor.addWord("w", "");
  editor.addWord("v", "b");
  // w was collected without a group, v came with the call that named b, and y and z were stored
  // there already; the result is the merged, sorted list.
  EXPECT_EQ(editor.words(), (Words{"v", "w", "y", "z"}));
  EXPECT_EQ(stored(profile, "b"), "v|w|y|z|");
}

// Both the names and the words of b are out of order in the file. They are sorted for display, and
// b is written back sorted.
TEST(WordGroupEditor, SwitchingGroupsStoresTheOneLeftAndShowsTheOneChosen) {
  Profile profile = Profile::fromBytes(
      "[WordGroup]\r\nb=y|x|\r\na=m|\r\n[WordGroupNames]\r\nName=b|a|\r\n");
  WordGroupEditor editor(profile);
  EXPECT_EQ(editor.names(), (Words{"a", "b"}));
  editor.switchGroup("b");
  EXPECT_EQ(editor.words(), (Words{"x", "y"}));
  editor.addWord("z", "b");
  editor.switchGroup("a");
  EXPECT_EQ(stored(profile, "b"), "x|y|z|");
  EXPECT_EQ(editor.groupField(), "a");
  EXPECT_EQ(editor.words(), Words{"m"});
  editor.deleteWord(0);
  EXPECT_EQ(stored(profile, "a"), "");
}

// Deleting a group takes its name off the list but leaves its key in section WordGroup, so the
// words are still in the file.
TEST(WordGroupEditor, DeletingTheCurrentGroupKeepsItsWords) {
  Profile profile = Profile::fromBytes(
      "[WordGroup]\r\na=m|\r\n[WordGroupNames]\r\nName=a|b|\r\n");
  WordGroupEditor editor(profile);
  editor.switchGroup("a");
  const EditorOutcome deleted = editor.deleteGroup(0);
  EXPECT_EQ(deleted.message, "");
  EXPECT_TRUE(deleted.showFields);
  EXPECT_EQ(editor.groupField(), "");
  EXPECT_TRUE(editor.words().empty());
  EXPECT_EQ(editor.names(), Words{"b"});
  EXPECT_EQ(profile.GetProfileString("WordGroupNames", "Name"), "b|");
  EXPECT_EQ(stored(profile, "a"), "m|");
  editor.deleteWord(0);  // no group is current: nothing is written
  EXPECT_EQ(stored(profile, "a"), "m|");
}

// confirm returns the message to show, or nothing when the pick is good. The group "none" is
// listed but has no key in WordGroup, so it counts as empty.
TEST(WordGroupPicker, OkNeedsAPickedGroupWithWords) {
  const Profile profile = Profile::fromBytes(
      "[WordGroup]\r\npets=dog|cat|\r\n[WordGroupNames]\r\nName=pets|none|\r\n");
  WordGroupPicker none(profile, "");
  EXPECT_EQ(none.names(), (Words{"none", "pets"}));
  EXPECT_EQ(none.confirm(""), std::string(kNoGroupPickedMessage));
  none.pick("none");
  EXPECT_EQ(none.confirm("none"), std::string(kEmptyGroupMessage));
  none.pick("pets");
  EXPECT_EQ(none.words(), (Words{"cat", "dog"}));
  // A name typed over the picked one is checked as a pick of its own.
  EXPECT_EQ(none.confirm("elsewhere"), std::string(kEmptyGroupMessage));
  EXPECT_TRUE(none.words().empty());
  // Surrounding blanks and case do not matter for finding the group, and the field keeps the typed
  // capitals without the blank.
  EXPECT_EQ(none.confirm(" PETS"), std::nullopt);
  EXPECT_EQ(none.groupField(), "PETS");
  EXPECT_EQ(none.words(), (Words{"cat", "dog"}));

  WordGroupPicker preset(profile, "PETS");
  EXPECT_EQ(preset.words(), (Words{"cat", "dog"}));
}

}  // namespace
}  // namespace mzrw::search
