// Fills, gradients, strokes, clips and transforms of the Cairo canvas, read back as pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <string>
#include <limits>

#include "pixels.h"

namespace {

using canvas_test::box;
using canvas_test::kBlue;
using canvas_test::kClear;
using canvas_test::kRed;
using canvas_test::pixelIs;
using platform::CairoCanvas;

// A 40 x 40 square with a 20 x 20 hole, both wound the same way: only the
// even-odd rule leaves the hole empty.
rt::Path squareWithHole() {
  rt::Path p = box(10, 10, 40, 40);
  // Covers x and y 20 to 40. The winding number there is 2, which nonzero counts as inside, while
  // even-odd sees an even number of crossings and leaves it out.
  p.rect(20, 20, 20, 20);
  return p;
}

struct RuleCase {
  rt::FillRule rule;
  bool holeFilled;
};

class FillRuleTest : public ::testing::TestWithParam<RuleCase> {};

// Only the pixel at (30, 30), in the hole, depends on the rule; (15, 15) is in the ring and (5, 5)
// outside both squares.
TEST_P(FillRuleTest, FillsTheRingAndTheHoleByTheRule) {
  CairoCanvas canvas(60, 60);
  canvas.fillPath(squareWithHole(), rt::Paint::solid(kRed), GetParam().rule, 1);
  EXPECT_TRUE(pixelIs(canvas, 15, 15, kRed));
  EXPECT_TRUE(pixelIs(canvas, 30, 30, GetParam().holeFilled ? kRed : kClear));
  EXPECT_TRUE(pixelIs(canvas, 5, 5, kClear));
}

INSTANTIATE_TEST_SUITE_P(Rules, FillRuleTest,
                         ::testing::Values(RuleCase{rt::FillRule::NonZero, true}, RuleCase{rt::FillRule::EvenOdd, false}));

TEST(Fill, AlphaAndTheColoursOwnAlphaMultiply) {
  CairoCanvas canvas(10, 10);
  canvas.fillPath(box(0, 0, 10, 10), rt::Paint::solid({0, 0, 1, 0.5}), rt::FillRule::NonZero, 0.5);
  // 0.5 × 0.5 = 0.25, while blue stays at 1 because colours are compared without alpha multiplied
  // in.
  EXPECT_TRUE(pixelIs(canvas, 5, 5, {0, 0, 1, 0.25}));
}

TEST(Fill, PathIsPlacedByTheCurrentTransform) {
  CairoCanvas canvas(100, 100);
  // Scaling comes first, so the box covers x 50 to 70 and y 10 to 40. Unequal factors would show
  // up swapped axes, and the samples lie just inside and outside the far edges.
  canvas.setTransform(rt::Matrix::translate(50, 10) * rt::Matrix::scale(2, 3));
  canvas.fillPath(box(0, 0, 10, 10), rt::Paint::solid(kRed), rt::FillRule::NonZero, 1);
  EXPECT_TRUE(pixelIs(canvas, 52, 12, kRed));
  EXPECT_TRUE(pixelIs(canvas, 68, 38, kRed));
  EXPECT_TRUE(pixelIs(canvas, 72, 38, kClear));
  EXPECT_TRUE(pixelIs(canvas, 52, 42, kClear));
  EXPECT_TRUE(pixelIs(canvas, 5, 5, kClear));
}

// ---------------------------------------------------------------- gradients

rt::Paint redToBlue(rt::Point from, rt::Point to) {
  // The two points are in gradient space, which is the item's own space unless a test sets
  // gradientTransform.
  rt::Paint p;
  p.kind = rt::Paint::Kind::Linear;
  p.stops = {{0, kRed}, {1, kBlue}};
  p.p1 = from;
  p.p2 = to;
  return p;
}

// Red share of a red-to-blue pixel.
double redness(const CairoCanvas& canvas, int x, int y) { return canvas.pixel(x, y).r; }

TEST(Gradient, LinearRunsFromTheFirstStopToTheLast) {
  CairoCanvas canvas(100, 10);
  canvas.fillPath(box(0, 0, 100, 10), redToBlue({0, 0}, {100, 0}), rt::FillRule::NonZero, 1);
  // The wider tolerance leaves room for sampling inside the pixel: the centre of pixel 0 is at 0.5
  // of 100, where red is already 0.995.
  EXPECT_TRUE(pixelIs(canvas, 0, 5, kRed, 0.03));
  EXPECT_TRUE(pixelIs(canvas, 99, 5, kBlue, 0.03));
  EXPECT_NEAR(redness(canvas, 50, 5), 0.5, 0.03);
}

TEST(Gradient, GradientTransformMapsGradientSpaceIntoTheItem) {
  // A unit gradient stretched over the box and turned to run downwards.
  rt::Paint p = redToBlue({0, 0}, {1, 0});
  // The right-hand matrix sends (1, 0) to (0, 60), turning the unit gradient downwards; the
  // translation then starts it at item y 20.
  p.gradientTransform = rt::Matrix::translate(0, 20) * rt::Matrix{0, 60, 1, 0, 0, 0};
  CairoCanvas canvas(10, 100);
  canvas.setTransform(rt::Matrix::translate(0, 10));
  canvas.fillPath(box(0, 0, 10, 90), p, rt::FillRule::NonZero, 1);
  // The item starts at device y 10, the gradient at item y 20 and ends 60 below.
  EXPECT_TRUE(pixelIs(canvas, 5, 25, kRed, 0.03));
  // Device y 60 is item y 50, and (50 − 20) / 60 = 0.5. The gradient spans device y 30 to 90, so
  // the samples at 25 and 95 lie past its ends and show the end colours.
  EXPECT_NEAR(redness(canvas, 5, 60), 0.5, 0.03);
  EXPECT_TRUE(pixelIs(canvas, 5, 95, kBlue, 0.03));
}

struct SpreadCase {
  rt::Paint::Spread spread;
  double rednessAt90;  // the gradient spans x 0 to 50
};

class SpreadTest : public ::testing::TestWithParam<SpreadCase> {};

TEST_P(SpreadTest, PastTheEndTheSpreadDecides) {
  // The gradient ends halfway across the box, so x 90 is well into the second span, where the
  // three spreads differ.
  rt::Paint p = redToBlue({0, 0}, {50, 0});
  p.spread = GetParam().spread;
  CairoCanvas canvas(100, 4);
  canvas.fillPath(box(0, 0, 100, 4), p, rt::FillRule::NonZero, 1);
  EXPECT_NEAR(redness(canvas, 90, 2), GetParam().rednessAt90, 0.04);
}

// The centre of pixel 90 is 90.5 / 50 = 1.81 lengths along. Repeat uses 0.81, leaving 0.19 red;
// reflect runs back to 2 − 1.81 = 0.19, leaving 0.81; pad stays at the last stop.
INSTANTIATE_TEST_SUITE_P(Spreads, SpreadTest,
                         ::testing::Values(SpreadCase{rt::Paint::Spread::Pad, 0.0}, SpreadCase{rt::Paint::Spread::Repeat, 0.19},
                                           SpreadCase{rt::Paint::Spread::Reflect, 0.81}));

TEST(Gradient, RadialRunsFromTheFocusToTheRim) {
  rt::Paint p;
  p.kind = rt::Paint::Kind::Radial;
  p.stops = {{0, kRed}, {1, kBlue}};
  // With the focus on the centre, colour depends on distance alone.
  p.centre = p.focus = {50, 50};
  p.radius = 40;
  CairoCanvas canvas(100, 100);
  canvas.fillPath(box(0, 0, 100, 100), p, rt::FillRule::NonZero, 1);
  EXPECT_TRUE(pixelIs(canvas, 50, 50, kRed, 0.05));
  // This pixel's centre is about 20.5 from the middle, just over half the radius. The next sample,
  // 45.5 out, is past the rim and takes the last stop.
  EXPECT_NEAR(redness(canvas, 70, 50), 0.5, 0.05);
  EXPECT_TRUE(pixelIs(canvas, 50, 95, kBlue, 0.03));
}

TEST(Gradient, StopAlphaAndPaintAlphaMultiply) {
  rt::Paint p = redToBlue({0, 0}, {100, 0});
  // Both stops are alike, so the pixel's place along the gradient doesn't matter and alpha is 0.5
  // × 0.5 = 0.25.
  p.stops = {{0, {1, 0, 0, 0.5}}, {1, {1, 0, 0, 0.5}}};
  CairoCanvas canvas(100, 4);
  canvas.fillPath(box(0, 0, 100, 4), p, rt::FillRule::NonZero, 0.5);
  EXPECT_TRUE(pixelIs(canvas, 50, 2, {1, 0, 0, 0.25}));
}

// A gradient filling a large area is drawn from a coarser raster of itself:
// every pixel still shows the gradient's own colour within a level or two.
struct LargeGradientCase {
  // Labels failures and also becomes part of the test's name once punctuation is removed.
  const char* name;
  rt::Paint paint;
  rt::Matrix transform;
  std::function<double(double, double)> redAt;  // at a device pixel's centre
  // GoogleTest finds this through argument-dependent lookup; without it a failing case would be
  // printed as raw bytes.
  friend void PrintTo(const LargeGradientCase& c, std::ostream* os) { *os << c.name; }
};

class LargeGradientTest : public ::testing::TestWithParam<LargeGradientCase> {};

// Compares red with a formula worked out apart from the canvas and keeps the worst error, so one
// assertion speaks for the whole grid.
TEST_P(LargeGradientTest, ShowsTheGradientsOwnColourAtEveryPixel) {
  const LargeGradientCase& c = GetParam();
  CairoCanvas canvas(640, 480);
  canvas.setTransform(c.transform);
  // Covers the canvas under both transforms used: at scale 2 the visible part is only 320 x 240 in
  // item units.
  canvas.fillPath(box(-1000, -1000, 3000, 3000), c.paint, rt::FillRule::NonZero, 1);
  double worst = 0;
  // Samples 69 rows of 128 pixels rather than all 307,200. Both steps are odd, so odd and even
  // pixels each get a turn.
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 5) worst = std::max(worst, std::abs(canvas.pixel(x, y).r - c.redAt(x + 0.5, y + 0.5)));
  // In levels of 1/255 this lets a pixel be two levels off, but not three.
  EXPECT_LT(worst, 2.5 / 255) << c.name;
}

// Centre and focus coincide, which the radial case's formula, distance over radius, relies on.
rt::Paint radialRedToBlue(rt::Point centre, double radius) {
  rt::Paint p;
  p.kind = rt::Paint::Kind::Radial;
  p.stops = {{0, kRed}, {1, kBlue}};
  p.centre = p.focus = centre;
  p.radius = radius;
  return p;
}

// The clamp matches the pad spread: full red before the start and none past the end.
double rampDown(double t) { return 1 - std::clamp(t, 0.0, 1.0); }

// The slanted formulas project a pixel onto the gradient's line: dot product over squared length.
// In the scaled case the direction is (200, 100) and the squared length 50000, and device
// positions are halved first. Device (220, 120) is item (110, 60), so t is (100 × 200 + 50 × 100)
// / 50000 = 0.5.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LargeGradientTest,
    ::testing::Values(
        LargeGradientCase{"slanted", redToBlue({0, 0}, {640, 480}), {},
                          [](double x, double y) { return rampDown((x * 640 + y * 480) / (640.0 * 640 + 480 * 480)); }},
        // Item space scaled 2x and the gradient running from (10, 10) to (210, 110) of it.
        LargeGradientCase{"slanted, scaled", redToBlue({10, 10}, {210, 110}), rt::Matrix::scale(2, 2),
                          [](double x, double y) { return rampDown(((x / 2 - 10) * 200 + (y / 2 - 10) * 100) / 50000); }},
        // Along an axis it is pixman's own, row by row.
        LargeGradientCase{"down", redToBlue({0, 10}, {0, 410}), {}, [](double, double y) { return rampDown((y - 10) / 400); }},
        LargeGradientCase{"radial", radialRedToBlue({300, 200}, 400), {},
                          [](double x, double y) { return rampDown(std::hypot(x - 300, y - 200) / 400); }}),
    [](const auto& info) {
      std::string n = info.param.name;
      // GoogleTest doesn't accept spaces or commas in parameter names, so "slanted, scaled"
      // becomes "slantedscaled"; names must still differ after this. The cast is needed because
      // isalnum is undefined for negative char values.
      std::erase_if(n, [](char ch) { return !std::isalnum(static_cast<unsigned char>(ch)); });
      return n;
    });

// A hard stop stays a hard edge, however large the fill.
TEST(Gradient, AHardStopStaysSharpOverALargeFill) {
  rt::Paint p = redToBlue({0, 0}, {640, 0});
  // Two stops share offset 0.5, so the colour jumps at x 320 with no ramp between.
  p.stops = {{0, kRed}, {0.5, kRed}, {0.5, kBlue}, {1, kBlue}};
  CairoCanvas canvas(640, 480);
  canvas.fillPath(box(0, 0, 640, 480), p, rt::FillRule::NonZero, 1);
  // Both samples are within two pixels of the jump, where smoothing from a coarser raster would
  // mix the colours.
  EXPECT_TRUE(pixelIs(canvas, 318, 240, kRed));
  EXPECT_TRUE(pixelIs(canvas, 321, 240, kBlue));
}

// ---------------------------------------------------------------- strokes

rt::Path line(rt::Point a, rt::Point b) {
  // The path stays open, so a stroke of it has two ends that take caps.
  rt::Path p;
  p.moveTo(a);
  p.lineTo(b);
  return p;
}

TEST(Stroke, CoversHalfTheWidthEachSideAndScalesWithTheTransform) {
  CairoCanvas canvas(100, 60);
  canvas.setTransform(rt::Matrix::scale(2, 2));
  // Width 4 reaches from item y 13 to 17, which is device 26 to 34. Rows 27 and 33 are just
  // inside, 23 and 36 outside.
  canvas.strokePath(line({10, 15}, {40, 15}), rt::Paint::solid(kRed), {.width = 4}, 1);
  // Device: from x 20 to 80 at y 30, 8 pixels wide.
  EXPECT_TRUE(pixelIs(canvas, 50, 27, kRed));
  EXPECT_TRUE(pixelIs(canvas, 50, 33, kRed));
  EXPECT_TRUE(pixelIs(canvas, 50, 36, kClear));
  EXPECT_TRUE(pixelIs(canvas, 50, 23, kClear));
}

struct CapCase {
  rt::LineCap cap;
  bool pastTheEnd;
};

class CapTest : public ::testing::TestWithParam<CapCase> {};

TEST_P(CapTest, OnlyButtCapsStopAtTheEndPoint) {
  CairoCanvas canvas(100, 40);
  canvas.strokePath(line({20, 20}, {80, 20}), rt::Paint::solid(kRed), {.width = 10, .cap = GetParam().cap}, 1);
  // Width 10 makes round and square caps 5 long, reaching x 15. So x 17 is covered by those two
  // only, and x 12 by none.
  EXPECT_TRUE(pixelIs(canvas, 17, 20, GetParam().pastTheEnd ? kRed : kClear));
  EXPECT_TRUE(pixelIs(canvas, 12, 20, kClear));
}

INSTANTIATE_TEST_SUITE_P(Caps, CapTest,
                         ::testing::Values(CapCase{rt::LineCap::Butt, false}, CapCase{rt::LineCap::Round, true},
                                           CapCase{rt::LineCap::Square, true}));

struct JoinCase {
  rt::LineJoin join;
  double miterLimit;
  bool cornerFilled;
};

class JoinTest : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinTest, TheOuterCornerOfARightAngleNeedsAMiter) {
  rt::Path corner;
  corner.moveTo({10, 30});
  corner.lineTo({30, 30});
  corner.lineTo({30, 50});
  CairoCanvas canvas(60, 60);
  const auto& c = GetParam();
  // A bevel cuts the corner from (30, 25) to (35, 30). A round join stays within 5 of (30, 30),
  // while the centre of pixel (34, 26) is about 5.7 away, so only an unclipped miter covers it.
  canvas.strokePath(corner, rt::Paint::solid(kRed), {.width = 10, .join = c.join, .miterLimit = c.miterLimit}, 1);
  // The square corner of the stroke's outline is at (35, 25).
  EXPECT_TRUE(pixelIs(canvas, 34, 26, c.cornerFilled ? kRed : kClear));
  EXPECT_TRUE(pixelIs(canvas, 30, 30, kRed));
}

// A right angle's miter is sqrt(2) times the width: a limit of 1.2 turns it into a bevel.
INSTANTIATE_TEST_SUITE_P(Joins, JoinTest,
                         ::testing::Values(JoinCase{rt::LineJoin::Miter, 4, true}, JoinCase{rt::LineJoin::Miter, 1.2, false},
                                           JoinCase{rt::LineJoin::Bevel, 4, false}, JoinCase{rt::LineJoin::Round, 4, false}));

// ---------------------------------------------------------------- clips and state

TEST(Clip, IsInTheCurrentTransformAndEndsAtRestore) {
  CairoCanvas canvas(100, 100);
  canvas.save();
  canvas.setTransform(rt::Matrix::translate(50, 50));
  // The clip is placed by the transform in force now, at 50 to 70 each way; the identity set next
  // must not move it.
  canvas.clip(box(0, 0, 20, 20));
  canvas.setTransform({});
  canvas.fillPath(box(0, 0, 100, 100), rt::Paint::solid(kRed), rt::FillRule::NonZero, 1);
  canvas.restore();
  EXPECT_TRUE(pixelIs(canvas, 60, 60, kRed));
  EXPECT_TRUE(pixelIs(canvas, 40, 40, kClear));
  EXPECT_TRUE(pixelIs(canvas, 75, 60, kClear));

  // This box lies wholly outside the clip, so it shows only if restore has lifted it.
  canvas.fillPath(box(0, 0, 10, 10), rt::Paint::solid(kBlue), rt::FillRule::NonZero, 1);
  EXPECT_TRUE(pixelIs(canvas, 5, 5, kBlue));
}

TEST(Clip, RestoreBringsBackTheTransformToo) {
  CairoCanvas canvas(40, 40);
  canvas.setTransform(rt::Matrix::translate(20, 20));
  canvas.save();
  canvas.setTransform({});
  canvas.restore();
  // With the identity still in force the box would land at 0 to 5 and colour (2, 2) instead.
  canvas.fillPath(box(0, 0, 5, 5), rt::Paint::solid(kRed), rt::FillRule::NonZero, 1);
  EXPECT_TRUE(pixelIs(canvas, 22, 22, kRed));
  EXPECT_TRUE(pixelIs(canvas, 2, 2, kClear));
}

TEST(Clear, PaintsTheWholeSurfaceWhateverTheTransform) {
  CairoCanvas canvas(20, 20);
  canvas.fillPath(box(0, 0, 20, 20), rt::Paint::solid(kRed), rt::FillRule::NonZero, 1);
  canvas.setTransform(rt::Matrix::scale(0.1, 0.1));
  // A transformed 20 x 20 fill would reach only 2 pixels here. Clearing also replaces what is
  // there: half-transparent blue laid over the red would leave alpha 1, not 0.5.
  canvas.clear({0, 0, 1, 0.5});
  EXPECT_TRUE(pixelIs(canvas, 19, 19, {0, 0, 1, 0.5}));
}

// Scale 0 happens whenever a tween shrinks something away; a runaway value
// can reach infinity. Either must draw nothing and leave the canvas working.
class UnusableTransformTest : public ::testing::TestWithParam<rt::Matrix> {};

TEST_P(UnusableTransformTest, DrawsNothingAndLeavesTheCanvasWorking) {
  CairoCanvas canvas(20, 20);
  canvas.setTransform(GetParam());
  canvas.fillPath(box(0, 0, 20, 20), rt::Paint::solid(kRed), rt::FillRule::NonZero, 1);
  canvas.strokePath(box(0, 0, 20, 20), rt::Paint::solid(kRed), {}, 1);
  canvas.drawText({}, "gone", 0, 1);
  EXPECT_TRUE(pixelIs(canvas, 10, 10, kClear));

  // A Cairo context that has met an invalid matrix stays in its error state and ignores later
  // drawing, so this second fill shows whether the bad matrix was kept away from it.
  canvas.setTransform({});
  canvas.fillPath(box(0, 0, 20, 20), rt::Paint::solid(kBlue), rt::FillRule::NonZero, 1);
  EXPECT_TRUE(pixelIs(canvas, 10, 10, kBlue));
}

// The flat scale(1, 0) can't be inverted either. The infinite and NaN matrices would slip past a
// plain comparison of the determinant with zero.
INSTANTIATE_TEST_SUITE_P(Matrices, UnusableTransformTest,
                         ::testing::Values(rt::Matrix::scale(0, 0), rt::Matrix::scale(1, 0),
                                           rt::Matrix::translate(std::numeric_limits<double>::infinity(), 0),
                                           rt::Matrix::scale(std::numeric_limits<double>::quiet_NaN(), 1)));

TEST(Transform, UnmatchedPopsAreIgnored) {
  CairoCanvas canvas(20, 20);
  // Nothing has been pushed yet, so each of these four calls finds nothing to close and must leave
  // the canvas as it was.
  canvas.restore();
  canvas.endGroup(1, {}, 0);
  canvas.endGroupsMasked();
  canvas.endImage();
  canvas.beginGroup();
  canvas.restore();  // the top is a group, not a save
  canvas.fillPath(box(0, 0, 20, 20), rt::Paint::solid(kRed), rt::FillRule::NonZero, 1);
  // Works only if the restore above left the group open; the red then reaches the canvas.
  canvas.endGroup(1, {}, 0);
  EXPECT_TRUE(pixelIs(canvas, 10, 10, kRed));
}

TEST(Target, DrawsIntoAHandedInContextAndLeavesItToItsOwner) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 20, 20);
  cairo_t* cr = cairo_create(surface);
  {
    CairoCanvas canvas(cr, 20, 20);
    EXPECT_EQ(canvas.surface(), surface);
    canvas.fillPath(box(0, 0, 10, 10), rt::Paint::solid(kRed), rt::FillRule::NonZero, 1);
    EXPECT_TRUE(pixelIs(canvas, 5, 5, kRed));
  }
  // The inner scope has already destroyed the canvas, so reading the status relies on the owner's
  // reference to the context still being held.
  EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS);
  cairo_destroy(cr);
  // The context had a reference of its own to the surface, so the one from creation is dropped
  // separately.
  cairo_surface_destroy(surface);
}

TEST(Png, WritesTheSurface) {
  CairoCanvas canvas(30, 20);
  canvas.fillPath(box(0, 0, 30, 20), rt::Paint::solid(kRed), rt::FillRule::NonZero, 1);
  const auto path = std::filesystem::temp_directory_path() / "canvas_png_test.png";
  ASSERT_TRUE(canvas.writePng(path.string()));
  // On failure Cairo returns a surface in an error state, not null, hence the status check ahead
  // of the sizes.
  cairo_surface_t* back = cairo_image_surface_create_from_png(path.c_str());
  EXPECT_EQ(cairo_surface_status(back), CAIRO_STATUS_SUCCESS);
  EXPECT_EQ(cairo_image_surface_get_width(back), 30);
  EXPECT_EQ(cairo_image_surface_get_height(back), 20);
  cairo_surface_destroy(back);
  std::filesystem::remove(path);
  // The folder is missing, so the failed write has to come back as false.
  EXPECT_FALSE(canvas.writePng("/nonexistent-dir/x.png"));
}

}  // namespace
