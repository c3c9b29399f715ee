/*
 * Checks the region's pixel sets through Contains, Bounds, equality and a span walk. The cases
 * are: crossed and zero-width rectangles, cutting pixels out with Difference, overlapping and
 * touching unions, Offset, and the symmetry of rounded corners. Equality compares the internal
 * rows, so an equal result must also be stored with the same spans, merged the same way.
 */
#include "platform/ui/draw/region.h"

#include <gtest/gtest.h>

namespace platform::ui::draw {
namespace {

int PixelCount(const Region& r) {
  int count = 0;
  // Each span adds right minus left, so the total counts every pixel once because spans never
  // overlap.
  r.ForEachSpan([&](int, int left, int right) { count += right - left; });
  return count;
}

TEST(RegionTest, RectangleExcludesRightAndBottomAndOrdersCorners) {
  // With crossed corners, (5, 4, 2, 1) covers x 2 to 4 and y 1 to 3, which is nine pixels.
  const Region r = Region::Rectangle(5, 4, 2, 1);  // crossed: same as (2, 1, 5, 4)
  EXPECT_EQ(r, Region::Rectangle(2, 1, 5, 4));
  EXPECT_EQ(r.Bounds(), (Rect{2, 1, 5, 4}));
  EXPECT_TRUE(r.Contains(2, 1));
  EXPECT_TRUE(r.Contains(4, 3));
  EXPECT_FALSE(r.Contains(5, 3));
  EXPECT_FALSE(r.Contains(4, 4));
  EXPECT_EQ(PixelCount(r), 9);
  EXPECT_TRUE(Region::Rectangle(3, 0, 3, 10).IsEmpty());
  EXPECT_EQ(Region().Bounds(), Rect{});
}

TEST(RegionTest, CornerPixelsCutByDifference) {
  // A button-like region: a 10 x 6 rectangle without its four corner pixels.
  Region r = Region::Rectangle(0, 0, 10, 6);
  for (const auto& [x, y] : {std::pair{0, 0}, {9, 0}, {0, 5}, {9, 5}}) {
    r = r.Difference(Region::Rectangle(x, y, x + 1, y + 1));
  }
  // The 10 x 6 rectangle has 60 pixels, and four one-pixel corners are removed, leaving 56. Bounds
  // stays whole because the middle rows still reach both edges.
  EXPECT_EQ(PixelCount(r), 56);
  EXPECT_FALSE(r.Contains(0, 0));
  EXPECT_FALSE(r.Contains(9, 5));
  EXPECT_TRUE(r.Contains(1, 0));
  EXPECT_TRUE(r.Contains(0, 1));
  EXPECT_EQ(r.Bounds(), (Rect{0, 0, 10, 6}));
  // Cutting the middle of a row leaves two spans.
  const Region split = Region::Rectangle(0, 0, 10, 1).Difference(Region::Rectangle(4, 0, 6, 1));
  int spans = 0;
  split.ForEachSpan([&](int, int, int) { ++spans; });
  EXPECT_EQ(spans, 2);
  EXPECT_FALSE(split.Contains(5, 0));
}

TEST(RegionTest, UnionAndIntersectMergeOverlaps) {
  const Region a = Region::Rectangle(0, 0, 4, 4);
  const Region b = Region::Rectangle(2, 2, 6, 6);
  // The two 4 x 4 squares share a 2 x 2 block, so the union counts 28 pixels.
  EXPECT_EQ(PixelCount(a.Union(b)), 16 + 16 - 4);
  EXPECT_EQ(a.Intersect(b), Region::Rectangle(2, 2, 4, 4));
  // Touching rectangles must merge into single spans to equal the 8-wide rectangle, because
  // equality compares the stored rows.
  EXPECT_EQ(a.Union(Region::Rectangle(4, 0, 8, 4)), Region::Rectangle(0, 0, 8, 4));
  EXPECT_TRUE(a.Difference(a).IsEmpty());
  // The moved region also keeps its negative row y = -1.
  EXPECT_EQ(a.Offset(3, -1), Region::Rectangle(3, -1, 7, 3));
}

TEST(RegionTest, RoundRectangleCutsCornersSymmetrically) {
  // The skinned forms' outline: 642 x 510 with 24-pixel corner ellipses.
  const Region r = Region::RoundRectangle(0, 0, 642, 510, 24, 24);
  EXPECT_EQ(r.Bounds(), (Rect{0, 0, 642, 510}));
  for (const auto& [x, y] : {std::pair{0, 0}, {641, 0}, {0, 509}, {641, 509}, {2, 2}}) {
    EXPECT_FALSE(r.Contains(x, y)) << x << "," << y;
  }
  for (const auto& [x, y] : {std::pair{321, 0}, {0, 255}, {641, 255}, {321, 509}, {6, 6}}) {
    EXPECT_TRUE(r.Contains(x, y)) << x << "," << y;
  }
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 12; ++x) {
      // The first check mirrors a corner pixel through the centre to the opposite corner. The
      // second swaps x and y, which holds here because the ellipse is as wide as it is high.
      EXPECT_EQ(r.Contains(x, y), r.Contains(641 - x, 509 - y)) << x << "," << y;
      EXPECT_EQ(r.Contains(x, y), r.Contains(y, x)) << x << "," << y;
    }
  }
  // Without an ellipse it is the plain rectangle.
  EXPECT_EQ(Region::RoundRectangle(0, 0, 5, 5, 0, 0), Region::Rectangle(0, 0, 5, 5));
}

}  // namespace
}  // namespace platform::ui::draw
