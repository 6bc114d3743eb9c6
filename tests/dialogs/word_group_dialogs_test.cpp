#include <string>

#include "dialogs/word_group_editor_dialog.h"
#include "dialogs/word_group_picker_dialog.h"
#include "search/keyword_lists.h"
#include "search/word_group_editor.h"
#include "settings_dialog_test.h"

namespace mzrw::dialogs::testing {
namespace {

using WordGroupDialogsTest = SettingsDialogTest;

QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), utf8.size()); }

// What the next start of the program reads from the file.
settings::Profile fileAsRead(const std::string& bytes) { return settings::Profile::fromBytes(bytes); }

TEST_F(WordGroupDialogsTest, WordsTypedIntoAGroupAreStoredSortedAtOnce) {
  useSettings("");
  WordGroupEditorDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("単語グループ選択／編集"));
  retype(dialog, 286, "verbs");
  for (const char* word : {"went", "gone", "go"}) {
    retype(dialog, 284, word);
    click(dialog, 281);
  }
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join("|").toStdString();
  EXPECT_EQ(entries(dialog, 285), (QStringList{"go", "gone", "went"}));
  EXPECT_EQ(entries(dialog, 287), QStringList{"verbs"});
  EXPECT_EQ(text(dialog, 284), "");
  EXPECT_EQ(dialog.focusWidget(), control<QLineEdit>(dialog, 284));
  // Already in the file, before OK.
  EXPECT_NE(settingsFile().find("verbs=go|gone|went|\r\n"), std::string::npos) << settingsFile();

  retype(dialog, 284, "GO");
  click(dialog, 281);
  EXPECT_EQ(messages_, QStringList{q(search::kAlreadyListedMessage)});
  EXPECT_EQ(text(dialog, 284), "");
}

TEST_F(WordGroupDialogsTest, AGroupAddedThenOkKeepsTheWordsItWasGiven) {
  useSettings("");
  WordGroupEditorDialog dialog;
  for (const char* word : {"dog", "cat"}) {
    retype(dialog, 284, word);
    click(dialog, 281);
  }
  retype(dialog, 286, "pets");
  click(dialog, 288);
  EXPECT_TRUE(messages_.isEmpty());
  EXPECT_EQ(entries(dialog, 287), QStringList{"pets"});
  EXPECT_EQ(entries(dialog, 285), QStringList{});
  click(dialog, 483);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const settings::Profile stored = fileAsRead(settingsFile());
  EXPECT_EQ(search::readWordGroup(stored, "pets"), (std::vector<std::string>{"cat", "dog"}));
  EXPECT_EQ(search::readWordGroupNames(stored), std::vector<std::string>{"pets"});
}

TEST_F(WordGroupDialogsTest, ANameTheSettingsFileCannotHoldIsRefusedWithTheReason) {
  useSettings("[Setting]\r\nKeyword1=x\r\n");
  const std::string before = settingsFile();
  WordGroupEditorDialog dialog;
  retype(dialog, 284, "a");
  retype(dialog, 286, "[x]");
  click(dialog, 288);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("セクションの見出し"))) << messages_[0].toStdString();
  click(dialog, 281);
  EXPECT_EQ(messages_.size(), 2);
  EXPECT_EQ(entries(dialog, 287), QStringList{});
  EXPECT_EQ(entries(dialog, 285), QStringList{});
  EXPECT_EQ(text(dialog, 286), "[x]");
  click(dialog, 483);
  EXPECT_EQ(settingsFile(), before);
}

TEST_F(WordGroupDialogsTest, SwitchingGroupsByDoubleClickOrEnterStoresTheOneLeft) {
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
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(text(dialog, 286), "a");
  EXPECT_EQ(entries(dialog, 285), QStringList{"m"});
  select(dialog, 285, "m");
  click(dialog, 282);
  click(dialog, 2);  // what was written stays written
  const settings::Profile stored = fileAsRead(settingsFile());
  EXPECT_EQ(stored.GetProfileString("WordGroup", "b"), "x|y|z|");
  EXPECT_EQ(stored.GetProfileString("WordGroup", "a"), "");
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(WordGroupDialogsTest, DeletingTheCurrentGroupEmptiesItsFieldAndKeepsItsWords) {
  useSettings("[WordGroup]\r\na=m|\r\n[WordGroupNames]\r\nName=a|b|\r\n");
  WordGroupEditorDialog dialog;
  click(dialog, 289);
  EXPECT_EQ(messages_, QStringList{q(search::kNoGroupSelectedMessage)});
  click(dialog, 282);
  EXPECT_EQ(messages_.size(), 2);
  doubleClick(dialog, 287, "a");
  select(dialog, 287, "a");
  click(dialog, 289);
  EXPECT_EQ(text(dialog, 286), "");
  EXPECT_EQ(entries(dialog, 287), QStringList{"b"});
  const settings::Profile stored = fileAsRead(settingsFile());
  EXPECT_EQ(stored.GetProfileString("WordGroupNames", "Name"), "b|");
  EXPECT_EQ(stored.GetProfileString("WordGroup", "a"), "m|");
}

TEST_F(WordGroupDialogsTest, LongListsOfNamesShrinkWithoutOldNamesComingBack) {
  std::string names;
  std::string file = "[WordGroupNames]\r\n";
  std::string run;
  int key = 0;
  for (int i = 0; i < 60; ++i) {
    run += "group-name-" + std::to_string(100 + i) + "|";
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
  click(dialog, 281);
  ASSERT_EQ(messages_.size(), 1);
  EXPECT_TRUE(messages_[0].contains("U+00E9"));
  EXPECT_EQ(entries(dialog, 285), QStringList{});
  EXPECT_EQ(settingsFile(), "");
}

TEST_F(WordGroupDialogsTest, ThePickerHandsBackAPickedGroupThatHasWords) {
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
  WordGroupPickerDialog dialog("");
  EXPECT_EQ(entries(dialog, 291), (QStringList{"none", "pets"}));
  retype(dialog, 292, "pets");
  click(dialog, 1);  // typing alone picks nothing
  EXPECT_EQ(messages_, QStringList{q(search::kNoGroupPickedMessage)});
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
  EXPECT_EQ(settingsFile(), before);
}

}  // namespace
}  // namespace mzrw::dialogs::testing
