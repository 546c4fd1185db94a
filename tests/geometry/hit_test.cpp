/*
 * Builds vector items in memory and checks which points they answer to and how far their bounds
 * reach. The helpers make a path and wrap it in an item painted by a fill or by a stroke alone,
 * and the tests then ask the item, or the art that holds several, about points and bounds. Path
 * coordinates and stroke widths are given before the item's transform, while the probed points are
 * given after it.
 */
#include <gtest/gtest.h>

#include "runtime/paint.h"

namespace rt {
namespace {

Path box(double x, double y, double w, double h) {
  Path p;
  p.rect(x, y, w, h);
  return p;
}

VectorItem filled(Path path, Matrix transform = {}) {
  VectorItem item;
  item.path = std::move(path);
  item.transform = transform;
  item.fill = Paint::solid(Color::rgb(0xff0000));
  return item;
}

VectorItem stroked(Path path, double width, Matrix transform = {}) {
  VectorItem item;
  item.path = std::move(path);
  item.transform = transform;
  item.stroke = Paint::solid(Color::rgb(0x0000ff));
  item.strokeStyle.width = width;
  return item;
}

Path segment(Point a, Point b) {
  Path p;
  p.moveTo(a);
  p.lineTo(b);
  return p;
}

TEST(VectorArtHits, OverlappingShapesHitWhereEitherIs) {
  VectorArt art;
  art.items.push_back(filled(box(0, 0, 20, 20)));
  art.items.push_back(filled(box(10, 10, 20, 20)));
  EXPECT_TRUE(art.hits({5, 5}));
  EXPECT_TRUE(art.hits({15, 15}));
  EXPECT_TRUE(art.hits({25, 25}));
  EXPECT_FALSE(art.hits({25, 5}));
  EXPECT_FALSE(art.hits({5, 25}));
}

TEST(VectorArtHits, FillFollowsTheItemTransform) {
  VectorArt art;
  // Scaling by 2 and turning takes a local (x, y) to (100 - 2y, 2x), so the box covers x 80 to 100
  // and y 0 to 20. The point (90, 10) comes from the local (5, 5).
  art.items.push_back(filled(box(0, 0, 10, 10), Matrix::compose(100, 0, 2, 2, 90)));
  EXPECT_TRUE(art.hits({90, 10}));  // turned a quarter clockwise around (100, 0)
  EXPECT_FALSE(art.hits({110, 10}));
}

struct StrokeCase {
  const char* name;
  Matrix transform;
  Point inside, outside;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of its
// type; a failing case then shows its name.
void PrintTo(const StrokeCase& c, std::ostream* os) { *os << c.name; }

class StrokeWidth : public ::testing::TestWithParam<StrokeCase> {};

// A line from (0, 0) to (100, 0) stroked 10 wide, before the item transform.
TEST_P(StrokeWidth, HitsWithinHalfTheScaledWidth) {
  const StrokeCase& c = GetParam();
  const VectorItem item = stroked(segment({0, 0}, {100, 0}), 10, c.transform);
  EXPECT_TRUE(item.hits(c.inside));
  EXPECT_FALSE(item.hits(c.outside));
}

// Half of 10 is 5, which the scale by 2 makes 10, hence 9.9 in and 10.1 out. The turned line runs
// down the y axis and is probed on both sides. In the last case (106, 0) lies 6 past the end, more
// than the 5 a round or square cap could add.
INSTANTIATE_TEST_SUITE_P(Geometry, StrokeWidth,
                         ::testing::Values(StrokeCase{"Plain", {}, {50, 4.9}, {50, 5.1}},
                                           StrokeCase{"ScaledTwice", Matrix::scale(2, 2), {100, 9.9}, {100, 10.1}},
                                           StrokeCase{"Turned", Matrix::compose(0, 0, 1, 1, 90), {-4.9, 50}, {5.1, 50}},
                                           StrokeCase{"BeyondTheEnd", {}, {99, 4}, {106, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(VectorItemHits, StrokeOnlyShapeIsHollow) {
  const VectorItem ring = stroked(box(0, 0, 40, 40), 4);
  EXPECT_TRUE(ring.hits({1, 20}));
  EXPECT_TRUE(ring.hits({-1.5, 20}));
  EXPECT_FALSE(ring.hits({20, 20}));
}

TEST(VectorItemHits, NothingPaintedNeverHitsButTransparentDoes) {
  VectorItem bare;
  bare.path = box(0, 0, 10, 10);
  // A stroke this wide would cover the whole box, but a width without a paint must not count.
  bare.strokeStyle.width = 50;
  EXPECT_FALSE(bare.hits({5, 5}));

  VectorItem ghost = filled(box(0, 0, 10, 10));
  ghost.opacity = 0;
  EXPECT_TRUE(ghost.hits({5, 5}));
}

TEST(VectorItemHits, HoleEmptyOnlyUnderEvenOdd) {
  Path frame = box(0, 0, 30, 30);
  frame.rect(10, 10, 10, 10);  // wound the same way as the outside
  VectorItem item = filled(frame);
  // Both outlines wind around (15, 15) in the same direction, so the winding number is 2 and
  // non-zero fills it; even-odd sees two crossings and leaves it out.
  EXPECT_TRUE(item.hits({15, 15}));
  item.fillRule = FillRule::EvenOdd;
  EXPECT_FALSE(item.hits({15, 15}));
  EXPECT_TRUE(item.hits({5, 15}));
}

TEST(VectorItemHits, ClipsIntersect) {
  VectorItem item = filled(box(0, 0, 100, 100));
  Path disc;
  disc.ellipse(50, 50, 20, 20);
  item.clips = {disc, box(50, 0, 50, 100)};
  EXPECT_TRUE(item.hits({60, 50}));
  EXPECT_FALSE(item.hits({40, 50}));  // inside the disc, outside the box
  EXPECT_FALSE(item.hits({90, 50}));  // inside the box, outside the disc

  // Clips are in the art's space, not moved by the item's transform.
  VectorItem moved = filled(box(0, 0, 10, 10), Matrix::translate(200, 0));
  // If the clip moved with the item it would start at x 200 and let (207, 5) through.
  moved.clips = {box(0, 0, 205, 10)};
  EXPECT_TRUE(moved.hits({202, 5}));
  EXPECT_FALSE(moved.hits({207, 5}));
}

TEST(VectorItemBounds, IncludeTheStroke) {
  EXPECT_EQ(filled(box(0, 0, 10, 10), Matrix::translate(5, 5)).bounds().x, 5);

  VectorItem round = stroked(box(0, 0, 10, 10), 4);
  round.strokeStyle.join = LineJoin::Round;
  const Rect r = round.bounds();
  EXPECT_NEAR(r.x, -2, 1e-9);
  EXPECT_NEAR(r.right(), 12, 1e-9);

  const Rect scaled = stroked(box(0, 0, 10, 10), 4, Matrix::scale(3, 3)).bounds();
  EXPECT_NEAR(scaled.x, -6, 1e-9);  // the width grows with the transform
}

TEST(VectorItemBounds, SharpMiterReachesPastHalfTheWidth) {
  Path spike;
  spike.moveTo({0, 0});
  spike.lineTo({100, 10});
  spike.lineTo({0, 20});
  VectorItem item = stroked(spike, 2);
  // The edges meet at about 11.4 degrees, so the miter is about 10 times the stroke width and its
  // tip lands near x 110. A limit of 20 allows that, a limit of 4 does not.
  item.strokeStyle.miterLimit = 20;
  EXPECT_GT(item.bounds().right(), 105);
  item.strokeStyle.miterLimit = 4;  // too sharp for this limit: cut to a bevel
  EXPECT_LT(item.bounds().right(), 101.1);
}

TEST(VectorArtBounds, UnionOfItems) {
  VectorArt art;
  EXPECT_TRUE(art.bounds().empty);
  art.items.push_back(filled(box(0, 0, 10, 10)));
  art.items.push_back(filled(box(0, 0, 10, 10), Matrix::translate(30, -5)));
  const Rect b = art.bounds();
  // The second box covers x 30 to 40 and y -5 to 5, so each item supplies some of the outer edges.
  EXPECT_EQ(b.x, 0);
  EXPECT_EQ(b.y, -5);
  EXPECT_EQ(b.right(), 40);
  EXPECT_EQ(b.bottom(), 10);
}

}  // namespace
}  // namespace rt
