// The dispersion plot rendered to PNG: its size, and a tick in exactly the
// pixel columns where the hits stand in their files.
#include "view/plot/dispersion_picture.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <set>
#include <vector>

namespace mzrw::view {
namespace {

document::DispersionFile fileOf(const char* tag, std::uint32_t lines,
                                std::vector<std::pair<std::size_t, std::uint32_t>> hits) {
  document::DispersionFile f;
  f.tag = tag;
  f.lines = lines;
  for (auto [index, line] : hits) f.hits.push_back({index, line});
  return f;
}

document::Dispersion sample() {
  document::Dispersion d;
  d.files.push_back(fileOf("D:\\A.TXT", 10, {{1, 3}, {2, 8}}));
  d.files.push_back(fileOf("D:\\B.TXT", 4, {{4, 4}}));
  // Not read: the last hit's line stands for the file's length.
  d.files.push_back(fileOf("D:\\GONE.TXT", 0, {{6, 2}, {7, 5}}));
  // The first line and the last of a long file.
  d.files.push_back(fileOf("D:\\LONG.TXT", 100000, {{9, 1}, {10, 100000}}));
  d.hits = 7;
  return d;
}

// Columns inside the bar, one pixel row through its middle, that are dark.
std::set<int> darkColumns(const QImage& image, const QRectF& bar) {
  std::set<int> columns;
  const int y = static_cast<int>(bar.center().y());
  for (int x = static_cast<int>(bar.left()); x < static_cast<int>(bar.right()); ++x) {
    if (qGray(image.pixel(x, y)) < 128) columns.insert(x);
  }
  return columns;
}

TEST(DispersionPicture, PngHasThePictureSizeAndTicksWhereTheHitsStand) {
  const DispersionPicture picture(sample(), QStringLiteral("cat"));
  QImage image;
  ASSERT_TRUE(image.loadFromData(picture.toPng(), "PNG"));
  EXPECT_EQ(image.size(), picture.size());
  EXPECT_GE(image.width(), DispersionPicture::kBarWidth);
  EXPECT_GE(image.height(), 4 * DispersionPicture::kRowHeight);

  // Line n of L lines stands at (n - 0.5) / L of the bar.
  const std::vector<std::vector<double>> expected{
      {2.5 / 10, 7.5 / 10}, {3.5 / 4}, {1.5 / 5, 4.5 / 5}, {0.5 / 100000, 99999.5 / 100000}};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const QRectF bar = picture.barRect(i);
    EXPECT_EQ(bar.width(), DispersionPicture::kBarWidth);
    std::set<int> want;
    for (double at : expected[i])
      want.insert(static_cast<int>(bar.left()) + static_cast<int>(std::floor(at * bar.width())));
    EXPECT_EQ(darkColumns(image, bar), want) << "file " << i;
  }
}

TEST(DispersionPicture, AClickOnATickNamesItsLineOfTheSet) {
  const DispersionPicture picture(sample());
  const QRectF bar = picture.barRect(0);
  const qreal y = bar.center().y();
  const qreal tick = bar.left() + 450;  // line 8 of 10
  EXPECT_EQ(picture.hitAt({tick + 0.5, y}), std::optional<std::size_t>(2));
  EXPECT_EQ(picture.hitAt({tick + 3, y}), std::optional<std::size_t>(2));
  EXPECT_EQ(picture.hitAt({tick + 20, y}), std::nullopt);
  EXPECT_EQ(picture.hitAt({bar.left() + 150, picture.barRect(1).center().y()}), std::nullopt);
  EXPECT_EQ(picture.hitAt({bar.left() + 525.5, picture.barRect(1).center().y()}),
            std::optional<std::size_t>(4));
  EXPECT_EQ(picture.hitAt({tick, -5}), std::nullopt);
  EXPECT_EQ(picture.hitAt({tick, picture.size().height() + 50.0}), std::nullopt);
}

TEST(DispersionPicture, HitsWithoutLineNumbersDrawNoTickButAreCounted) {
  document::Dispersion d;
  d.files.push_back(fileOf("D:\\A.TXT", 10, {{0, 0}, {1, 0}}));
  d.hits = 2;
  d.withoutLineNumbers = true;
  const DispersionPicture picture(d);
  const QImage image = picture.toImage();
  EXPECT_TRUE(darkColumns(image, picture.barRect(0)).empty());
  const QByteArray svg = picture.toSvg();
  EXPECT_TRUE(svg.contains("<svg"));
  EXPECT_TRUE(svg.contains("D:\\A.TXT")) << svg.toStdString();
}

TEST(DispersionPicture, HitsOfOneColumnAndNeighbouringColumnsAreOneStroke) {
  // Lines 1 to 4 of 1200 fall on columns 0, 0, 1, 1; thousands of hits draw
  // no more strokes than the bar has columns.
  document::Dispersion d;
  std::vector<std::pair<std::size_t, std::uint32_t>> hits;
  for (std::uint32_t line = 1; line <= 4; ++line) hits.push_back({line, line});
  for (std::uint32_t i = 0; i < 20000; ++i) hits.push_back({100 + i, 601 + i % 3});
  d.files.push_back(fileOf("D:\\A.TXT", 1200, hits));
  d.hits = hits.size();
  const DispersionPicture picture(d);
  const QByteArray svg = picture.toSvg();
  EXPECT_EQ(svg.count("height=\"16\"/>"), 1 + 2);  // the bar and two strokes
  const QRectF bar = picture.barRect(0);
  EXPECT_EQ(darkColumns(picture.toImage(), bar),
            (std::set<int>{static_cast<int>(bar.left()), static_cast<int>(bar.left()) + 1,
                           static_cast<int>(bar.left()) + 300, static_cast<int>(bar.left()) + 301}));
}

}  // namespace
}  // namespace mzrw::view
