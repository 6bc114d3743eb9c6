/*
 * Reads and writes the main window's placement as ten integers in one profile section, and
 * corrects a rectangle that would open out of reach. readPlacement gives the rectangle as stored,
 * whether or not it fits a screen; visibleNormalRect is the separate step that checks it against
 * the given screens. It needs the primary screen at the front of the list, since that is where a
 * lost window goes.
 */
#include "app/window_placement.h"

#include <algorithm>

#include "settings/profile.h"

namespace mzrw::app {
namespace {

constexpr const char* kSection = "WindowSize";
// The part of the title bar that must lie on a screen for the user to grab
// the window and move it.
constexpr int kTitleBand = 24;
constexpr int kGrabWidth = 48;

// A gap between the rectangles gives a negative width or height, which fails against a positive
// minimum.
bool overlaps(const PlacementRect& a, const PlacementRect& b, int minWidth, int minHeight) {
  const int width = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int height = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return width >= minWidth && height >= minHeight;
}

}  // namespace

WindowPlacement readPlacement(const settings::Profile& profile, int borderWidth,
                              int borderHeight) {
  WindowPlacement p;
  auto read = [&](const char* key, int fallback) {
    return profile.GetProfileInt(kSection, key, fallback);
  };
  p.flags = read("Flags", 1);
  p.showCmd = read("showCmd", kShowNormal);
  p.minPosX = read("MinPosX", 0);
  p.minPosY = read("MinPosY", 0);
  // Negative by default: a border 4 wide gives -4.
  p.maxPosX = read("MaxPosX", -borderWidth);
  p.maxPosY = read("MaxPosY", -borderHeight);
  p.normal.left = read("NormPosL", 0);
  p.normal.top = read("NormPosT", 0);
  p.normal.right = read("NormPosR", 500);
  p.normal.bottom = read("NormPosB", 350);
  return p;
}

void writePlacement(settings::Profile& profile, const WindowPlacement& p) {
  auto write = [&](const char* key, int value) { profile.WriteProfileInt(kSection, key, value); };
  write("Flags", p.flags);
  write("showCmd", p.showCmd);
  write("MinPosX", p.minPosX);
  write("MinPosY", p.minPosY);
  write("MaxPosX", p.maxPosX);
  write("MaxPosY", p.maxPosY);
  write("NormPosL", p.normal.left);
  write("NormPosT", p.normal.top);
  write("NormPosR", p.normal.right);
  write("NormPosB", p.normal.bottom);
}

PlacementRect visibleNormalRect(const PlacementRect& stored,
                                std::span<const PlacementRect> screens) {
  if (screens.empty()) return stored;
  const bool usable = stored.width() > 0 && stored.height() > 0;
  if (usable) {
    const PlacementRect titleBand{stored.left, stored.top, stored.right,
                                  stored.top + std::min(kTitleBand, stored.height())};
    for (const PlacementRect& screen : screens) {
      // The needed overlap shrinks with small windows. On a screen 0 to 1920 wide, a 500 wide
      // window at left 1900 shows 20 of the 48 wanted and is moved; at left 1800 it shows 120 and,
      // given enough height, stays.
      if (overlaps(titleBand, screen, std::min(kGrabWidth, stored.width()),
                   std::min(kTitleBand, stored.height()) / 2))
        return stored;
    }
  }
  const PlacementRect& primary = screens.front();
  const WindowPlacement defaults;
  // A usable size is kept up to the primary's: 3000 x 800 becomes 1920 x 800 on a 1920 x 1080
  // screen; an unusable one falls back to 500 x 350.
  const int width = std::min(usable ? stored.width() : defaults.normal.width(), primary.width());
  const int height =
      std::min(usable ? stored.height() : defaults.normal.height(), primary.height());
  return {primary.left, primary.top, primary.left + width, primary.top + height};
}

}  // namespace mzrw::app
