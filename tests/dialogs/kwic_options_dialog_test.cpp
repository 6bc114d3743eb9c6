/*
 * Checks the search options dialog against the settings file it reads and writes. A test loads a
 * settings text, builds the dialog, clicks or types by control id, and compares the ticked boxes,
 * the messages, the file and the options in memory. Boxes depend on each other: some exclude one
 * another, and some need or switch on a partner, both when stored values load and when the user
 * clicks. Numbers are checked while typed and again on OK, and a refusal writes nothing. Settings
 * must be loaded before the dialog is built, because the constructor reads them.
 */
#include "dialogs/kwic_options_dialog.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <QCheckBox>
#include <QComboBox>

#include "search/option_checks.h"
#include "settings_dialog_test.h"

namespace mzrw::dialogs::testing {
namespace {

// This order, not the numeric one, is the order in which checkedBoxes reports ids, so expected
// lists must follow it: 396 comes before 145, and 539 before 120. The word model boxes 572 to 574
// are not included and are checked on their own.
constexpr int kAllBoxes[] = {107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 118,
                             119, 123, 129, 539, 128, 139, 159, 120, 138, 161, 121, 122,
                             396, 124, 125, 126, 191, 144, 145, 534, 535, 570};

class KwicOptionsDialogTest : public SettingsDialogTest {
 protected:
  // Asks for the state of each listed box in turn, so the result can be compared as a whole and an
  // unexpected tick shows up as well as a missing one.
  std::vector<int> checkedBoxes(QWidget& dialog) {
    std::vector<int> on;
    for (int id : kAllBoxes) {
      if (checked(dialog, id)) on.push_back(id);
    }
    return on;
  }
  QString lastMessage() const { return messages_.isEmpty() ? QString() : messages_.back(); }
};

// The length is passed along because a string_view need not end in a zero byte.
QString q(std::string_view utf8) { return QString::fromUtf8(utf8.data(), utf8.size()); }

TEST_F(KwicOptionsDialogTest, EveryCheckBoxCarriesItsIdAndText) {
  useSettings("");
  KwicOptionsDialog dialog;
  const std::pair<int, const char*> boxes[] = {
      {107, "前後とも"}, {108, "前だけ"}, {109, "後ろだけ"}, {110, "非英数字"},
      {111, "ﾊｲﾌﾝを除く"}, {112, "ｱﾎﾟｽﾄﾛﾌｨを除く"}, {113, "前後とも"}, {114, "前だけ"},
      {115, "後ろだけ"}, {116, "非英数字"}, {117, "ﾊｲﾌﾝを除く"}, {118, "ｱﾎﾟｽﾄﾛﾌｨを除く"},
      {119, "大文字/小文字を同一視"}, {123, "行番号を出力しない"}, {129, "CR/LFを空白で表現"},
      {539, "CR/LFを無視"}, {128, "ﾋｯﾄ数を計数する"}, {139, "ﾏｯﾁしたﾌｧｲﾙのみ"},
      {159, "ﾋﾞｰﾌﾟを鳴らさない"}, {120, "すべて出力"}, {138, "ﾏｯﾁしたﾌｧｲﾙのみ"},
      {161, "出力しない"}, {121, "入力通り"}, {122, "ﾌｧｲﾙ名のみ"}, {396, "ｺﾝﾊﾟｲﾗ互換のﾀｸﾞ形式"},
      {124, "行頭の空白を除く"}, {125, "連続空白を単独空白に"}, {126, "制御文字を空白文字に"},
      {191, "「検索中断」用ﾀﾞｲｱﾛｰｸﾞを表示しない"}, {144, "左"}, {145, "右"},
      {534, "ﾃﾞｨﾚｸﾄﾘ下のﾌｧｲﾙも再帰的に検索"}, {535, "ﾊﾞｲﾅﾘﾌｧｲﾙを検索対象から除外"},
      {570, "2ﾊﾞｲﾄ文字の途中からもﾋｯﾄ(旧方式)"},
  };
  for (const auto& [id, label] : boxes) {
    EXPECT_EQ(control<QCheckBox>(dialog, id)->text(), QString::fromUtf8(label)) << id;
  }
  for (int id : {130, 131, 132, 540}) EXPECT_NE(control<QLineEdit>(dialog, id), nullptr);
  EXPECT_EQ(control<QAbstractButton>(dialog, 1)->text(), "OK");
  EXPECT_EQ(control<QAbstractButton>(dialog, 2)->text(), QStringLiteral("ｷｬﾝｾﾙ"));
}

TEST_F(KwicOptionsDialogTest, WithoutSectionOptionsOnlyTheSeparatorAndTheRightSideAreChecked) {
  useSettings("");
  KwicOptionsDialog dialog;
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("検索オプション設定"));
  // 120 is the separator after each output and 145 the right side. Both are on although the
  // settings file is empty, so they come from the defaults.
  EXPECT_EQ(checkedBoxes(dialog), (std::vector<int>{120, 145}));
  EXPECT_EQ(text(dialog, 131), "80");
  EXPECT_EQ(text(dialog, 132), "0");
  EXPECT_EQ(text(dialog, 130), "0");
  EXPECT_EQ(text(dialog, 540), "65535");
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(KwicOptionsDialogTest, StoredChoicesAreSettledWhenTheDialogOpens) {
  struct Case {
    const char* stored;
    std::vector<int> on;
  };
  // Contradictory or incomplete settings are put right on opening. Excluding hyphens (111) is
  // dropped without the non-alphanumeric rule (110), while a side such as 108 switches that rule
  // on even if 0 is stored. Of two tag choices the file name (122) wins, and of two offset sides
  // the right one (145).
  const Case cases[] = {
      {"KW1Hyph=1\r\n", {120, 145}},
      {"KW1Mae=1\r\nKW1Alnum=0\r\n", {108, 110, 120, 145}},
      {"TagAsIs=1\r\nTagFName=1\r\nSeparator=0\r\n", {122, 145}},
      {"OffsetLeft=1\r\nOffsetRight=1\r\n", {120, 145}},
      {"TagForm=1\r\nSeparator=1\r\n", {120, 396, 145}},
      {"NoCRLF=1\r\n", {539, 120, 145}},
      // The search takes only 1 for on, and so does the box.
      {"IgnoreCase=2\r\nKW1Mae=x\r\n", {120, 145}},
  };
  for (const Case& c : cases) {
    useSettings(std::string("[Options]\r\n") + c.stored);
    KwicOptionsDialog dialog;
    EXPECT_EQ(checkedBoxes(dialog), c.on) << c.stored;
  }
}

TEST_F(KwicOptionsDialogTest, ClicksKeepThePairsAndGroupsConsistent) {
  struct Case {
    std::vector<int> clicks;
    std::vector<int> on;
  };
  // Each row starts from the defaults 120 and 145. In {107, 109} the second side replaces the
  // first and 110 stays on. In {113, 117, 110} the side of the second keyword allows 117, but 110
  // is ignored because the first keyword has no side. The output group falls back to 120 when its
  // choice is cleared, as {122, 122} shows, whereas {144, 144} leaves no offset side at all.
  const Case cases[] = {
      {{111}, {120, 145}},
      {{107, 109}, {109, 110, 120, 145}},
      {{113, 117, 110}, {113, 116, 117, 120, 145}},
      {{113, 116}, {113, 116, 120, 145}},
      {{396}, {121, 396, 145}},
      {{396, 138}, {138, 145}},
      {{120}, {120, 145}},
      {{122, 122}, {120, 145}},
      {{161, 121}, {121, 145}},
      {{144}, {120, 144}},
      {{144, 144}, {120}},
      {{139}, {128, 139, 120, 145}},
      {{139, 128}, {128, 139, 120, 145}},
      {{129, 539}, {539, 120, 145}},
      {{539, 129}, {129, 120, 145}},
      {{534, 535, 191, 119}, {119, 120, 191, 145, 534, 535}},
  };
  for (const Case& c : cases) {
    useSettings("");
    KwicOptionsDialog dialog;
    for (int id : c.clicks) click(dialog, id);
    // Puts the expected ids in the order of kAllBoxes before comparing, so a row may list them
    // freely. An id absent from that array would be dropped here without notice.
    std::vector<int> expected;
    for (int id : kAllBoxes) {
      if (std::find(c.on.begin(), c.on.end(), id) != c.on.end()) expected.push_back(id);
    }
    EXPECT_EQ(checkedBoxes(dialog), expected) << "first click " << c.clicks.front();
  }
  EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(KwicOptionsDialogTest, TypingWarnsAndKeepsTheTextButResetsANegativeCap) {
  useSettings("");
  KwicOptionsDialog dialog;
  // A lone minus sign may be the start of a number, so it brings no message yet; the warning comes
  // once a digit makes it negative.
  retype(dialog, 132, "-");
  EXPECT_TRUE(messages_.isEmpty());
  retype(dialog, 132, "-5");
  EXPECT_EQ(messages_, QStringList{q(search::kNegativeValueMessage)});
  EXPECT_EQ(text(dialog, 132), "-5");

  messages_.clear();
  // The width is 80 by default, and 80 already counts as too large for this field.
  retype(dialog, 130, "80");
  EXPECT_EQ(messages_, QStringList{q(search::kValueTooLargeMessage)});
  EXPECT_EQ(text(dialog, 130), "80");

  messages_.clear();
  retype(dialog, 130, "0");
  retype(dialog, 132, "0");
  // Restoring the two fields can pass through states that warn, so the list is emptied once more
  // before the line cap is tried.
  messages_.clear();
  retype(dialog, 540, "70000");
  // The line cap accepts -1 while typing without a message. One digit more, -12, warns and puts
  // 65535 back, whereas the other number fields keep a negative text.
  retype(dialog, 540, "-1");
  EXPECT_TRUE(messages_.isEmpty()) << messages_.join("|").toStdString();
  EXPECT_EQ(text(dialog, 540), "-1");
  retype(dialog, 540, "-12");
  EXPECT_EQ(messages_, QStringList{q(search::kNegativeLineCapMessage)});
  EXPECT_EQ(text(dialog, 540), "65535");
}

TEST_F(KwicOptionsDialogTest, ATextBeyondItsLimitIsRefusedWithItsWholeTextSelected) {
  useSettings("");
  KwicOptionsDialog dialog;
  dialog.show();
  retype(dialog, 131, "1000");
  ASSERT_FALSE(messages_.isEmpty());
  EXPECT_EQ(messages_.back(), "Please enter no more than 3 characters.");
  auto* width = control<QLineEdit>(dialog, 131);
  // The field does not cut the text to three characters. All four stay and are selected, so the
  // next key replaces them.
  EXPECT_EQ(width->text(), "1000");
  EXPECT_EQ(width->selectedText(), "1000");
  EXPECT_EQ(dialog.focusWidget(), width);

  const std::string before = settingsFile();
  messages_.clear();
  // The long text is still in the field, so OK runs into the same limit and leaves the file
  // untouched.
  click(dialog, 1);
  EXPECT_EQ(messages_, QStringList{"Please enter no more than 3 characters."});
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settingsFile(), before);
}

TEST_F(KwicOptionsDialogTest, OkCorrectsOrRefusesTheNumbers) {
  // A row with a null stored value expects a refusal with the given message; otherwise OK must
  // succeed and write the given line.
  struct Case {
    int field;
    const char* typed;
    std::string_view refusal;  // empty: accepted
    const char* stored;        // Options key=value written when accepted
  };
  // The width runs from 30 to 256, and an empty or unreadable one becomes 80. The offset may reach
  // half the width: with 80, 40 passes and 41 is refused. An unreadable line cap is treated like 0
  // and refused, but a large one such as 100000 passes.
  const Case cases[] = {
      {131, "", {}, "Xsize=80"},
      {131, "abc", {}, "Xsize=80"},
      {131, "29", search::kWidthRangeMessage, nullptr},
      {131, "257", search::kWidthRangeMessage, nullptr},
      {131, "30", {}, "Xsize=30"},
      {131, "256", {}, "Xsize=256"},
      {132, "40", {}, "Offset=40"},
      {132, "41", search::kOffsetTooLargeMessage, nullptr},
      {132, "-5", search::kNegativeValueMessage, nullptr},
      {132, "", {}, "Offset=0"},
      {130, "", {}, "IgnoreKeta=0"},
      {540, "0", search::kZeroLineCapMessage, nullptr},
      {540, "x", search::kZeroLineCapMessage, nullptr},
      {540, "100000", {}, "MaxLine16=100000"},
  };
  for (const Case& c : cases) {
    useSettings("[Setting]\r\nKeyword1=x\r\n");
    const std::string before = settingsFile();
    KwicOptionsDialog dialog;
    retype(dialog, c.field, QString::fromUtf8(c.typed));
    // Typing may already have warned, as with -5. Clearing here leaves just the messages that OK
    // itself brings.
    messages_.clear();
    click(dialog, 1);
    const std::string label = std::to_string(c.field) + "=" + c.typed;
    if (c.stored == nullptr) {
      EXPECT_EQ(messages_, QStringList{q(c.refusal)}) << label;
      EXPECT_NE(dialog.result(), QDialog::Accepted) << label;
      EXPECT_EQ(settingsFile(), before) << label;
      continue;
    }
    EXPECT_TRUE(messages_.isEmpty()) << label << messages_.join("|").toStdString();
    EXPECT_EQ(dialog.result(), QDialog::Accepted) << label;
    // The line breaks on both sides make this match a whole line; without the closing one,
    // Xsize=30 would also be found in Xsize=300.
    EXPECT_NE(settingsFile().find(std::string("\r\n") + c.stored + "\r\n"), std::string::npos)
        << label;
  }
}

TEST_F(KwicOptionsDialogTest, OkWritesEveryKeyOfSectionOptionsInOrderAndKeepsTheRest) {
  useSettings("[Setting]\r\nKeyword1=x\r\n[Options]\r\nNoCRLF=1\r\nNotSearch=1\r\n"
              "WordList=1\r\nMaxLine16=500\r\n");
  KwicOptionsDialog dialog;
  click(dialog, 119);
  click(dialog, 535);
  click(dialog, 1);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  // The four keys already present keep their places and values, and the missing ones follow in a
  // fixed order. The two clicks appear as IgnoreCase=1 and Exclude=1. A new key has to be added to
  // this text at the place where it is written.
  EXPECT_EQ(settingsFile(),
            "[Setting]\r\nKeyword1=x\r\n[Options]\r\nNoCRLF=1\r\nNotSearch=1\r\n"
            "WordList=1\r\nMaxLine16=500\r\nSubdir=0\r\nMae=0\r\nBummatsu=0\r\n"
            "IgnoreCase=1\r\nKW1Alnum=0\r\nKW1Apo=0\r\nKW1Hyph=0\r\nKW1Mae=0\r\n"
            "KW1Ato=0\r\nKW1Both=0\r\nKW2Alnum=0\r\nKW2Apo=0\r\nKW2Hyph=0\r\n"
            "KW2Mae=0\r\nKW2Ato=0\r\nKW2Both=0\r\nLineNumber=0\r\nDelSpace1=0\r\n"
            "DelSpace3=0\r\nCRLF=0\r\nCount=0\r\nCountMatched=0\r\nCtrlCode=0\r\n"
            "Separator=1\r\nSepMatched=0\r\nNoSeparator=0\r\nTagAsIs=0\r\n"
            "TagFName=0\r\nBeep=0\r\nOffsetRight=1\r\nOffsetLeft=0\r\nXsize=80\r\n"
            "IgnoreKeta=0\r\nAndSearch=1\r\nOrSearch=0\r\nNoDialog=0\r\nOffset=0\r\n"
            "TagForm=0\r\nExclude=1\r\nByteMatch=0\r\nInputEncoding=auto\r\n"
            "WordModel=0\r\nWordForm=0\r\nSkipSymbols=0\r\n");
  // OK updates the options in memory too, including values that came from the file and were not
  // clicked.
  EXPECT_EQ(state_.options.IgnoreCase, 1);
  EXPECT_EQ(state_.options.NoCRLF, 1);
  EXPECT_EQ(state_.options.NotSearch, 1);
}

// The old byte rule is off unless the file says 1, and the box alone turns
// it on: from the keyboard, Tab reaches it after the case box and Space
// ticks it.
TEST_F(KwicOptionsDialogTest, TheWordModelBoxesShowAndStoreTheirKeys) {
  useSettings("[Options]\r\nWordModel=1\r\nSkipSymbols=1\r\n");
  KwicOptionsDialog dialog;
  dialog.show();
  dialog.activateWindow();
  // QApplication::focusWidget is null while no window of the program is active, so the focus
  // checks have to wait for this.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  EXPECT_TRUE(checked(dialog, 572));
  EXPECT_FALSE(checked(dialog, 573));
  EXPECT_TRUE(checked(dialog, 574));
  // Reached with the keys from the byte-rule box, one Tab each.
  control<QCheckBox>(dialog, 570)->setFocus();
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), control<QCheckBox>(dialog, 572));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), control<QCheckBox>(dialog, 573));
  // Space ticks 573, whose key was missing, and the click clears 574, which was stored as 1. The
  // file must therefore show WordForm=1 and SkipSymbols=0, with WordModel unchanged.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  click(dialog, 574);
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  const std::string file = settingsFile();
  for (const char* line : {"\r\nWordModel=1\r\n", "\r\nWordForm=1\r\n", "\r\nSkipSymbols=0\r\n"})
    EXPECT_NE(file.find(line), std::string::npos) << line;
  EXPECT_EQ(state_.options.WordForm, 1);
}

TEST_F(KwicOptionsDialogTest, TheByteRuleBoxShowsAndStoresOptionsByteMatch) {
  useSettings("[Options]\r\nByteMatch=1\r\n");
  {
    KwicOptionsDialog dialog;
    EXPECT_TRUE(checked(dialog, 570));
    click(dialog, 570);
    click(dialog, 1);
  }
  EXPECT_NE(settingsFile().find("\r\nByteMatch=0\r\n"), std::string::npos);

  KwicOptionsDialog dialog;
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  control<QCheckBox>(dialog, 119)->setFocus();
  // Box 570 must directly follow the case box 119 in the tab order; a control placed between them
  // breaks this step.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), control<QCheckBox>(dialog, 570));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(checked(dialog, 570));
  EXPECT_EQ(checkedBoxes(dialog), (std::vector<int>{120, 145, 570}));
  QTest::keyClick(&dialog, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NE(settingsFile().find("\r\nByteMatch=1\r\n"), std::string::npos);
  EXPECT_EQ(state_.options.ByteMatch, 1);
}

// The input encoding list shows Options/InputEncoding (a value it does not
// know as auto, the way a search reads it) and stores the choice; Alt+E
// reaches it and the arrow keys choose.
TEST_F(KwicOptionsDialogTest, TheInputEncodingListShowsAndStoresOptionsInputEncoding) {
  useSettings("[Options]\r\nInputEncoding=EUC-JP\r\n");
  {
    KwicOptionsDialog dialog;
    EXPECT_EQ(control<QComboBox>(dialog, 571)->currentText(), "EUC-JP");
  }
  useSettings("[Options]\r\nInputEncoding=latin1\r\n");
  KwicOptionsDialog dialog;
  QComboBox* list = control<QComboBox>(dialog, 571);
  // The unknown value latin1 falls back to the first entry, auto.
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(list->count(), 4);
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_E, Qt::AltModifier);
  ASSERT_EQ(QApplication::focusWidget(), list);
  // Two steps down from entry 0 reach entry 2, UTF-8. The list shows it in capitals while the file
  // stores utf-8.
  QTest::keyClick(list, Qt::Key_Down);
  QTest::keyClick(list, Qt::Key_Down);
  EXPECT_EQ(list->currentText(), "UTF-8");
  QTest::keyClick(list, Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NE(settingsFile().find("\r\nInputEncoding=utf-8\r\n"), std::string::npos)
      << settingsFile();
  EXPECT_EQ(state_.options.InputEncoding, "utf-8");
}

TEST_F(KwicOptionsDialogTest, CancelWritesNothing) {
  // KW1Hyph=1 without its partner is dropped in the boxes as the dialog opens. Cancel must keep
  // that correction out of the file as well as the clicks.
  useSettings("[Options]\r\nXsize=100\r\nKW1Hyph=1\r\n");
  const std::string before = settingsFile();
  KwicOptionsDialog dialog;
  click(dialog, 107);
  click(dialog, 396);
  retype(dialog, 131, "120");
  click(dialog, 2);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(settingsFile(), before);
  // A clean profile shows that no change is waiting to be saved later, which comparing the file
  // alone would not reveal.
  EXPECT_FALSE(state_.profile.isDirty());
  EXPECT_EQ(state_.options.Xsize, "100");
}

TEST_F(KwicOptionsDialogTest, ACharacterWithoutCp932FormIsRefusedByName) {
  useSettings("");
  KwicOptionsDialog dialog;
  // This character lies beyond U+FFFF and takes two units in a QString. The message has to name
  // the whole code point, not one of its halves.
  retype(dialog, 131, QString::fromUcs4(U"8\U0001F600"));
  ASSERT_FALSE(messages_.isEmpty());
  EXPECT_TRUE(messages_.back().contains("U+1F600")) << messages_.back().toStdString();
  messages_.clear();
  click(dialog, 1);
  EXPECT_NE(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(settingsFile(), "");
}

TEST_F(KwicOptionsDialogTest, AccessKeysReachTheFieldsAndGroups) {
  useSettings("");
  KwicOptionsDialog dialog;
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
  QTest::keyClick(&dialog, Qt::Key_W, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>(dialog, 131));
  // Alt+2 goes to the first box of the second keyword's group. Ticking it with Space switches on
  // 116, the same rule that applies to a mouse click.
  QTest::keyClick(&dialog, Qt::Key_2, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), control<QCheckBox>(dialog, 113));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
  EXPECT_TRUE(checked(dialog, 113));
  EXPECT_TRUE(checked(dialog, 116));
}

TEST_F(KwicOptionsDialogTest, EscapeCancelsAndEnterConfirms) {
  useSettings("");
  {
    KwicOptionsDialog dialog;
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
  }
  EXPECT_EQ(settingsFile(), "");
  KwicOptionsDialog dialog;
  dialog.show();
  control<QLineEdit>(dialog, 131)->setFocus();
  // Return in an edit presses OK. Even without a change this writes the defaults to a file that
  // was empty, so Xsize=80 appears.
  QTest::keyClick(control<QLineEdit>(dialog, 131), Qt::Key_Return);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_NE(settingsFile().find("Xsize=80"), std::string::npos);
}

}  // namespace
}  // namespace mzrw::dialogs::testing
