// Every command id of the menus, the context menu, the tool bars and the
// accelerator table. The numbers are stable: they name the commands in the
// settings file's tool-bar lists and in tests.
#pragma once

namespace mzrw::cmd {

// File
inline constexpr int kFileNew = 57600;
inline constexpr int kFileOpen = 57601;
inline constexpr int kFileClose = 57602;
inline constexpr int kCloseAll = 32791;
inline constexpr int kSaveAllAsText = 32825;
inline constexpr int kSaveAllAndClose = 32811;
inline constexpr int kFileSave = 57603;
inline constexpr int kFileSaveAs = 57604;
inline constexpr int kExternalProgramMenu = 32792;
inline constexpr int kRegisterEditor = 32826;
inline constexpr int kFilePrint = 57607;
inline constexpr int kFilePrintPreview = 57608;
inline constexpr int kFilePrintSetup = 57606;
inline constexpr int kSuspendWork = 32796;
inline constexpr int kAppExit = 57665;
inline constexpr int kRecentFile1 = 57616;  // to 57619
inline constexpr int kRecentFileCount = 4;

// Edit
inline constexpr int kEditUndo = 57643;
inline constexpr int kEditCut = 57635;
inline constexpr int kEditCopy = 57634;
inline constexpr int kEditPaste = 57637;
inline constexpr int kRangeRefine = 32781;
inline constexpr int kPositionRefine = 32810;
inline constexpr int kBack = 32782;
inline constexpr int kCollocation = 32784;
inline constexpr int kCollStats = 32843;
inline constexpr int kSort = 32785;
inline constexpr int kAdvancedSort = 32842;
inline constexpr int kSpreadsheet = 32804;
inline constexpr int kWordList = 32850;
inline constexpr int kDispersionPlot = 32860;
inline constexpr int kClear = 32776;
inline constexpr int kPrepareToAppend = 32777;
inline constexpr int kStopSearch = 32779;
inline constexpr int kEditWordGroups = 32789;

// Searches and options
inline constexpr int kKwicSearch = 32768;
inline constexpr int kPositionalKwicSearch = 32812;
inline constexpr int kKwicOptions = 32769;
inline constexpr int kDisplayOptions = 32813;
inline constexpr int kTextColour = 32829;
inline constexpr int kBackgroundColour = 32830;
inline constexpr int kPrintOptions = 32816;
inline constexpr int kSaveOptions = 32824;
inline constexpr int kLanguage = 32828;
inline constexpr int kFont = 32771;
inline constexpr int kKwocSearch = 32772;
inline constexpr int kKwocOptions = 32773;

// View
inline constexpr int kViewToolBar = 59392;
inline constexpr int kViewStatusBar = 59393;

// Window
inline constexpr int kWindowNew = 57648;
inline constexpr int kWindowCascade = 57650;
inline constexpr int kWindowTileHorizontal = 57651;  // one above the other
inline constexpr int kWindowTileVertical = 57652;    // side by side
inline constexpr int kWindowArrange = 57649;
inline constexpr int kShowSearchResult = 32805;
inline constexpr int kShowExtracted = 32806;
inline constexpr int kShowSorted = 32807;
inline constexpr int kShowColloq = 32808;
inline constexpr int kShowSpreadsheet = 32809;
inline constexpr int kShowWordList = 32851;

// Context menu only, never enabled
inline constexpr int kContextColloq = 32823;
inline constexpr int kContextWordCount = 32821;
inline constexpr int kContextWordFrequency = 32822;
inline constexpr int kContextFiler = 32827;

// External programs 1 to 5 of the context menu and tool bar
inline constexpr int kExternalProgram1 = 111;  // to 115
inline constexpr int kExternalProgramShortcuts = 5;

// Help and others
inline constexpr int kHelpContents = 57666;
inline constexpr int kContextHelp = 57668;
inline constexpr int kAbout = 57664;
inline constexpr int kCompanionHelp1 = 32817;
inline constexpr int kCompanionHelp2 = 32818;
inline constexpr int kUnsupportedOptions = 32803;
inline constexpr int kNextPane = 57680;
inline constexpr int kPreviousPane = 57681;

}  // namespace mzrw::cmd
