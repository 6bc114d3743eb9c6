/*
 * Writes the settings profile to its file and words the message boxes for a failed write or read.
 * flushSettings() passes its error text on to the write report, which callers doing their own
 * flush can also use directly.
 */
#include "dialogs/settings_flush.h"

#include <string>

#include <QString>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"

namespace mzrw::dialogs {

bool flushSettings(QWidget* parent) {
  std::string error;
  if (programState().profile.flush(&error)) return true;
  reportSettingsWriteFailure(parent, error);
  return false;
}

void reportSettingsWriteFailure(QWidget* parent, const std::string& reason) {
  // Without a program state the message is still shown, only with an empty path.
  const std::string path = hasProgramState() ? programState().profile.path() : std::string();
  showMessage(parent, QStringLiteral("設定ファイル %1 に書き込めませんでした。\n%2")
                          .arg(QString::fromStdString(path), QString::fromStdString(reason)));
}

// The path comes in as an argument, so this works before a program state exists.
void reportSettingsReadFailure(QWidget* parent, const std::string& path,
                               const std::string& reason) {
  showMessage(parent, QStringLiteral("設定ファイル %1 を読めませんでした。\n%2\n"
                                     "既定の設定で起動します。このファイルには書き込みません。")
                          .arg(QString::fromStdString(path), QString::fromStdString(reason)));
}

}  // namespace mzrw::dialogs
