// The commands as data: every id with its menu texts, access key,
// accelerators and status-bar prompt, and the menus, the context menu and
// the tool bars built from them. The frame turns this table into QActions;
// nothing about a command is written twice.
#pragma once

#include <span>
#include <string>

namespace mzrw::resources {

struct CommandInfo {
  int id;
  // Menu text without access-key mark (menu 3, and everywhere else unless
  // one of the two variants below is set).
  const char* text;
  const char* menu2Text;    // nullptr: `text`
  const char* contextText;  // nullptr: `text`
  // The letter marked as access key in the menus ("(&N)"); 0 for none.
  char accessKey;
  // Accelerators in QKeySequence's portable form, "; " between several.
  const char* keys;
  // Key name shown after the menu text; nullptr: the first accelerator.
  const char* keyLabel;
  const char* prompt;  // status-bar prompt; nullptr for none
};

// Every command in id-table order.
std::span<const CommandInfo> commandTable();
// nullptr when `id` is no command.
const CommandInfo* findCommand(int id);

enum class MenuEntryKind { Command, Separator, Popup, RecentFiles, WindowList };
// Which of a command's texts a menu shows.
enum class TextVariant { Menu3, Menu2, Context };

struct MenuEntry {
  MenuEntryKind kind;
  int id = 0;                   // Command
  // Popup: its title. Command: the text this menu shows instead of the
  // command's own (nullptr: the command's).
  const char* text = nullptr;
  char accessKey = 0;           // Popup: its access key
  std::span<const MenuEntry> items = {};  // Popup: its items
};

struct MenuDefinition {
  std::span<const MenuEntry> entries;
  TextVariant variant;
};

// Menu 2: the main window without a result window.
MenuDefinition mainMenu();
// Menu 3: while a result window is open.
MenuDefinition childMenu();
// Menu 141's first popup: the context menu of the result views.
MenuDefinition contextMenu();

// 0 stands for a separator.
std::span<const int> toolBar1();
std::span<const int> toolBar2();

// The resource path of a tool-bar button's icon, ":/icons/cmd<id>.svg".
std::string toolButtonIconPath(int id);

}  // namespace mzrw::resources
