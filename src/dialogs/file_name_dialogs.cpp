/*
 * Turns a file dialog request into a path by showing Qt's open or save dialog with a name filter
 * that fits the request's kind. A responder held in one file-wide variable takes the place of the
 * dialogs while it is set.
 */
#include "dialogs/file_name_dialogs.h"

#include <QFileDialog>

namespace mzrw::dialogs {
namespace {

FileDialogResponder gResponder;

// Work files keep the document type's ".OUT"; text goes out as ".txt".
QString filterOf(FileDialogKind kind) {
  if (kind == FileDialogKind::SaveText)
    return QStringLiteral("テキストファイル (*.txt);;すべてのファイル (*)");
  if (kind == FileDialogKind::SaveTsv)
    return QStringLiteral("タブ区切り (*.tsv);;すべてのファイル (*)");
  if (kind == FileDialogKind::SaveCsv)
    return QStringLiteral("カンマ区切り (*.csv);;すべてのファイル (*)");
  // OpenWorkFile and SaveWorkFile both end up here.
  return QStringLiteral("専用形式ファイル (*.out *.OUT);;すべてのファイル (*)");
}

}  // namespace

// Passing an empty function brings the Qt dialogs back, because chooseFileName() tests it before
// calling.
void setFileDialogResponder(FileDialogResponder responder) { gResponder = std::move(responder); }

std::optional<QString> chooseFileName(QWidget* parent, const FileDialogRequest& request) {
  if (gResponder) return gResponder(request);
  const QString filter = filterOf(request.kind);
  const QString chosen =
      request.kind == FileDialogKind::OpenWorkFile
          ? QFileDialog::getOpenFileName(parent, request.caption, request.suggested, filter)
          : QFileDialog::getSaveFileName(parent, request.caption, request.suggested, filter);
  // Qt reports a cancelled dialog as an empty string.
  if (chosen.isEmpty()) return std::nullopt;
  return chosen;
}

}  // namespace mzrw::dialogs
