/*
 * Computes window rectangles from a count and an area and moves no window itself. Each function
 * returns its rectangles in window order, and an empty vector for a count of zero or less. Tiling
 * cuts the area twice through edge, first into lanes and then within a lane; the cascade and the
 * icon row step by fixed distances instead.
 */
#include "app/window_tiling.h"

#include <algorithm>
#include <cmath>

namespace mzrw::app {
namespace {

// Splits [start, end) into `parts` pieces; the last piece takes what is left.
int edge(int start, int end, int parts, int index) {
  // Both neighbours compute a shared edge from the same index, so no gap opens: 100 in 3 parts has
  // edges 0, 33, 66 and 100. The product is taken in long long to keep it from overflowing int.
  return start + static_cast<int>(static_cast<long long>(end - start) * index / parts);
}

}  // namespace

std::vector<PlacementRect> tileRects(int count, const PlacementRect& area,
                                     TileDirection direction) {
  std::vector<PlacementRect> rects;
  if (count <= 0) return rects;
  const int lanes = count <= 3 ? 1 : static_cast<int>(std::sqrt(static_cast<double>(count)));
  const bool columns = direction == TileDirection::OneAboveTheOther;
  for (int lane = 0; lane < lanes; ++lane) {
    // Earlier lanes take count / lanes windows, the last `count % lanes`
    // lanes one more.
    const int extra = count % lanes;
    // Five windows make two lanes with extra 1: lane 0 gets 2, lane 1 gets 3.
    const int inLane = count / lanes + (lane >= lanes - extra ? 1 : 0);
    for (int i = 0; i < inLane; ++i) {
      PlacementRect r;
      if (columns) {
        r.left = edge(area.left, area.right, lanes, lane);
        r.right = edge(area.left, area.right, lanes, lane + 1);
        r.top = edge(area.top, area.bottom, inLane, i);
        r.bottom = edge(area.top, area.bottom, inLane, i + 1);
      } else {
        r.top = edge(area.top, area.bottom, lanes, lane);
        r.bottom = edge(area.top, area.bottom, lanes, lane + 1);
        r.left = edge(area.left, area.right, inLane, i);
        r.right = edge(area.left, area.right, inLane, i + 1);
      }
      rects.push_back(r);
    }
  }
  return rects;
}

std::vector<PlacementRect> cascadeRects(int count, const PlacementRect& area, int step) {
  std::vector<PlacementRect> rects;
  if (count <= 0) return rects;
  // Guards the division below against a step of zero.
  step = std::max(step, 1);
  // Four windows at step 30 in 1000 x 800 are 910 x 710. Thirty would leave 130 x -70, so half the
  // area, 500 x 400, is used instead.
  const int width = std::max(area.width() - (count - 1) * step, area.width() / 2);
  const int height = std::max(area.height() - (count - 1) * step, area.height() / 2);
  // How many offsets fit before a window would leave the area: for 500 x 400 in 1000 x 800 at step
  // 30, 400 / 30 + 1 = 14, so the 15th window starts at offset 0 again.
  const int room =
      std::max(1, std::min(area.width() - width, area.height() - height) / step + 1);
  for (int i = 0; i < count; ++i) {
    const int offset = (i % room) * step;
    rects.push_back({area.left + offset, area.top + offset, area.left + offset + width,
                     area.top + offset + height});
  }
  return rects;
}

std::vector<PlacementRect> iconRowRects(int count, int width, int height,
                                        const PlacementRect& area) {
  std::vector<PlacementRect> rects;
  if (count <= 0 || width <= 0 || height <= 0) return rects;
  // At least one per row, so that a window wider than the area does not make the divisor zero.
  const int perRow = std::max(1, area.width() / width);
  for (int i = 0; i < count; ++i) {
    const int left = area.left + (i % perRow) * width;
    const int bottom = area.bottom - (i / perRow) * height;
    rects.push_back({left, bottom - height, left + width, bottom});
  }
  return rects;
}

}  // namespace mzrw::app
