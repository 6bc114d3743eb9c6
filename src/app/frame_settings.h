// Which bars the main window builds and whether it keeps its placement:
// section Display and WindowSize/Save.
#pragma once

namespace mzrw::settings {
class Profile;
}

namespace mzrw::app {

struct FrameSettings {
  bool toolBar1 = true;
  bool toolBar2 = false;
  bool statusBar = true;
  bool savePlacement = false;
};

// Each switch is on only when its key is 1.
FrameSettings readFrameSettings(const settings::Profile& profile);
// Toolbar2, Save, Toolbar1, Statusbar in this order, as 1 or 0; the caller
// flushes.
void writeFrameSettings(settings::Profile& profile, const FrameSettings& frame);

}  // namespace mzrw::app
