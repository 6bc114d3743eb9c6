// The result document as the desktop program holds it: the core's CMzrwDoc
// and the title long tasks decorate, shared by every view that shows it.
#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "document/mzrw_doc.h"

namespace mzrw::view {

class ResultDocument : public QObject {
  Q_OBJECT

 public:
  // `title` empty: the next untitled name, "MZRW1", "MZRW2", ...
  explicit ResultDocument(const QString& title = QString());
  static std::shared_ptr<ResultDocument> create(const QString& title = QString());

  document::CMzrwDoc& core() { return doc_; }
  const document::CMzrwDoc& core() const { return doc_; }

  QString title() const;
  void setTitle(const QString& title);
  // Saves the title and shows it followed by three blanks and `suffix`.
  void SetTitleSuffix(const QString& suffix);
  void RestoreTitle();
  // Tells the windows that the core document's title changed under them
  // (a task of the core decorates it itself).
  void notifyTitleChanged();

  // Every view of the document shows what the sets now hold.
  void refreshViews();

  // The file the document was last read from or written to (native path,
  // empty while it has none). A work file read back is not overwritten by
  // a text save unless the user names it again.
  QString pathName() const;
  bool pathIsWorkFile() const { return pathIsWorkFile_; }
  // Records the file and titles the document with the file's name.
  void setPathName(const QString& nativePath, bool workFile);

  // Every window that shows the document closes (after the document was
  // suspended into its work file).
  void requestClose() { emit closeRequested(); }

  int viewCount() const { return viewCount_; }
  // Views count themselves in and out, so titles can number them.
  int attachView();
  void detachView();

 signals:
  void contentChanged();
  void titleChanged();
  void viewsChanged();
  void closeRequested();

 private:
  document::CMzrwDoc doc_;
  bool pathIsWorkFile_ = false;
  int viewCount_ = 0;
  int nextViewNumber_ = 1;
};

}  // namespace mzrw::view
