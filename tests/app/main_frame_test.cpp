/*
 * Exercises the main window from outside: commands are dispatched by id, and the result is read
 * from menus, bars, result windows and the settings file. Tests that need certain settings write
 * them before they construct the frame, because bars and placement are chosen during construction;
 * the placement is written back when the frame is destroyed. No search is run. The flags in the
 * shared run_ and the viewBusy flag of a view stand in for one, while answer_ and messages_ reply
 * to and record the questions asked. Closing can finish later in the event loop, so such tests
 * process events or wait before they look again.
 */
#include "app/main_frame.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMenu>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <QTextBrowser>
#include <QToolBar>
#include <gtest/gtest.h>

#include <memory>

#include "app/application.h"
#include "app/command_actions.h"
#include "app/result_window.h"
#include "frame_fixture.h"
#include "resources/command_ids.h"
#include "resources/command_table.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::app {
namespace {

class MainFrameTest : public test::FrameTest {
 protected:
  // The top-level titles in menu order, mnemonics included, so a comparison also catches a changed
  // order.
  static QStringList menuTitles(CMainFrame& frame) {
    QStringList titles;
    for (QAction* action : frame.menuBar()->actions()) titles << action->text();
    return titles;
  }
  // The command ids in bar order, read from each action's data. A separator becomes 0, which lets
  // the list be compared directly with the resource table.
  static std::vector<int> toolBarIds(QToolBar* bar) {
    std::vector<int> ids;
    for (QAction* action : bar->actions()) ids.push_back(action->isSeparator() ? 0 : action->data().toInt());
    return ids;
  }
  // Refreshes first, since an action keeps its old state until then.
  static bool enabled(CMainFrame& frame, int id) {
    frame.refreshCommands();
    return frame.commands().action(id)->isEnabled();
  }
  // Each call creates a document of its own, so the windows share nothing.
  static ResultWindow* openWindow(CMainFrame& frame) {
    return frame.openResultWindow(view::ResultDocument::create());
  }
};

TEST_F(MainFrameTest, WithoutDisplayKeysTheFrameHasToolBar1AndTheStatusBarOnly) {
  CMainFrame frame;
  // The settings are empty here, so these are the defaults: first bar and status bar present,
  // second bar absent. An absent bar is a null pointer, not a hidden widget.
  ASSERT_NE(frame.toolBar1(), nullptr);
  EXPECT_EQ(frame.toolBar2(), nullptr);
  ASSERT_NE(frame.idlePane(), nullptr);
  const std::span<const int> expected = resources::toolBar1();
  // std::span has no operator==, hence the copy into a vector.
  EXPECT_EQ(toolBarIds(frame.toolBar1()), std::vector<int>(expected.begin(), expected.end()));
  EXPECT_EQ(frame.idlePane()->text(), QStringLiteral("がんばろう! REZI"));
  EXPECT_EQ(frame.capsPane()->text(), QStringLiteral("CAP"));
  EXPECT_EQ(frame.numPane()->text(), QStringLiteral("NUM"));
  EXPECT_EQ(frame.scrollPane()->text(), QStringLiteral("SCRL"));
}

TEST_F(MainFrameTest, KeyStatePanesFollowTheLockKeys) {
  CMainFrame frame;
  frame.show();
  // The native window exists only once the frame is shown, and the key events are sent to it
  // rather than to a widget.
  ASSERT_NE(frame.windowHandle(), nullptr);
  auto send = [&](QEvent::Type type, int key, quint32 native) {
    // The last argument is the native modifier mask. Qt's own modifiers have no bit for the lock
    // keys, so the lock state can come only from there.
    QKeyEvent event(type, key, Qt::NoModifier, 38, 0, native);
    QApplication::sendEvent(frame.windowHandle(), &event);
  };
  // Caps Lock on (X11 lock bit), Num Lock off.
  send(QEvent::KeyPress, Qt::Key_A, 0x02);
  EXPECT_TRUE(frame.capsPane()->isEnabled());
  EXPECT_FALSE(frame.numPane()->isEnabled());
  // Pressing Num Lock turns it on; the state it reports is the one before.
  send(QEvent::KeyPress, Qt::Key_NumLock, 0x02);
  EXPECT_TRUE(frame.numPane()->isEnabled());
  // The mask now has the Num Lock bit and no longer the Caps Lock bit. A release must update the
  // panes just as a press does.
  send(QEvent::KeyRelease, Qt::Key_A, 0x10);
  EXPECT_FALSE(frame.capsPane()->isEnabled());
  EXPECT_FALSE(frame.scrollPane()->isEnabled());
  // The mask says nothing about Scroll Lock, so the pane has to follow the key press itself.
  send(QEvent::KeyPress, Qt::Key_ScrollLock, 0x10);
  EXPECT_TRUE(frame.scrollPane()->isEnabled());
}

TEST_F(MainFrameTest, DisplayKeysChooseTheBars) {
  // Each key has the opposite of its default, so a key that was ignored would show.
  useSettings("[Display]\r\nToolBar1=0\r\nToolBar2=1\r\nStatusBar=0\r\n");
  CMainFrame frame;
  EXPECT_EQ(frame.toolBar1(), nullptr);
  ASSERT_NE(frame.toolBar2(), nullptr);
  EXPECT_EQ(frame.idlePane(), nullptr);
  const std::span<const int> expected = resources::toolBar2();
  EXPECT_EQ(toolBarIds(frame.toolBar2()), std::vector<int>(expected.begin(), expected.end()));
  // Without the bars the View menu has nothing to show or hide.
  EXPECT_FALSE(enabled(frame, cmd::kViewToolBar));
  EXPECT_FALSE(enabled(frame, cmd::kViewStatusBar));
}

TEST_F(MainFrameTest, MenuSwitchesWithTheFirstAndLastResultWindow) {
  CMainFrame frame;
  const QStringList menu2 = {"ﾌｧｲﾙ(&F)", "ﾌｫﾝﾄ変更(&N)", "表示(&V)", "?(&H)", "その他(&Z)"};
  EXPECT_EQ(menuTitles(frame), menu2);
  ResultWindow* window = openWindow(frame);
  EXPECT_EQ(menuTitles(frame),
            (QStringList{"ﾌｧｲﾙ(&F)", "編集(&E)", "&KWIC検索", "ｵﾌﾟｼｮﾝ設定(&T)", "ﾌｫﾝﾄ変更(&N)",
                         "KWOC検索(&J)", "表示(&V)", "ｳｨﾝﾄﾞｳ(&W)", "?(&H)", "その他(&Z)"}));
  window->close();
  // Run what the close has queued before the menu bar is read again.
  QApplication::processEvents();
  EXPECT_EQ(menuTitles(frame), menu2);
}

TEST_F(MainFrameTest, EveryCommandIsAnActionCarryingItsIdAndPrompt) {
  CMainFrame frame;
  for (const resources::CommandInfo& info : resources::commandTable()) {
    QAction* action = frame.commands().action(info.id);
    ASSERT_NE(action, nullptr) << info.id;
    // Other code relies on both marks: the id in the data identifies tool-bar actions, and the
    // object name is how menu items are looked up.
    EXPECT_EQ(action->data().toInt(), info.id);
    EXPECT_EQ(action->objectName(), QStringLiteral("cmd%1").arg(info.id));
    // A command may have no prompt; then nothing is compared.
    if (info.prompt != nullptr) {
      EXPECT_EQ(action->statusTip(), QString::fromUtf8(info.prompt));
    }
  }
  EXPECT_EQ(frame.commands().action(cmd::kKwicSearch)->shortcut(), QKeySequence(QStringLiteral("Alt+S")));
  // Paste has two key combinations, so the whole list is counted; shortcut() would give only the
  // first.
  EXPECT_EQ(frame.commands().action(cmd::kEditPaste)->shortcuts().size(), 2);
}

TEST_F(MainFrameTest, CommandsWithoutHandlerAreDisabled) {
  CMainFrame frame;
  ApplicationCommands application(frame);
  frame.setApplicationLink(&application);
  // With the application linked and a window open, view, window, frame and application can all be
  // asked. What is still disabled has no handler on the whole route.
  openWindow(frame);
  for (int id : {cmd::kEditUndo, cmd::kEditCut, cmd::kEditPaste, cmd::kLanguage,
                 cmd::kContextFiler, cmd::kContextColloq, cmd::kCompanionHelp1})
    EXPECT_FALSE(enabled(frame, id)) << id;
  for (int id : {cmd::kFileNew, cmd::kAbout, cmd::kAppExit, cmd::kWindowCascade,
                 cmd::kUnsupportedOptions, cmd::kFileClose})
    EXPECT_TRUE(enabled(frame, id)) << id;
}

TEST_F(MainFrameTest, HelpOpensOneHelpWindowWithTheContents) {
  CMainFrame frame;
  ApplicationCommands application(frame);
  frame.setApplicationLink(&application);
  EXPECT_TRUE(frame.dispatch(cmd::kHelpContents));
  // The second request must reuse the open help window, so the count below stays at one.
  EXPECT_TRUE(frame.dispatch(cmd::kHelpContents));
  const QList<QTextBrowser*> pages = frame.findChildren<QTextBrowser*>(QStringLiteral("helpPage"));
  ASSERT_EQ(pages.size(), 1);
  EXPECT_TRUE(pages.front()->toPlainText().contains(QStringLiteral("KWIC検索")));
}

TEST_F(MainFrameTest, TheActiveViewIsAskedFirst) {
  CMainFrame frame;
  bool on = false;
  // Without a result window the frame's own font command answers.
  EXPECT_EQ(frame.route().handler(cmd::kFont, on), static_cast<view::CommandTarget*>(&frame));
  ResultWindow* window = openWindow(frame);
  EXPECT_EQ(frame.route().handler(cmd::kFont, on),
            static_cast<view::CommandTarget*>(window->resultView()));
  EXPECT_EQ(frame.route().handler(cmd::kFileClose, on), static_cast<view::CommandTarget*>(window));
}

TEST_F(MainFrameTest, NewWindowCommandsOpenWindowsOnNewAndOnTheSameDocument) {
  CMainFrame frame;
  ApplicationCommands application(frame);
  frame.setApplicationLink(&application);
  EXPECT_TRUE(frame.dispatch(cmd::kFileNew));
  ASSERT_EQ(frame.resultWindows().size(), 1);
  ResultWindow* first = frame.resultWindows().front();
  // This adds a view on the document of the active window, whereas kFileNew starts another
  // document. The count of views on the shared document therefore rises to 2.
  EXPECT_TRUE(frame.dispatch(cmd::kWindowNew));
  ASSERT_EQ(frame.resultWindows().size(), 2);
  // The list is in the order of opening, so index 1 is the window just added.
  EXPECT_EQ(frame.resultWindows()[1]->document(), first->document());
  EXPECT_EQ(first->document()->viewCount(), 2);
  EXPECT_TRUE(frame.dispatch(cmd::kFileNew));
  ASSERT_EQ(frame.resultWindows().size(), 3);
  EXPECT_NE(frame.resultWindows()[2]->document(), first->document());
}

TEST_F(MainFrameTest, TilesPutWindowsOneAboveTheOtherOrSideBySide) {
  CMainFrame frame;
  frame.resize(900, 700);
  // The client area gets its real size only when shown, and the tiles are computed from that.
  frame.show();
  ResultWindow* a = openWindow(frame);
  ResultWindow* b = openWindow(frame);
  frame.dispatch(cmd::kWindowTileHorizontal);
  // Horizontal tiles lie one above the other: same width and left edge, different top. Vertical
  // tiles are the reverse.
  EXPECT_EQ(a->width(), b->width());
  EXPECT_EQ(a->x(), b->x());
  EXPECT_NE(a->y(), b->y());
  frame.dispatch(cmd::kWindowTileVertical);
  EXPECT_EQ(a->height(), b->height());
  EXPECT_EQ(a->y(), b->y());
  EXPECT_NE(a->x(), b->x());
  frame.dispatch(cmd::kWindowCascade);
  EXPECT_NE(a->pos(), b->pos());
}

TEST_F(MainFrameTest, ArrangeIconsLinesMinimizedWindowsUpAlongTheBottom) {
  CMainFrame frame;
  frame.resize(900, 700);
  frame.show();
  ResultWindow* a = openWindow(frame);
  ResultWindow* b = openWindow(frame);
  // A third window stays open at normal size, so the arranging is tested with more than icons in
  // the area.
  openWindow(frame);
  a->showMinimized();
  b->showMinimized();
  frame.dispatch(cmd::kWindowArrange);
  const int bottom = frame.clientArea()->viewport()->height();
  // QRect::bottom() is the last row inside, top + height - 1. A title 30 high at y 670 has bottom
  // 699, and 699 + 1 meets a viewport height of 700.
  EXPECT_EQ(a->geometry().bottom() + 1, bottom);
  EXPECT_EQ(b->geometry().bottom() + 1, bottom);
  EXPECT_EQ(a->x(), 0);
  // The icons stand side by side from the left edge without a gap, in the order their windows were
  // opened.
  EXPECT_EQ(b->x(), a->width());
}

TEST_F(MainFrameTest, ContextMenusOfViewAndClientAreaAreMenu141OnTheRoute) {
  CMainFrame frame;
  ResultWindow* window = openWindow(frame);
  // No parent is given, so the unique_ptr is the only owner.
  std::unique_ptr<QMenu> menu(window->resultView()->createContextMenu(nullptr));
  EXPECT_EQ(menu->objectName(), QStringLiteral("menu141"));
  const QList<QAction*> top = menu->actions();
  ASSERT_FALSE(top.isEmpty());
  EXPECT_EQ(top.front()->text(), QStringLiteral("ｺﾋﾟｰ(&C)"));
  // Nothing to copy yet, the font command is there.
  EXPECT_FALSE(top.front()->isEnabled());
  auto* font = menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(cmd::kFont));
  ASSERT_NE(font, nullptr);
  // refreshCommands() is not called here: the menu must come from createContextMenu() with its
  // states already set.
  EXPECT_TRUE(font->isEnabled());
  for (int id : {cmd::kContextFiler, cmd::kContextColloq, cmd::kContextWordCount})
    EXPECT_FALSE(menu->findChild<QAction*>(QStringLiteral("cmd%1").arg(id))->isEnabled()) << id;
}

TEST_F(MainFrameTest, CloseAllClosesEveryWindowWhateverIsAnswered) {
  CMainFrame frame;
  openWindow(frame);
  openWindow(frame);
  ResultWindow* busy = openWindow(frame);
  // The first document asked answers the busy question with Yes (go on).
  busy->resultView()->state().viewBusy = true;
  // Starts the round at a window that is not busy, so the question does not come from the first
  // one closed.
  frame.clientArea()->setActiveSubWindow(frame.resultWindows().front());
  answer_ = QMessageBox::Yes;
  frame.dispatch(cmd::kCloseAll);
  QApplication::processEvents();
  // The busy window stays until its task ends; the others are gone.
  ASSERT_EQ(frame.resultWindows().size(), 1);
  EXPECT_EQ(frame.resultWindows().front(), busy);
  EXPECT_TRUE(busy->closePending());
  busy->resultView()->state().viewBusy = false;
  // The window was only marked for closing. With viewBusy cleared, the wait gives it time to close
  // by itself, without another command.
  QTest::qWait(300);
  QApplication::processEvents();
  EXPECT_TRUE(frame.resultWindows().isEmpty());
}

TEST_F(MainFrameTest, ClosingABusyWindowAsksAndStaysOpen) {
  CMainFrame frame;
  ResultWindow* window = openWindow(frame);
  window->resultView()->state().viewBusy = true;
  run_.SearchBusy = true;
  answer_ = QMessageBox::No;
  // No means do not go on: the search is asked to stop, but the window stays, because its view is
  // still at work.
  EXPECT_FALSE(window->close());
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(messages_.front(), QStringLiteral("検索中です。続けますか？"));
  EXPECT_TRUE(run_.StopRequested);
  EXPECT_EQ(frame.resultWindows().size(), 1);
  // Clear both flags before the frame is destroyed, so that its end does not meet a running
  // search.
  window->resultView()->state().viewBusy = false;
  run_.SearchBusy = false;
}

TEST_F(MainFrameTest, EndingTheProgramDuringASearchAsksFirst) {
  // On the heap and without deletion on close, because the frame later closes by itself and is
  // still queried after that. It is deleted by hand at the end.
  auto* frame = new CMainFrame;
  frame->setAttribute(Qt::WA_DeleteOnClose, false);
  frame->show();
  openWindow(*frame);
  run_.SearchBusy = true;
  answer_ = QMessageBox::Yes;  // keep searching
  // Yes keeps the search: the close is refused and no stop is requested.
  EXPECT_FALSE(frame->close());
  EXPECT_TRUE(frame->isVisible());
  EXPECT_FALSE(run_.StopRequested);
  answer_ = QMessageBox::No;  // stop, then end
  // No requests the stop, yet this close is refused as well. The wish to end is remembered and
  // carried out once the search has finished.
  EXPECT_FALSE(frame->close());
  EXPECT_TRUE(run_.StopRequested);
  EXPECT_TRUE(frame->isVisible());
  EXPECT_EQ(messages_.size(), 2u);
  // The run clears its flags but is still on the stack (its view is busy):
  // nothing closes yet.
  ResultWindow* window = frame->resultWindows().front();
  // The view is made busy before the search flag is cleared, so there is no moment at which the
  // program looks idle.
  window->resultView()->state().viewBusy = true;
  run_.SearchBusy = false;
  run_.StopRequested = false;
  QTest::qWait(300);
  EXPECT_TRUE(frame->isVisible());
  // The run has returned: the frame closes by itself, without asking again.
  window->resultView()->state().viewBusy = false;
  // Both flags are clear now, so the pending close can go through. The unchanged message count
  // shows that no third question was asked.
  QTest::qWait(300);
  EXPECT_FALSE(frame->isVisible());
  EXPECT_EQ(messages_.size(), 2u);
  delete frame;
}

TEST_F(MainFrameTest, PlacementIsRestoredAndStoredWhenSavingIsOn) {
  useSettings("[WindowSize]\r\nSave=1\r\n");
  {
    CMainFrame frame;
    // Saving is on but no rectangle is stored, so the default placement applies.
    EXPECT_EQ(frame.geometry(), QRect(0, 0, 500, 350));
    frame.setGeometry(40, 30, 600, 400);
  }
  const settings::Profile stored = settings::Profile::load(path_);
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "NormPosL", -1), 40);
  // The bottom edge is stored, not the height: 30 + 400 = 430. The frame was never shown, so no
  // title bar enters into it.
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "NormPosB", -1), 430);
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "showCmd", -1), 1);
  // A new frame reads its placement from the program state, not from the file. Handing over the
  // reloaded profile makes the values pass through the file.
  state_.profile = stored;
  CMainFrame again;
  EXPECT_EQ(again.geometry(), QRect(40, 30, 600, 400));
}

TEST_F(MainFrameTest, AMaximizedFrameStoresItsNormalRectangleAndTheMaximizedState) {
  useSettings("[WindowSize]\r\nSave=1\r\n");
  QRect normalFrame;
  {
    CMainFrame frame;
    frame.show();
    // The title bar is known only once the window manager has shown the window, and the rectangle
    // taken below depends on it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    frame.setGeometry(20, 20, 400, 300);
    // The frame's rectangle, title bar included, is what comes back.
    normalFrame = frame.frameGeometry();
    ASSERT_NE(normalFrame, frame.geometry());
    // From here the frame fills the screen, but the rectangle stored must remain the one from
    // before.
    frame.showMaximized();
  }
  const settings::Profile stored = settings::Profile::load(path_);
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "showCmd", -1), 3);
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "NormPosL", -1), normalFrame.left());
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "NormPosT", -1), normalFrame.top());
  // QRect::right() is left + width - 1, while the stored edge is exclusive. For left 20 and width
  // 400 it is 419, and 420 is stored.
  EXPECT_EQ(stored.GetProfileInt("WindowSize", "NormPosR", -1), normalFrame.right() + 1);
}

TEST_F(MainFrameTest, MaximizedPlacementComesBackMaximized) {
  useSettings("[WindowSize]\r\nSave=1\r\nshowCmd=3\r\nNormPosL=10\r\nNormPosT=10\r\n"
              "NormPosR=410\r\nNormPosB=310\r\n");
  CMainFrame frame;
  EXPECT_TRUE(frame.windowState() & Qt::WindowMaximized);
  EXPECT_EQ(frame.currentPlacement().showCmd, kShowMaximized);
  // The normal rectangle is kept beside the maximized state, so that restoring the window later
  // has a size to return to.
  EXPECT_EQ(frame.currentPlacement().normal, (PlacementRect{10, 10, 410, 310}));
}

TEST_F(MainFrameTest, PlacementOffEveryScreenComesBackIntoView) {
  // The rectangle is -19400 + 20000 = 600 wide and 9400 - 9000 = 400 high. The frame may be moved
  // to be seen but must keep this size.
  useSettings("[WindowSize]\r\nSave=1\r\nNormPosL=-20000\r\nNormPosT=9000\r\n"
              "NormPosR=-19400\r\nNormPosB=9400\r\n");
  CMainFrame frame;
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  EXPECT_TRUE(screen.intersects(frame.geometry()));
  EXPECT_EQ(frame.geometry().size(), QSize(600, 400));
}

TEST_F(MainFrameTest, FontCommandWithoutResultWindowStoresTheFontForLaterWindows) {
  CMainFrame frame;
  QFont offered;
  // The chooser replaces the modal font dialog. It is static and captures a local by reference, so
  // it has to be taken out again before the test ends.
  view::CMzrwscrol::setFontChooser([&](QWidget*, const QFont& initial, const QColor&) {
    offered = initial;
    QFont chosen(QStringLiteral("VL Gothic"));
    chosen.setPixelSize(20);
    return std::optional<view::CMzrwscrol::FontChoice>({chosen, QColor(0, 0, 255)});
  });
  EXPECT_TRUE(frame.dispatch(cmd::kFont));
  view::CMzrwscrol::setFontChooser({});
  const settings::Profile stored = settings::Profile::load(path_);
  EXPECT_EQ(stored.GetProfileString("Font", "DispFontFace"), "VL Gothic");
  // The size is stored negative, as Windows font heights are when they mean the character height:
  // 20 pixels become -20.
  EXPECT_EQ(stored.GetProfileInt("Font", "DispFont", 0), -20);
  // Red is the lowest byte of the stored colour and blue the highest, so pure blue is 0xFF0000.
  EXPECT_EQ(stored.GetProfileInt("Color", "TxtColor", -1), 0xFF0000);
  // Opened only after the command, so its font can come only from what was stored.
  ResultWindow* window = openWindow(frame);
  EXPECT_EQ(window->resultView()->viewFont().font.family(), QStringLiteral("VL Gothic"));
}

TEST_F(MainFrameTest, WithoutPlacementSavingNothingIsWritten) {
  { CMainFrame frame; }
  // The fixture writes no file for empty settings, and a missing file reads as an empty string
  // too. Anything found here was written by the frame.
  EXPECT_EQ(settingsFile(), "");
}

}  // namespace
}  // namespace mzrw::app
