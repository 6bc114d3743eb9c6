#include "view/result_document.h"

#include <QFile>
#include <QFileInfo>

namespace mzrw::view {
namespace {

QString untitledName() {
  // Untitled documents are numbered for the whole run, as the base name
  // "MZRW" plus a running number.
  static int next = 1;
  return QStringLiteral("MZRW%1").arg(next++);
}

std::string utf8(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace

ResultDocument::ResultDocument(const QString& title) {
  doc_.setTitle(utf8(title.isEmpty() ? untitledName() : title));
  // Long tasks of the core change the title too; every change is shown.
  doc_.setTitleObserver([this] { emit titleChanged(); });
}

std::shared_ptr<ResultDocument> ResultDocument::create(const QString& title) {
  return std::make_shared<ResultDocument>(title);
}

QString ResultDocument::title() const { return QString::fromStdString(doc_.title()); }

void ResultDocument::setTitle(const QString& title) {
  doc_.setTitle(utf8(title));
}

void ResultDocument::SetTitleSuffix(const QString& suffix) {
  doc_.SetTitleSuffix(utf8(suffix));
}

void ResultDocument::RestoreTitle() {
  doc_.RestoreTitle();
}

void ResultDocument::notifyTitleChanged() { emit titleChanged(); }

void ResultDocument::refreshViews() { emit contentChanged(); }

QString ResultDocument::pathName() const { return QFile::decodeName(doc_.pathName().c_str()); }

void ResultDocument::setPathName(const QString& nativePath, bool workFile) {
  doc_.setPathName(QFile::encodeName(nativePath).toStdString());
  pathIsWorkFile_ = workFile;
  setTitle(QFileInfo(nativePath).fileName());
}

int ResultDocument::attachView() {
  ++viewCount_;
  emit viewsChanged();
  return nextViewNumber_++;
}

void ResultDocument::detachView() {
  --viewCount_;
  emit viewsChanged();
}

}  // namespace mzrw::view
