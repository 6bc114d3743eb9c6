/*
 * Checks the command table against what is built from it: menus, tool bars, accelerators and the
 * texts shown in menus. Two recursive helpers walk the menu entries, one gathering command ids and
 * the other checking access keys level by level; the tests feed them the main, child and context
 * menus. The tests share no state, since each fills its own set, so they can run in any order. The
 * access-key check and the text cases dereference the result of findCommand() directly, so they
 * need ids that the table holds.
 */
#include "resources/command_table.h"

#include <set>
#include <string>

#include <QKeySequence>
#include <QString>
#include <gtest/gtest.h>

#include "app/command_actions.h"
#include "resources/command_ids.h"

namespace mzrw::resources {
namespace {

// Popups add nothing of their own; only the commands below them count, at whatever depth they sit.
// Ids from several menus can go into one set, where repeats merge.
void collectIds(std::span<const MenuEntry> entries, std::set<int>& ids) {
  for (const MenuEntry& entry : entries) {
    if (entry.kind == MenuEntryKind::Command) ids.insert(entry.id);
    if (entry.kind == MenuEntryKind::Popup) collectIds(entry.items, ids);
  }
}

// Access keys must differ within one menu, or the key picks the wrong item.
void expectUniqueAccessKeys(std::span<const MenuEntry> entries, const std::string& where) {
  // The set lives for one call, so a popup's items start with no keys taken, while the popup's own
  // key competes with its siblings.
  std::set<char> keys;
  for (const MenuEntry& entry : entries) {
    char key = 0;
    // A command's key comes from the table, whereas a popup carries its key in the menu entry
    // itself.
    if (entry.kind == MenuEntryKind::Command) key = findCommand(entry.id)->accessKey;
    if (entry.kind == MenuEntryKind::Popup) {
      key = entry.accessKey;
      expectUniqueAccessKeys(entry.items, where + "/" + entry.text);
    }
    // Zero means no access key. It also covers entries that are neither command nor popup, and
    // many of these may share a menu.
    if (key == 0) continue;
    EXPECT_TRUE(keys.insert(key).second) << "key " << key << " twice in " << where;
  }
}

TEST(CommandTable, EveryIdAppearsOnce) {
  std::set<int> ids;
  for (const CommandInfo& info : commandTable()) {
    EXPECT_TRUE(ids.insert(info.id).second) << info.id;
    EXPECT_NE(info.text, nullptr) << info.id;
  }
  using namespace mzrw::cmd;
  // Numbered runs are named by their ends only, such as kRecentFile1 and kRecentFile1 + 3; the
  // size check after the loop limits what else the table may hold.
  for (int id : {kFileNew, kFileOpen, kFileClose, kCloseAll, kSaveAllAsText, kSaveAllAndClose,
                 kFileSave, kFileSaveAs, kExternalProgramMenu, kRegisterEditor, kFilePrint,
                 kFilePrintPreview, kFilePrintSetup, kSuspendWork, kAppExit, kRecentFile1,
                 kRecentFile1 + 3, kEditUndo, kEditCut, kEditCopy, kEditPaste, kRangeRefine,
                 kPositionRefine, kBack, kCollocation, kCollStats, kSort, kAdvancedSort, kSpreadsheet, kClear,
                 kPrepareToAppend, kStopSearch, kEditWordGroups, kKwicSearch,
                 kPositionalKwicSearch, kKwicOptions, kDisplayOptions, kTextColour,
                 kBackgroundColour, kPrintOptions, kSaveOptions, kLanguage, kFont, kKwocSearch,
                 kKwocOptions, kViewToolBar, kViewStatusBar, kWindowNew, kWindowCascade,
                 kWindowTileHorizontal, kWindowTileVertical, kWindowArrange, kShowSearchResult,
                 kShowExtracted, kShowSorted, kShowColloq, kShowSpreadsheet, kContextColloq,
                 kContextWordCount, kContextWordFrequency, kContextFiler, kExternalProgram1,
                 kExternalProgram1 + 4, kHelpContents, kContextHelp, kAbout, kCompanionHelp1,
                 kCompanionHelp2, kUnsupportedOptions, kNextPane, kPreviousPane, kWordList,
                 kShowWordList, kDispersionPlot})
    EXPECT_TRUE(ids.count(id)) << id;
  // The 71 single ids, four recent files and five external programs.
  EXPECT_EQ(ids.size(), 79u);
}

TEST(CommandTable, MenusContextMenuAndToolBarsNameOnlyKnownCommands) {
  std::set<int> used;
  collectIds(mainMenu().entries, used);
  collectIds(childMenu().entries, used);
  collectIds(contextMenu().entries, used);
  // A zero in a tool bar is no command, so it is left out of the lookup. It still takes a place in
  // the list, which matters for sizes and indexes.
  for (int id : toolBar1()) if (id != 0) used.insert(id);
  for (int id : toolBar2()) if (id != 0) used.insert(id);
  for (int id : used) EXPECT_NE(findCommand(id), nullptr) << id;
}

TEST(CommandTable, ToolBarsHoldTheirButtonsInOrder) {
  EXPECT_EQ(toolBar1().size(), 29u);
  EXPECT_EQ(toolBar2().size(), 13u);
  EXPECT_EQ(toolBar1()[11], cmd::kKwicSearch);
  EXPECT_EQ(toolBar2()[10], cmd::kPositionalKwicSearch);
}

TEST(CommandTable, AccessKeysDifferWithinEachMenu) {
  expectUniqueAccessKeys(mainMenu().entries, "menu 2");
  expectUniqueAccessKeys(childMenu().entries, "menu 3");
  expectUniqueAccessKeys(contextMenu().entries, "menu 141");
}

TEST(CommandTable, AcceleratorsAreKeysQtKnows) {
  std::set<std::string> seen;
  for (const CommandInfo& info : commandTable()) {
    if (info.keys == nullptr) continue;
    // One command may have several accelerators: "Ctrl+X; Shift+Del" would give two keys. A count
    // of 1 rules out a sequence of two strokes, such as "Ctrl+K, Ctrl+C".
    for (const QString& key : QString::fromUtf8(info.keys).split(QStringLiteral("; "))) {
      const QKeySequence sequence(key, QKeySequence::PortableText);
      EXPECT_EQ(sequence.count(), 1) << info.id << " " << key.toStdString();
      // Comparing the text Qt writes back, not the table's spelling, makes "ctrl+o" and "Ctrl+O"
      // collide as the same key.
      EXPECT_TRUE(seen.insert(sequence.toString().toStdString()).second)
          << "accelerator twice: " << key.toStdString();
    }
  }
}

struct MenuTextCase {
  int id;
  TextVariant variant;
  const char* shown;
};

class MenuTexts : public testing::TestWithParam<MenuTextCase> {};

TEST_P(MenuTexts, CarryAccessKeyAndKeyName) {
  const MenuTextCase& c = GetParam();
  EXPECT_EQ(app::CommandActions::menuText(*findCommand(c.id), c.variant),
            QString::fromUtf8(c.shown));
}

// The tab divides the caption from the key name. kFileOpen appears twice because its caption
// depends on the variant, and the Context rows end without a key name.
INSTANTIATE_TEST_SUITE_P(
    CommandTable, MenuTexts,
    testing::Values(MenuTextCase{cmd::kFileNew, TextVariant::Menu3, "新規作成(&N)\tCtrl+N"},
                    MenuTextCase{cmd::kFileOpen, TextVariant::Menu2, "開く(&O)\tCtrl+O"},
                    MenuTextCase{cmd::kFileOpen, TextVariant::Menu3, "専用形式ﾌｧｲﾙを開く(&O)\tCtrl+O"},
                    MenuTextCase{cmd::kKwicOptions, TextVariant::Menu3, "&KWICｵﾌﾟｼｮﾝ\tAlt+O"},
                    MenuTextCase{cmd::kPrepareToAppend, TextVariant::Menu3, "結果追加準備(&A)\tShift+A"},
                    MenuTextCase{cmd::kEditCopy, TextVariant::Context, "ｺﾋﾟｰ(&C)"},
                    MenuTextCase{cmd::kExternalProgramMenu, TextVariant::Menu3, "外部ﾌﾟﾛｸﾞﾗﾑの実行(&G)\tF2"},
                    MenuTextCase{cmd::kExternalProgram1, TextVariant::Context, "No. &1"}));

}  // namespace
}  // namespace mzrw::resources
