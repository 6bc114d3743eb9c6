/*
 * Maps four integer profile keys to the main window's start-up switches and back.
 */
#include "app/frame_settings.h"

#include "settings/profile.h"

namespace mzrw::app {

FrameSettings readFrameSettings(const settings::Profile& profile) {
  FrameSettings frame;
  // The last argument is the value for an absent key: an empty profile gives tool bar 1 and the
  // status bar, no tool bar 2 and no kept placement. A stored 2 reads as off.
  frame.toolBar1 = profile.GetProfileInt("Display", "ToolBar1", 1) == 1;
  frame.toolBar2 = profile.GetProfileInt("Display", "ToolBar2", 0) == 1;
  frame.statusBar = profile.GetProfileInt("Display", "StatusBar", 1) == 1;
  frame.savePlacement = profile.GetProfileInt("WindowSize", "Save", 0) == 1;
  return frame;
}

void writeFrameSettings(settings::Profile& profile, const FrameSettings& frame) {
  profile.WriteProfileInt("Display", "Toolbar2", frame.toolBar2 ? 1 : 0);
  profile.WriteProfileInt("WindowSize", "Save", frame.savePlacement ? 1 : 0);
  profile.WriteProfileInt("Display", "Toolbar1", frame.toolBar1 ? 1 : 0);
  profile.WriteProfileInt("Display", "Statusbar", frame.statusBar ? 1 : 0);
}

}  // namespace mzrw::app
