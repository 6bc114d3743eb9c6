// Saving, suspending and opening through the commands: the round trip of a
// whole work file, the save question when a modified window closes, the
// save-all commands, the recent files, and failures that lose nothing.
#include <sys/resource.h>

#include <csignal>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include "app/application.h"
#include "app/main_frame.h"
#include "app/recent_file_list.h"
#include "app/result_window.h"
#include "dialogs/file_name_dialogs.h"
#include "document/document_state.h"
#include "frame_fixture.h"
#include "resources/command_ids.h"
#include "search/run_control.h"
#include "settings/profile.h"
#include "view/document_files.h"
#include "view/result_document.h"
#include "view/result_view.h"

namespace mzrw::app {
namespace {

using document::ResultKind;

// Copies the lines in order, so they can still be compared after the document they came from is
// gone.
std::vector<std::string> linesOf(const document::CExStringList& set) {
  return {set.begin(), set.end()};
}

// Binary mode keeps CR LF and zero bytes as they are on disk. A file that cannot be opened reads
// as an empty string, so comparing with expected text also proves that the file exists.
std::string slurp(const QString& path) {
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces an existing file. The temporary stream closes at the end of the statement, so the bytes
// are written before the caller goes on.
void put(const QString& path, const std::string& bytes) {
  std::ofstream(QFile::encodeName(path).toStdString(), std::ios::binary) << bytes;
}

// The recent file list holds paths as encoded bytes, so expected entries are converted the same
// way.
std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }

// Runs the real frame and commands while two responders stand in for the user. A test queues its
// answers before the dispatch or close that needs them, then checks the recorded messages, file
// requests, windows and bytes on disk. Answers are used from the front, one for each question.
class DocumentFilesTest : public test::FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    view::registerDocumentFileCommands();
    dialogs::setMessageResponder([this](const QString& text, dialogs::MessageKind,
                                        QMessageBox::StandardButtons) {
      messages_.push_back(text);
      // With no answer queued, a plain message is just acknowledged. A save question that a test
      // did not plan for would get Ok here, which is why tests also count the messages.
      if (answers_.empty()) return QMessageBox::Ok;
      const QMessageBox::StandardButton next = answers_.front();
      answers_.pop_front();
      return next;
    });
    dialogs::setFileDialogResponder([this](const dialogs::FileDialogRequest& request) {
      requests_.push_back(request);
      // An empty queue leaves this unset, which means the file dialog was cancelled. Tests rely on
      // that and queue no file when they want a cancel.
      std::optional<QString> next;
      if (!fileAnswers_.empty()) {
        next = fileAnswers_.front();
        fileAnswers_.pop_front();
      }
      return next;
    });
    frame_ = std::make_unique<CMainFrame>();
    application_ = std::make_unique<ApplicationCommands>(*frame_);
    // The frame gets a plain pointer; the fixture keeps ownership of both objects.
    frame_->setApplicationLink(application_.get());
  }
  void TearDown() override {
    // The commands were built on a reference to the frame, so they go first. The file responder
    // captures this fixture and must not outlive it.
    application_.reset();
    frame_.reset();
    dialogs::setFileDialogResponder({});
    FrameTest::TearDown();
  }

  QString file(const QString& name) const { return folder_.filePath(name); }

  // A window whose document holds a finished KWIC search, sorted and
  // counted, with the collocation set shown.
  ResultWindow* windowWithWork() {
    ResultWindow* window = frame_->openResultWindow(view::ResultDocument::create());
    document::CMzrwDoc& doc = window->document()->core();
    // The last line has 300 characters, more than a single length byte could count (255), so the
    // round trip covers a long line as well.
    for (std::string line : {std::string("A.TXT    1 | one kw here"),
                             std::string("A.TXT    2 | two kw there"), std::string(300, 'x')}) {
      doc.AddSearchLine(line);
    }
    doc.AddExtractedLine("A.TXT    1 | one kw here\r\n");
    doc.AddSortedLine("A.TXT    2 | two kw there\r\n");
    doc.AddSortedLine("A.TXT    1 | one kw here\r\n");
    doc.AddColloqLine("kw\t2\r\n");
    // The text after the second tab is "here", so the line has three columns: one, kw and here.
    doc.AddSpreadsheetLine("one\tkw\there\r\n");
    document::DocumentState& state = window->resultView()->state();
    state.searchType = document::SearchType::Kwic;
    state.appendState = document::AppendState::Holding;
    state.kw1Column = 12;
    state.prefixFormat = 10;
    state.keyword1 = "kw";
    state.keyword2 = "here";
    // The order of the two pushes matters: Colloq ends up on top as the shown set, and Back
    // returns to Sorted.
    state.pushKind(ResultKind::Sorted);
    state.pushKind(ResultKind::Colloq);
    state.setTaskDone(document::TaskFlag::SortDone);
    state.setTaskDone(document::TaskFlag::CollocationDone);
    state.viewState[25] = 7;
    // The document keeps its own current kind beside the one in the view state, so both are set to
    // Colloq. Its single line "kw\t2\r\n" is what the text saves in these tests write.
    doc.SetCurrentKind(ResultKind::Colloq);
    return window;
  }

  // Suspends a window with work into `path`, answering Yes.
  void suspendInto(const QString& path) {
    windowWithWork();
    answers_ = {QMessageBox::Yes};
    fileAnswers_ = {path};
    frame_->dispatch(cmd::kSuspendWork);
    // Lets the pending close of the window finish; callers open the same file next and count
    // windows.
    QApplication::processEvents();
    messages_.clear();
    requests_.clear();
  }

  QTemporaryDir folder_;
  std::unique_ptr<CMainFrame> frame_;
  std::unique_ptr<ApplicationCommands> application_;
  std::deque<QMessageBox::StandardButton> answers_;
  std::deque<QString> fileAnswers_;
  std::vector<dialogs::FileDialogRequest> requests_;
};

TEST_F(DocumentFilesTest, SuspendedWorkComesBackWholeThroughFileOpen) {
  ResultWindow* window = windowWithWork();
  const document::CMzrwDoc& before = window->document()->core();
  // Everything to be compared is copied now, because the suspend below closes the window, after
  // which neither it nor its document may be used.
  std::vector<std::vector<std::string>> sets;
  for (int k = 0; k < document::kResultKindCount; ++k)
    sets.push_back(linesOf(before.results(static_cast<ResultKind>(k))));
  const document::ViewStateBlock block = window->resultView()->state().viewState;

  const QString path = file(QStringLiteral("work.out"));
  answers_ = {QMessageBox::Yes};
  fileAnswers_ = {path};
  ASSERT_TRUE(frame_->dispatch(cmd::kSuspendWork));
  QApplication::processEvents();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].endsWith(QStringLiteral(" への変更を保存しますか？")))
      << messages_[0].toStdString();
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].kind, dialogs::FileDialogKind::SaveWorkFile);
  EXPECT_TRUE(frame_->resultWindows().isEmpty());
  // The length of 2 is given because the second byte is zero, and a string built from the bare
  // literal would stop there.
  EXPECT_EQ(slurp(path).substr(0, 2), std::string("\x05\x00", 2));

  fileAnswers_ = {path};
  ASSERT_TRUE(frame_->dispatch(cmd::kFileOpen));
  ResultWindow* opened = frame_->activeResultWindow();
  ASSERT_NE(opened, nullptr);
  // A different document from the one saved, so equal sets can only have come through the file.
  // The reference follows it live, and the check after Back reads the new kind through it.
  const document::CMzrwDoc& after = opened->document()->core();
  for (int k = 0; k < document::kResultKindCount; ++k)
    EXPECT_EQ(linesOf(after.results(static_cast<ResultKind>(k))), sets[static_cast<std::size_t>(k)])
        << k;
  const document::DocumentState& state = opened->resultView()->state();
  EXPECT_EQ(state.viewState, block);
  // The view state and the document must agree on the shown set after loading, just as they did
  // before the save.
  EXPECT_EQ(state.shownKind(), ResultKind::Colloq);
  EXPECT_EQ(after.currentKind(), ResultKind::Colloq);
  EXPECT_TRUE(state.taskDone(document::TaskFlag::SortDone));
  EXPECT_TRUE(state.taskDone(document::TaskFlag::CollocationDone));
  // Never set before the save, so it shows that flags are restored one by one and not simply all
  // switched on.
  EXPECT_FALSE(state.taskDone(document::TaskFlag::RefineDone));
  EXPECT_EQ(state.searchType, document::SearchType::Kwic);
  EXPECT_EQ(state.appendState, document::AppendState::Holding);
  EXPECT_EQ(state.kw1Column, 12);
  EXPECT_EQ(state.prefixFormat, 10);
  EXPECT_EQ(state.keyword1, "kw");
  EXPECT_EQ(state.keyword2, "here");
  // Loading fills the document but must not count as a change, or closing a file just opened would
  // ask to save it.
  EXPECT_FALSE(after.isModified());
  EXPECT_EQ(opened->document()->title(), QStringLiteral("work.out"));
  // A finished search is held: no new search, and Back goes to the sorted set.
  frame_->refreshCommands();
  EXPECT_FALSE(frame_->route().isEnabled(cmd::kKwicSearch));
  // Back works only if the whole stack of kinds was saved: with Sorted below Colloq, removing the
  // top leaves Sorted.
  ASSERT_TRUE(frame_->dispatch(cmd::kBack));
  EXPECT_EQ(after.currentKind(), ResultKind::Sorted);
  // The path was written once and opened once, yet it is listed a single time.
  EXPECT_EQ(application_->recentFiles(), std::vector<std::string>{native(path)});
}

// Notes what holds the screen each time a task pumps.
class WatchingRunControl : public search::RunControl {
 public:
  // Records instead of pumping. An object name is kept for each call, or "none" when no modal
  // dialog is up.
  void PumpOneMessage() override {
    QWidget* modal = QApplication::activeModalWidget();
    seen.insert(modal == nullptr ? QStringLiteral("none") : modal->objectName());
  }
  QSet<QString> seen;
};

TEST_F(DocumentFilesTest, Dialog151HoldsTheScreenWhileAFileIsWrittenOrRead) {
  WatchingRunControl watching;
  // The fixture's state points at a local object from here on, so the last line must put run_ back
  // before that object is destroyed.
  state_.runControl = &watching;
  const QString path = file(QStringLiteral("work.out"));
  suspendInto(path);
  // Equality with a one-element set says two things: the task pumped at least once, and no pump
  // ran without the dialog or under another one.
  EXPECT_EQ(watching.seen, QSet<QString>{QStringLiteral("dlg151")});
  // Cleared so that the names seen while writing cannot stand in for those seen while reading.
  watching.seen.clear();
  application_->openWorkFile(path);
  EXPECT_EQ(watching.seen, QSet<QString>{QStringLiteral("dlg151")});
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  state_.runControl = &run_;
}

TEST_F(DocumentFilesTest, OpeningAFileThatIsOpenAlreadyBringsItsWindowForward) {
  const QString path = file(QStringLiteral("work.out"));
  suspendInto(path);
  application_->openWorkFile(path);
  // A second window takes the front, so the next open has something to change. The count stays at
  // 2 because the path is matched to its existing window.
  frame_->openResultWindow(view::ResultDocument::create());
  application_->openWorkFile(path);
  EXPECT_EQ(frame_->resultWindows().size(), 2);
  EXPECT_EQ(frame_->activeResultWindow()->document()->title(), QStringLiteral("work.out"));
}

TEST_F(DocumentFilesTest, SaveWritesTheShownSetAsTextAndSaveAgainUsesTheSameFile) {
  ResultWindow* window = windowWithWork();
  const QString path = file(QStringLiteral("out.txt"));
  fileAnswers_ = {path};
  ASSERT_TRUE(frame_->dispatch(cmd::kFileSave));
  EXPECT_EQ(slurp(path), "kw\t2\r\n");
  EXPECT_FALSE(window->document()->core().isModified());
  EXPECT_EQ(window->document()->title(), QStringLiteral("out.txt"));
  // Changes the document after the first save. The second save must rewrite the whole set, giving
  // both lines once, and still leave the request count at 1.
  window->document()->core().AddColloqLine("more\t1\r\n");
  ASSERT_TRUE(frame_->dispatch(cmd::kFileSave));
  EXPECT_EQ(requests_.size(), 1u);
  EXPECT_EQ(slurp(path), "kw\t2\r\nmore\t1\r\n");
  // Save As always asks, offering the document's folder and name.
  fileAnswers_ = {file(QStringLiteral("other.txt"))};
  ASSERT_TRUE(frame_->dispatch(cmd::kFileSaveAs));
  ASSERT_EQ(requests_.size(), 2u);
  EXPECT_EQ(requests_[1].suggested, path);
  EXPECT_EQ(slurp(file(QStringLiteral("other.txt"))), "kw\t2\r\nmore\t1\r\n");
  // Text saves enter the recent list too: out.txt and other.txt.
  EXPECT_EQ(application_->recentFiles().size(), 2u);
}

TEST_F(DocumentFilesTest, TextSaveAfterOpeningAWorkFileAsksForANameInsteadOfOverwritingIt) {
  const QString path = file(QStringLiteral("work.out"));
  suspendInto(path);
  application_->openWorkFile(path);
  // Taken before the save, so that the last check compares the work file byte by byte.
  const std::string work = slurp(path);
  ASSERT_TRUE(frame_->dispatch(cmd::kFileSave));  // the dialog is cancelled
  ASSERT_EQ(requests_.size(), 1u);
  EXPECT_EQ(requests_[0].kind, dialogs::FileDialogKind::SaveText);
  // The suggestion keeps the folder and base name but turns .out into .txt, so accepting it would
  // not hit the work file.
  EXPECT_EQ(requests_[0].suggested, file(QStringLiteral("work.txt")));
  EXPECT_EQ(slurp(path), work);
}

TEST_F(DocumentFilesTest, SuspendingAReopenedWorkFileWritesItBackWithoutAskingForAName) {
  const QString path = file(QStringLiteral("work.out"));
  suspendInto(path);
  application_->openWorkFile(path);
  frame_->activeResultWindow()->document()->core().AddColloqLine("more\t1\r\n");
  // Only the save question needs an answer; no file is queued because the document already knows
  // its path.
  answers_ = {QMessageBox::Yes};
  ASSERT_TRUE(frame_->dispatch(cmd::kSuspendWork));
  QApplication::processEvents();
  EXPECT_TRUE(requests_.empty());
  EXPECT_TRUE(frame_->resultWindows().isEmpty());
  application_->openWorkFile(path);
  // One line from the first suspend and one added after reopening, so 2 shows that the second
  // suspend reached the file.
  EXPECT_EQ(frame_->activeResultWindow()->document()->core().results(ResultKind::Colloq).GetCount(), 2u);
}

// One way through the save question. Without a chosen file, the file dialog, if it comes up at
// all, is cancelled.
struct CloseCase {
  const char* name;
  QMessageBox::StandardButton answer;
  bool fileChosen;
  bool closes;
  bool written;
};

// Takes the parameter through WithParamInterface because the fixture already derives from a gtest
// class; TestWithParam would add a second Test base.
class SaveQuestionOnClose : public DocumentFilesTest,
                            public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SaveQuestionOnClose, AModifiedWindowAsksBeforeItCloses) {
  const CloseCase& c = GetParam();
  ResultWindow* window = windowWithWork();
  const QString path = file(QStringLiteral("saved.txt"));
  answers_ = {c.answer};
  if (c.fileChosen) fileAnswers_ = {path};
  window->close();
  // The window may be deleted while events run, so the checks below go through the frame and the
  // disk, not through the window pointer.
  QApplication::processEvents();
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_EQ(frame_->resultWindows().isEmpty(), c.closes);
  EXPECT_EQ(QFileInfo::exists(path), c.written);
  if (c.written) {
    EXPECT_EQ(slurp(path), "kw\t2\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SaveQuestionOnClose,
    ::testing::Values(CloseCase{"YesSavesThenCloses", QMessageBox::Yes, true, true, true},
                      CloseCase{"YesWithTheFileDialogCancelledStaysOpen", QMessageBox::Yes, false,
                                false, false},
                      CloseCase{"NoClosesWithoutSaving", QMessageBox::No, false, true, false},
                      CloseCase{"CancelStaysOpen", QMessageBox::Cancel, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentFilesTest, AnUnmodifiedWindowAndOneOfTwoViewsCloseWithoutAsking) {
  frame_->openResultWindow(view::ResultDocument::create())->close();
  ResultWindow* window = windowWithWork();
  // A second view on the same document. Closing one view loses no work, because the other still
  // holds it, so the question waits for the last view.
  frame_->openResultWindow(window->document());
  window->close();
  QApplication::processEvents();
  EXPECT_TRUE(messages_.empty());
  EXPECT_EQ(frame_->resultWindows().size(), 1);
}

TEST_F(DocumentFilesTest, CancelToASaveQuestionKeepsEveryWindowOfCloseAll) {
  windowWithWork();
  windowWithWork();
  frame_->openResultWindow(view::ResultDocument::create());
  // Two questions for three windows, as the empty one has nothing to save. No to the first
  // followed by Cancel to the second still leaves 3 windows, so the questions come before any
  // window closes.
  answers_ = {QMessageBox::No, QMessageBox::Cancel};
  frame_->dispatch(cmd::kCloseAll);
  QApplication::processEvents();
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_EQ(frame_->resultWindows().size(), 3);
  answers_ = {QMessageBox::Cancel};
  frame_->dispatch(cmd::kSaveAllAndClose);
  QApplication::processEvents();
  EXPECT_EQ(frame_->resultWindows().size(), 3);
  // The earlier No did not mark its document as saved, so both modified documents are asked about
  // again.
  answers_ = {QMessageBox::No, QMessageBox::No};
  frame_->dispatch(cmd::kCloseAll);
  QApplication::processEvents();
  EXPECT_TRUE(frame_->resultWindows().isEmpty());
}

TEST_F(DocumentFilesTest, AWindowLeftToItsTaskByCloseAllOffersItsWorkOnceTheTaskEnds) {
  ResultWindow* window = windowWithWork();
  // Makes the view look busy without a real task, so Close All asks about the task first and
  // leaves this window open with its close pending.
  window->resultView()->state().viewBusy = true;
  answers_ = {QMessageBox::Yes};  // go on with the task
  frame_->dispatch(cmd::kCloseAll);
  QApplication::processEvents();
  ASSERT_EQ(frame_->resultWindows().size(), 1);
  EXPECT_TRUE(window->closePending());
  window->resultView()->state().viewBusy = false;
  // Queued before the loop runs events, because the save question comes up from within them once
  // the view is no longer busy.
  answers_ = {QMessageBox::Cancel};
  // Waits at most 50 times 20 ms, about a second, and stops as soon as the second message arrives.
  for (int i = 0; i < 50 && messages_.size() < 2; ++i) QTest::qWait(20);
  ASSERT_EQ(messages_.size(), 2u);
  EXPECT_TRUE(messages_[1].endsWith(QStringLiteral(" への変更を保存しますか？")));
  QApplication::processEvents();
  EXPECT_EQ(frame_->resultWindows().size(), 1);
  // Cancel also withdraws the pending close; otherwise the window would go on trying to close.
  EXPECT_FALSE(window->closePending());
}

TEST_F(DocumentFilesTest, SaveAllOffersEveryModifiedDocumentAndKeepsTheWindows) {
  windowWithWork();
  frame_->openResultWindow(view::ResultDocument::create());
  windowWithWork();
  answers_ = {QMessageBox::Yes, QMessageBox::Yes};
  // Files are handed out in the order the questions come, so each modified document gets its own
  // name.
  fileAnswers_ = {file(QStringLiteral("one.txt")), file(QStringLiteral("two.txt"))};
  frame_->dispatch(cmd::kSaveAllAsText);
  EXPECT_EQ(messages_.size(), 2u);
  EXPECT_EQ(slurp(file(QStringLiteral("one.txt"))), "kw\t2\r\n");
  EXPECT_EQ(slurp(file(QStringLiteral("two.txt"))), "kw\t2\r\n");
  EXPECT_EQ(frame_->resultWindows().size(), 3);
  // Nothing is modified now: nothing is asked again.
  frame_->dispatch(cmd::kSaveAllAsText);
  EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(DocumentFilesTest, SaveAllAndCloseSavesThenEndsTheProgram) {
  // A frame that was never shown is not visible either, so without this the last check would prove
  // nothing.
  frame_->show();
  windowWithWork();
  answers_ = {QMessageBox::Yes};
  fileAnswers_ = {file(QStringLiteral("one.txt"))};
  frame_->dispatch(cmd::kSaveAllAndClose);
  QApplication::processEvents();
  EXPECT_EQ(slurp(file(QStringLiteral("one.txt"))), "kw\t2\r\n");
  EXPECT_EQ(messages_.size(), 1u);
  EXPECT_FALSE(frame_->isVisible());
}

TEST_F(DocumentFilesTest, EndingTheProgramAsksForEachModifiedDocumentAndCancelKeepsItRunning) {
  frame_->show();
  windowWithWork();
  answers_ = {QMessageBox::Cancel};
  // close() returns false when the window refuses the close event, which is how Cancel keeps the
  // program running.
  EXPECT_FALSE(frame_->close());
  EXPECT_TRUE(frame_->isVisible());
  EXPECT_EQ(frame_->resultWindows().size(), 1);
  answers_ = {QMessageBox::No};
  EXPECT_TRUE(frame_->close());
  // One question for each attempt: the first answered Cancel, the second No.
  EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(DocumentFilesTest, AFailedSaveSaysWhyAndKeepsTheOldFile) {
  const QString path = file(QStringLiteral("old.txt"));
  put(path, "old\r\n");
  ResultWindow* window = windowWithWork();
  // 200 lines of 25 bytes plus the 6 already there make 5006 bytes, well beyond the limit of 1024
  // set below.
  for (int i = 0; i < 200; ++i)
    window->document()->core().AddColloqLine("a line to fill the file\r\n");
  // A file size limit makes the write fail for root as well.
  struct rlimit old {};
  ::getrlimit(RLIMIT_FSIZE, &old);
  struct rlimit small = old;
  // Only the soft limit is lowered, since a process may raise that again up to the hard limit
  // without privileges.
  small.rlim_cur = 1024;
  // The default action of SIGXFSZ ends the process. Ignored, it lets the write fail with an error
  // the program can report.
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  ::setrlimit(RLIMIT_FSIZE, &small);
  fileAnswers_ = {path};
  const bool ran = frame_->dispatch(cmd::kFileSaveAs);
  ::setrlimit(RLIMIT_FSIZE, &old);
  // Limit and signal handler are restored before the first ASSERT, which would leave the function
  // early and pass them on to later tests.
  std::signal(SIGXFSZ, previous);
  ASSERT_TRUE(ran);
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].startsWith(path + QStringLiteral(" に保存できませんでした。\n")))
      << messages_[0].toStdString();
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("File too large"))) << messages_[0].toStdString();
  EXPECT_EQ(slurp(path), "old\r\n");
  // Hidden files are counted as well, so a temporary file left behind by the failed save would
  // show.
  EXPECT_EQ(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
  EXPECT_TRUE(window->document()->core().isModified());
  EXPECT_NE(window->document()->title(), QStringLiteral("old.txt"));
}

TEST_F(DocumentFilesTest, SuspendCancelledKeepsTheWindowAndTheNextSaveWritesText) {
  ResultWindow* window = windowWithWork();
  answers_ = {QMessageBox::Cancel};
  frame_->dispatch(cmd::kSuspendWork);
  QApplication::processEvents();
  ASSERT_EQ(frame_->resultWindows().size(), 1);
  fileAnswers_ = {file(QStringLiteral("out.txt"))};
  frame_->dispatch(cmd::kFileSave);
  EXPECT_EQ(slurp(file(QStringLiteral("out.txt"))), "kw\t2\r\n");
  // The cancelled suspend must not leave the document in work file mode, because the save that
  // follows has to write text.
  EXPECT_FALSE(window->document()->core().workFileMode());
}

TEST_F(DocumentFilesTest, SuspendIsDisabledWithoutAFinishedSearch) {
  frame_->openResultWindow(view::ResultDocument::create());
  frame_->refreshCommands();
  EXPECT_FALSE(frame_->route().isEnabled(cmd::kSuspendWork));
  // dispatch() itself refuses a disabled command, so a caller does not have to ask the route
  // first.
  EXPECT_FALSE(frame_->dispatch(cmd::kSuspendWork));
}

struct BadWorkFile {
  const char* name;
  // A std::string, because some cases contain zero bytes and need their length.
  std::string bytes;
  // nullptr: the message for a damaged file; "/NAME ..." follows the folder.
  const char* messageStart;
};

class OpeningABadWorkFile : public DocumentFilesTest,
                            public ::testing::WithParamInterface<BadWorkFile> {};

TEST_P(OpeningABadWorkFile, SaysSoAndLeavesAnEmptyUntitledWindow) {
  const QString path = file(QStringLiteral("bad.out"));
  put(path, GetParam().bytes);
  fileAnswers_ = {path};
  frame_->dispatch(cmd::kFileOpen);
  ASSERT_EQ(messages_.size(), 1u);
  // A null pointer gives a null QString here, so the conversion may come before the test for
  // nullptr.
  const QString start = QString::fromUtf8(GetParam().messageStart);
  const QString expected = GetParam().messageStart == nullptr
                               ? path + QStringLiteral(" は専用形式ﾌｧｲﾙとして読めません。")
                           : start.startsWith(QLatin1Char('/')) ? folder_.path() + start
                                                                : start;
  EXPECT_TRUE(messages_[0].startsWith(expected)) << messages_[0].toStdString();
  // A file that can be read but not understood still leaves a window, unlike one that cannot be
  // read at all.
  ResultWindow* window = frame_->activeResultWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(window->document()->core().results(ResultKind::SearchResult).IsEmpty());
  EXPECT_TRUE(window->document()->pathName().isEmpty());
  EXPECT_TRUE(application_->recentFiles().empty());
  EXPECT_EQ(slurp(path), GetParam().bytes);
}

// Byte strings with zeros pass their length. Truncated starts with the same two bytes as a real
// work file, so it gets past the first word and fails on what is missing.
INSTANTIATE_TEST_SUITE_P(
    Files, OpeningABadWorkFile,
    ::testing::Values(
        BadWorkFile{"OfAnotherVersion", std::string("\x02\x00\x00\x00", 4),
                    "このバージョンのKotonami for Win16が対応している形式とは異なる形式"},
        // A first word that is no version at all: not a work file.
        BadWorkFile{"PlainText", "this is a text file\r\n", "/bad.out は専用形式ﾌｧｲﾙではありません。"},
        BadWorkFile{"Empty", "", nullptr},
        BadWorkFile{"Truncated", std::string("\x05\x00\x0c\x00\x01", 5), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocumentFilesTest, AnUnreadableFileOpensNoWindow) {
  application_->openWorkFile(file(QStringLiteral("missing.out")));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].contains(QStringLiteral("No such file"))) << messages_[0].toStdString();
  EXPECT_TRUE(frame_->resultWindows().isEmpty());
}

TEST_F(DocumentFilesTest, RecentFilesOpenTheirWorkAndAGoneEntryIsRemovedWithAMessage) {
  const QString kept = file(QStringLiteral("kept.out"));
  suspendInto(kept);
  const std::string gone = native(file(QStringLiteral("gone.out")));
  // Given newest first, so kRecentFile1 means the missing file and the next id the kept one. With
  // two entries, the third command stays disabled.
  application_->setRecentFiles({gone, native(kept)});
  frame_->refreshCommands();
  EXPECT_TRUE(frame_->route().isEnabled(cmd::kRecentFile1 + 1));
  EXPECT_FALSE(frame_->route().isEnabled(cmd::kRecentFile1 + 2));

  ASSERT_TRUE(frame_->dispatch(cmd::kRecentFile1));
  ASSERT_EQ(messages_.size(), 1u);
  EXPECT_TRUE(messages_[0].startsWith(file(QStringLiteral("gone.out")) +
                                      QStringLiteral(" が見つかりません。")));
  EXPECT_EQ(application_->recentFiles(), std::vector<std::string>{native(kept)});
  EXPECT_TRUE(frame_->resultWindows().isEmpty());

  // The same command now opens the other file, because removing the missing entry moved it up to
  // first place.
  ASSERT_TRUE(frame_->dispatch(cmd::kRecentFile1));
  ASSERT_EQ(frame_->resultWindows().size(), 1);
  EXPECT_EQ(frame_->activeResultWindow()->document()->title(), QStringLiteral("kept.out"));
  EXPECT_EQ(frame_->activeResultWindow()->document()->core().results(ResultKind::Colloq).GetCount(),
            1u);
}

TEST(RecentFileList, NewestFirstWithoutDuplicatesAndAtMostFour) {
  std::vector<std::string> files;
  // After "/e" the list is e, d, c, b, with "/a" dropped as the fifth. Adding "/c" again moves it
  // to the front instead of listing it twice.
  for (const char* path : {"/a", "/b", "/c", "/d", "/e", "/c"}) addRecentFile(files, path);
  EXPECT_EQ(files, (std::vector<std::string>{"/c", "/e", "/d", "/b"}));
  removeRecentFile(files, "/e");
  EXPECT_EQ(files, (std::vector<std::string>{"/c", "/d", "/b"}));
}

TEST(RecentFileList, ARemovedEntryDoesNotComeBackFromTheSettingsFile) {
  settings::Profile profile = settings::Profile::fromBytes(
      "[Recent File List]\r\nFile1=/a\r\nFile2=/b\r\nFile3=/c\r\n");
  StandardSettings standard = loadStandardSettings(profile);
  removeRecentFile(standard.recentFiles, "/b");
  saveStandardSettings(profile, standard);
  // The list shrinks from three to two, so a stale File3 left in the profile would bring "/c" back
  // a second time.
  EXPECT_EQ(loadStandardSettings(profile).recentFiles, (std::vector<std::string>{"/a", "/c"}));
  EXPECT_FALSE(profile.hasKey("Recent File List", "File4"));
}

}  // namespace
}  // namespace mzrw::app
