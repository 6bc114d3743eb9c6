// What the user is told when a setting could not be made permanent.
#pragma once

#include <string>

class QWidget;

namespace mzrw::view {

// "The settings file could not be written" with the system's reason.
void reportSettingsWriteFailure(QWidget* parent, const std::string& reason);

}  // namespace mzrw::view
