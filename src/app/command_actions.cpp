/*
 * Turns the command table into QActions and funnels them all into one signal, commandTriggered,
 * with the command's id. Each command has a primary action, which holds the keys and serves the
 * tool bars, and further actions are made for the menu entries that show it. Both kinds are filed
 * in all_, which lets refresh set the state of a command everywhere at once. Menus are built
 * recursively from their definitions; their recent-file entries and window lists are filled in
 * later from data handed over by the owner.
 */
#include "app/command_actions.h"

#include <QAction>
#include <QCoreApplication>
#include <QStatusTipEvent>
#include <QFileInfo>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

#include "app/command_route.h"
#include "resources/menu_text.h"
#include "resources/command_ids.h"

namespace mzrw::app {
namespace {

using resources::CommandInfo;
using resources::MenuEntry;
using resources::MenuEntryKind;
using resources::TextVariant;

// A variant without a text of its own falls back to the general one.
const char* variantText(const CommandInfo& info, TextVariant variant) {
  if (variant == TextVariant::Menu2 && info.menu2Text != nullptr) return info.menu2Text;
  if (variant == TextVariant::Context && info.contextText != nullptr) return info.contextText;
  return info.text;
}

// Splits a list such as "Ctrl+C; Ctrl+Ins" into two sequences. The separator includes the blank. A
// command without keys gives an empty list.
QList<QKeySequence> shortcutsOf(const CommandInfo& info) {
  QList<QKeySequence> keys;
  if (info.keys == nullptr) return keys;
  for (const QString& key : QString::fromUtf8(info.keys).split(QStringLiteral("; ")))
    keys.append(QKeySequence(key, QKeySequence::PortableText));
  return keys;
}

QString popupTitle(const MenuEntry& entry) {
  return resources::withAccessKey(QString::fromUtf8(entry.text), entry.accessKey);
}

}  // namespace

CommandActions::CommandActions(QWidget* owner) : QObject(owner), owner_(owner) {
  for (const CommandInfo& info : resources::commandTable()) {
    auto* action = new QAction(QString::fromUtf8(info.text).trimmed(), this);
    action->setObjectName(QStringLiteral("cmd%1").arg(info.id));
    action->setData(info.id);
    // Only the primary action gets the keys. If the menu actions had them too, Qt would find the
    // shortcut ambiguous and trigger neither.
    action->setShortcuts(shortcutsOf(info));
    action->setShortcutContext(Qt::WindowShortcut);
    if (info.prompt != nullptr) {
      action->setStatusTip(QString::fromUtf8(info.prompt));
      action->setWhatsThis(QString::fromUtf8(info.prompt));
    }
    action->setToolTip(QString::fromUtf8(info.text).trimmed());
    connect(action, &QAction::triggered, this, [this, id = info.id] { emit commandTriggered(id); });
    // A shortcut works only while its action belongs to a widget, so the owner holds every primary
    // action, even those on no tool bar.
    owner_->addAction(action);
    primary_.insert(info.id, action);
    all_.insert(info.id, action);
  }
}

QAction* CommandActions::action(int id) const { return primary_.value(id, nullptr); }

QList<QAction*> CommandActions::actions(int id) const { return all_.values(id); }

// Joins text and key name with a tab, which QMenu shows as a right-hand column: "Copy" and
// "Ctrl+C" become "Copy\tCtrl+C". The key part is display only. An explicit keyLabel wins over the
// first shortcut, and context menus show no keys.
QString CommandActions::menuText(const CommandInfo& info, TextVariant variant) {
  QString text = resources::withAccessKey(QString::fromUtf8(variantText(info, variant)).trimmed(),
                               info.accessKey);
  if (variant == TextVariant::Context) return text;
  QString label;
  if (info.keyLabel != nullptr) {
    label = QString::fromUtf8(info.keyLabel);
  } else {
    const QList<QKeySequence> keys = shortcutsOf(info);
    if (!keys.isEmpty()) label = keys.first().toString(QKeySequence::NativeText);
  }
  if (!label.isEmpty()) text += QLatin1Char('\t') + label;
  return text;
}

// The id must be in the command table, since the entry is dereferenced. The new action belongs to
// parent and goes away with it.
QAction* CommandActions::createMenuAction(int id, TextVariant variant, QObject* parent,
                                          const char* text) {
  const CommandInfo* found = resources::findCommand(id);
  Q_ASSERT(found != nullptr);
  // A copy, so that a menu's own wording does not alter the shared table.
  CommandInfo info = *found;
  // Replaces all three texts, so whichever variant is asked for picks the new one.
  if (text != nullptr) info.text = info.menu2Text = info.contextText = text;
  auto* action = new QAction(menuText(info, variant), parent);
  action->setObjectName(QStringLiteral("cmd%1").arg(id));
  action->setData(id);
  if (info.prompt != nullptr) action->setStatusTip(QString::fromUtf8(info.prompt));
  connect(action, &QAction::triggered, this, [this, id] { emit commandTriggered(id); });
  // Menu actions can die before this object, for instance with a popup. Their entries must go
  // then, or refresh would touch deleted actions. The pointer serves only as a key here, as the
  // action is already being destroyed.
  connect(action, &QObject::destroyed, this, [this, id, action] {
    all_.remove(id, action);
    recentFileActions_.removeAll(action);
  });
  all_.insert(id, action);
  return action;
}

void CommandActions::addEntries(QMenu* menu, std::span<const MenuEntry> entries,
                                TextVariant variant) {
  for (const MenuEntry& entry : entries) {
    switch (entry.kind) {
      case MenuEntryKind::Command:
        menu->addAction(createMenuAction(entry.id, variant, menu, entry.text));
        break;
      case MenuEntryKind::Separator:
        menu->addSeparator();
        break;
      case MenuEntryKind::Popup: {
        QMenu* sub = menu->addMenu(popupTitle(entry));
        // Connected before the entries are added, so menuAboutToShow is emitted before a window
        // list in this menu is refilled.
        watch(sub);
        addEntries(sub, entry.items, variant);
        break;
      }
      case MenuEntryKind::RecentFiles:
        for (int i = 0; i < cmd::kRecentFileCount; ++i) {
          QAction* action = createMenuAction(cmd::kRecentFile1 + i, variant, menu);
          menu->addAction(action);
          recentFileActions_.append(action);
        }
        // Gives the new entries the current list at once; a popup may be built long after
        // setRecentFiles was called.
        updateRecentFileActions();
        break;
      case MenuEntryKind::WindowList: {
        // Counts the entries that stand before the window list. With six of them, everything from
        // index 6 on is replaced at each opening, so a window list has to be the last entry of its
        // menu.
        const int fixed = static_cast<int>(menu->actions().size());
        connect(menu, &QMenu::aboutToShow, this, [this, menu, fixed] {
          const QList<QAction*> present = menu->actions();
          for (qsizetype i = fixed; i < present.size(); ++i) {
            menu->removeAction(present[i]);
            // Deletion waits for the event loop, so an action still in use by the caller is not
            // pulled away.
            present[i]->deleteLater();
          }
          if (windowListProvider_) windowListProvider_(menu);
        });
        break;
      }
    }
  }
}

// At the top level only popups and plain commands are taken; separators, recent files and window
// lists are passed over.
QList<QAction*> CommandActions::buildMenuBarEntries(QMenuBar* bar,
                                                   const resources::MenuDefinition& menu) {
  QList<QAction*> entries;
  for (const MenuEntry& entry : menu.entries) {
    if (entry.kind == MenuEntryKind::Popup) {
      auto* sub = new QMenu(popupTitle(entry), bar);
      watch(sub);
      addEntries(sub, entry.items, menu.variant);
      entries.append(sub->menuAction());
    } else if (entry.kind == MenuEntryKind::Command) {
      entries.append(createMenuAction(entry.id, menu.variant, bar));
    }
  }
  return entries;
}

void CommandActions::showMenuBarEntries(QMenuBar* bar, const QList<QAction*>& entries) {
  // QMenuBar::clear() would delete the plain items the bar owns.
  for (QAction* shown : bar->actions()) bar->removeAction(shown);
  bar->addActions(entries);
}

QMenu* CommandActions::createPopup(const resources::MenuDefinition& menu, QWidget* parent) {
  auto* popup = new QMenu(parent);
  watch(popup);
  addEntries(popup, menu.entries, menu.variant);
  // A popup and its submenus are windows of their own, so the status tips
  // of their items would stop there; the owner's status bar shows them, as
  // it does for the menu bar.
  QList<QMenu*> menus = popup->findChildren<QMenu*>();
  // findChildren searches all levels below the popup but does not return the popup itself.
  menus.prepend(popup);
  for (QMenu* each : menus) {
    connect(each, &QMenu::hovered, this, [this](QAction* action) {
      QStatusTipEvent tip(action->statusTip());
      QCoreApplication::sendEvent(owner_, &tip);
    });
  }
  connect(popup, &QMenu::aboutToHide, this, [this] {
    // An empty tip clears the status bar when the popup closes.
    QStatusTipEvent tip{QString()};
    QCoreApplication::sendEvent(owner_, &tip);
  });
  return popup;
}

void CommandActions::watch(QMenu* menu) {
  // Passes the signal on before the menu appears, which gives a listener the chance to bring the
  // entries' states up to date.
  connect(menu, &QMenu::aboutToShow, this, &CommandActions::menuAboutToShow);
}

void CommandActions::fillToolBar(QToolBar* bar, std::span<const int> ids) {
  for (int id : ids) {
    if (id == 0) {
      bar->addSeparator();
      continue;
    }
    QAction* primaryAction = action(id);
    Q_ASSERT(primaryAction != nullptr);
    // The action is shared by all tool bars, so its icon is loaded once, the first time a bar asks
    // for it.
    if (primaryAction->icon().isNull())
      primaryAction->setIcon(QIcon(QString::fromStdString(resources::toolButtonIconPath(id))));
    bar->addAction(primaryAction);
  }
}

void CommandActions::setCheckedQuery(std::function<std::optional<bool>(int)> checked) {
  checked_ = std::move(checked);
}

void CommandActions::refresh(const CommandRoute& route) {
  // Walks primary_ because it has each id once, whereas all_ repeats an id for every menu that
  // shows it.
  for (auto it = primary_.cbegin(); it != primary_.cend(); ++it) {
    const int id = it.key();
    const bool enabled = route.isEnabled(id);
    const std::optional<bool> check = checked_ ? checked_(id) : std::nullopt;
    for (QAction* action : all_.values(id)) {
      action->setEnabled(enabled);
      // No value means the command has no check mark, and the action is left as it is. setChecked
      // emits toggled but not triggered, so a refresh never runs a command.
      if (check) {
        action->setCheckable(true);
        action->setChecked(*check);
      }
    }
  }
}

void CommandActions::setRecentFiles(const QStringList& files) {
  // Cut to the number of menu entries; files beyond that have no place to appear.
  recentFiles_ = files.mid(0, cmd::kRecentFileCount);
  updateRecentFileActions();
}

void CommandActions::setWindowListProvider(std::function<void(QMenu*)> provider) {
  windowListProvider_ = std::move(provider);
}

// Each action finds its file through its id. With two files, the first two entries read "&1 name"
// and "&2 name" and the rest are hidden.
void CommandActions::updateRecentFileActions() {
  for (QAction* action : recentFileActions_) {
    const int index = action->data().toInt() - cmd::kRecentFile1;
    if (recentFiles_.isEmpty()) {
      // The place holder keeps the list's place while it is empty.
      action->setVisible(index == 0);
      action->setText(QString::fromUtf8(resources::findCommand(action->data().toInt())->text));
      continue;
    }
    action->setVisible(index < recentFiles_.size());
    // The file name is put in last, so a "%1" inside it is not taken for a place marker.
    if (index < recentFiles_.size())
      action->setText(QStringLiteral("&%1 %2").arg(index + 1).arg(
          QFileInfo(recentFiles_[index]).fileName()));
  }
}

}  // namespace mzrw::app
