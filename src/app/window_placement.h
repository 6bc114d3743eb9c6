// The main window's placement as section WindowSize keeps it, and the rule
// that brings a stored placement that no screen shows back into view.
#pragma once

#include <span>

namespace mzrw::settings {
class Profile;
}

namespace mzrw::app {

struct PlacementRect {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;

  int width() const { return right - left; }
  int height() const { return bottom - top; }
  bool operator==(const PlacementRect&) const = default;
};

// Show commands of the stored record.
inline constexpr int kShowNormal = 1;
inline constexpr int kShowMinimized = 2;
inline constexpr int kShowMaximized = 3;

struct WindowPlacement {
  int flags = 1;
  int showCmd = kShowNormal;
  int minPosX = 0;
  int minPosY = 0;
  int maxPosX = 0;
  int maxPosY = 0;
  PlacementRect normal{0, 0, 500, 350};

  bool operator==(const WindowPlacement&) const = default;
};

// The ten keys with their defaults; the maximized position defaults to
// minus the window border's width and height.
WindowPlacement readPlacement(const settings::Profile& profile, int borderWidth,
                              int borderHeight);
// Flags, showCmd, MinPosX, MinPosY, MaxPosX, MaxPosY, NormPosL, NormPosT,
// NormPosR, NormPosB in this order; the caller flushes.
void writePlacement(settings::Profile& profile, const WindowPlacement& placement);

// The normal rectangle as it can be shown on `screens` (their work areas,
// the primary first). A rectangle whose title band lies on a screen stays
// as it is; one that lies off every screen (or is empty or inverted) is
// moved to the primary screen's corner, its size kept within that screen.
PlacementRect visibleNormalRect(const PlacementRect& stored,
                                std::span<const PlacementRect> screens);

}  // namespace mzrw::app
