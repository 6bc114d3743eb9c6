/*
 * Drives the word-group editor and picker through their controls and compares the lists, fields
 * and messages with what the settings file then holds. Each test first writes a file with
 * useSettings(), which also installs the program state, and only then opens a dialog. Results are
 * mostly read back by parsing the file's bytes afresh, so they show what was really saved and not
 * what the program holds in memory. A group lives in two places, its words under WordGroup and its
 * name in the list under WordGroupNames, and several tests check that the two are kept apart.
 */
#include <algorithm>
#include <string>

#include "dialogs/word_group_editor_dialog.h"
#include "dialogs/word_group_picker_dialog.h"
#include "search/keyword_lists.h"
#include "search/word_group_editor.h"
#include "settings_dialog_test.h"

namespace mzrw::dialogs::testing {
namespace {

using WordGroupDialogsTest = SettingsDialogTest;

// Turns the UTF-8 messages of the search code into QString, so that they compare with the texts
// collected in messages_.
QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), utf8.size()); }

// An access key presses its button with a short animation (a timer) and
// clicks it when the animation ends.
void pressAccessKey(QWidget& dialog, Qt::Key key) {
  QTest::keyClick(&dialog, key, Qt::AltModifier);
  // keyClick() can return while the button is still down, so the state of the buttons is polled to
  // learn when the click has been delivered.
  const QList<QAbstractButton*> buttons = dialog.findChildren<QAbstractButton*>();
  const auto anyDown = [&buttons] {
    return std::any_of(buttons.begin(), buttons.end(), [](QAbstractButton* b) { return b->isDown(); });
  };
  // qWait() runs the event loop, without which the animation timer could not fire. The limit of
  // 500 rounds of 10 ms gives up after about five seconds instead of hanging.
  for (int i = 0; i < 500 && anyDown(); ++i) QTest::qWait(10);
}

// What the next start of the program reads from the file.
settings::Profile fileAsRead(const std::string& bytes) { return settings::Profile::fromBytes(bytes); }

TEST_F(WordGroupDialogsTest, WordsTypedIntoAGroupAreStoredSortedAtOnce) {
  useSettings("");
  WordGroupEditorDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("単語グループ選択／編集"));
  retype(dialog, 286, "verbs");
  // Typed in reverse order, so that a list in alphabetical order can only come from sorting.
  for (const char* word : {"went", "gone", "go"}) {
    retype(dialog, 284, word);
    click(dialog, 281);
  }
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join("|").toStdString();
  EXPECT_EQ(entries(dialog, 285), (QStringList{"go", "gone", "went"}));
  EXPECT_EQ(entries(dialog, 287), QStringList{"verbs"});
  // After each word the field is empty and has the focus, ready for the next one.
  EXPECT_EQ(text(dialog, 284), "");
  EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(dialog, 284));
  // Already in the file, before OK.
  EXPECT_NE(settingsFile().find("verbs=go|gone|went|\r\n"), std::string::npos) << settingsFile();

  // Words are compared without regard to case: GO counts as the listed go, and the field is
  // cleared although the word is refused.
  retype(dialog, 284, "GO");
  click(dialog, 281);
  EXPECT_EQ(messages_, QStringList{q(search::kAlreadyListedMessage)});
  EXPECT_EQ(text(dialog, 284), "");
}

TEST_F(WordGroupDialogsTest, AGroupAddedThenOkKeepsTheWordsItWasGiven) {
  useSettings("");
  WordGroupEditorDialog dialog;
  // The list accepts words while the group field is still empty; the group named afterwards must
  // take them over instead of opening empty.
  for (const char* word : {"dog", "cat"}) {
    retype(dialog, 284, word);
    click(dialog, 281);
  }
  retype(dialog, 286, "pets");
  click(dialog, 288);
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_EQ(entries(dialog, 287), QStringList{"pets"});
  // The new group is the current one, and the words are its words.
  EXPECT_EQ(text(dialog, 286), "pets");
  EXPECT_EQ(entries(dialog, 285), (QStringList{"cat", "dog"}));
  // A word added after the group joins the same group, and being first in the alphabet it also
  // shows that the list is sorted again.
  retype(dialog, 284, "bird");
  click(dialog, 281);
  click(dialog, 483);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const settings::Profile stored = fileAsRead(settingsFile());
  EXPECT_EQ(search::readWordGroup(stored, "pets"),
            (std::vector<std::string>{"bird", "cat", "dog"}));
  EXPECT_EQ(search::readWordGroupNames(stored), std::vector<std::string>{"pets"});
}

// Alt+G, "be", Alt+R; then Alt+W, a word, Alt+A for each word; Return.
TEST_F(WordGroupDialogsTest, AGroupAddedWithTheKeysKeepsTheWordsTypedAfterIt) {
  useSettings("");
  {
    WordGroupEditorDialog dialog;
    dialog.show();
    dialog.activateWindow();
    // Access keys reach the dialog only while its window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(&dialog, Qt::Key_G, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), control<QLineEdit>(dialog, 286));
    QTest::keyClicks(QApplication::focusWidget(), "be");
    pressAccessKey(dialog, Qt::Key_R);
    EXPECT_EQ(text(dialog, 286), "be");
    for (const char* word : {"was", "is", "are"}) {
      // Alt+W moves the focus to the word field, and the word is typed into whatever has the
      // focus, so a wrong focus after the previous Alt+A would show in the list.
      QTest::keyClick(&dialog, Qt::Key_W, Qt::AltModifier);
      QTest::keyClicks(QApplication::focusWidget(), word);
      pressAccessKey(dialog, Qt::Key_A);
    }
    EXPECT_EQ(entries(dialog, 285), (QStringList{"are", "is", "was"}));
    // The word field is empty after the last Alt+A, so Return has no further word to add and
    // simply closes the dialog.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join("|").toStdString();
  const settings::Profile stored = fileAsRead(settingsFile());
  EXPECT_EQ(search::readWordGroupNames(stored), std::vector<std::string>{"be"});
  // Words are stored in sorted order, each followed by a bar, including the last.
  EXPECT_EQ(stored.GetProfileString("WordGroup", "be"), "are|is|was|");
  // A new dialog has none of the first one's state, so its words must come from what was stored.
  WordGroupEditorDialog reopened;
  doubleClick(reopened, 287, "be");
  EXPECT_EQ(entries(reopened, 285), (QStringList{"are", "is", "was"}));
}

// OK takes the two fields as the word button does: what the dialog shows
// is what the file holds afterwards.
TEST_F(WordGroupDialogsTest, OkStoresTheFieldsAsShown) {
  useSettings("");
  {
    WordGroupEditorDialog dialog;
    retype(dialog, 286, "g");
    retype(dialog, 284, "w");
    // Neither the group button nor the word button was pressed: OK itself adds both fields.
    click(dialog, 483);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  {
    WordGroupEditorDialog dialog;
    doubleClick(dialog, 287, "g");
    retype(dialog, 284, "v");
    // Return in the word field acts as OK and takes the pending word too, so v joins the stored w
    // and the group becomes v|w|.
    QTest::keyClick(control<QLineEdit>(dialog, 284), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
  }
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join("|").toStdString();
  const settings::Profile stored = fileAsRead(settingsFile());
  // Opening the group again and saving it must not list its name a second time.
  EXPECT_EQ(search::readWordGroupNames(stored), std::vector<std::string>{"g"});
  EXPECT_EQ(stored.GetProfileString("WordGroup", "g"), "v|w|");
}

TEST_F(WordGroupDialogsTest, OkRefusesWordsThatNoGroupWouldKeep) {
  useSettings("");
  WordGroupEditorDialog dialog;
  for (const char* word : {"x", "y"}) {
    retype(dialog, 284, word);
    click(dialog, 281);
  }
  // OK with words but no group name keeps the dialog open and moves the focus to the name field.
  // Once a name is typed, the same words are stored under it.
  click(dialog, 483);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(messages_, QStringList{q(search::kWordsWithoutGroupMessage)});
  EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(dialog, 286));
  retype(dialog, 286, "xy");
  click(dialog, 483);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(fileAsRead(settingsFile()).GetProfileString("WordGroup", "xy"), "x|y|");
}

// Naming another listed group, by typing or by adding it again, shows its
// words instead of writing the words shown over them.
TEST_F(WordGroupDialogsTest, TypingTheNameOfAnotherGroupSwitchesToIt) {
  // Two groups with one word each, so that words written to the wrong group can be told apart.
  useSettings("[WordGroup]\r\na=x|\r\nb=y|\r\n[WordGroupNames]\r\nName=a|b|\r\n");
  WordGroupEditorDialog dialog;
  doubleClick(dialog, 287, "a");
  // The capital B finds the listed group b, and the field then takes the listed spelling. The word
  // z must join y in b, not the x of group a that was on show.
  retype(dialog, 286, "B");
  retype(dialog, 284, "z");
  click(dialog, 281);
  EXPECT_EQ(text(dialog, 286), "b");
  EXPECT_EQ(entries(dialog, 285), (QStringList{"y", "z"}));
  retype(dialog, 286, "a");
  // Adding a listed name brings the message but still switches to that group, so x appears in
  // place of y and z.
  click(dialog, 288);
  EXPECT_EQ(messages_, QStringList{q(search::kAlreadyListedMessage)});
  EXPECT_EQ(entries(dialog, 285), QStringList{"x"});
  click(dialog, 483);
  const settings::Profile stored = fileAsRead(settingsFile());
  EXPECT_EQ(stored.GetProfileString("WordGroup", "a"), "x|");
  EXPECT_EQ(stored.GetProfileString("WordGroup", "b"), "y|z|");
}

TEST_F(WordGroupDialogsTest, DeleteRightAfterChoosingAGroupDeletesIt) {
  // Groups b and c are listed by name but have no words stored, which must not hinder opening or
  // deleting them.
  useSettings("[WordGroup]\r\na=m|\r\n[WordGroupNames]\r\nName=a|b|c|\r\n");
  WordGroupEditorDialog dialog;
  doubleClick(dialog, 287, "b");
  // Opening a group is enough to make it the one to delete; no message about a missing selection
  // may appear.
  click(dialog, 289);
  select(dialog, 287, "a");
  // Return in the list opens the group, the other way to choose it besides a double click.
  QTest::keyClick(control<QListWidget>(dialog, 287), Qt::Key_Return);
  click(dialog, 289);
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join("|").toStdString();
  EXPECT_EQ(entries(dialog, 287), QStringList{"c"});
  click(dialog, 483);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(fileAsRead(settingsFile()).GetProfileString("WordGroupNames", "Name"), "c|");
}

TEST_F(WordGroupDialogsTest, ANameTheSettingsFileCannotHoldIsRefusedWithTheReason) {
  // Some content to start with, so that the comparison at the end shows the file was not
  // rewritten.
  useSettings("[Setting]\r\nKeyword1=x\r\n");
  const std::string before = settingsFile();
  WordGroupEditorDialog dialog;
  retype(dialog, 284, "a");
  // A line of the settings file that begins with a bracket reads as a section heading, so such a
  // name could not be read back as a key.
  retype(dialog, 286, "[x]");
  click(dialog, 288);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("セクションの見出し"))) << messages_[0].toStdString();
  // The word button meets the same refusal, because adding a word would also store the group;
  // neither list changes and the typed name stays for correction.
  click(dialog, 281);
  EXPECT_EQ(messages_.size(), 2);
  EXPECT_EQ(entries(dialog, 287), QStringList{});
  EXPECT_EQ(entries(dialog, 285), QStringList{});
  EXPECT_EQ(text(dialog, 286), "[x]");
  click(dialog, 483);
  EXPECT_EQ(settingsFile(), before);
}

TEST_F(WordGroupDialogsTest, SwitchingGroupsByDoubleClickOrEnterStoresTheOneLeft) {
  // Names and words are out of order in the file; the dialog shows both sorted.
  useSettings("[WordGroup]\r\nb=y|x|\r\na=m|\r\n[WordGroupNames]\r\nName=b|a|\r\n");
  WordGroupEditorDialog dialog;
  EXPECT_EQ(entries(dialog, 287), (QStringList{"a", "b"}));
  doubleClick(dialog, 287, "b");
  EXPECT_EQ(text(dialog, 286), "b");
  EXPECT_EQ(entries(dialog, 285), (QStringList{"x", "y"}));
  retype(dialog, 284, "z");
  click(dialog, 281);
  select(dialog, 287, "a");
  QTest::keyClick(control<QListWidget>(dialog, 287), Qt::Key_Return);
  // Return in the list must only switch groups and not reach the default button, which would close
  // the dialog.
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(text(dialog, 286), "a");
  EXPECT_EQ(entries(dialog, 285), QStringList{"m"});
  select(dialog, 285, "m");
  click(dialog, 282);
  // Cancel closes the dialog without undoing anything: z added to b and m removed from a were
  // written when their buttons were pressed.
  click(dialog, 2);  // what was written stays written
  const settings::Profile stored = fileAsRead(settingsFile());
  EXPECT_EQ(stored.GetProfileString("WordGroup", "b"), "x|y|z|");
  EXPECT_EQ(stored.GetProfileString("WordGroup", "a"), "");
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(WordGroupDialogsTest, DeletingTheCurrentGroupEmptiesItsFieldAndKeepsItsWords) {
  useSettings("[WordGroup]\r\na=m|\r\n[WordGroupNames]\r\nName=a|b|\r\n");
  WordGroupEditorDialog dialog;
  // With nothing chosen, both delete buttons answer with a message, which makes two in all. The
  // count is still two at the end, so nothing later was refused.
  click(dialog, 289);
  EXPECT_EQ(messages_, QStringList{q(search::kNoGroupSelectedMessage)});
  click(dialog, 282);
  EXPECT_EQ(messages_.size(), 2);
  doubleClick(dialog, 287, "a");
  select(dialog, 287, "a");
  click(dialog, 289);
  EXPECT_EQ(text(dialog, 286), "");
  EXPECT_EQ(entries(dialog, 285), QStringList{});
  EXPECT_EQ(entries(dialog, 287), QStringList{"b"});
  const settings::Profile stored = fileAsRead(settingsFile());
  EXPECT_EQ(stored.GetProfileString("WordGroupNames", "Name"), "b|");
  // Deleting a group takes its name off the list only; its words stay in the WordGroup section,
  // and adding the name again brings them back.
  EXPECT_EQ(stored.GetProfileString("WordGroup", "a"), "m|");
  // Added again, the name shows the words it kept.
  retype(dialog, 286, "a");
  click(dialog, 288);
  EXPECT_EQ(entries(dialog, 285), QStringList{"m"});
  click(dialog, 483);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(messages_.size(), 2);
  EXPECT_EQ(fileAsRead(settingsFile()).GetProfileString("WordGroup", "a"), "m|");
}

TEST_F(WordGroupDialogsTest, LongListsOfNamesShrinkWithoutOldNamesComingBack) {
  std::string names;
  std::string file = "[WordGroupNames]\r\n";
  std::string run;
  int key = 0;
  for (int i = 0; i < 60; ++i) {
    run += "group-name-" + std::to_string(100 + i) + "|";
    // Each name with its bar has 15 characters, so a run passes 200 at 14 names (210). The 60
    // names fill Name, Name1, Name2 and Name3 with 14 each and leave 4 for Name4.
    if (run.size() > 200) {
      file += (key == 0 ? std::string("Name") : "Name" + std::to_string(key)) + "=" + run + "\r\n";
      ++key;
      run.clear();
    }
  }
  file += "Name" + std::to_string(key) + "=" + run + "\r\n";
  useSettings(file);
  WordGroupEditorDialog dialog;
  EXPECT_EQ(entries(dialog, 287).size(), 60);
  // Removes 100 to 149. The ten names left need only 150 characters, so the later numbered keys
  // must no longer contribute names, or a fresh read would find more than ten.
  for (int i = 0; i < 50; ++i) {
    select(dialog, 287, QStringLiteral("group-name-%1").arg(100 + i));
    click(dialog, 289);
  }
  click(dialog, 483);
  const settings::Profile stored = fileAsRead(settingsFile());
  EXPECT_EQ(search::readWordGroupNames(stored).size(), 10u);
  WordGroupEditorDialog reopened;
  EXPECT_EQ(entries(reopened, 287).size(), 10);
}

TEST_F(WordGroupDialogsTest, TheEditorRefusesACharacterWithoutCp932Form) {
  useSettings("");
  WordGroupEditorDialog dialog;
  retype(dialog, 286, "g");
  retype(dialog, 284, QStringLiteral("caf\u00e9"));
  // The word is refused before anything is stored, so even the valid group name g does not reach
  // the file.
  click(dialog, 281);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains("U+00E9"));
  EXPECT_EQ(entries(dialog, 285), QStringList{});
  EXPECT_EQ(settingsFile(), "");
}

TEST_F(WordGroupDialogsTest, ThePickerHandsBackAPickedGroupThatHasWords) {
  // pets has words, while none is only listed by name; the picker may hand back the first but must
  // refuse the second.
  useSettings("[WordGroup]\r\npets=dog|cat|\r\n[WordGroupNames]\r\nName=pets|none|\r\n");
  const std::string before = settingsFile();
  {
    WordGroupPickerDialog preset("pets");
    EXPECT_EQ(preset.windowTitle(), QStringLiteral("単語グループ一覧"));
    EXPECT_EQ(text(preset, 292), "pets");
    EXPECT_EQ(entries(preset, 285), (QStringList{"cat", "dog"}));
    click(preset, 1);
    EXPECT_EQ(preset.result(), QDialog::Accepted);
    EXPECT_EQ(preset.groupName(), "pets");
  }
  {
    // A name typed over the picked one is handed back only with its words.
    WordGroupPickerDialog typed("none");
    // The name is looked up without regard to case but handed back as typed, not in the listed
    // spelling.
    retype(typed, 292, "PETS");
    click(typed, 1);
    EXPECT_EQ(typed.result(), QDialog::Accepted);
    EXPECT_EQ(typed.groupName(), "PETS");
    EXPECT_TRUE(messages_.isEmpty());
  }
  WordGroupPickerDialog dialog("");
  EXPECT_EQ(entries(dialog, 291), (QStringList{"none", "pets"}));
  click(dialog, 1);
  EXPECT_EQ(messages_, QStringList{q(search::kNoGroupPickedMessage)});
  doubleClick(dialog, 291, "pets");
  // The words of pets were on show. A name that matches no group must clear them on OK, so that
  // they do not seem to belong to it.
  retype(dialog, 292, "nothing");
  click(dialog, 1);
  EXPECT_EQ(messages_.size(), 2);
  EXPECT_EQ(messages_[1], q(search::kEmptyGroupMessage));
  EXPECT_EQ(entries(dialog, 285), QStringList{});
  // Drops the second message so that the next refusal is again at index 1 and can be told from the
  // old one.
  messages_.removeLast();
  doubleClick(dialog, 291, "none");
  click(dialog, 1);
  EXPECT_EQ(messages_.size(), 2);
  EXPECT_EQ(messages_[1], q(search::kEmptyGroupMessage));
  select(dialog, 291, "pets");
  QTest::keyClick(control<QListWidget>(dialog, 291), Qt::Key_Return);
  EXPECT_EQ(text(dialog, 292), "pets");
  EXPECT_EQ(entries(dialog, 285), (QStringList{"cat", "dog"}));
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.groupName(), "pets");
  // The picker only reads: choosing, refusing and accepting all leave the file byte for byte the
  // same.
  EXPECT_EQ(settingsFile(), before);
}

}  // namespace
}  // namespace mzrw::dialogs::testing
