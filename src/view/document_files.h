// A document and its files: saving it as text (57603, 57604), the save
// question before a modified document closes, suspending the work into a
// work file (32796) and reading a work file back. Every write and read
// shows dialog 151 and goes through the core's atomic store and its
// outcomes; a failure is told with the system's reason and loses nothing.
#pragma once

#include <functional>
#include <memory>

#include <QString>

class QWidget;

namespace mzrw::view {

class CMzrwscrol;
class ResultDocument;

enum class SaveMode {
  Save,      // as text, to the document's file; asks for a name when it has none
  SaveAs,    // as text, always asking for a name
  WorkFile,  // the whole work, to the work file it came from or a name asked for
};

// Writes the document; false when the user cancelled the file dialog or the
// write failed (the user has been told why, the old file is as it was).
bool saveDocument(QWidget* parent, ResultDocument& document, SaveMode mode);

enum class SaveAnswer {
  Saved,      // written, or there was nothing to save
  Discarded,  // the user chose not to save
  Cancelled,  // the user cancelled, or the save did not happen
};
// "X への変更を保存しますか？" with Yes, No and Cancel for a modified
// document (for any document when `evenUnmodified`); Yes saves by `mode`.
SaveAnswer askToSaveChanges(QWidget* parent, ResultDocument& document, SaveMode mode,
                            bool evenUnmodified = false);

// Reads a work file into a new document. A file of another version or a
// damaged one gives its message and an empty untitled document; nullptr
// (after the message) when the file could not be read at all.
std::shared_ptr<ResultDocument> readWorkFile(QWidget* parent, const QString& nativePath);

// The view takes over the search state its document's work file held.
void restoreFromWorkFile(CMzrwscrol& view);

// Told of every file a document was read from or saved to (the recent-file
// list follows it).
void setDocumentFileObserver(std::function<void(const QString& nativePath)> observer);

// Adds 57603, 57604 and 32796 to every result view.
void registerDocumentFileCommands();

}  // namespace mzrw::view
