// The file open and save dialogs of the document commands: Qt's file
// dialogs, which tests answer through a responder instead.
#pragma once

#include <functional>
#include <optional>

#include <QString>

class QWidget;

namespace mzrw::dialogs {

enum class FileDialogKind { OpenWorkFile, SaveText, SaveWorkFile, SaveTsv, SaveCsv };

struct FileDialogRequest {
  FileDialogKind kind = FileDialogKind::SaveText;
  QString caption;
  QString suggested;  // the path offered, folder and name
};

// The native path chosen, nullopt when the user cancelled. A save dialog
// asks before it lets the user pick a file that exists.
std::optional<QString> chooseFileName(QWidget* parent, const FileDialogRequest& request);

// While set, requests go to the responder instead of the screen.
using FileDialogResponder = std::function<std::optional<QString>(const FileDialogRequest&)>;
void setFileDialogResponder(FileDialogResponder responder);

}  // namespace mzrw::dialogs
