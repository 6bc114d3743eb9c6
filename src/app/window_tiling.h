// Where the window commands put the result windows inside the client area:
// tiles one above the other or side by side, cascades, and the row of
// minimized windows along the bottom.
#pragma once

#include <vector>

#include "app/window_placement.h"

namespace mzrw::app {

enum class TileDirection { OneAboveTheOther, SideBySide };

// `count` rectangles that fill `area` without overlap: up to three windows
// share it in one column (one above the other) or one row (side by side);
// more windows form a grid of about as many columns as rows, the later
// columns (rows) taking one window more when they do not divide evenly.
std::vector<PlacementRect> tileRects(int count, const PlacementRect& area,
                                     TileDirection direction);

// `count` cascaded rectangles in `area`, each `step` down and right of the
// one before: as large as the area leaves room for the last one, but never
// below half of it; the offsets start over at the top left when the next
// one would reach beyond the area.
std::vector<PlacementRect> cascadeRects(int count, const PlacementRect& area, int step);

// Rectangles of `count` minimized windows of `width` x `height`, left to
// right along the bottom of `area`, further rows above when one is full.
std::vector<PlacementRect> iconRowRects(int count, int width, int height,
                                        const PlacementRect& area);

}  // namespace mzrw::app
