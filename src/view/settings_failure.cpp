/*
 * Builds the message for a failed settings write, adding the profile's path when a program state
 * exists and the reason when it is not empty, each on its own line.
 */
#include "view/settings_failure.h"

#include <QString>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"

namespace mzrw::view {

void reportSettingsWriteFailure(QWidget* parent, const std::string& reason) {
  QString text = QStringLiteral("設定ファイルに書き込めませんでした。");
  if (dialogs::hasProgramState())
    text += QStringLiteral("\n%1").arg(QString::fromStdString(dialogs::programState().profile.path()));
  if (!reason.empty()) text += QStringLiteral("\n%1").arg(QString::fromStdString(reason));
  dialogs::showMessage(parent, text);
}

}  // namespace mzrw::view
