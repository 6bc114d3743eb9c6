/*
 * Saves a result document as text or as a work file, asks about unsaved changes, and loads work
 * files back. The save commands, the save question and the suspend command all end in
 * saveDocument, which picks the path, sets the core's work file mode, stores, and only on success
 * records the new path. Suspending asks first and closes the document unless the answer was
 * cancelled or the save failed. Successful saves and loads report their path to one shared
 * observer.
 */
#include "view/document_files.h"

#include <string>
#include <string_view>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "dialogs/file_name_dialogs.h"
#include "dialogs/message_box.h"
#include "dialogs/program_state.h"
#include "dialogs/serializing_dialog.h"
#include "document/document_state.h"
#include "document/save_text.h"
#include "document/work_file.h"
#include "resources/command_ids.h"
#include "search/run_control.h"
#include "view/result_document.h"
#include "view/result_view.h"
#include "view/view_commands.h"

namespace mzrw::view {
namespace {

// Shared by all documents; empty until setDocumentFileObserver is called, and tellObserver then
// does nothing.
std::function<void(const QString&)> gObserver;

QString utf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Null without a program state. The store and load calls are handed that null as it is, while the
// suspend command checks it before use.
search::RunControl* runControl() {
  return dialogs::hasProgramState() ? dialogs::programState().runControl : nullptr;
}

std::string native(const QString& path) { return QFile::encodeName(path).toStdString(); }

void tellObserver(const QString& path) {
  if (gObserver) gObserver(QFileInfo(path).absoluteFilePath());
}

// Beside the document's own file, or in the current folder, named for the
// document.
QString suggestedPath(const ResultDocument& document, const QString& extension) {
  const QString path = document.pathName();
  if (!path.isEmpty()) {
    const QFileInfo file(path);
    // completeBaseName drops only the last suffix, so a document from "a.b.out" is offered as
    // "a.b.txt".
    return file.dir().filePath(file.completeBaseName() + extension);
  }
  return QDir::current().filePath(document.title() + extension);
}

std::optional<QString> askFileName(QWidget* parent, const ResultDocument& document,
                                   bool workFile) {
  dialogs::FileDialogRequest request;
  request.kind = workFile ? dialogs::FileDialogKind::SaveWorkFile : dialogs::FileDialogKind::SaveText;
  request.caption = workFile ? QStringLiteral("作業中断(専用形式ﾌｧｲﾙに保存)")
                             : QStringLiteral("ﾃｷｽﾄﾌｧｲﾙとして名前を付けて保存");
  request.suggested = suggestedPath(document, workFile ? QStringLiteral(".out") : QStringLiteral(".txt"));
  return dialogs::chooseFileName(parent, request);
}

QString saveFailure(const QString& path, const document::WorkFileResult& result) {
  if (result.status == document::WorkFileStatus::TooLong)
    return QStringLiteral("%1 に保存できませんでした。\n65535バイトを超える行やキーワードは"
                          "専用形式ﾌｧｲﾙに入りません。")
        .arg(QDir::toNativeSeparators(path));
  // The two-argument arg() fills both places in one pass, so a "%2" inside the path is not
  // replaced by the error text.
  return QStringLiteral("%1 に保存できませんでした。\n%2")
      .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(result.error.c_str()));
}

QString loadFailure(const QString& path, const document::WorkFileResult& result) {
  switch (result.status) {
    case document::WorkFileStatus::VersionMismatch:
      return utf8(document::kWorkFileVersionMessage);
    // The version message would send the user looking for another version
    // of the program for a text file picked by mistake.
    case document::WorkFileStatus::NotAWorkFile:
      return QStringLiteral("%1 は専用形式ﾌｧｲﾙではありません。\n"
                            "「作業中断(専用形式ﾌｧｲﾙに保存)」で保存したファイルを選んでください。")
          .arg(QDir::toNativeSeparators(path));
    case document::WorkFileStatus::Damaged:
      // For a damaged file the error text is decoded as UTF-8, unlike the failures below, whose
      // text is in the local 8-bit encoding.
      return QStringLiteral("%1 は専用形式ﾌｧｲﾙとして読めません。壊れているか、途中で切れています。\n(%2)")
          .arg(QDir::toNativeSeparators(path), QString::fromUtf8(result.error.c_str()));
    default:
      return QStringLiteral("%1 を開けませんでした。\n%2")
          .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(result.error.c_str()));
  }
}

void runSuspendCommand(CMzrwscrol& view) {
  // This copy of the pointer keeps the document alive through the dialogs and the closing below.
  const std::shared_ptr<ResultDocument> document = view.sharedDocument();
  if (document::suspendWork(view.state(), document->core(), CMzrwscrol::searchBusy()) ==
      document::SuspendOutcome::Busy) {
    // Anything but yes asks the running search to stop. Either way this command ends without
    // saving, and the user has to suspend again.
    if (!dialogs::askYesNo(&view, utf8(document::kSuspendBusyQuestion))) {
      if (search::RunControl* control = runControl()) control->StopRequested = true;
    }
    return;
  }
  // Asked even when nothing changed since a text save: that file does not
  // hold the work, and closing without the question would lose it.
  const SaveAnswer answer = askToSaveChanges(&view, *document, SaveMode::WorkFile, true);
  // A suspend that stored nothing must not turn the next text save into a
  // work file.
  document->core().setWorkFileMode(false);
  // Cancelled also covers a failed save, so the document stays open with its work. Both Saved and
  // Discarded go on to close it.
  if (answer == SaveAnswer::Cancelled) return;
  document->requestClose();
}

}  // namespace

// Returns true only after the file is written and the path recorded. Cancelling the file dialog
// leaves the core's mode and the document's path unchanged.
bool saveDocument(QWidget* parent, ResultDocument& document, SaveMode mode) {
  const bool workFile = mode == SaveMode::WorkFile;
  QString path = document.pathName();
  // Text is never written over the work file the document came from
  // without the user naming it, nor a work file over a text file.
  const bool ask = mode == SaveMode::SaveAs || path.isEmpty() ||
                   document.pathIsWorkFile() != workFile;
  if (ask) {
    const std::optional<QString> chosen = askFileName(parent, document, workFile);
    if (!chosen) return false;
    path = *chosen;
  }
  document::CMzrwDoc& core = document.core();
  // storeDocument takes no mode argument, so the mode has to be on the core before the call.
  core.setWorkFileMode(workFile);
  const document::SaveTextOptions options =
      dialogs::hasProgramState() ? document::SaveTextOptions::read(dialogs::programState().profile)
                                 : document::SaveTextOptions{};
  document::WorkFileResult result;
  {
    // The block ends the note's life before any failure message is shown.
    dialogs::SerializingDialog note(parent);
    result = document::storeDocument(core, native(path), options, runControl());
  }
  if (!result.ok()) {
    dialogs::showMessage(parent, saveFailure(path, result));
    return false;
  }
  // Set only after a successful store; after a failure the document still names its earlier file,
  // and the next save goes by that.
  document.setPathName(path, workFile);
  tellObserver(path);
  return true;
}

SaveAnswer askToSaveChanges(QWidget* parent, ResultDocument& document, SaveMode mode,
                            bool evenUnmodified) {
  // An unmodified document counts as Saved without a question, so callers may go on to close it.
  if (!evenUnmodified && !document.core().isModified()) return SaveAnswer::Saved;
  const QMessageBox::StandardButton button = dialogs::showMessage(
      parent, QStringLiteral("%1 への変更を保存しますか？").arg(document.title()),
      dialogs::MessageKind::Question, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
      QMessageBox::Yes);
  if (button == QMessageBox::No) return SaveAnswer::Discarded;
  // Whatever is neither Yes nor No counts as Cancelled, so an unclear answer never discards work.
  if (button != QMessageBox::Yes) return SaveAnswer::Cancelled;
  return saveDocument(parent, document, mode) ? SaveAnswer::Saved : SaveAnswer::Cancelled;
}

// Callers must check for null, but a non-null result does not mean the load worked: it may be the
// emptied document, which has no path.
std::shared_ptr<ResultDocument> readWorkFile(QWidget* parent, const QString& nativePath) {
  auto document = ResultDocument::create();
  document::WorkFileResult result;
  {
    dialogs::SerializingDialog note(parent);
    result = document::loadWorkFile(document->core(), native(nativePath), runControl());
  }
  if (result.ok()) {
    document->setPathName(nativePath, true);
    tellObserver(nativePath);
    return document;
  }
  dialogs::showMessage(parent, loadFailure(nativePath, result));
  if (result.status == document::WorkFileStatus::ReadFailed) return nullptr;
  // What was read is dropped whole; the window opens empty and untitled, so
  // that no save can replace the file that would not load.
  document->core().ClearResults();
  return document;
}

void restoreFromWorkFile(CMzrwscrol& view) {
  // The search state is restored before the refresh, so the views are refreshed with it already in
  // place.
  document::restoreSearchInfo(view.state(), view.GetDocument().core().searchInfo());
  view.GetDocument().refreshViews();
  view.scrollToStart();
}

// Replaces the previous observer; an empty function turns the reports off.
void setDocumentFileObserver(std::function<void(const QString&)> observer) {
  gObserver = std::move(observer);
}

void registerDocumentFileCommands() {
  addViewCommand({cmd::kFileSave, {}, [](CMzrwscrol& view) {
                    // The result can be dropped, since saveDocument has already told the user of a
                    // failure.
                    saveDocument(&view, view.GetDocument(), SaveMode::Save);
                  }});
  addViewCommand({cmd::kFileSaveAs, {}, [](CMzrwscrol& view) {
                    saveDocument(&view, view.GetDocument(), SaveMode::SaveAs);
                  }});
  // Unlike the two saves, this command carries a condition: canSuspend decides from the view's
  // state and the document's core.
  addViewCommand({cmd::kSuspendWork,
                  [](const CMzrwscrol& view) {
                    return document::canSuspend(view.state(), view.GetDocument().core());
                  },
                  runSuspendCommand});
}

}  // namespace mzrw::view
