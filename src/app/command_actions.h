// The QActions of the command table: one action per command id that holds
// its accelerators (the tool bars show it), and one per menu entry with the
// text of its menu. Every action carries its id as data and as objectName
// "cmd<id>"; all actions of an id are enabled and disabled together by the
// command route.
#pragma once

#include <functional>
#include <optional>

#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>

#include "resources/command_table.h"

class QAction;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace mzrw::app {

class CommandRoute;

class CommandActions : public QObject {
  Q_OBJECT

 public:
  // The accelerators work wherever `owner` (the main window) has focus.
  explicit CommandActions(QWidget* owner);

  // The action of `id` that holds its accelerators; nullptr for no command.
  QAction* action(int id) const;
  // Every action of `id` (menus and tool bars included).
  QList<QAction*> actions(int id) const;

  // The top-level entries of `menu` (its popups' menu actions and its plain
  // items), built for `bar` and owned by it but not yet on it.
  QList<QAction*> buildMenuBarEntries(QMenuBar* bar, const resources::MenuDefinition& menu);
  // Puts `entries` on the bar in place of what it shows. Nothing is deleted,
  // so a command chosen from the bar may switch it while its menu is still
  // on the stack.
  static void showMenuBarEntries(QMenuBar* bar, const QList<QAction*>& entries);
  // A popup menu holding `menu`'s entries (the context menu).
  QMenu* createPopup(const resources::MenuDefinition& menu, QWidget* parent);
  // Tool-bar buttons from a list in which 0 is a separator.
  void fillToolBar(QToolBar* bar, std::span<const int> ids);

  // Enables every action as the route says and sets the check marks that
  // `checked` knows of.
  void refresh(const CommandRoute& route);
  void setCheckedQuery(std::function<std::optional<bool>(int id)> checked);

  // The entries of the recent-file list (native paths), newest first.
  void setRecentFiles(const QStringList& files);
  // Fills the window list of a menu each time it opens.
  void setWindowListProvider(std::function<void(QMenu*)> provider);

  // The text a menu shows for `info` in `variant`, with access-key mark and
  // key name.
  static QString menuText(const resources::CommandInfo& info, resources::TextVariant variant);

 signals:
  void commandTriggered(int id);
  // One of the menus built here is about to open.
  void menuAboutToShow();

 private:
  QAction* createMenuAction(int id, resources::TextVariant variant, QObject* parent,
                            const char* text = nullptr);
  void addEntries(QMenu* menu, std::span<const resources::MenuEntry> entries,
                  resources::TextVariant variant);
  void updateRecentFileActions();
  void watch(QMenu* menu);

  QWidget* owner_;
  QHash<int, QAction*> primary_;
  QMultiHash<int, QAction*> all_;
  QList<QAction*> recentFileActions_;
  QStringList recentFiles_;
  std::function<std::optional<bool>(int)> checked_;
  std::function<void(QMenu*)> windowListProvider_;
};

}  // namespace mzrw::app
