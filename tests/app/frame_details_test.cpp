// The main window as a keyboard user meets it: which commands menu 2
// offers, the prompts of the context menu, where windows and bars go.
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QPageSetupDialog>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "app/application.h"
#include "app/command_actions.h"
#include "app/main_frame.h"
#include "app/result_window.h"
#include "frame_fixture.h"
#include "resources/command_ids.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::app {
namespace {

class FrameDetails : public test::FrameTest {
 protected:
  // The enabled state of an action is current only after refreshCommands(), so every query
  // refreshes first. The action is dereferenced unchecked: id must be one the frame has an action
  // for.
  static bool enabled(CMainFrame& frame, int id) {
    frame.refreshCommands();
    return frame.commands().action(id)->isEnabled();
  }
};

TEST_F(FrameDetails, PrinterSetupIsCarriedOutByTheApplicationWithOrWithoutAWindow) {
  CMainFrame frame;
  ApplicationCommands application(frame);
  frame.setApplicationLink(&application);
  // The first round runs without a result window, the second with one, so the handler must be the
  // application both times.
  for (const bool withWindow : {false, true}) {
    if (withWindow) frame.openResultWindow(view::ResultDocument::create());
    EXPECT_TRUE(enabled(frame, cmd::kFilePrintSetup)) << withWindow;
    bool on = false;
    EXPECT_EQ(frame.route().handler(cmd::kFilePrintSetup, on),
              static_cast<view::CommandTarget*>(&application));
    bool opened = false;
    // The command runs its dialog modally and dispatch() returns only when that is closed. The
    // timer is queued beforehand so that it fires inside the dialog's event loop, notes what kind
    // of dialog is up and rejects it.
    QTimer::singleShot(0, [&opened] {
      auto* dialog = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
      opened = dialog != nullptr;
      if (dialog != nullptr) dialog->reject();
    });
    EXPECT_TRUE(frame.dispatch(cmd::kFilePrintSetup));
    EXPECT_TRUE(opened) << withWindow;
  }
}

TEST_F(FrameDetails, ContextMenuItemsShowTheirPromptsInTheStatusBar) {
  CMainFrame frame;
  ApplicationCommands application(frame);
  frame.setApplicationLink(&application);
  frame.show();
  ResultWindow* window = frame.openResultWindow(view::ResultDocument::create());
  // The caller owns the menu. Declared after the frame, it is destroyed before it.
  std::unique_ptr<QMenu> menu(window->resultView()->createContextMenu(&frame));
  menu->popup(frame.mapToGlobal(QPoint(40, 80)));
  ASSERT_TRUE(QTest::qWaitForWindowExposed(menu.get()));
  const QString prompt = frame.commands().action(cmd::kFont)->statusTip();
  // An empty prompt would equal an empty status bar, and the comparison below would prove nothing.
  ASSERT_FALSE(prompt.isEmpty());
  // Making an item active is what hovering or the arrow keys do, and that sends its prompt to the
  // status bar. Items are found by object name, "cmd" and the id.
  menu->setActiveAction(menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(cmd::kFont)));
  EXPECT_EQ(frame.statusBar()->currentMessage(), prompt);
  // An item of a submenu too.
  QAction* program = menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(cmd::kExternalProgramMenu));
  ASSERT_NE(program, nullptr);
  QMenu* programs = nullptr;
  // findChild() also searches submenus, so it does not tell where the item sits. Look for the
  // top-level entry whose submenu holds it.
  for (QAction* top : menu->actions()) {
    if (top->menu() != nullptr && top->menu()->actions().contains(program)) programs = top->menu();
  }
  ASSERT_NE(programs, nullptr);
  menu->setActiveAction(programs->menuAction());
  // Right opens the submenu of the active entry. It has to be on screen before one of its items is
  // made active.
  QTest::keyClick(menu.get(), Qt::Key_Right);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(programs));
  programs->setActiveAction(program);
  EXPECT_EQ(frame.statusBar()->currentMessage(), frame.commands().action(cmd::kExternalProgramMenu)->statusTip());
  menu->hide();
  EXPECT_EQ(frame.statusBar()->currentMessage(), QString());
}

TEST_F(FrameDetails, TheStoredRectangleIsTheFramesTitleBarIncluded) {
  // The right and bottom edges are exclusive: 630 - 30 gives a width of 600, 440 - 40 a height of
  // 400.
  useSettings("[WindowSize]\r\nSave=1\r\nNormPosL=30\r\nNormPosT=40\r\nNormPosR=630\r\n"
              "NormPosB=440\r\n");
  {
    CMainFrame frame;
    frame.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    // The window manager may add the title bar and move the window a little later, so the
    // comparison is repeated until it holds or times out.
    QTRY_COMPARE(frame.frameGeometry(), QRect(30, 40, 600, 400));
    // Without a title bar both rectangles would be equal, and the test could not tell which of
    // them is stored.
    EXPECT_NE(frame.geometry(), frame.frameGeometry());
    frame.move(50, 60);
  }
  // The placement is written as the frame goes, so the file is read after the block. Moved to 50,
  // 60 with the size kept, the far edges are 50 + 600 = 650 and 60 + 400 = 460.
  const settings::Profile stored = settings::Profile::load(path_);
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "NormPosL", -1), 50);
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "NormPosT", -1), 60);
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "NormPosR", -1), 650);
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "NormPosB", -1), 460);
}

TEST_F(FrameDetails, CascadedWindowsKeepMostOfTheClientArea) {
  CMainFrame frame;
  frame.resize(1000, 700);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  for (int i = 0; i < 3; ++i) frame.openResultWindow(view::ResultDocument::create());
  ResultWindow* active = frame.activeResultWindow();
  ASSERT_TRUE(frame.dispatch(cmd::kWindowCascade));
  const QSize client = frame.clientArea()->viewport()->size();
  // Stacking order runs from the bottom window to the top one, so the last entry is the window in
  // front.
  const QList<QMdiSubWindow*> order = frame.clientArea()->subWindowList(QMdiArea::StackingOrder);
  ASSERT_EQ(order.size(), 3);
  for (QMdiSubWindow* window : order) {
    EXPECT_GE(window->width(), client.width() * 3 / 4);
    EXPECT_GE(window->height(), client.height() * 3 / 4);
  }
  // Each further down and right, the active window in front.
  EXPECT_LT(order[0]->y(), order[1]->y());
  EXPECT_LT(order[1]->x(), order[2]->x());
  EXPECT_EQ(order.back(), active);
}

TEST_F(FrameDetails, ToolBar2HasARowOfItsOwn) {
  // The second bar exists only when its key asks for it.
  useSettings("[Display]\r\nToolBar1=1\r\nToolBar2=1\r\n");
  CMainFrame frame;
  ASSERT_NE(frame.toolBar1(), nullptr);
  ASSERT_NE(frame.toolBar2(), nullptr);
  frame.resize(1000, 700);
  frame.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
  // The break is what the layout was told. The positions below show that the second bar really
  // starts under the first.
  EXPECT_TRUE(frame.toolBarBreak(frame.toolBar2()));
  EXPECT_GE(frame.toolBar2()->y(), frame.toolBar1()->y() + frame.toolBar1()->height());
  // Every button of both bars shows: none is hidden behind the extension.
  for (QToolBar* bar : {frame.toolBar1(), frame.toolBar2()}) {
    // A button that does not fit is hidden by QToolBar behind its extension, so visibility shows
    // that the width of 1000 is enough.
    for (QAction* action : bar->actions()) {
      if (action->isSeparator()) continue;
      QWidget* button = bar->widgetForAction(action);
      ASSERT_NE(button, nullptr);
      EXPECT_TRUE(button->isVisible()) << action->objectName().toStdString();
    }
  }
}

TEST_F(FrameDetails, AfterADialogOfACommandTheKeysGoBackToTheWindow) {
  CMainFrame frame;
  frame.show();
  ResultWindow* window = frame.openResultWindow(view::ResultDocument::create());
  QApplication::setActiveWindow(&frame);
  // Keyboard focus belongs to the active window, so the frame must be active before the dialog
  // takes it away.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  bool answered = false;
  QTimer::singleShot(0, [&answered] {
    auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
    // A failed ASSERT leaves only this lambda, not the test. The flag set as the last step tells
    // the test body that the dialog was found and closed.
    ASSERT_NE(dialog, nullptr);
    // What the window manager may do as the dialog goes: no window active.
    QApplication::setActiveWindow(nullptr);
    dialog->reject();
    answered = true;
  });
  ASSERT_TRUE(frame.dispatch(cmd::kUnsupportedOptions));
  ASSERT_TRUE(answered);
  // The dialog left no window active, so the frame has to activate itself again, and the focus
  // must land in the view rather than on the frame.
  EXPECT_TRUE(QTest::qWaitForWindowActive(&frame));
  EXPECT_EQ(QApplication::focusWidget(), window->resultView());
}

}  // namespace
}  // namespace mzrw::app
