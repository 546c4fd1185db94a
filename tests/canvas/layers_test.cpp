// Groups, tints, masks and offscreen images of the Cairo canvas.
#include <gtest/gtest.h>

#include "pixels.h"

namespace {

using canvas_test::box;
using canvas_test::kBlue;
using canvas_test::kClear;
using canvas_test::kGreen;
using canvas_test::kRed;
using canvas_test::pixelIs;
using platform::CairoCanvas;

// Draws boxes through the Cairo canvas and reads single pixels back to pin down how groups, masks
// and offscreen images are composited. A begin call redirects the drawing that follows, and the
// matching end call returns to the target before it; a group is put there at once, while an image
// is kept until it is drawn or used for erasing. The tests therefore depend on how begin and end
// calls nest. Sample points lie a little away from edges, so antialiasing doesn't decide a result.
void fill(CairoCanvas& canvas, const rt::Path& path, rt::Color c, double alpha = 1) {
  canvas.fillPath(path, rt::Paint::solid(c), rt::FillRule::NonZero, alpha);
}

// ---------------------------------------------------------------- groups

TEST(Group, AlphaAppliesToTheGroupAsAWhole) {
  // Two overlapping squares faded together: the overlap is no darker than the rest.
  CairoCanvas canvas(60, 40);
  canvas.beginGroup();
  fill(canvas, box(0, 0, 40, 40), kRed);
  fill(canvas, box(20, 0, 40, 40), kBlue);
  // Inside the group blue has already replaced red at x 30 when the 0.5 is applied. Fading each
  // fill by itself would give alpha 0.75 there, with red showing through.
  canvas.endGroup(0.5, {}, 0);
  EXPECT_TRUE(pixelIs(canvas, 10, 20, {1, 0, 0, 0.5}));
  EXPECT_TRUE(pixelIs(canvas, 30, 20, {0, 0, 1, 0.5}));
  EXPECT_TRUE(pixelIs(canvas, 50, 20, {0, 0, 1, 0.5}));
}

// Expected colours are straight, not multiplied by alpha: half-covered red is {1, 0, 0, 0.5}.
struct TintCase {
  double amount;
  rt::Color expected;  // a half-covered red square tinted toward blue
};

class TintTest : public ::testing::TestWithParam<TintCase> {};

TEST_P(TintTest, MovesColoursTowardTheTintAndKeepsCoverage) {
  CairoCanvas canvas(40, 40);
  canvas.beginGroup();
  fill(canvas, box(10, 10, 20, 20), kRed, 0.5);
  // The group ends at full alpha, so the 0.5 read back can only come from the fill inside it.
  canvas.endGroup(1, kBlue, GetParam().amount);
  EXPECT_TRUE(pixelIs(canvas, 20, 20, GetParam().expected));
  // The group is empty here; a tint laid over its whole area would turn this pixel blue.
  EXPECT_TRUE(pixelIs(canvas, 5, 5, kClear));
}

// Each channel is a linear mix: amount 0.5 takes red from 1 to 0.5 and blue from 0 to 0.5.
INSTANTIATE_TEST_SUITE_P(Amounts, TintTest,
                         ::testing::Values(TintCase{0, {1, 0, 0, 0.5}}, TintCase{0.5, {0.5, 0, 0.5, 0.5}},
                                           TintCase{1, {0, 0, 1, 0.5}}));

TEST(Group, TintLeavesWhatWasDrawnBeforeTheGroup) {
  CairoCanvas canvas(40, 20);
  fill(canvas, box(0, 0, 20, 20), kGreen);
  canvas.beginGroup();
  fill(canvas, box(20, 0, 20, 20), kRed);
  // The full tint turns the red square blue, while the green one lies on the target below the
  // group and is out of its reach.
  canvas.endGroup(1, kBlue, 1);
  EXPECT_TRUE(pixelIs(canvas, 10, 10, kGreen));
  EXPECT_TRUE(pixelIs(canvas, 30, 10, kBlue));
}

TEST(Group, TheTransformSetInsideIsForgottenAtTheEnd) {
  CairoCanvas canvas(40, 40);
  canvas.setTransform(rt::Matrix::translate(20, 20));
  canvas.beginGroup();
  canvas.setTransform({});
  fill(canvas, box(0, 0, 10, 10), kRed);
  canvas.endGroup(1, {}, 0);
  // No transform is set after endGroup, so the box lands at 20 to 30 only if the translation from
  // before beginGroup is back.
  fill(canvas, box(0, 0, 10, 10), kBlue);
  EXPECT_TRUE(pixelIs(canvas, 5, 5, kRed));
  EXPECT_TRUE(pixelIs(canvas, 25, 25, kBlue));
}

// ---------------------------------------------------------------- masks

TEST(Mask, ContentShowsThroughTheMasksCoverage) {
  CairoCanvas canvas(100, 40);
  canvas.beginGroup();
  fill(canvas, box(0, 0, 100, 40), kRed);
  // The first group holds the content and the second the mask; endGroupsMasked closes both, so
  // their order decides which is which.
  canvas.beginGroup();
  fill(canvas, box(0, 0, 50, 40), kGreen);
  // Only the mask's alpha counts, its green never shows. This strip from x 50 to 75 lets half the
  // red through, and beyond it nothing.
  fill(canvas, box(50, 0, 25, 40), kGreen, 0.5);
  canvas.endGroupsMasked();
  EXPECT_TRUE(pixelIs(canvas, 25, 20, kRed));
  EXPECT_TRUE(pixelIs(canvas, 60, 20, {1, 0, 0, 0.5}));
  EXPECT_TRUE(pixelIs(canvas, 90, 20, kClear));
}

TEST(Mask, ContentAndMaskKeepTheirOwnTransforms) {
  CairoCanvas canvas(100, 40);
  canvas.setTransform(rt::Matrix::translate(10, 0));
  canvas.beginGroup();
  canvas.setTransform({});
  fill(canvas, box(0, 0, 100, 40), kRed);
  // Replaces the identity instead of adding to it. Had the first translation by 10 leaked in, the
  // mask would cover 60 to 80, failing the checks at 55 and 75.
  canvas.setTransform(rt::Matrix::translate(50, 0));
  canvas.beginGroup();
  fill(canvas, box(0, 0, 20, 40), kGreen);  // device x 50 to 70
  canvas.endGroupsMasked();
  EXPECT_TRUE(pixelIs(canvas, 45, 20, kClear));
  EXPECT_TRUE(pixelIs(canvas, 55, 20, kRed));
  EXPECT_TRUE(pixelIs(canvas, 68, 20, kRed));
  EXPECT_TRUE(pixelIs(canvas, 75, 20, kClear));
}

TEST(Mask, AMaskedPairInsideAFadedGroupFadesToo) {
  CairoCanvas canvas(40, 40);
  canvas.beginGroup();
  canvas.beginGroup();
  fill(canvas, box(0, 0, 40, 40), kRed);
  canvas.beginGroup();
  fill(canvas, box(0, 0, 20, 40), kGreen);
  // Three groups are open here. The two inner ones are closed and their result goes into the outer
  // one, which endGroup then fades.
  canvas.endGroupsMasked();
  canvas.endGroup(0.5, {}, 0);
  EXPECT_TRUE(pixelIs(canvas, 10, 20, {1, 0, 0, 0.5}));
  EXPECT_TRUE(pixelIs(canvas, 30, 20, kClear));
}

// ---------------------------------------------------------------- images

TEST(Image, StartsClearAndHasTheSizeAskedFor) {
  CairoCanvas canvas(10, 10);
  rt::ImagePtr image = canvas.createImage(30, 12);
  EXPECT_EQ(image->width(), 30);
  EXPECT_EQ(image->height(), 12);
  canvas.drawImage(*image, 1);
  EXPECT_TRUE(pixelIs(canvas, 5, 5, kClear));
}

TEST(Image, NestedImagesDrawIntoTheirOwnSurfaces) {
  CairoCanvas canvas(80, 80);
  rt::ImagePtr outer = canvas.createImage(20, 20);
  rt::ImagePtr inner = canvas.createImage(10, 10);

  canvas.beginImage(*outer);
  fill(canvas, box(0, 0, 20, 20), kGreen);
  canvas.beginImage(*inner);
  fill(canvas, box(0, 0, 10, 10), kRed);
  canvas.endImage();
  // Set after the inner endImage, so it belongs to the outer image and puts the inner one at 5 to
  // 15 of it.
  canvas.setTransform(rt::Matrix::translate(5, 5));
  canvas.drawImage(*inner, 1);
  canvas.endImage();

  canvas.setTransform(rt::Matrix::translate(30, 30));
  canvas.drawImage(*outer, 1);
  EXPECT_TRUE(pixelIs(canvas, 32, 32, kGreen));
  EXPECT_TRUE(pixelIs(canvas, 40, 40, kRed));
  EXPECT_TRUE(pixelIs(canvas, 48, 48, kGreen));
  EXPECT_TRUE(pixelIs(canvas, 52, 52, kClear));
  // The outer image's green fill would have covered this pixel had it gone to the canvas.
  EXPECT_TRUE(pixelIs(canvas, 10, 10, kClear));
}

TEST(Image, DrawingIntoAnImageLeavesTheCanvasStateAlone) {
  CairoCanvas canvas(40, 40);
  canvas.setTransform(rt::Matrix::translate(20, 20));
  rt::ImagePtr image = canvas.createImage(10, 10);
  canvas.beginImage(*image);
  // If this outlived endImage, the blue box would shrink to nothing.
  canvas.setTransform(rt::Matrix::scale(0, 0));
  canvas.endImage();
  fill(canvas, box(0, 0, 10, 10), kBlue);
  EXPECT_TRUE(pixelIs(canvas, 25, 25, kBlue));
  EXPECT_TRUE(pixelIs(canvas, 5, 5, kClear));
}

TEST(Image, IsScaledByTheTransformAndFadedByAlpha) {
  CairoCanvas canvas(60, 60);
  rt::ImagePtr image = canvas.createImage(10, 10);
  canvas.beginImage(*image);
  fill(canvas, box(0, 0, 10, 10), kRed);
  canvas.endImage();
  // The scale applies first: 10 pixels become 40, then move by 10, covering 10 to 50. The other
  // order would give 40 to 80.
  canvas.setTransform(rt::Matrix::translate(10, 10) * rt::Matrix::scale(4, 4));
  canvas.drawImage(*image, 0.5);
  EXPECT_TRUE(pixelIs(canvas, 11, 11, {1, 0, 0, 0.5}));
  EXPECT_TRUE(pixelIs(canvas, 48, 48, {1, 0, 0, 0.5}));
  EXPECT_TRUE(pixelIs(canvas, 52, 52, kClear));
  EXPECT_TRUE(pixelIs(canvas, 8, 30, kClear));
}

TEST(Image, GroupsInsideAnImageStayInIt) {
  CairoCanvas canvas(40, 40);
  rt::ImagePtr image = canvas.createImage(20, 20);
  canvas.beginImage(*image);
  canvas.beginGroup();
  fill(canvas, box(0, 0, 20, 20), kRed);
  canvas.endGroup(1, kBlue, 1);
  canvas.endImage();
  // Has to be checked before drawImage, which makes this same pixel blue.
  EXPECT_TRUE(pixelIs(canvas, 10, 10, kClear));
  canvas.drawImage(*image, 1);
  EXPECT_TRUE(pixelIs(canvas, 10, 10, kBlue));
}

TEST(Image, ErasingTakesAwayTheImagesCoverageWhereItIsPlaced) {
  CairoCanvas canvas(40, 20);
  fill(canvas, box(0, 0, 40, 20), kGreen);
  rt::ImagePtr hole = canvas.createImage(10, 10);
  canvas.beginImage(*hole);
  fill(canvas, box(0, 0, 10, 10), kRed, 0.5);
  canvas.endImage();
  canvas.setTransform(rt::Matrix::translate(20, 5));
  // The hole covers x 20 to 30 and y 5 to 15. Green keeps its colour and drops to 1 × (1 − 0.5) =
  // 0.5 alpha.
  canvas.eraseImage(*hole);
  EXPECT_TRUE(pixelIs(canvas, 25, 10, {0, 1, 0, 0.5})) << "half its coverage, whatever its colour";
  EXPECT_TRUE(pixelIs(canvas, 10, 10, kGreen));
  EXPECT_TRUE(pixelIs(canvas, 35, 10, kGreen));
}

}  // namespace
