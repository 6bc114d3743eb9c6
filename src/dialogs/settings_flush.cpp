#include "dialogs/settings_flush.h"

#include <string>

#include <QString>

#include "dialogs/message_box.h"
#include "dialogs/program_state.h"

namespace mzrw::dialogs {

bool flushSettings(QWidget* parent) {
  settings::Profile& profile = programState().profile;
  std::string error;
  if (profile.flush(&error)) return true;
  showMessage(parent,
              QStringLiteral("設定ファイル %1 に書き込めませんでした。\n%2")
                  .arg(QString::fromStdString(profile.path()),
                       QString::fromStdString(error)));
  return false;
}

}  // namespace mzrw::dialogs
