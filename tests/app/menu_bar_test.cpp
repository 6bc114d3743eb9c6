// The commands that open and close result windows, chosen from the real
// menu bar as a user does: Alt and the menu's access key, then the item's
// key, or mouse clicks on the bar and on the item. Each switch between menu
// 2 and menu 3 happens inside a menu's own command, so the menu the command
// came from must outlive it.
#include <deque>
#include <fstream>
#include <memory>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/main_frame.h"
#include "app/result_window.h"
#include "dialogs/file_name_dialogs.h"
#include "dialogs/gui_run_control.h"
#include "dialogs/kwic_search_dialog.h"
#include "document/document_state.h"
#include "frame_fixture.h"
#include "platform/drive_table.h"
#include "resources/command_ids.h"
#include "view/document_files.h"
#include "view/kwic_search_command.h"
#include "view/post_process_commands.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::app {
namespace {

enum class Way { Keys, Mouse };

const QStringList kMenu2 = {"ﾌｧｲﾙ(&F)", "ﾌｫﾝﾄ変更(&N)", "表示(&V)", "?(&H)", "その他(&Z)"};
const QStringList kMenu3 = {"ﾌｧｲﾙ(&F)", "編集(&E)",   "&KWIC検索", "ｵﾌﾟｼｮﾝ設定(&T)", "ﾌｫﾝﾄ変更(&N)",
                            "KWOC検索(&J)", "表示(&V)", "ｳｨﾝﾄﾞｳ(&W)", "?(&H)",           "その他(&Z)"};

class MenuBarTest : public test::FrameTest, public ::testing::WithParamInterface<Way> {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    ASSERT_TRUE(QDir().mkpath(folder_.filePath(QStringLiteral("corpus"))));
    for (const char* name : {"A.TXT", "B.TXT"}) {
      std::ofstream(QFile::encodeName(folder_.filePath(QStringLiteral("corpus/") + name))
                        .toStdString())
          << "one word here\r\nanother word there\r\n";
    }
    useSettings("[Drives]\r\nD=" + QFile::encodeName(folder_.filePath(QStringLiteral("corpus"))).toStdString() +
                "\r\n");
    state_.drives = platform::DriveTable::fromEntries(state_.profile.sectionEntries("Drives"));
    state_.runControl = &guiRun_;
    view::registerKwicSearchCommand();
    view::registerDocumentFileCommands();
    view::registerPostProcessCommands();
    dialogs::setMessageResponder([this](const QString& text, dialogs::MessageKind,
                                        QMessageBox::StandardButtons) {
      messages_.push_back(text);
      if (answers_.empty()) return QMessageBox::Ok;
      const QMessageBox::StandardButton next = answers_.front();
      answers_.pop_front();
      return next;
    });
    dialogs::setFileDialogResponder([this](const dialogs::FileDialogRequest&) {
      std::optional<QString> next;
      if (!fileAnswers_.empty()) {
        next = fileAnswers_.front();
        fileAnswers_.pop_front();
      }
      return next;
    });
    frame_ = std::make_unique<CMainFrame>();
    application_ = std::make_unique<ApplicationCommands>(*frame_);
    frame_->setApplicationLink(application_.get());
    frame_->show();
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  }
  void TearDown() override {
    // A menu left open would take the next test's keys.
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    application_.reset();
    frame_.reset();
    dialogs::setFileDialogResponder({});
    FrameTest::TearDown();
  }

  QStringList menuTitles() const {
    QStringList titles;
    for (QAction* action : frame_->menuBar()->actions()) titles << action->text();
    return titles;
  }
  QAction* barEntry(const QString& title) const {
    for (QAction* action : frame_->menuBar()->actions()) {
      if (action->text() == title) return action;
    }
    ADD_FAILURE() << "no menu " << title.toStdString();
    return nullptr;
  }

  // Opens the menu of the bar's `entry` with Alt and its access key `key`, or
  // with a click on it.
  void openMenu(QAction* entry, Qt::Key key) {
    // The offscreen platform leaves a closed popup the focus window instead
    // of giving the activation back to the frame, as a window system does;
    // the menu bar's access keys work only in the active window.
    if (QApplication::activeWindow() != frame_.get()) {
      frame_->windowHandle()->requestActivate();
      ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == frame_.get(); }));
    }
    QMenuBar* bar = frame_->menuBar();
    if (GetParam() == Way::Keys) {
      QTest::keyClick(frame_.get(), key, Qt::AltModifier);
    } else {
      QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(entry).center());
    }
  }

  // Opens the bar's menu `title` (its access key is `key`) and chooses the
  // item of command `id` (access key `itemKey`), in the way under test. The
  // menu must still be there once the command has returned.
  void choose(const QString& title, Qt::Key key, int id, Qt::Key itemKey) {
    QAction* entry = barEntry(title);
    ASSERT_NE(entry, nullptr);
    openMenu(entry, key);
    QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_FALSE(menu.isNull()) << "menu " << title.toStdString() << " did not open";
    ASSERT_EQ(menu.data(), entry->menu());
    QAction* item = nullptr;
    for (QAction* candidate : menu->actions()) {
      if (candidate->data().toInt() == id && candidate->isVisible()) item = candidate;
    }
    ASSERT_NE(item, nullptr) << "no item " << id << " in " << title.toStdString();
    ASSERT_TRUE(item->isEnabled()) << id;
    if (GetParam() == Way::Keys) {
      QTest::keyClick(menu.data(), itemKey);
    } else {
      QTest::mouseClick(menu.data(), Qt::LeftButton, Qt::NoModifier,
                        menu->actionGeometry(item).center());
    }
    EXPECT_FALSE(menu.isNull()) << "the menu went with its own command " << id;
    if (!menu.isNull()) {
      EXPECT_FALSE(menu->isVisible());
    }
    // Whatever the command left for later (deferred deletes, the idle tick).
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void chooseFile(int id, Qt::Key itemKey) {
    choose(QStringLiteral("ﾌｧｲﾙ(&F)"), Qt::Key_F, id, itemKey);
  }
  void chooseWindow(int id, Qt::Key itemKey) {
    choose(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"), Qt::Key_W, id, itemKey);
  }

  // A window with a finished search's lines, modified.
  ResultWindow* windowWithLines() {
    ResultWindow* window = frame_->openResultWindow(view::ResultDocument::create());
    document::CMzrwDoc& doc = window->document()->core();
    for (std::string line : {std::string("A.TXT    1 | one kw here"),
                             std::string("A.TXT    2 | two kw there")})
      doc.AddSearchLine(line);
    document::DocumentState& state = window->resultView()->state();
    state.searchType = document::SearchType::Kwic;
    state.appendState = document::AppendState::Holding;
    state.keyword1 = "kw";
    return window;
  }

  // A KWIC search for `keyword` in the corpus, stated through the KWIC menu;
  // it has ended when the command returns.
  void searchFromTheMenu(const QString& keyword) {
    // Answered once it is on the screen.
    auto* waiting = new QTimer(frame_.get());
    QObject::connect(waiting, &QTimer::timeout, waiting, [waiting, keyword] {
      auto* dialog = qobject_cast<dialogs::KwicSearchDialog*>(QApplication::activeModalWidget());
      if (dialog == nullptr) return;
      waiting->deleteLater();
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl101"))->setText(keyword);
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl103"))->setText(QStringLiteral("*.TXT"));
      dialog->findChild<QLineEdit*>(QStringLiteral("ctl155"))->setText(QStringLiteral("D:\\"));
      dialog->accept();
    });
    waiting->start(10);
    choose(QStringLiteral("&KWIC検索"), Qt::Key_K, cmd::kKwicSearch, Qt::Key_R);
  }

  std::size_t lineCount(ResultWindow& window) const {
    return window.document()->core().results(document::ResultKind::SearchResult).GetCount();
  }

  QTemporaryDir folder_;
  dialogs::GuiRunControl guiRun_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<ApplicationCommands> application_;
  std::deque<QMessageBox::StandardButton> answers_;
  std::deque<QString> fileAnswers_;
};

TEST_P(MenuBarTest, NewFromMenu2AndCloseOfTheLastWindowSwitchTheMenusEachTime) {
  ASSERT_EQ(menuTitles(), kMenu2);
  for (int round = 0; round < 3; ++round) {
    chooseFile(cmd::kFileNew, Qt::Key_N);
    ASSERT_EQ(frame_->resultWindows().size(), 1) << round;
    EXPECT_EQ(menuTitles(), kMenu3) << round;
    chooseFile(cmd::kFileNew, Qt::Key_N);
    ASSERT_EQ(frame_->resultWindows().size(), 2) << round;
    chooseFile(cmd::kFileClose, Qt::Key_C);
    chooseFile(cmd::kFileClose, Qt::Key_C);
    EXPECT_TRUE(frame_->resultWindows().isEmpty()) << round;
    EXPECT_EQ(menuTitles(), kMenu2) << round;
  }
  EXPECT_TRUE(messages_.empty());
}

TEST_P(MenuBarTest, CloseAllFromTheFileAndWindowMenusClosesEveryWindowAfterNoToSaving) {
  for (const bool fromWindowMenu : {false, true}) {
    windowWithLines();
    chooseFile(cmd::kFileNew, Qt::Key_N);
    ASSERT_EQ(frame_->resultWindows().size(), 2);
    messages_.clear();
    answers_ = {QMessageBox::No};
    if (fromWindowMenu)
      chooseWindow(cmd::kCloseAll, Qt::Key_L);
    else
      chooseFile(cmd::kCloseAll, Qt::Key_L);
    EXPECT_TRUE(frame_->resultWindows().isEmpty()) << fromWindowMenu;
    EXPECT_EQ(menuTitles(), kMenu2) << fromWindowMenu;
    ASSERT_EQ(messages_.size(), 1u) << fromWindowMenu;
    EXPECT_TRUE(messages_[0].endsWith(QStringLiteral(" への変更を保存しますか？")));
  }
}

TEST_P(MenuBarTest, SaveAllAndCloseAndExitEndTheProgramAfterNoToSaving) {
  struct Case {
    int id;
    Qt::Key key;
  };
  for (const Case& c : {Case{cmd::kSaveAllAndClose, Qt::Key_Q}, Case{cmd::kAppExit, Qt::Key_X}}) {
    windowWithLines();
    chooseFile(cmd::kFileNew, Qt::Key_N);
    messages_.clear();
    answers_ = {QMessageBox::No};
    chooseFile(c.id, c.key);
    EXPECT_FALSE(frame_->isVisible()) << c.id;
    EXPECT_TRUE(frame_->resultWindows().isEmpty()) << c.id;
    EXPECT_EQ(messages_.size(), 1u) << c.id;
    frame_->show();
    frame_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(frame_.get()));
  }
  // Exit from menu 2, without a window.
  EXPECT_EQ(menuTitles(), kMenu2);
  chooseFile(cmd::kAppExit, Qt::Key_X);
  EXPECT_FALSE(frame_->isVisible());
}

TEST_P(MenuBarTest, SuspendAfterASearchClosesTheWindowAndOpenAndTheRecentFileBringItBack) {
  chooseFile(cmd::kFileNew, Qt::Key_N);
  searchFromTheMenu(QStringLiteral("word"));
  ResultWindow* searched = frame_->activeResultWindow();
  ASSERT_NE(searched, nullptr);
  const std::size_t lines = lineCount(*searched);
  ASSERT_GT(lines, 0u);
  const QString work = folder_.filePath(QStringLiteral("word.out"));
  answers_ = {QMessageBox::Yes};
  fileAnswers_ = {work};
  chooseFile(cmd::kSuspendWork, Qt::Key_W);
  EXPECT_TRUE(frame_->resultWindows().isEmpty());
  EXPECT_EQ(menuTitles(), kMenu2);
  ASSERT_TRUE(QFile::exists(work));

  fileAnswers_ = {work};
  chooseFile(cmd::kFileOpen, Qt::Key_O);
  ASSERT_EQ(frame_->resultWindows().size(), 1);
  EXPECT_EQ(lineCount(*frame_->resultWindows().front()), lines);
  EXPECT_EQ(menuTitles(), kMenu3);
  chooseFile(cmd::kFileClose, Qt::Key_C);
  EXPECT_EQ(menuTitles(), kMenu2);

  // The recent-file entry of menu 2 opens it again.
  chooseFile(cmd::kRecentFile1, Qt::Key_1);
  ASSERT_EQ(frame_->resultWindows().size(), 1);
  EXPECT_EQ(lineCount(*frame_->resultWindows().front()), lines);
  EXPECT_EQ(menuTitles(), kMenu3);
}

TEST_P(MenuBarTest, ASearchWithoutHitsClosedWithNoLeavesMenu2) {
  chooseFile(cmd::kFileNew, Qt::Key_N);
  searchFromTheMenu(QStringLiteral("absent"));
  ASSERT_NE(frame_->activeResultWindow(), nullptr);
  // No hit holds nothing to suspend: the File menu shows 作業中断 disabled.
  frame_->refreshCommands();
  EXPECT_FALSE(frame_->route().isEnabled(cmd::kSuspendWork));
  messages_.clear();
  answers_ = {QMessageBox::No};
  chooseFile(cmd::kFileClose, Qt::Key_C);
  EXPECT_TRUE(frame_->resultWindows().isEmpty());
  EXPECT_EQ(menuTitles(), kMenu2);
}

TEST_P(MenuBarTest, TheWindowMenuOpensASecondViewAndPicksWindowsByNumber) {
  ResultWindow* first = windowWithLines();
  chooseWindow(cmd::kWindowNew, Qt::Key_N);
  ASSERT_EQ(frame_->resultWindows().size(), 2);
  ResultWindow* second = frame_->resultWindows()[1];
  EXPECT_EQ(second->document(), first->document());
  EXPECT_EQ(frame_->activeResultWindow(), second);

  // The window list follows the fixed items: "&1 ..." picks the first.
  QAction* entry = barEntry(QStringLiteral("ｳｨﾝﾄﾞｳ(&W)"));
  ASSERT_NE(entry, nullptr);
  openMenu(entry, Qt::Key_W);
  QMenu* menu = entry->menu();
  ASSERT_TRUE(menu->isVisible());
  QAction* listed = menu->actions().last();
  ASSERT_TRUE(listed->text().startsWith(QStringLiteral("&2 "))) << listed->text().toStdString();
  QAction* one = menu->actions()[menu->actions().size() - 2];
  ASSERT_TRUE(one->text().startsWith(QStringLiteral("&1 "))) << one->text().toStdString();
  if (GetParam() == Way::Keys)
    QTest::keyClick(menu, Qt::Key_1);
  else
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(one).center());
  QApplication::processEvents();
  EXPECT_EQ(frame_->activeResultWindow(), first);

  // Closing the document closes both of its windows (No to saving).
  answers_ = {QMessageBox::No};
  chooseFile(cmd::kFileClose, Qt::Key_C);
  EXPECT_TRUE(frame_->resultWindows().isEmpty());
  EXPECT_EQ(menuTitles(), kMenu2);
}

TEST_P(MenuBarTest, TheWordListOfTheEditMenuCountsTheChosenFilesAndTheWindowMenuShowsItAgain) {
  ResultWindow* window = frame_->openResultWindow(view::ResultDocument::create());
  frame_->clientArea()->setActiveSubWindow(frame_->clientArea()->subWindowList().front());
  // The dialog filled in by typing (its access keys are the dialog test's):
  // the file name has the focus, then the directory, Space on word order,
  // Enter the default button.
  auto* waiting = new QTimer(frame_.get());
  bool opened = false;
  QObject::connect(waiting, &QTimer::timeout, waiting, [waiting, &opened] {
    QWidget* dialog = QApplication::activeModalWidget();
    if (dialog == nullptr || dialog->objectName() != QStringLiteral("wordListDialog")) return;
    waiting->deleteLater();
    opened = true;
    // Access keys work in the active window only; offscreen, the closed
    // menu may still hold the activation.
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    QWidget* name = dialog->focusWidget();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->objectName(), QStringLiteral("ctl910"));
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(name, QStringLiteral("*.TXT"));
    auto* directory = dialog->findChild<QLineEdit*>(QStringLiteral("ctl911"));
    ASSERT_NE(directory, nullptr);
    directory->setFocus();
    QTest::keyClick(directory, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(directory, QStringLiteral("D:\\"));
    // Word order: its button takes the focus and Space chooses it.
    auto* alphabetical = dialog->findChild<QAbstractButton*>(QStringLiteral("ctl902"));
    ASSERT_NE(alphabetical, nullptr);
    EXPECT_TRUE(alphabetical->text().contains(QStringLiteral("(&A)")));
    alphabetical->setFocus();
    QTest::keyClick(alphabetical, Qt::Key_Space);
    EXPECT_TRUE(alphabetical->isChecked());
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Return);
  });
  waiting->start(10);
  choose(QStringLiteral("編集(&E)"), Qt::Key_E, cmd::kWordList, Qt::Key_W);
  EXPECT_TRUE(opened);
  const document::CMzrwDoc& doc = window->document()->core();
  ASSERT_EQ(doc.currentKind(), document::ResultKind::WordList)
      << (messages_.empty() ? std::string() : messages_.front().toStdString());
  // Both files: "one word here", "another word there", each twice; 12 words.
  std::string shown;
  for (std::string_view line : doc.currentResults()) shown += line;
  const char* heading = "    \x8f\x87\x88\xca       \x95\x70\x93\x78    \x8a\x84\x8d\x87(%)  "
                        "\x92\x50\x8c\xea\r\n";  // 順位 頻度 割合(%) 単語
  EXPECT_EQ(shown, std::string(heading) +
                       "       1          2    16.6667  another\r\n"
                       "       2          2    16.6667  here\r\n"
                       "       3          2    16.6667  one\r\n"
                       "       4          2    16.6667  there\r\n"
                       "       5          4    33.3333  word\r\n"
                       "=========================\r\n"
                       "        12 : \x82\xcc\x82\xd7\x8c\xea\x90\x94\r\n"
                       "         5 : \x88\xd9\x82\xc8\x82\xe8\x8c\xea\x90\x94\r\n");
  EXPECT_TRUE(messages_.empty());
  EXPECT_NE(settingsFile().find("[WordList]\r\nOrder=1\r\nMinFreq=1\r\n"), std::string::npos)
      << settingsFile();
  // The files stay chosen for the next search.
  EXPECT_EQ(state_.request.fileName, "*.TXT");

  window->resultView()->runCommand(cmd::kShowSearchResult);
  ASSERT_EQ(doc.currentKind(), document::ResultKind::SearchResult);
  chooseWindow(cmd::kShowWordList, Qt::Key_W);
  EXPECT_EQ(doc.currentKind(), document::ResultKind::WordList);
}

INSTANTIATE_TEST_SUITE_P(Ways, MenuBarTest, ::testing::Values(Way::Keys, Way::Mouse),
                         [](const auto& info) {
                           return std::string(info.param == Way::Keys ? "Keys" : "Mouse");
                         });

}  // namespace
}  // namespace mzrw::app
