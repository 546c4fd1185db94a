// Out through the cube: the world on every wall, its black cubes and demons,
// the lift, the ride up, the end scene and the end of the game.
#include "tests/owner_room/walkthrough.h"
#include "tests/support/routes.h"

#include "platform/cairo/cairo_canvas.h"
#include "runtime/render.h"

namespace owner_room {
namespace {

class Outside : public OwnerRoom {
 protected:
  // Marks the cubes straight in the room's table, so seven of eight are gone without a click. A
  // wall already on show is not rebuilt by this; open or move to it afterwards.
  void takeAllBlackCubesBut(int lastWall, int lastCube) {
    for (int wall = 1; wall <= 4; ++wall)
      for (int cube = 1; cube <= 2; ++cube)
        if (wall != lastWall || cube != lastCube) takeBlackCube(wall, cube);
  }
  // Object 12 holds the world outside, so its parts are clicked by name within it.
  void clickOutside(const std::string& name) { clickPart(12, name); }
  // The end scene once it has slid down.
  void waitForTheEndScene() {
    // Clicks before the slide has ended are ignored, so the wait goes past it.
    open(61);
    d.advanceSeconds(15.1);
  }
  // The game as the store holds it.
  nlohmann::json stored(const char* field) { return d.store.stores.at("ZorbekSave4").at(field); }
};

TEST_F(Outside, ClicksLeadWhereTheRoutingSays) {
  using test_support::ClickRoute;
  // Each row gives the view to open, the object to click and the view expected; equal numbers mean
  // the click must not lead away.
  const ClickRoute routes[] = {
      {"the owl from afar", 1, 1, 11},
      {"a tank stays on its wall", 2, 2, 2},
      {"the tank beside the bat", 3, 1, 3},
      {"the bat", 3, 4, 3},
      {"the lift's first stretch goes on to the second", 31, 1, 41},
      {"the second to the arrival", 41, 1, 51},
      {"the arrival to the end scene", 51, 1, 61},
      {"the end scene before it has slid down", 61, 1, 61},
  };
  test_support::expectRoutes(*this, kOwnerRoom, routes);
}

TEST_F(Outside, TheWorldShowsOnlyOnceThePlayerCameThroughTheCube) {
  for (int wall = 1; wall <= 4; ++wall) {
    open(wall);
    EXPECT_EQ(object(12), nullptr) << "wall " << wall;
    EXPECT_EQ(object(14), nullptr) << "wall " << wall;
  }
  // This only sets the cell; the move to each wall below builds the view that depends on it.
  comeThrough();
  for (int wall = 1; wall <= 4; ++wall) {
    SCOPED_TRACE("wall " + std::to_string(wall));
    moveTo(wall);
    ASSERT_NE(outside(), nullptr);
    EXPECT_NE(object(14), nullptr);
    EXPECT_EQ(object(1), nullptr) << "what stood in the room is gone";
    EXPECT_EQ(outside()->scaleX() < 0, wall % 2 == 0) << "walls 2 and 4 see it mirrored";
    for (int demon = 1; demon <= 5; ++demon) {
      // Five demons share four walls: the fifth lives on wall 1 beside the first.
      const int home = demon == 5 ? 1 : demon;
      EXPECT_EQ(outsidePart("demon" + std::to_string(demon)) != nullptr, home == wall) << "demon" << demon;
    }
    EXPECT_EQ(outsidePart("lift"), nullptr) << "no lift while cubes are left";
  }
  // The loop ended on wall 4, where demon4 lives.
  rt::DisplayObject* demon = outsidePart("demon4");
  const double x = demon->x();
  d.advanceSeconds(10.1);
  EXPECT_NEAR(x - demon->x(), 100, 5) << "it drifts";
  EXPECT_EQ(demon->alpha(), 0) << "and fades";
}

TEST_F(Outside, BlackCubesAreTakenWhereTheyLieAndStayGone) {
  comeThrough();
  open(3);
  rt::DisplayObject* first = outsidePart("cube1");
  ASSERT_NE(first, nullptr);
  // The point is taken while the cube can still be seen; the same spot is released on again once
  // it has faded, to show that nothing is left to take.
  const auto where = pointFor(*first);
  ASSERT_TRUE(where);
  quiet();
  releaseAt(*where);
  EXPECT_EQ(blackCubeTaken(*this, 3, 1), 1);
  EXPECT_EQ(blackCubeTaken(*this, 3, 2), 0);
  // One of three sounds may play, so any of them will do.
  EXPECT_TRUE(played("boxC", 0.3) || played("boxD", 0.3) || played("boxE", 0.3));
  d.advanceSeconds(1.1);
  EXPECT_FALSE(first->visible()) << "faded away";
  quiet();
  releaseAt(*where);
  EXPECT_EQ(playCount("boxC") + playCount("boxD") + playCount("boxE"), 0) << "nothing left to take there";

  moveTo(3);
  // The faded cube was still an object of the old view; built anew, the wall leaves it out.
  EXPECT_EQ(outsidePart("cube1"), nullptr);
  ASSERT_NE(outsidePart("cube2"), nullptr);
  clickOutside("cube2");
  EXPECT_EQ(blackCubeTaken(*this, 3, 2), 1);
  moveTo(3);
  EXPECT_EQ(outsidePart("cube2"), nullptr);
  EXPECT_EQ(blackCubeTaken(*this, 1, 1), 0) << "each wall keeps its own";
}

TEST_F(Outside, TheLiftComesOnlyToWallTwoAndOnlyAfterAllEightCubes) {
  comeThrough();
  takeAllBlackCubesBut(2, 2);
  open(2);
  EXPECT_EQ(outsidePart("lift"), nullptr) << "one cube is left";
  clickOutside("cube2");
  d.advanceSeconds(1.5);
  EXPECT_EQ(outsidePart("lift"), nullptr) << "the last cube taken here shows the lift only at the next build";
  // The other three walls are built with all eight cubes taken, so only the wall decides here.
  for (int wall : {3, 4, 1}) {
    moveTo(wall);
    EXPECT_EQ(outsidePart("lift"), nullptr) << "wall " << wall;
  }
  moveTo(2);
  rt::DisplayObject* lift = outsidePart("lift");
  ASSERT_NE(lift, nullptr);
  const double low = lift->y();
  d.advanceSeconds(5);
  // Positions grow downwards, so rising lowers y: 200 in 5 seconds. After 10.1 seconds in all it
  // must stand still.
  EXPECT_NEAR(low - lift->y(), 200, 1) << "it rises, evenly";
  d.advanceSeconds(5.1);
  const double up = lift->y();
  d.advanceSeconds(1);
  EXPECT_EQ(lift->y(), up) << "and stays up";
  clickOutside("lift");
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 31);
}

TEST_F(Outside, TheCabinClimbsFasterOnTheFirstStretchThanOnTheSecond) {
  struct Case {
    int position;
    double seconds;
  };
  open(31);
  for (const Case& c : {Case{31, 10}, Case{41, 30}}) {
    SCOPED_TRACE(c.position);
    moveTo(c.position);
    rt::DisplayObject* cabin = part(1, "cabin");
    ASSERT_NE(cabin, nullptr);
    const double y = cabin->y();
    // An even climb of 400 passes 100 in each quarter: 2.5 seconds for the first stretch, 7.5 for
    // the second. The further full length below brings the total to 1.25 rides, past the top.
    d.advanceSeconds(c.seconds / 4);
    EXPECT_NEAR(y - cabin->y(), 100, 1) << "a quarter of the way in a quarter of the time";
    d.advanceSeconds(c.seconds);
    const double top = cabin->y();
    d.advanceSeconds(2);
    EXPECT_EQ(cabin->y(), top) << "and then it stops";
  }
}

TEST_F(Outside, TheEndSceneTakesNoClickBeforeItHasSlidDown) {
  open(61);
  rt::Clip* scene = object(1);
  d.advanceSeconds(8);
  EXPECT_LT(scene->y(), 1340);
  clickTheView(*this);
  d.advanceSeconds(1);
  EXPECT_EQ(main().screenNum(), shell::screen::level);
  EXPECT_EQ(room().currentPos, 61);
  // 8, 1 and 7.2 seconds make 16.2, enough for the slide to end; the click at 8 seconds neither
  // changed the view nor cut the slide short.
  d.advanceSeconds(7.2);
  EXPECT_NEAR(scene->y(), 1350, 0.01);
  EXPECT_NEAR(part(1, "lift/cabin")->y(), -900, 0.01);
}

// The cabin slides with the end scene and rides up its shaft over their
// pictures: neither is drawn again on the way, only moved.
TEST_F(Outside, TheCabinRidesWithoutTheSceneBeingDrawnAgain) {
  for (int position : {31, 61}) {
    SCOPED_TRACE(testing::Message() << "at " << position);
    open(position);
    platform::CairoCanvas canvas(1000, 600);
    rt::Renderer renderer;
    // This first drawing makes the pictures, so that the loop below counts only the redraws that
    // come with the movement.
    renderer.render(canvas, d.stage(), rt::Matrix::scale(1.25, 1.25));
    rt::DisplayObject* cabin = part(1, position == 31 ? "cabin" : "lift/cabin");
    ASSERT_NE(cabin, nullptr);
    const double from = cabin->y();
    // The search starts at the parent, so the cabin's own picture is not mistaken for the scene's.
    rt::DisplayObject* scene = cabin->parent();
    while (scene && !scene->cacheAsBitmap()) scene = scene->parent();
    ASSERT_NE(scene, nullptr) << "the scene is pictured";
    // A copy, so it can be compared after sixty frames.
    const rt::Rect pictured = scene->bitmapCache().bounds;
    int redraws = 0;
    for (int frame = 0; frame < 60; ++frame) {
      d.advanceFrames(1);
      renderer.render(canvas, d.stage(), rt::Matrix::scale(1.25, 1.25));
      redraws += renderer.stats.cacheRedraws;
    }
    EXPECT_NE(cabin->y(), from) << "it moved";
    EXPECT_LE(redraws, 1) << "at most the cabin's own picture, once";
    EXPECT_EQ(scene->bitmapCache().bounds, pictured) << "the scene's picture is the one it had";
  }
}

// The end of the game writes a fresh game at once, with the stars kept.
TEST_F(Outside, TheEndSceneResetsTheGameOnDiskAndOpensTheEndScreen) {
  (*main().tables().stars)[1] = 3;
  waitForTheEndScene();
  const int writes = d.store.writes;
  clickTheView(*this);
  // No time has been advanced since the click, so the write cannot have waited for the fade.
  EXPECT_GT(d.store.writes, writes) << "written at once";
  EXPECT_EQ(stored("progressArray")[shell::slot::lastLevel], 0);
  EXPECT_EQ(stored("progressArray")[shell::slot::position(kOwnerRoom)], 0);
  EXPECT_EQ(stored("starsArray")[1], 3);

  // A second click, or a move while the screen fades, changes nothing more.
  main().progress()[shell::slot::lastLevel] = 0;
  main().progress()[13] = 5;  // a mark a second reset would wipe
  clickTheView(*this);
  back();
  d.advanceSeconds(2);
  EXPECT_EQ(main().screenNum(), shell::screen::end);
  EXPECT_EQ(shell::entry(main().progress(), {13}), 5);
  EXPECT_EQ(shell::entry(main().progress(), {shell::slot::lastLevel}), 0);
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

TEST_F(Outside, TheMenuButtonDuringTheFadeWritesNoRoomBackAndOpensNoPause) {
  waitForTheEndScene();
  clickTheView(*this);
  // The menu button is pressed 0.2 seconds into the fade; the end screen must still arrive and the
  // reset values stay 0.
  d.advanceSeconds(0.2);
  ASSERT_TRUE(d.clickOn("main/menuKnop"));
  d.advanceSeconds(2);
  EXPECT_EQ(main().screenNum(), shell::screen::end);
  EXPECT_EQ(shell::entry(main().progress(), {shell::slot::lastLevel}), 0);
  EXPECT_EQ(shell::entry(main().progress(), {shell::slot::position(kOwnerRoom)}), 0);

  // The pause screen opened from the end screen writes the fresh game.
  ASSERT_TRUE(d.clickOn("main/menuKnop"));
  d.advanceSeconds(2.5);
  EXPECT_EQ(main().screenNum(), shell::screen::pause);
  EXPECT_EQ(stored("progressArray")[shell::slot::lastLevel], 0);
}

TEST_F(Outside, AfterTheEndContinueStartsANewGame) {
  waitForTheEndScene();
  clickTheView(*this);
  d.advanceSeconds(1.5);
  ASSERT_EQ(main().screenNum(), shell::screen::end);
  ASSERT_TRUE(d.clickOn("main/endMenu/mainBut"));
  d.advanceSeconds(1.5);
  ASSERT_EQ(main().screenNum(), shell::screen::start);
  d.advanceSeconds(0.5);
  ASSERT_TRUE(d.clickOn("main/startMenu/continueBut"));
  d.advanceSeconds(1.5);
  // With the progress reset, continuing leads to the intro instead of back into a room.
  EXPECT_EQ(main().screenNum(), shell::screen::intro);
}

}  // namespace
}  // namespace owner_room
