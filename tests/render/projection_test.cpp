// Planes turned about one axis are drawn in strips, and turned about both
// straight through their perspective: every cell of a checker board must land
// where the projection puts it, near edge and far edge alike.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/cairo/cairo_canvas.h"
#include "runtime/render.h"
#include "runtime/runtime.h"

namespace {

constexpr int kColumns = 8, kRows = 6;
constexpr double kCell = 50;
const rt::Color kRed{1, 0, 0, 1}, kBlue{0, 0, 1, 1};

// A board of red and blue cells centred on its origin.
std::shared_ptr<rt::Container> board() {
  auto art = std::make_shared<rt::VectorArt>();
  for (int j = 0; j < kRows; ++j) {
    for (int i = 0; i < kColumns; ++i) {
      rt::VectorItem cell;
      cell.path.rect(i * kCell - kColumns * kCell / 2, j * kCell - kRows * kCell / 2, kCell, kCell);
      cell.fill = rt::Paint::solid((i + j) % 2 ? kBlue : kRed);
      art->items.push_back(cell);
    }
  }
  auto plane = std::make_shared<rt::Container>();
  plane->addChild(std::make_shared<rt::Shape>(art));
  plane->setPosition(400, 240);
  return plane;
}

bool near(rt::Color a, rt::Color b) {
  return std::abs(a.r - b.r) < 0.1 && std::abs(a.g - b.g) < 0.1 && std::abs(a.b - b.b) < 0.1;
}

class Board {
 protected:
  // Renders the stage and checks the middle of every cell of the board.
  void expectEveryCellInPlace(rt::DisplayObject& plane) {
    canvas.clear({0, 0, 0, 1});
    renderer.render(canvas, rt_.stage(), {});
    for (int j = 0; j < kRows; ++j) {
      for (int i = 0; i < kColumns; ++i) {
        rt::Point local{(i + 0.5) * kCell - kColumns * kCell / 2, (j + 0.5) * kCell - kRows * kCell / 2};
        rt::Point at = plane.localToGlobal(local);
        rt::Color want = (i + j) % 2 ? kBlue : kRed;
        EXPECT_TRUE(near(canvas.pixel(static_cast<int>(at.x), static_cast<int>(at.y)), want))
            << "cell " << i << ", " << j << " at " << at.x << ", " << at.y;
      }
    }
  }
  bool emptyAt(rt::Point p) { return near(canvas.pixel(static_cast<int>(p.x), static_cast<int>(p.y)), {0, 0, 0, 1}); }
  rt::Runtime rt_;
  platform::CairoCanvas canvas{800, 480};
  rt::Renderer renderer;
};

class Projection : public Board, public ::testing::TestWithParam<std::pair<const char*, double>> {};
class TurnedAndLeaned : public Board, public ::testing::Test {};

TEST_P(Projection, EveryCellLandsWhereTheProjectionPutsIt) {
  auto [axis, degrees] = GetParam();
  auto plane = board();
  rt_.stage().addChild(plane);
  if (std::string(axis) == "y") plane->setRotationY(degrees);
  else plane->setRotationX(degrees);
  expectEveryCellInPlace(*plane);

  // Just past either edge, nothing: the strips end with the plane.
  bool aboutY = std::string(axis) == "y";
  for (double side : {-1.0, 1.0}) {
    rt::Point local = aboutY ? rt::Point{side * (kColumns * kCell / 2 + 4), 0} : rt::Point{0, side * (kRows * kCell / 2 + 4)};
    rt::Point past = plane->localToGlobal(local);
    EXPECT_TRUE(emptyAt(past)) << "past the edge at " << past.x << ", " << past.y;
  }
}

// A gentle turn, a strong one (its far side drawn from the half-size cache),
// both ways round, about either axis.
INSTANTIATE_TEST_SUITE_P(Turns, Projection,
                         ::testing::Values(std::pair{"y", 25.0}, std::pair{"y", 72.0}, std::pair{"y", -72.0},
                                           std::pair{"x", 30.0}, std::pair{"x", 70.0}));

// The room turning while it leans: about both axes at once, both ways round,
// straight through the perspective and in pieces.
TEST_F(TurnedAndLeaned, EveryCellLandsWhereTheProjectionPutsItAndNothingPastTheEdges) {
  const std::pair<double, double> poses[] = {{-15, -5}, {12, -5}, {35, 20}, {-50, -30}};
  auto plane = board();
  rt_.stage().addChild(plane);
  // Under a clip that is not boxes the canvas cannot draw through the
  // perspective, and the plane goes in affine pieces, as on a browser's canvas.
  rt::Path slant;
  slant.moveTo({-10, -10});
  slant.lineTo({3000, -10});
  slant.lineTo({-10, 3000});
  slant.close();
  for (bool pieces : {false, true}) {
    for (auto [turn, lean] : poses) {
      SCOPED_TRACE(testing::Message() << "turned " << turn << ", leaned " << lean << (pieces ? ", in pieces" : ""));
      plane->setRotationY(turn);
      plane->setRotationX(lean);
      canvas.save();
      if (pieces) canvas.clip(slant, false);
      expectEveryCellInPlace(*plane);
      canvas.restore();
      const double w = kColumns * kCell / 2 + 4, h = kRows * kCell / 2 + 4;
      for (rt::Point local : {rt::Point{-w, 0}, rt::Point{w, 0}, rt::Point{0, -h}, rt::Point{0, h}}) {
        rt::Point past = plane->localToGlobal(local);
        EXPECT_TRUE(emptyAt(past)) << "past the edge at " << past.x << ", " << past.y;
      }
    }
  }
}

// Straight into the pixels, a projected image keeps to the clip and to where
// a group's own surface starts; a clip that is not boxes is left to the
// caller's pieces.
TEST(ProjectedImage, KeepsToTheClipInsideAGroupAndRefusesOtherClips) {
  platform::CairoCanvas canvas(200, 200);
  rt::ImagePtr red = canvas.createImage(20, 20);
  canvas.beginImage(*red);
  canvas.clear(kRed);
  canvas.endImage();
  // Three times as large, its top left at (50, 60): covering up to (110, 120).
  const rt::Homography place = rt::Homography::fromAffine(rt::Matrix::translate(50, 60) * rt::Matrix::scale(3, 3));
  canvas.clear({0, 0, 0, 1});
  canvas.save();
  rt::Path box;
  box.rect(40, 40, 40, 160);
  canvas.clip(box, false);
  canvas.beginGroup();
  EXPECT_TRUE(canvas.drawImageProjected(*red, place, 1));
  canvas.endGroup(1, {}, 0);
  canvas.restore();
  const std::pair<rt::Point, rt::Color> seen[] = {
      {{55, 65}, kRed}, {{78, 118}, kRed}, {{90, 80}, {0, 0, 0, 1}}, {{45, 45}, {0, 0, 0, 1}}, {{60, 125}, {0, 0, 0, 1}}};
  for (auto [at, colour] : seen)
    EXPECT_TRUE(near(canvas.pixel(static_cast<int>(at.x), static_cast<int>(at.y)), colour)) << at.x << ", " << at.y;

  EXPECT_TRUE(canvas.drawImageProjected(*red, place, 0.5));
  EXPECT_NEAR(canvas.pixel(100, 100).r, 0.5, 0.02) << "half over black";

  // A window's framebuffer without alpha takes it the same way.
  cairo_surface_t* opaque = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 200, 200);
  cairo_t* cr = cairo_create(opaque);
  {
    platform::CairoCanvas window(cr, 200, 200);
    window.clear({0, 0, 0, 1});
    EXPECT_TRUE(window.drawImageProjected(*red, place, 1));
  }
  cairo_surface_flush(opaque);
  const auto* px = reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(opaque) +
                                                          70 * cairo_image_surface_get_stride(opaque));
  EXPECT_EQ(px[60] & 0xffffff, 0xff0000u) << "red at (60, 70)";
  EXPECT_EQ(px[20] & 0xffffff, 0u) << "black beside it";
  cairo_destroy(cr);
  cairo_surface_destroy(opaque);

  canvas.save();
  rt::Path slant;
  slant.moveTo({0, 0});
  slant.lineTo({200, 0});
  slant.lineTo({0, 200});
  slant.close();
  canvas.clip(slant, false);
  EXPECT_FALSE(canvas.drawImageProjected(*red, place, 1));
  canvas.restore();
}

}  // namespace
