/*
 * Keeps the menus, the context menu and the two tool bars as constant data keyed by command id. A
 * plain menu entry holds just an id; wording, access key, shortcut keys and prompt stand once in
 * kCommands, where findCommand() looks them up. Submenus are spans over arrays defined further up,
 * so a menu is a tree of static arrays, read from its top-level array down. The accessors at the
 * end hand out that data, which needs no setup call and does not change while the program runs. A
 * new command needs an id, a row in kCommands and an entry in each menu or bar that is to show it.
 */
#include "resources/command_table.h"

#include <algorithm>

#include "resources/command_ids.h"

namespace mzrw::resources {
namespace {

using namespace mzrw::cmd;

// id, text, menu 2 text, context text, access key, keys, key label, prompt
constexpr CommandInfo kCommands[] = {
    {kFileNew, "新規作成", nullptr, nullptr, 'N', "Ctrl+N", nullptr, "新規にﾌｧｲﾙを作成"},
    {kFileOpen, "専用形式ﾌｧｲﾙを開く", "開く", nullptr, 'O', "Ctrl+O", nullptr, "保存されているﾌｧｲﾙを開く"},
    {kFileClose, "閉じる", nullptr, nullptr, 'C', nullptr, nullptr, "作業中のｳｨﾝﾄﾞｳを閉じる"},
    {kCloseAll, "すべて閉じる", nullptr, nullptr, 'L', nullptr, nullptr, "開いている窓を問答無用ですべて閉じる"},
    {kSaveAllAsText, "すべてﾃｷｽﾄﾌｧｲﾙに保存", nullptr, nullptr, 'T', nullptr, nullptr, nullptr},
    {kSaveAllAndClose, "すべてﾃｷｽﾄﾌｧｲﾙに保存して閉じる", nullptr, nullptr, 'Q', nullptr, nullptr, "変更されたﾌｧｲﾙは保存し、すべてのﾌｧｲﾙを閉じます"},
    {kFileSave, "ﾃｷｽﾄﾌｧｲﾙとして上書き保存", nullptr, nullptr, 'S', "Ctrl+S", nullptr, "作業中のﾌｧｲﾙを上書きして保存"},
    {kFileSaveAs, "ﾃｷｽﾄﾌｧｲﾙとして名前を付けて保存", nullptr, nullptr, 'A', nullptr, nullptr, "作業中のﾌｧｲﾙを新しい名前で保存"},
    {kExternalProgramMenu, "外部ﾌﾟﾛｸﾞﾗﾑの実行 ", "外部ﾌﾟﾛｸﾞﾗﾑ実行", "ﾒﾆｭｰ画面", 'G', "F2", nullptr, "外部プログラムを起動"},
    {kRegisterEditor, "ｴﾃﾞｨﾀ登録", nullptr, nullptr, 'E', nullptr, nullptr, "テキストエディタを登録します"},
    {kFilePrint, "印刷", nullptr, nullptr, 'P', "Ctrl+P", nullptr, "作業中の文書を印刷"},
    {kFilePrintPreview, "印刷プレビュー", nullptr, nullptr, 'V', nullptr, nullptr, "ﾍﾟｰｼﾞ全体を表示して印刷前に確認"},
    {kFilePrintSetup, "プリンタの設定", nullptr, nullptr, 'R', nullptr, nullptr, "ﾌﾟﾘﾝﾀと印刷の設定変更"},
    {kSuspendWork, "作業中断(専用形式ﾌｧｲﾙに保存)", nullptr, nullptr, 'W', nullptr, nullptr, "作業を中断"},
    {kAppExit, "終了", nullptr, nullptr, 'X', "Alt+X", nullptr, "Kotonami を終了し、文書の保存を確認"},
    {kRecentFile1, "以前開いたファイル", nullptr, nullptr, 0, nullptr, nullptr, "この文書を開く"},
    {kRecentFile1 + 1, "以前開いたファイル", nullptr, nullptr, 0, nullptr, nullptr, "この文書を開く"},
    {kRecentFile1 + 2, "以前開いたファイル", nullptr, nullptr, 0, nullptr, nullptr, "この文書を開く"},
    {kRecentFile1 + 3, "以前開いたファイル", nullptr, nullptr, 0, nullptr, nullptr, "この文書を開く"},
    {kEditUndo, "アンドゥ", nullptr, nullptr, 'U', "Ctrl+Z; Alt+Backspace", nullptr, "直前に行った動作を戻す"},
    {kEditCut, "切り取り", nullptr, nullptr, 'T', "Ctrl+X; Shift+Del", nullptr, "選択した範囲を切り取ってｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"},
    {kEditCopy, "コピー", nullptr, "ｺﾋﾟｰ", 'C', "Ctrl+Ins", nullptr, "選択した範囲をｺﾋﾟｰしてｸﾘｯﾌﾟﾎﾞｰﾄﾞに保存"},
    {kEditPaste, "貼り付け", nullptr, nullptr, 'P', "Ctrl+V; Shift+Ins", nullptr, "ｸﾘｯﾌﾟﾎﾞｰﾄﾞの内容をｶｰｿﾙのある位置に貼り付け"},
    {kRangeRefine, "範囲指定絞込み検索", nullptr, nullptr, 'R', "Alt+R", nullptr, "範囲を指定して絞込み検索を行います"},
    {kPositionRefine, "位置指定絞込み検索", nullptr, nullptr, 'I', nullptr, nullptr, "絞込みｷｰﾜｰﾄﾞの出現位置を指定して絞りこみます"},
    {kBack, "取消し", nullptr, nullptr, 'B', "Alt+D", nullptr, "直前の画面へ"},
    {kCollocation, "ｺﾛｹｰｼｮﾝ統計", nullptr, nullptr, 'L', "Alt+C", nullptr, "ｺﾛｹｰｼｮﾝ統計"},
    {kCollStats, "共起の統計量", nullptr, nullptr, 'M', nullptr, nullptr, "KW1の前後の語のMI, t, G2, logDiceを表にする"},
    {kSort, "並べ替え", nullptr, nullptr, 'S', "Shift+S", nullptr, "KWICｺﾝｺｰﾀﾞﾝｽを並べ替える"},
    {kAdvancedSort, "詳細並べ替え", nullptr, nullptr, 'K', nullptr, nullptr, "KWICｺﾝｺｰﾀﾞﾝｽを3つまでのｷｰで並べ替える"},
    {kSpreadsheet, "TSV,CSVに変換", nullptr, "TSV,CSV変換", 'V', nullptr, nullptr, "表計算ソフトで利用できる形式に変換する"},
    {kDispersionPlot, "分散プロット", nullptr, nullptr, 'D', nullptr, nullptr, "KWICｺﾝｺｰﾀﾞﾝｽのﾋｯﾄがﾌｧｲﾙのどこにあるかを図で示す"},
    {kWordList, "単語リスト作成", nullptr, nullptr, 'W', nullptr, nullptr, "ファイルのすべての語の頻度表を作る"},
    {kClear, "検索結果クリア", nullptr, nullptr, 'E', "Shift+C", nullptr, "検索結果を削除します"},
    // The menu has always named Shift+A here, so the key does what it says.
    {kPrepareToAppend, "結果追加準備", nullptr, nullptr, 'A', "Shift+A", nullptr, "検索結果に追加が出来るようにします"},
    {kStopSearch, "検索中止", nullptr, nullptr, 'Q', "Alt+Q", nullptr, "検索の中断"},
    {kEditWordGroups, "単語ｸﾞﾙｰﾌﾟ編集", nullptr, nullptr, 'G', "Alt+G", nullptr, "単語ｸﾞﾙｰﾌﾟを編集"},
    {kKwicSearch, "KWIC検索(範囲指定)", nullptr, nullptr, 'R', "Alt+S", nullptr, "KWIC形式(KW2は範囲指定)で検索します"},
    {kPositionalKwicSearch, "KWIC検索(位置指定)", nullptr, nullptr, 'P', "Alt+P", nullptr, "KWIC形式(KW2は位置指定)で検索します"},
    {kKwicOptions, "KWICｵﾌﾟｼｮﾝ", nullptr, nullptr, 'K', "Alt+O", nullptr, "検索で使用するオプションの設定"},
    {kDisplayOptions, "表示関係ｵﾌﾟｼｮﾝ", nullptr, nullptr, 'D', nullptr, nullptr, "表示関係ｵﾌﾟｼｮﾝ設定"},
    {kTextColour, "文字色", nullptr, nullptr, 'T', nullptr, nullptr, "文字の色を指定します"},
    {kBackgroundColour, "背景色", nullptr, nullptr, 'B', nullptr, nullptr, "背景色を指定します"},
    {kPrintOptions, "印刷ｵﾌﾟｼｮﾝ", nullptr, nullptr, 'P', nullptr, nullptr, "印刷関係ｵﾌﾟｼｮﾝ設定"},
    {kSaveOptions, "保存ｵﾌﾟｼｮﾝ", nullptr, nullptr, 'S', nullptr, nullptr, "保存ｵﾌﾟｼｮﾝ設定"},
    {kLanguage, "言語", nullptr, nullptr, 'L', nullptr, nullptr, "多言語対応のためのオプションを指定します"},
    {kFont, "ﾌｫﾝﾄ変更", nullptr, nullptr, 'N', nullptr, nullptr, "結果表示に使用するフォント変更します"},
    {kKwocSearch, "KWOC検索", nullptr, nullptr, 'S', "Ctrl+F", nullptr, "KWOC形式で検索します"},
    {kKwocOptions, "KWOCｵﾌﾟｼｮﾝ", nullptr, nullptr, 'O', "Shift+O", nullptr, "KWOC形式検索で使用するオプション設定"},
    {kViewToolBar, "ツールバー", nullptr, nullptr, 'T', nullptr, nullptr, "ﾂｰﾙﾊﾞｰの表示または非表示"},
    {kViewStatusBar, "ステータス バー", nullptr, nullptr, 'S', nullptr, nullptr, "ｽﾃｰﾀｽﾊﾞｰの表示または非表示"},
    {kWindowNew, "新しいウィンドウを開く", nullptr, nullptr, 'N', nullptr, nullptr, "新しい文書ｳｨﾝﾄﾞｳを開く"},
    {kWindowCascade, "重ねて表示", nullptr, nullptr, 'C', nullptr, nullptr, "ｳｨﾝﾄﾞｳを重ねて表示"},
    {kWindowTileHorizontal, "上下に並べて表示", nullptr, nullptr, 'H', nullptr, nullptr, "ｳｨﾝﾄﾞｳを上下に並べて表示"},
    {kWindowTileVertical, "左右にならべて表示", nullptr, nullptr, 'V', nullptr, nullptr, "ｳｨﾝﾄﾞｳを左右に並べて表示"},
    {kWindowArrange, "アイコンの整列", nullptr, nullptr, 'A', nullptr, nullptr, "ｳｨﾝﾄﾞｳの下部にｱｲｺﾝを整列"},
    {kShowSearchResult, "元の検索結果", nullptr, nullptr, 'R', nullptr, nullptr, "元の検索結果を表示する"},
    {kShowExtracted, "絞込み検索結果", nullptr, nullptr, 'F', nullptr, nullptr, "絞込み検索結果を表示する"},
    {kShowSorted, "並べ替え結果", nullptr, nullptr, 'S', nullptr, nullptr, "並べ替えた結果を表示する"},
    {kShowColloq, "ｺﾛｹｰｼｮﾝ統計結果", nullptr, nullptr, 'O', nullptr, nullptr, "ｺﾛｹｰｼｮﾝ統計の結果を表示する"},
    {kShowSpreadsheet, "TSV,CSV", nullptr, nullptr, 'T', nullptr, nullptr, "表計算ソフトで利用できるようにした形式を表示"},
    {kShowWordList, "単語リスト", nullptr, nullptr, 'W', nullptr, nullptr, "単語リストを表示する"},
    {kContextColloq, "ｺﾛｹｰｼｮﾝ統計結果", nullptr, nullptr, 'O', nullptr, nullptr, nullptr},
    {kContextWordCount, "単語計数結果", nullptr, nullptr, 'W', nullptr, nullptr, "単語数計数結果を表示"},
    {kContextWordFrequency, "単語頻度結果", nullptr, nullptr, 'Q', nullptr, nullptr, "単語頻度を表示する"},
    {kContextFiler, "簡易ﾌｧｲﾗｰ", nullptr, nullptr, 'F', nullptr, nullptr, nullptr},
    {kExternalProgram1, "No. 1", nullptr, nullptr, '1', nullptr, nullptr, "外部ﾌﾟﾛｸﾞﾗﾑの実行"},
    {kExternalProgram1 + 1, "No. 2", nullptr, nullptr, '2', nullptr, nullptr, "外部ﾌﾟﾛｸﾞﾗﾑの実行"},
    {kExternalProgram1 + 2, "No. 3", nullptr, nullptr, '3', nullptr, nullptr, "外部ﾌﾟﾛｸﾞﾗﾑの実行"},
    {kExternalProgram1 + 3, "No. 4", nullptr, nullptr, '4', nullptr, nullptr, "外部ﾌﾟﾛｸﾞﾗﾑの実行"},
    {kExternalProgram1 + 4, "No. 5", nullptr, nullptr, '5', nullptr, nullptr, "外部ﾌﾟﾛｸﾞﾗﾑの実行"},
    {kHelpContents, "目次", nullptr, "ﾍﾙﾌﾟ", 'H', "F1", nullptr, "Kotonami for Win16のﾍﾙﾌﾟの目次を表示"},
    {kContextHelp, "ヘルプモード", nullptr, nullptr, 0, "Shift+F1", nullptr, nullptr},
    {kAbout, "バージョン情報", nullptr, nullptr, 'A', nullptr, nullptr, "ﾌﾟﾛｸﾞﾗﾑ情報､ﾊﾞｰｼﾞｮﾝ､版権の表示"},
    {kCompanionHelp1, "使い方の手引き", nullptr, nullptr, 'G', nullptr, nullptr, nullptr},
    {kCompanionHelp2, "改訂の記録", nullptr, nullptr, 'R', nullptr, nullptr, nullptr},
    {kUnsupportedOptions, "ｻﾎﾟｰﾄ対象外のｵﾌﾟｼｮﾝ", nullptr, nullptr, 'U', nullptr, nullptr, "ｻﾎﾟｰﾄはしませんが使えないことはありません・・・多分"},
    {kNextPane, "次のｳｨﾝﾄﾞｳ", nullptr, nullptr, 0, "F6", nullptr, "次のｳｨﾝﾄﾞｳに切り替える"},
    {kPreviousPane, "前のｳｨﾝﾄﾞｳ", nullptr, nullptr, 0, "Shift+F6", nullptr, "前のｳｨﾝﾄﾞｳに切り替える"},
};

// The text, access key and items keep the defaults of MenuEntry, so the wording has to come from
// the id's row in kCommands. An id without a row still compiles here; findCommand() then returns
// null for it.
constexpr MenuEntry command(int id) { return {MenuEntryKind::Command, id}; }
// Has a kind but no command id, so a walk over a menu has to look at the kind before it uses the
// id.
constexpr MenuEntry kSeparator{MenuEntryKind::Separator};
// The id is 0 because a popup is no command and has no row in kCommands; its text and key are
// given here instead. `items` is a view, so the array behind it must outlive the entry. The lists
// below are namespace-scope constants, which also lets a constexpr menu refer to them, and each
// must be defined above the menu that names it.
constexpr MenuEntry popup(const char* text, char key, std::span<const MenuEntry> items) {
  return {MenuEntryKind::Popup, 0, text, key, items};
}

// Menu 3.
constexpr MenuEntry kFileMenu3[] = {
    command(kFileNew), command(kFileOpen), command(kFileClose), command(kCloseAll), kSeparator,
    command(kSaveAllAsText), command(kSaveAllAndClose), command(kFileSave), command(kFileSaveAs),
    kSeparator, command(kExternalProgramMenu), command(kRegisterEditor), kSeparator,
    command(kFilePrint), command(kFilePrintPreview), command(kFilePrintSetup), kSeparator,
    command(kSuspendWork), command(kAppExit), kSeparator, {MenuEntryKind::RecentFiles},
};
// The access keys come from the rows of kCommands and differ for all 18 commands here. F, H, J, N,
// O, X, Y and Z are still free, so a command added to this menu should take one of these.
constexpr MenuEntry kEditMenu[] = {
    command(kEditUndo), kSeparator, command(kEditCut), command(kEditCopy), command(kEditPaste),
    kSeparator, command(kRangeRefine), command(kPositionRefine), command(kBack),
    command(kCollocation), command(kCollStats), command(kSort), command(kAdvancedSort),
    command(kSpreadsheet), command(kWordList), command(kDispersionPlot), kSeparator, command(kClear),
    command(kPrepareToAppend), command(kStopSearch), kSeparator, command(kEditWordGroups),
};
// Access keys repeat between menus and differ within one: R is kKwicSearch here and kRangeRefine
// in the edit menu.
constexpr MenuEntry kKwicMenu[] = {command(kKwicSearch), command(kPositionalKwicSearch)};
constexpr MenuEntry kColourMenu[] = {command(kTextColour), command(kBackgroundColour)};
// The colour popup makes this menu three levels deep (kMenu3, kOptionMenu, kColourMenu), so a walk
// has to descend recursively rather than stop after one submenu. Its key C must stay clear of K,
// D, P, S and L, which the rows of the commands beside it use.
constexpr MenuEntry kOptionMenu[] = {
    command(kKwicOptions), command(kDisplayOptions), popup("色指定", 'C', kColourMenu),
    command(kPrintOptions), command(kSaveOptions), kSeparator, command(kLanguage),
};
constexpr MenuEntry kKwocMenu[] = {command(kKwocSearch), command(kKwocOptions)};
// Used by both kMenu3 and kMenu2, so a change here shows in both menus.
constexpr MenuEntry kViewMenu[] = {command(kViewToolBar), command(kViewStatusBar)};
// kCloseAll carries its own text here: the file menu takes the wording of the row in kCommands,
// while this entry names the windows. Both have the same id and so are one command. The last entry
// has a kind and no id; it marks a place in the menu, and the windows themselves are not part of
// this data.
constexpr MenuEntry kWindowMenu[] = {
    command(kWindowNew), command(kWindowCascade), command(kWindowTileHorizontal),
    command(kWindowTileVertical), command(kWindowArrange),
    {MenuEntryKind::Command, kCloseAll, "すべてのｳｨﾝﾄﾞｳを閉じる"}, kSeparator,
    command(kShowSearchResult), command(kShowExtracted), command(kShowSorted),
    command(kShowColloq), command(kShowSpreadsheet), command(kShowWordList), kSeparator,
    {MenuEntryKind::WindowList},
};
// Shared by kMenu3 and kMenu2 like the view menu. The two companion documents are also listed in
// kContextHelpDocs, which has to be kept in step by hand.
constexpr MenuEntry kHelpMenu[] = {
    command(kHelpContents), kSeparator, command(kAbout), kSeparator, command(kCompanionHelp1),
    command(kCompanionHelp2),
};
constexpr MenuEntry kOtherMenu[] = {command(kUnsupportedOptions)};

// kFont stands among the popups as a direct command, so code that builds the top level must accept
// both kinds. Its key N comes from its row, the other keys from the popups; together F, E, K, T,
// N, J, V, W, H and Z do not collide.
constexpr MenuEntry kMenu3[] = {
    popup("ﾌｧｲﾙ", 'F', kFileMenu3),   popup("編集", 'E', kEditMenu),
    popup("KWIC検索", 'K', kKwicMenu), popup("ｵﾌﾟｼｮﾝ設定", 'T', kOptionMenu),
    command(kFont),                     popup("KWOC検索", 'J', kKwocMenu),
    popup("表示", 'V', kViewMenu),     popup("ｳｨﾝﾄﾞｳ", 'W', kWindowMenu),
    popup("?", 'H', kHelpMenu),        popup("その他", 'Z', kOtherMenu),
};

// Menu 2.
constexpr MenuEntry kFileMenu2[] = {
    command(kFileNew), command(kFileOpen), kSeparator, command(kExternalProgramMenu), kSeparator,
    command(kFilePrintSetup), kSeparator, command(kAppExit), kSeparator,
    {MenuEntryKind::RecentFiles},
};
// Has no edit, search or window popup; the view, help and other popups are the same arrays as in
// kMenu3, while the file menu is a shorter list of its own.
constexpr MenuEntry kMenu2[] = {
    popup("ﾌｧｲﾙ", 'F', kFileMenu2), command(kFont),           popup("表示", 'V', kViewMenu),
    popup("?", 'H', kHelpMenu),     popup("その他", 'Z', kOtherMenu),
};

// Menu 141.
constexpr MenuEntry kContextPrograms[] = {
    command(kExternalProgramMenu), kSeparator,
    command(kExternalProgram1), command(kExternalProgram1 + 1), command(kExternalProgram1 + 2),
    command(kExternalProgram1 + 3), command(kExternalProgram1 + 4), kSeparator,
    command(kContextFiler),
};
// Same two commands as kKwicMenu but a separate array, so a change to one does not reach the
// other.
constexpr MenuEntry kContextKwic[] = {command(kKwicSearch), command(kPositionalKwicSearch)};
// A selection from kEditMenu in an order of its own: a command added there does not appear here by
// itself, as kWordList shows.
constexpr MenuEntry kContextEdit[] = {
    command(kRangeRefine), command(kPositionRefine), command(kSort), command(kAdvancedSort),
    command(kCollocation), command(kCollStats), command(kSpreadsheet), command(kDispersionPlot),
};
// Uses kContextColloq (32823), not the kShowColloq (32808) of the window menu. Both rows have the
// same text and key, but they are two commands, and handling one does not cover the other.
constexpr MenuEntry kContextWindow[] = {
    command(kShowSearchResult), command(kShowExtracted), command(kShowSorted),
    command(kContextColloq), command(kShowSpreadsheet), command(kContextWordCount),
    command(kContextWordFrequency),
};
constexpr MenuEntry kContextHelpDocs[] = {command(kCompanionHelp1), command(kCompanionHelp2)};
// Paired with TextVariant::Context in contextMenu(), as rows such as kEditCopy and kHelpContents
// hold a separate wording for it.
constexpr MenuEntry kMenu141[] = {
    command(kEditCopy), kSeparator,
    popup("外部ﾌﾟﾛｸﾞﾗﾑ", 'G', kContextPrograms), kSeparator,
    popup("KWIC検索", 'K', kContextKwic), command(kKwocSearch), kSeparator,
    command(kFont), kSeparator,
    popup("編集", 'E', kContextEdit), popup("ｳｨﾝﾄﾞｳ", 'W', kContextWindow), kSeparator,
    command(kHelpContents), popup("外部ヘルプ", 'X', kContextHelpDocs),
};

// A 0 separates groups of buttons. No command has the id 0, so findCommand(0) returns null, and a
// caller has to test for 0 before it looks up a button.
constexpr int kToolBar1[] = {
    kFileNew, kFileOpen, kFileSave, kCloseAll, 0, kEditCut, kEditCopy, kEditPaste, 0,
    kFilePrint, 0, kKwicSearch, kFont, kKwocSearch, kStopSearch, 0, kRangeRefine, kBack,
    kCollocation, kSort, 0, kClear, kPrepareToAppend, 0, kWindowCascade,
    kWindowTileHorizontal, 0, kAbout, kContextHelp,
};
// The five program buttons are written out and not derived from kExternalProgramShortcuts. Another
// program needs a further entry here, in kContextPrograms and in kCommands.
constexpr int kToolBar2[] = {
    kExternalProgramMenu, 0, kExternalProgram1, kExternalProgram1 + 1, kExternalProgram1 + 2,
    kExternalProgram1 + 3, kExternalProgram1 + 4, 0, kWindowTileVertical, 0,
    kPositionalKwicSearch, 0, kPositionRefine,
};

}  // namespace

// A view in the order of the rows, which follows the menus and not the numbers.
std::span<const CommandInfo> commandTable() { return kCommands; }

// Returns a pointer into the static table, so it stays valid and must not be freed, or null for an
// unknown id. The four recent files have a row each: 57616 to 57619 are found, 57620 gives null.
const CommandInfo* findCommand(int id) {
  // A linear search, because the rows are not sorted by id: kCloseAll (32791) follows kFileClose
  // (57602). With two rows of one id the first would win and the second would never be found.
  const auto* found = std::find_if(std::begin(kCommands), std::end(kCommands),
                                   [id](const CommandInfo& info) { return info.id == id; });
  return found == std::end(kCommands) ? nullptr : found;
}

// The text variant travels with the entries because one row can word a command differently per
// menu: kFileOpen has a shorter text for menu 2.
MenuDefinition mainMenu() { return {kMenu2, TextVariant::Menu2}; }
MenuDefinition childMenu() { return {kMenu3, TextVariant::Menu3}; }
MenuDefinition contextMenu() { return {kMenu141, TextVariant::Context}; }

std::span<const int> toolBar1() { return kToolBar1; }
std::span<const int> toolBar2() { return kToolBar2; }

// The number itself is part of the icon's name: kFileNew gives ":/icons/cmd57600.svg". Changing an
// id therefore means renaming its icon too. The id is not checked, so the separator 0 would give a
// path as well.
std::string toolButtonIconPath(int id) {
  return ":/icons/cmd" + std::to_string(id) + ".svg";
}

}  // namespace mzrw::resources
