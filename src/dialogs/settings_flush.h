// Making what a dialog wrote to the settings file permanent, and telling the
// user when that fails (the old file then stays as it was).
#pragma once

#include <string>

class QWidget;

namespace mzrw::dialogs {

// Flushes the program's settings file; on failure shows why over `parent`
// and returns false. What was written stays in memory either way.
bool flushSettings(QWidget* parent);

// Tells the user that a write of the settings file failed, naming the file
// and the system's reason; for callers that write and flush themselves.
void reportSettingsWriteFailure(QWidget* parent, const std::string& reason);

// Tells the user at start-up that the settings file is there but could not
// be read (`reason`): the program runs on the defaults and leaves the file
// as it is.
void reportSettingsReadFailure(QWidget* parent, const std::string& path,
                               const std::string& reason);

}  // namespace mzrw::dialogs
