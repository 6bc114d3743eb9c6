// Making what a dialog wrote to the settings file permanent, and telling the
// user when that fails (the old file then stays as it was).
#pragma once

class QWidget;

namespace mzrw::dialogs {

// Flushes the program's settings file; on failure shows why over `parent`
// and returns false. What was written stays in memory either way.
bool flushSettings(QWidget* parent);

}  // namespace mzrw::dialogs
