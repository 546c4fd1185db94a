// Text of the Cairo canvas: where it lands, how it measures, and the faces behind it.
#include <gtest/gtest.h>

#include "pixels.h"
#include "platform/cairo/fonts.h"

namespace {

using platform::CairoCanvas;

// Measures and draws text on a Cairo canvas, then checks sizes against each other and finds drawn
// pixels by scanning the surface. Expectations are ratios, bounds and differences rather than
// exact pixels, since glyph shapes depend on the fonts. A long sentence serves where wrapping or
// small differences between faces have to add up.
constexpr const char* kSentence = "The owl serves dinner at eight, sharp, in the dining room";

rt::TextStyle style(double size = 20) {
  rt::TextStyle s;
  s.size = size;
  s.color = {1, 1, 1, 1};
  return s;
}

// Box of the pixels with any coverage; empty when nothing was drawn.
struct Ink {
  // The starting values are inside out, so the first pixel found sets all four sides, and right
  // stays at -1 when none is found.
  int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
  bool empty() const { return right < 0; }
};

// Alpha has to exceed 0.2 to count, which keeps faint antialiased fringes from widening the box.
Ink inkOf(const CairoCanvas& canvas) {
  Ink ink;
  for (int y = 0; y < canvas.height(); ++y)
    for (int x = 0; x < canvas.width(); ++x)
      if (canvas.pixel(x, y).a > 0.2) {
        ink.left = std::min(ink.left, x);
        ink.right = std::max(ink.right, x);
        ink.top = std::min(ink.top, y);
        ink.bottom = std::max(ink.bottom, y);
      }
  return ink;
}

TEST(Text, DrawsInsideItsMeasuredBoxAtTheTransform) {
  CairoCanvas canvas(300, 80);
  const rt::TextSize size = canvas.measureText(style(), "Room service", 0);
  canvas.setTransform(rt::Matrix::translate(40, 20));
  canvas.drawText(style(), "Room service", 0, 1);
  const Ink ink = inkOf(canvas);
  ASSERT_FALSE(ink.empty());
  EXPECT_GE(ink.left, 40);
  EXPECT_GE(ink.top, 20);
  // The extra 1 leaves room for a last pixel that is only partly covered.
  EXPECT_LE(ink.right, 40 + size.width + 1);
  EXPECT_LE(ink.bottom, 20 + size.height + 1);
  // Without this, a measured box far too large would pass the checks above.
  EXPECT_GT(ink.right - ink.left, size.width / 2);
}

TEST(Text, TakesTheColourAndAlpha) {
  CairoCanvas canvas(60, 60);
  rt::TextStyle s = style(48);
  s.color = {1, 0, 0, 1};
  canvas.drawText(s, "M", 0, 0.5);
  // Edge pixels are antialiased, so the most covered one is looked for: inside a stroke of this
  // large M only the drawing alpha of 0.5 remains.
  rt::Color strongest{0, 0, 0, 0};
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x)
      if (canvas.pixel(x, y).a > strongest.a) strongest = canvas.pixel(x, y);
  EXPECT_NEAR(strongest.a, 0.5, 0.02);
  EXPECT_NEAR(strongest.r, 1, 0.02);
  EXPECT_NEAR(strongest.g, 0, 0.02);
}

TEST(Text, LongerTextMeasuresWiderAndBiggerTextTaller) {
  CairoCanvas canvas(10, 10);
  const rt::TextSize shortText = canvas.measureText(style(), "Soup", 0);
  const rt::TextSize longText = canvas.measureText(style(), "Soup of the day", 0);
  const rt::TextSize bigText = canvas.measureText(style(40), "Soup", 0);
  EXPECT_GT(shortText.width, 0);
  EXPECT_GT(longText.width, shortText.width * 2);
  EXPECT_NEAR(bigText.height, shortText.height * 2, shortText.height * 0.1);
  EXPECT_EQ(canvas.measureText(style(), "", 0).width, 0);
}

TEST(Text, WrapsWithinTheWidthAndLeadingSpacesTheLines) {
  CairoCanvas canvas(10, 10);
  // A wrap width of 0 keeps the sentence on one line, giving the line height used below.
  const rt::TextSize oneLine = canvas.measureText(style(), kSentence, 0);
  const rt::TextSize wrapped = canvas.measureText(style(), kSentence, 150);
  EXPECT_LE(wrapped.width, 150);
  EXPECT_GE(wrapped.height, oneLine.height * 3);

  rt::TextStyle spaced = style();
  spaced.leading = 10;
  const rt::TextSize loose = canvas.measureText(spaced, kSentence, 150);
  // The height ratio, rounded, is the number of lines, and there is one gap fewer: 4 lines have 3
  // gaps, so leading 10 adds 30.
  const int gaps = static_cast<int>(wrapped.height / oneLine.height + 0.5) - 1;
  EXPECT_NEAR(loose.height - wrapped.height, 10.0 * gaps, 1);
}

struct AlignCase {
  rt::TextAlign align;
  double inkCentre;  // across a 300 wide box, where a short word's ink is centred
};

class AlignTest : public ::testing::TestWithParam<AlignCase> {};

TEST_P(AlignTest, PlacesLinesWithinTheWrapWidth) {
  CairoCanvas canvas(300, 40);
  rt::TextStyle s = style();
  s.align = GetParam().align;
  canvas.drawText(s, "Key", 300, 1);
  const Ink ink = inkOf(canvas);
  ASSERT_FALSE(ink.empty());
  // The wide tolerance allows for the word's own width; the three expected centres are 135 apart,
  // so they can't be confused.
  EXPECT_NEAR((ink.left + ink.right) / 2.0, GetParam().inkCentre, 30);
}

INSTANTIATE_TEST_SUITE_P(Alignments, AlignTest,
                         ::testing::Values(AlignCase{rt::TextAlign::Left, 15}, AlignCase{rt::TextAlign::Center, 150},
                                           AlignCase{rt::TextAlign::Right, 285}));

TEST(Text, BoldAndItalicChangeTheFace) {
  CairoCanvas canvas(10, 10);
  rt::TextStyle bold = style(), italic = style();
  bold.bold = true;
  italic.italic = true;
  const double plain = canvas.measureText(style(), kSentence, 0).width;
  EXPECT_GT(canvas.measureText(bold, kSentence, 0).width, plain);
  // An italic may run narrower or wider than the upright face, so only a difference is asked for.
  EXPECT_NE(canvas.measureText(italic, kSentence, 0).width, plain);
}

TEST(Text, BrokenUtf8IsDrawnNotRefused) {
  CairoCanvas canvas(200, 40);
  // Byte c3 opens a two-byte UTF-8 sequence, but a space follows it, so the string is invalid.
  canvas.drawText(style(), "Caf\xc3 au lait", 0, 1);
  EXPECT_FALSE(inkOf(canvas).empty());
  EXPECT_GT(canvas.measureText(style(), "Caf\xc3 au lait", 0).width, 0);
}

// The setup installs both faces; without them every text would fall back.
TEST(Fonts, TheDisplayAndTextFacesAreInstalledAndDiffer) {
  // GoogleTest evaluates the streamed message only on failure, so front() is never called on an
  // empty list.
  EXPECT_TRUE(platform::missingFaces().empty()) << "missing: " << platform::missingFaces().front();
  CairoCanvas canvas(10, 10);
  rt::TextStyle display = style();
  display.font = "display";
  EXPECT_NE(canvas.measureText(display, kSentence, 0).width, canvas.measureText(style(), kSentence, 0).width);
}

}  // namespace
