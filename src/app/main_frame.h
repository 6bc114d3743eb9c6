// The main window: the menu bar (menu 2 without a result window, menu 3
// with one), tool bars 1 and 2, the status bar, the result windows in the
// client area, and the placement it keeps between runs. It is the command
// route's main-window link and owns the route.
#pragma once

#include <memory>

#include <QList>
#include <QMainWindow>
#include <QRect>

#include "app/command_route.h"
#include "app/window_placement.h"
#include "view/command_target.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QTimer;
class QToolBar;

namespace mzrw::view {
class ResultDocument;
}

namespace mzrw::app {

class CommandActions;
class ResultWindow;

class CMainFrame : public QMainWindow, public view::CommandTarget {
  Q_OBJECT

 public:
  // Builds the bars that section Display asks for and applies the stored
  // placement when WindowSize/Save is 1 (the caller shows the window).
  explicit CMainFrame(QWidget* parent = nullptr);
  ~CMainFrame() override;

  // The application's link, last in the route.
  void setApplicationLink(view::CommandTarget* link) { applicationLink_ = link; }

  QMdiArea* clientArea() const { return area_; }
  CommandActions& commands() const { return *commands_; }
  const CommandRoute& route() const { return route_; }
  // Runs `id` through the route as a menu choice does; false when the
  // command is disabled or has no handler.
  bool dispatch(int id);

  // A new result window with a new view of `document`.
  ResultWindow* openResultWindow(std::shared_ptr<view::ResultDocument> document);
  ResultWindow* activeResultWindow() const;
  QList<ResultWindow*> resultWindows() const;

  QToolBar* toolBar1() const { return toolBar1_; }
  QToolBar* toolBar2() const { return toolBar2_; }
  // The status bar's message pane and its key-state panes.
  QLabel* idlePane() const { return idlePane_; }
  QLabel* capsPane() const { return capsPane_; }
  QLabel* numPane() const { return numPane_; }
  QLabel* scrollPane() const { return scrollPane_; }

  // Destroys every result window without asking their documents (a window
  // whose task still runs goes when the task ends).
  void CloseAllChildren();

  // Enables the actions as the route says now.
  void refreshCommands();

  WindowPlacement currentPlacement() const;
  void applyPlacement(const WindowPlacement& placement);

  // view::CommandTarget
  bool handlesCommand(int id, bool& enabled) const override;
  void runCommand(int id) override;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  std::vector<view::CommandTarget*> routeLinks() const;
  void buildStatusBar();
  void switchMenu();
  void updateTitle();
  void fillWindowList(QMenu* menu);
  void tile(bool sideBySide);
  void takeFocusBack();
  void cascade();
  void arrangeIcons();
  void fitFrameTo(int triesLeft);
  void closeAllWindows();
  bool askEveryDocument();
  void saveAllModified();
  void saveAllAndClose();
  void frameFont();
  void updateKeyStates(const QKeyEvent& event);
  void showContextMenu(const QPoint& globalPos);
  QMenu* contextPopup(QWidget* parent);
  void afterIdleTick();
  bool atRest() const;
  bool mayEnd();

  QMdiArea* area_;
  CommandActions* commands_;
  CommandRoute route_;
  view::CommandTarget* applicationLink_ = nullptr;
  QToolBar* toolBar1_ = nullptr;
  QToolBar* toolBar2_ = nullptr;
  QLabel* idlePane_ = nullptr;
  QLabel* capsPane_ = nullptr;
  QLabel* numPane_ = nullptr;
  QLabel* scrollPane_ = nullptr;
  QTimer* idleTimer_;
  // Menus 2 and 3, both built once: the bar shows one set or the other.
  QList<QAction*> mainMenuEntries_;
  QList<QAction*> childMenuEntries_;
  bool childMenuShown_ = false;
  bool menuBuilt_ = false;
  bool endWhenIdle_ = false;  // the user stopped a search to end the program
  bool savePlacement_ = false;
  WindowPlacement placement_;
  QRect pendingFrame_;  // the stored frame, to be fitted once it is shown  // as read: keeps the fields Qt has no use for
};

}  // namespace mzrw::app
