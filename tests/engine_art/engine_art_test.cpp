// The room engine's own clips, built from the real library: the children and
// frames the engine, the dining room and the cut scenes reach for by name.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/headless/driver.h"
#include "runtime/clip.h"
#include "runtime/display.h"

namespace {

constexpr int kLevels = 7;

class EngineArt : public ::testing::Test {
 protected:
  std::shared_ptr<rt::Clip> make(std::string_view name) {
    auto clip = d.runtime().library().makeClip(name);
    d.stage().addChild(clip);
    return clip;
  }
  headless::Driver d{{.libraryDir = OWL_LIBRARY_DIR, .iconsFile = OWL_ICON_FILE}};
};

TEST_F(EngineArt, LibraryLoadsWithoutFaults) { EXPECT_TRUE(d.libraryErrors().empty()); }

TEST_F(EngineArt, CubeTestHasAFramePerLevelAndKeepsItsChildrenAcrossThem) {
  auto cube = make("CubeTest");
  ASSERT_EQ(cube->totalFrames(), kLevels);
  const rt::DisplayObject* walls = cube->child("walls");
  ASSERT_NE(walls, nullptr);
  for (int level = 1; level <= kLevels; ++level) {
    cube->gotoAndStop(level);
    SCOPED_TRACE("level " + std::to_string(level));
    // the engine keeps pointers to these, so a frame change must not replace them
    EXPECT_EQ(cube->child("walls"), walls);
    for (const char* arrow : {"pijlU", "pijlD", "pijlL", "pijlR"}) EXPECT_NE(cube->child(arrow), nullptr) << arrow;
  }
}

TEST_F(EngineArt, WallsSitAtTheRoomCentre) {
  auto cube = make("CubeTest");
  const rt::DisplayObject* walls = cube->child("walls");
  ASSERT_NE(walls, nullptr);
  EXPECT_DOUBLE_EQ(walls->x(), 400);
  EXPECT_DOUBLE_EQ(walls->y(), 240);
}

struct Plane {
  const char* name;
  int shownFrame;  // the frame the engine's first render shows
};

TEST_F(EngineArt, EveryWallPlaneShowsTheFrameTheEngineAsksForWithSevenWallpapers) {
  auto cube = make("CubeTest");
  for (const Plane& p : {Plane{"wall1", 1}, Plane{"wall2", 5}, Plane{"wall3", 1}, Plane{"wallBase", 1}}) {
    SCOPED_TRACE(p.name);
    auto* plane = cube->find(std::string("walls/") + p.name);
    auto* clip = dynamic_cast<rt::Clip*>(plane);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->totalFrames(), p.shownFrame);
    clip->gotoAndStop(p.shownFrame);
    auto* binnen = clip->childAs<rt::Clip>("binnen");
    ASSERT_NE(binnen, nullptr);
    EXPECT_EQ(binnen->totalFrames(), kLevels);
  }
}

// The engine's first render turns the side walls and the ceiling into the box;
// at the neutral pose the back wall must then fill the stage on its own.
TEST_F(EngineArt, BackWallFillsTheStageOnceTheBoxIsFolded) {
  auto cube = make("CubeTest");
  auto* walls = cube->childAs<rt::Clip>("walls");
  ASSERT_NE(walls, nullptr);
  auto* wall1 = walls->childAs<rt::Clip>("wall1");
  auto* wall2 = walls->childAs<rt::Clip>("wall2");
  auto* wall3 = walls->childAs<rt::Clip>("wall3");
  auto* back = walls->childAs<rt::Clip>("wallBase");
  ASSERT_TRUE(wall1 && wall2 && wall3 && back);
  wall1->setRotationY(100);
  wall3->setRotationY(100);
  wall2->setRotationX(-90);
  wall2->gotoAndStop(5);
  for (rt::Point p : {rt::Point{4, 4}, rt::Point{796, 4}, rt::Point{4, 476}, rt::Point{796, 476}, rt::Point{400, 240}}) {
    EXPECT_TRUE(back->hitTestPoint(p)) << p.x << "," << p.y;
  }
  // drawn last, so the far halves of the folded planes stay behind it
  EXPECT_EQ(walls->childIndex(back), walls->numChildren() - 1);
}

TEST_F(EngineArt, ArrowsStayClearOfTheInventoryAndInsideTheirZones) {
  auto cube = make("CubeTest");
  struct Zone {
    const char* arrow;
    double minX, maxX, minY, maxY;
  };
  // the engine's press zones for each arrow; the right one must stay left of the panel at 740
  for (const Zone& z : {Zone{"pijlU", 350, 450, 0, 50}, Zone{"pijlD", 350, 450, 430, 480},
                        Zone{"pijlL", 0, 50, 140, 340}, Zone{"pijlR", 650, 740, 140, 340}}) {
    SCOPED_TRACE(z.arrow);
    const rt::DisplayObject* arrow = cube->child(z.arrow);
    ASSERT_NE(arrow, nullptr);
    const rt::Rect box = arrow->boundsIn();
    EXPECT_GE(box.x, z.minX);
    EXPECT_LE(box.x + box.w, z.maxX);
    EXPECT_GE(box.y, z.minY);
    EXPECT_LE(box.y + box.h, z.maxY);
    EXPECT_TRUE(d.pointOn(*arrow).has_value());
  }
}

// The card's title: its first text field.
std::string titleOf(const rt::Clip& card) {
  for (const auto& child : card.children())
    if (const auto* text = dynamic_cast<const rt::TextField*>(child.get())) return text->text();
  return {};
}

TEST_F(EngineArt, IntroCardHasItsOwnTitleOnEveryFrameTheGameShows) {
  auto intro = make("introMC");
  ASSERT_GE(intro->totalFrames(), 20);
  std::set<std::string> titles;
  const std::vector<int> frames = {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 18, 20};
  for (int frame : frames) {
    intro->gotoAndStop(frame);
    const std::string title = titleOf(*intro);
    EXPECT_FALSE(title.empty()) << "frame " << frame;
    titles.insert(title);
  }
  EXPECT_EQ(titles.size(), frames.size());
}

TEST_F(EngineArt, DinnerCardCarriesALinePerDeadCount) {
  auto intro = make("introMC");
  intro->gotoAndStop(8);
  auto* binnen = intro->childAs<rt::Clip>("binnen");
  ASSERT_NE(binnen, nullptr);
  EXPECT_EQ(binnen->totalFrames(), 5);
}

TEST_F(EngineArt, RecipeButtonRestsOnFrameOneAndPlaysItsBounceBackToRest) {
  auto button = make("receptKnopMC");
  button->setX(755);
  button->setY(20);
  d.advanceFrames(3);
  EXPECT_EQ(button->currentFrame(), 1);
  const rt::Rect box = button->boundsIn();
  EXPECT_GE(box.x, 740);
  EXPECT_LE(box.x + box.w, 790);
  EXPECT_GE(box.y, 0);
  EXPECT_LE(box.y + box.h, 40);

  button->gotoAndPlay(2);
  d.advanceFrames(button->totalFrames() + 2);
  EXPECT_EQ(button->currentFrame(), 1);
  EXPECT_FALSE(button->isPlaying());
}

}  // namespace
