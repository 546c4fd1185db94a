/*
 * Checks the 2D and 3D geometry from plain boxes up to curved paths, with expected values worked
 * out by hand or by a second formula. Boxes and plane matrices come first, then 3D matrices
 * projected to a homography, whose flat case must agree with the plane matrix. Arcs are built as
 * cubics and judged through their flattened points, and hit tests and distances work on paths in
 * the same way. Coordinates are those of the screen, with y pointing down, which decides what
 * clockwise and a positive sweep mean.
 */
#include "runtime/geom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace rt {
namespace {

// An absolute tolerance, fit for coordinates up to some hundreds; tests on flattened curves use
// wider limits of their own.
constexpr double kEps = 1e-9;
constexpr double kPi = std::numbers::pi;

void expectNear(Point actual, Point expected, double eps = kEps) {
  EXPECT_NEAR(actual.x, expected.x, eps);
  EXPECT_NEAR(actual.y, expected.y, eps);
}

TEST(Rect, IncludeAndIntersect) {
  // Emptiness is a state of its own, not a box of size zero at the origin. Otherwise the first
  // point, (5, 5), would stretch the box to reach (0, 0), and inflating an empty box would give it
  // an area.
  Rect r;
  r.include(Rect{});  // an empty box changes nothing
  EXPECT_TRUE(r.empty);
  r.include(Point{5, 5});
  r.include(Point{-1, 8});
  EXPECT_FALSE(r.empty);
  EXPECT_EQ(r.x, -1);
  EXPECT_EQ(r.y, 5);
  EXPECT_EQ(r.right(), 5);
  EXPECT_EQ(r.bottom(), 8);

  EXPECT_TRUE(Rect::of(0, 0, 10, 10).intersects(Rect::of(5, 5, 10, 10)));
  EXPECT_FALSE(Rect::of(0, 0, 10, 10).intersects(Rect::of(11, 0, 10, 10)));
  EXPECT_FALSE(Rect::of(0, 0, 10, 10).intersects(Rect{}));
  EXPECT_TRUE(Rect{}.inflated(3).empty);
}

TEST(Matrix, ComposeScalesThenRotatesClockwiseThenMoves) {
  // `compose` takes degrees, while `rotate` takes radians. (1, 0) scales to (2, 0), turns to (0,
  // 2) and moves to (10, 22); (0, 1) becomes (0, 3), then (-3, 0), then (7, 20).
  const Matrix m = Matrix::compose(10, 20, 2, 3, 90);
  expectNear(m.apply({1, 0}), {10, 22});  // the x axis turns to point down the screen
  expectNear(m.apply({0, 1}), {7, 20});
  EXPECT_NEAR(Matrix::compose(0, 0, 2, 4, 33).meanScale(), 3, kEps);
}

TEST(Matrix, ProductAppliesRightFirstAndInverseUndoes) {
  // Unequal scales and different angles make the two matrices depend on their order, so a product
  // taken the wrong way round would fail.
  const Matrix a = Matrix::compose(5, -3, 2, 1, 30), b = Matrix::compose(-7, 4, 1, 3, -70);
  const Point p{3, 8};
  expectNear((a * b).apply(p), a.apply(b.apply(p)));
  const auto inv = (a * b).inverse();
  ASSERT_TRUE(inv);
  expectNear(inv->apply((a * b).apply(p)), p);
  // A zero scale flattens the plane onto a line, which cannot be undone, so there is no inverse to
  // return.
  EXPECT_FALSE(Matrix::scale(0, 2).inverse());
}

TEST(Matrix, BoxOfRotatedBoxCoversCorners) {
  // The corners land on (0, 0), (7.07, 7.07), (0, 14.14) and (-7.07, 7.07), so the box starts at x
  // = -7.07 and is 14.14 wide and high.
  const Rect r = Matrix::rotate(kPi / 4).applyBox(Rect::of(0, 0, 10, 10));
  EXPECT_NEAR(r.x, -10 / std::sqrt(2), kEps);
  EXPECT_NEAR(r.w, 20 / std::sqrt(2), kEps);
  EXPECT_NEAR(r.h, 10 * std::sqrt(2), kEps);
}

TEST(Matrix3D, RotationAboutZIsThePlaneRotation) {
  const Matrix3D m = Matrix3D::translate(4, 5, 0) * Matrix3D::rotateZ(0.7) * Matrix3D::fromAffine(Matrix::scale(2, 3));
  ASSERT_TRUE(m.isFlat());
  const Matrix flat = m.toAffine(), expected = Matrix::translate(4, 5) * Matrix::rotate(0.7) * Matrix::scale(2, 3);
  expectNear(flat.apply({1, 2}), expected.apply({1, 2}));
  EXPECT_FALSE(Matrix3D::rotateY(0.1).isFlat());
  // A shift in depth alone already stops a matrix from being flat, since perspective would change
  // its size and a plane matrix cannot hold that.
  EXPECT_FALSE(Matrix3D::translate(0, 0, 5).isFlat());
}

// A card centred on (400, 240), turned about its vertical axis, seen from 500 in front.
class TurnedPlane : public ::testing::Test {
 protected:
  // The order of these members matters: `h` is computed from the two above it, and members are
  // initialised in the order they are declared.
  Perspective view{500, {400, 240}};
  Matrix3D toStage = Matrix3D::translate(400, 240, 0) * Matrix3D::rotateY(kPi / 6);
  Homography h = view.project(toStage);
};

TEST_F(TurnedPlane, PointMatchesTheDepthFormula) {
  for (const Point p : {Point{100, -50}, Point{-80, 30}, Point{12, 0}}) {
    const auto s = toStage.apply(p.x, p.y, 0);
    // Negative depth is nearer the viewer. The point (100, -50) gets depth -50, so k = 500 / 450 =
    // 1.11 and it lands near (496.2, 184.4).
    const double k = 500 / (500 + s[2]);
    expectNear(h.apply(p), {400 + (s[0] - 400) * k, 240 + (s[1] - 240) * k}, 1e-9);
  }
}

TEST_F(TurnedPlane, NearEdgeGrowsFarEdgeShrinksAxisStays) {
  // The height of the card's 100-high strip at `x` after projection: about 111 at x = 100 and 91
  // at x = -100. On the axis the depth is 0, so (0, 50) just moves to (400, 290).
  const auto edgeHeight = [&](double x) { return h.apply({x, 50}).y - h.apply({x, -50}).y; };
  EXPECT_GT(edgeHeight(100), 100);   // this edge swings towards the viewer
  EXPECT_LT(edgeHeight(-100), 100);  // this one away
  expectNear(h.apply({0, 50}), {400, 290});
  EXPECT_FALSE(h.isAffine());
}

TEST_F(TurnedPlane, InverseRoundTrip) {
  const auto inv = h.inverse();
  ASSERT_TRUE(inv);
  for (const Point p : {Point{100, -50}, Point{-80, 30}, Point{0, 0}}) expectNear(inv->apply(h.apply(p)), p, 1e-9);
  const Homography twice = h * *inv;
  expectNear(twice.apply({7, 9}), {7, 9}, 1e-9);
}

TEST(Perspective, FlatPlaneStaysAffineAndFocalFollowsFieldOfView) {
  const Matrix m = Matrix::compose(30, 40, 2, 2, 15);
  const Homography h = Perspective{500, {400, 240}}.project(Matrix3D::fromAffine(m));
  ASSERT_TRUE(h.isAffine());
  expectNear(h.toAffine().apply({3, 4}), m.apply({3, 4}));
  // The focal length is half the width over the tangent of half the angle: 400 / tan 45° = 400,
  // and 400 / tan 30° = 692.8.
  EXPECT_NEAR(Perspective::focalFor(90, 800), 400, kEps);
  EXPECT_NEAR(Perspective::focalFor(60, 800), 400 * std::sqrt(3), 1e-9);
}

// ---- Arcs

struct ArcCase {
  const char* name;
  Point start, end;
  double rx, ry, rotation;
  bool large, sweep;
  Point centre;  // of the resulting (possibly enlarged) circle
  double radius;
  Point through;  // a point the arc passes
  size_t cubics;  // one per quarter turn or less
};
// GoogleTest finds this by the argument's type and prints the case name instead of raw bytes; it
// must stay in the same namespace as the type.
void PrintTo(const ArcCase& c, std::ostream* os) { *os << c.name; }

class Arc : public ::testing::TestWithParam<ArcCase> {};

// Distance of the nearest flattened point to `p`.
double nearestPoint(const Path& path, Point p) {
  // This measures to the flattened points, not to the segments between them. The `through` points
  // used here are where two cubics meet or halfway along one; another point of the arc could lie
  // farther than 0.01 from the nearest of these.
  double best = 1e9;
  for (const auto& line : path.flatten(0.001))
    for (Point q : line.points) best = std::min(best, std::hypot(q.x - p.x, q.y - p.y));
  return best;
}

TEST_P(Arc, EndsExactlyAndStaysOnTheCircle) {
  const ArcCase& c = GetParam();
  Path path;
  path.moveTo(c.start);
  path.arcTo(c.rx, c.ry, c.rotation, c.large, c.sweep, c.end);
  EXPECT_EQ(path.currentPoint(), c.end);
  // The extra command is the opening `moveTo`.
  ASSERT_EQ(path.commands().size(), c.cubics + 1);
  for (const auto& line : path.flatten(0.001))
    for (Point q : line.points) EXPECT_NEAR(std::hypot(q.x - c.centre.x, q.y - c.centre.y), c.radius, 1e-3 * c.radius);
  EXPECT_LT(nearestPoint(path, c.through), 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Geometry, Arc,
    ::testing::Values(
        // y points down, so the positive sweep goes over the top.
        ArcCase{"HalfCircleSweep", {0, 0}, {2, 0}, 1, 1, 0, false, true, {1, 0}, 1, {1, -1}, 2},
        ArcCase{"HalfCircleNoSweep", {0, 0}, {2, 0}, 1, 1, 0, false, false, {1, 0}, 1, {1, 1}, 2},
        ArcCase{"RadiiTooSmallGrow", {0, 0}, {10, 0}, 0.5, 0.5, 0, false, true, {5, 0}, 5, {5, -5}, 2},
        ArcCase{"QuarterSmall", {1, 0}, {0, 1}, 1, 1, 0, false, true, {0, 0}, 1, {std::sqrt(0.5), std::sqrt(0.5)}, 1},
        ArcCase{"ThreeQuartersLarge", {1, 0}, {0, 1}, 1, 1, 0, true, false, {0, 0}, 1, {-1, 0}, 3},
        ArcCase{"RotationOfACircleChangesNothing", {0, 0}, {0, 4}, 2, 2, 45, false, true, {0, 2}, 2, {2, 2}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Path, ArcEdgeCases) {
  Path line;
  line.moveTo({0, 0});
  line.arcTo(0, 5, 0, false, true, {3, 4});  // zero radius: a straight line
  ASSERT_EQ(line.commands().size(), 2u);
  EXPECT_EQ(line.commands()[1].op, Path::Op::Line);

  Path none;
  none.moveTo({3, 4});
  none.arcTo(5, 5, 0, false, true, {3, 4});  // same end point: nothing
  EXPECT_EQ(none.commands().size(), 1u);

  Path ellipse;  // an ellipse turned a quarter: its long axis is vertical
  ellipse.moveTo({0, -4});
  ellipse.arcTo(4, 2, 90, false, true, {0, 4});
  EXPECT_EQ(ellipse.currentPoint(), (Point{0, 4}));
  EXPECT_LT(nearestPoint(ellipse, {2, 0}), 0.01);
}

// Radii or points at the edge of what a double holds: the arc still ends where
// it should, and every point it makes is a real number.
struct ExtremeArc {
  const char* name;
  Point start, end;
  double rx, ry;
};

void PrintTo(const ExtremeArc& c, std::ostream* os) { *os << c.name; }

class ExtremeArcs : public ::testing::TestWithParam<ExtremeArc> {};

// The turn of 30 degrees brings the rotation terms into play as well. Commands and flattened
// points are checked separately, because flattening does arithmetic of its own that can overflow.
TEST_P(ExtremeArcs, EndAtTheEndPointWithFinitePoints) {
  const ExtremeArc& c = GetParam();
  Path path;
  path.moveTo(c.start);
  path.arcTo(c.rx, c.ry, 30, false, true, c.end);
  EXPECT_EQ(path.currentPoint(), c.end);
  for (const Path::Cmd& cmd : path.commands())
    for (Point p : cmd.p) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  for (const auto& line : path.flatten())
    for (Point p : line.points) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// Squaring 1.7e308 overflows and squaring 1e-300 gives 0, so the plain arc formula would divide
// infinities or zeros. In PointsFarApart even the difference of the end points, 2e308, is beyond a
// double.
INSTANTIATE_TEST_SUITE_P(
    Geometry, ExtremeArcs,
    ::testing::Values(ExtremeArc{"HugeRadii", {0, 0}, {10, 0}, 1e77, 1e77},
                      ExtremeArc{"LargestRadii", {0, 0}, {10, 0}, 1.7e308, 1.7e308},
                      ExtremeArc{"HugeAgainstTinyChord", {0, 0}, {1e-300, 0}, 1e300, 1e300},
                      ExtremeArc{"OneHugeOneTinyRadius", {0, 0}, {10, 10}, 1e300, 1e-300},
                      ExtremeArc{"TinyRadiiSpanTheChord", {0, 0}, {10, 0}, 1e-300, 1e-300},
                      ExtremeArc{"PointsFarApart", {-1e308, 0}, {1e308, 0}, 1, 1},
                      ExtremeArc{"HugeEllipseQuarter", {1e77, 0}, {0, 1e77}, 1e77, 1e77}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Flattening and hit geometry

TEST(Path, FlattenStaysWithinToleranceOfTheCurve) {
  Path circle;
  circle.ellipse(0, 0, 100, 100);
  for (double tol : {0.25, 0.01}) {
    const auto lines = circle.flatten(tol);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].closed);
    const auto& pts = lines[0].points;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
      // The middle of a chord is where it strays farthest from the arc. At radius 100 a tolerance
      // of 0.25 allows chords of about 14, and 0.01 allows about 2.8.
      const Point mid{(pts[i].x + pts[i + 1].x) / 2, (pts[i].y + pts[i + 1].y) / 2};
      EXPECT_LE(100 - std::hypot(mid.x, mid.y), tol * 1.01);
    }
  }
}

TEST(Path, CachedFlatteningSeesLaterCommands) {
  Path p;
  p.rect(0, 0, 10, 10);
  EXPECT_FALSE(p.containsPoint({25, 5}, FillRule::NonZero));
  p.rect(20, 0, 10, 10);  // after the first hit test filled the cache
  EXPECT_TRUE(p.containsPoint({25, 5}, FillRule::NonZero));
  EXPECT_EQ(p.flatten().size(), 2u);
}

TEST(Path, OpenSubpathFillsAsIfClosed) {
  // The fill closes the triangle along y = x, which puts (8, 2) inside and (2, 8) outside. For
  // distances that edge does not exist; if it did, (0, 10) would be 7.07 away instead of 10.
  Path p;
  p.moveTo({0, 0});
  p.lineTo({10, 0});
  p.lineTo({10, 10});
  EXPECT_TRUE(p.containsPoint({8, 2}, FillRule::NonZero));
  EXPECT_FALSE(p.containsPoint({2, 8}, FillRule::NonZero));
  // The outline has no closing edge, so the far corner is not near it.
  EXPECT_NEAR(p.distanceTo({0, 10}), 10, kEps);
  EXPECT_NEAR(p.distanceTo({5, -3}), 3, kEps);
}

struct HoleCase {
  const char* name;
  bool innerReversed;
  FillRule rule;
  bool holeFilled;
};
void PrintTo(const HoleCase& c, std::ostream* os) { *os << c.name; }

class Hole : public ::testing::TestWithParam<HoleCase> {};

// At (15, 15) two squares drawn the same way give a winding of 2, filled under NonZero, and
// reversed ones cancel to 0, a hole. EvenOdd counts two crossings either way, so it leaves a hole
// in both cases.
TEST_P(Hole, FollowsTheFillRule) {
  const HoleCase& c = GetParam();
  Path p;
  p.rect(0, 0, 30, 30);
  if (c.innerReversed) {
    p.moveTo({10, 10});
    p.lineTo({10, 20});
    p.lineTo({20, 20});
    p.lineTo({20, 10});
    p.close();
  } else {
    p.rect(10, 10, 10, 10);
  }
  EXPECT_TRUE(p.containsPoint({5, 5}, c.rule));
  EXPECT_EQ(p.containsPoint({15, 15}, c.rule), c.holeFilled);
  EXPECT_FALSE(p.containsPoint({35, 15}, c.rule));
}

INSTANTIATE_TEST_SUITE_P(Geometry, Hole,
                         ::testing::Values(HoleCase{"SameWayNonZero", false, FillRule::NonZero, true},
                                           HoleCase{"SameWayEvenOdd", false, FillRule::EvenOdd, false},
                                           HoleCase{"ReversedNonZero", true, FillRule::NonZero, false},
                                           HoleCase{"ReversedEvenOdd", true, FillRule::EvenOdd, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Path, DrawingAfterCloseStartsAtTheSubpathStart) {
  Path p;
  p.moveTo({10, 10});
  p.lineTo({20, 10});
  p.close();
  // Closing puts the pen back at (10, 10), so this line opens a second subpath there rather than
  // at (20, 10).
  p.lineTo({10, 30});
  const auto lines = p.flatten();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1].points.front(), (Point{10, 10}));
}

TEST(Path, TransformedMovesEveryPointAndTheBounds) {
  Path p;
  p.moveTo({0, 0});
  p.quadTo({10, 0}, {10, 10});
  // The scale is applied first: (10, 10) becomes (20, 20) and then (25, 20). With the move first
  // it would be (30, 20).
  const Path q = p.transformed(Matrix::translate(5, 0) * Matrix::scale(2, 2));
  EXPECT_EQ(q.currentPoint(), (Point{25, 20}));
  const Rect b = q.bounds();
  EXPECT_NEAR(b.x, 5, kEps);
  EXPECT_NEAR(b.right(), 25, kEps);
  EXPECT_NEAR(b.bottom(), 20, kEps);
}

}  // namespace
}  // namespace rt
