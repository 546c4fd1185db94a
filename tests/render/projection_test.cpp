// Planes turned about one axis are drawn in strips: every cell of a checker
// board must land where the projection puts it, near edge and far edge alike.
#include <gtest/gtest.h>

#include <cmath>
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

class Projection : public ::testing::TestWithParam<std::pair<const char*, double>> {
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
  rt::Runtime rt_;
  platform::CairoCanvas canvas{800, 480};
  rt::Renderer renderer;
};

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
    EXPECT_TRUE(near(canvas.pixel(static_cast<int>(past.x), static_cast<int>(past.y)), {0, 0, 0, 1}))
        << "past the edge at " << past.x << ", " << past.y;
  }
}

// A gentle turn, a strong one (its far side drawn from the half-size cache),
// both ways round, about either axis.
INSTANTIATE_TEST_SUITE_P(Turns, Projection,
                         ::testing::Values(std::pair{"y", 25.0}, std::pair{"y", 72.0}, std::pair{"y", -72.0},
                                           std::pair{"x", 30.0}, std::pair{"x", 70.0}));

}  // namespace
