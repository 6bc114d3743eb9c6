/*
 * Checks how a window placement is stored in a settings profile and the rectangle arithmetic that
 * arranges windows on screen. The storage tests go through a Profile in both directions, so key
 * names, key order and fallback values are fixed along with the parsed struct. The visibility
 * cases run one table against two fixed screens, and the tiling tests compare lists of rectangles,
 * so the order of the results counts too. Rectangles are given as left, top, right, bottom, and
 * neighbours share an edge value.
 */
#include "app/window_placement.h"

#include <gtest/gtest.h>

#include "app/window_tiling.h"
#include "settings/profile.h"

namespace mzrw::app {

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// PlacementRect.
void PrintTo(const PlacementRect& r, std::ostream* out) {
  *out << "(" << r.left << ", " << r.top << ")-(" << r.right << ", " << r.bottom << ")";
}

namespace {

TEST(WindowPlacement, MissingKeysGiveTheDefaultPlacement) {
  // The two numbers come back negated as the fallback for maxPosX and maxPosY; they differ so that
  // a swap would show.
  const WindowPlacement p = readPlacement(settings::Profile(), 4, 5);
  EXPECT_EQ(p.flags, 1);
  EXPECT_EQ(p.showCmd, kShowNormal);
  EXPECT_EQ(p.maxPosX, -4);
  EXPECT_EQ(p.maxPosY, -5);
  EXPECT_EQ(p.normal, (PlacementRect{0, 0, 500, 350}));
}

TEST(WindowPlacement, WrittenPlacementReadsBackInKeyOrder) {
  settings::Profile profile;
  WindowPlacement p;
  p.showCmd = kShowMaximized;
  p.maxPosX = -8;
  p.normal = {10, 20, 810, 620};
  writePlacement(profile, p);
  // The stored MaxPosY=0 must win over the fallback of -4 that this call would give for a missing
  // key.
  EXPECT_EQ(readPlacement(profile, 4, 4), p);
  EXPECT_EQ(profile.bytes(),
            "[WindowSize]\r\nFlags=1\r\nshowCmd=3\r\nMinPosX=0\r\nMinPosY=0\r\nMaxPosX=-8\r\n"
            "MaxPosY=0\r\nNormPosL=10\r\nNormPosT=20\r\nNormPosR=810\r\nNormPosB=620\r\n");
}

TEST(WindowPlacement, HandWrittenNonsenseReadsAsNumbersOrDefaults) {
  const settings::Profile profile = settings::Profile::fromBytes(
      "[WindowSize]\r\nNormPosL=abc\r\nNormPosR=\r\nshowCmd=3x\r\n");
  const WindowPlacement p = readPlacement(profile, 4, 4);
  // A key that is present but has no digits reads as 0. For NormPosR that differs from a missing
  // key, which would give 500; "3x" keeps its leading 3.
  EXPECT_EQ(p.normal.left, 0);
  EXPECT_EQ(p.normal.right, 0);
  EXPECT_EQ(p.showCmd, kShowMaximized);
}

struct VisibilityCase {
  PlacementRect stored;
  PlacementRect shown;
};

class VisibleNormalRect : public testing::TestWithParam<VisibilityCase> {};

TEST_P(VisibleNormalRect, KeepsWhatAScreenShowsAndMovesTheRest) {
  const PlacementRect screens[] = {{0, 0, 1280, 900}, {1280, 0, 2560, 900}};
  // The size is taken from the stored edges before a move: -4400 - (-5000) = 600 and -4600 -
  // (-5000) = 400, hence (0, 0)-(600, 400).
  EXPECT_EQ(visibleNormalRect(GetParam().stored, screens), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    WindowPlacement, VisibleNormalRect,
    testing::Values(
        VisibilityCase{{0, 0, 500, 350}, {0, 0, 500, 350}},
        // On the second screen.
        VisibilityCase{{1500, 100, 2000, 500}, {1500, 100, 2000, 500}},
        // Partly off the right edge, title bar still reachable.
        VisibilityCase{{2400, 10, 3000, 400}, {2400, 10, 3000, 400}},
        // Far off every screen: back to the primary's corner, size kept.
        VisibilityCase{{-5000, -5000, -4400, -4600}, {0, 0, 600, 400}},
        VisibilityCase{{0, 3000, 800, 3500}, {0, 0, 800, 500}},
        // Title bar above the top edge though the body shows: not grabbable.
        VisibilityCase{{100, -300, 600, 200}, {0, 0, 500, 500}},
        // Off the screens and larger than them: shrunk to fit.
        VisibilityCase{{-9000, 5000, 1000, 25000}, {0, 0, 1280, 900}},
        // Inverted or empty: the default size.
        VisibilityCase{{500, 350, 0, 0}, {0, 0, 500, 350}},
        VisibilityCase{{10, 10, 10, 10}, {0, 0, 500, 350}}));

TEST(WindowTiling, UpToThreeWindowsShareOneColumnOrRow) {
  const PlacementRect area{0, 0, 900, 600};
  EXPECT_EQ(tileRects(2, area, TileDirection::OneAboveTheOther),
            (std::vector<PlacementRect>{{0, 0, 900, 300}, {0, 300, 900, 600}}));
  EXPECT_EQ(tileRects(3, area, TileDirection::SideBySide),
            (std::vector<PlacementRect>{{0, 0, 300, 600}, {300, 0, 600, 600}, {600, 0, 900, 600}}));
  EXPECT_EQ(tileRects(1, area, TileDirection::SideBySide), (std::vector<PlacementRect>{area}));
  EXPECT_TRUE(tileRects(0, area, TileDirection::SideBySide).empty());
}

TEST(WindowTiling, MoreWindowsFormAGridThatFillsTheArea) {
  const PlacementRect area{0, 0, 1000, 600};
  const std::vector<PlacementRect> five = tileRects(5, area, TileDirection::OneAboveTheOther);
  // Two columns: two windows in the first, three in the second.
  ASSERT_EQ(five.size(), 5u);
  // The columns are 500 wide each, but their rows differ: 600 / 2 = 300 in the first and 600 / 3 =
  // 200 in the second.
  EXPECT_EQ(five[0], (PlacementRect{0, 0, 500, 300}));
  EXPECT_EQ(five[1], (PlacementRect{0, 300, 500, 600}));
  EXPECT_EQ(five[2], (PlacementRect{500, 0, 1000, 200}));
  EXPECT_EQ(five[4], (PlacementRect{500, 400, 1000, 600}));
  // The areas must add up to the whole, so pixels lost to rounding show without fixing the layout
  // of seven windows.
  long long covered = 0;
  for (const PlacementRect& r : tileRects(7, area, TileDirection::SideBySide))
    covered += static_cast<long long>(r.width()) * r.height();
  EXPECT_EQ(covered, 1000LL * 600);
}

TEST(WindowTiling, CascadedWindowsKeepMostOfTheArea) {
  // Three windows need two steps of 26, so each is 1000 - 52 = 948 wide and 620 - 52 = 568 high.
  const PlacementRect area{0, 0, 1000, 620};
  // Three windows: the last one reaches the bottom right corner.
  EXPECT_EQ(cascadeRects(3, area, 26),
            (std::vector<PlacementRect>{{0, 0, 948, 568}, {26, 26, 974, 594}, {52, 52, 1000, 620}}));
  EXPECT_EQ(cascadeRects(1, area, 26), (std::vector<PlacementRect>{area}));
  // Many windows: half the area each, starting over at the corner.
  const std::vector<PlacementRect> many = cascadeRects(30, area, 26);
  ASSERT_EQ(many.size(), 30u);
  for (const PlacementRect& r : many) {
    EXPECT_EQ(r.width(), 500);
    EXPECT_EQ(r.height(), 310);
    EXPECT_LE(r.bottom, area.bottom);
  }
  // Window 11 starts at 11 * 26 = 286 and ends at 596. Window 12 would end at 312 + 310 = 622,
  // below the area's 620, so it starts over at 0.
  EXPECT_EQ(many[12].left, 0);
  EXPECT_EQ(many[11].top, 286);
  EXPECT_TRUE(cascadeRects(0, area, 26).empty());
}

TEST(WindowTiling, IconsLineUpAlongTheBottom) {
  // Two icons of 100 fit into 250; a third would end at 300, so it opens a new row above, at 400 -
  // 2 * 30 = 340.
  const PlacementRect area{0, 0, 250, 400};
  EXPECT_EQ(iconRowRects(3, 100, 30, area),
            (std::vector<PlacementRect>{{0, 370, 100, 400}, {100, 370, 200, 400}, {0, 340, 100, 370}}));
}

}  // namespace
}  // namespace mzrw::app
