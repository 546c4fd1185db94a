// The room engine through the headless driver, over a small fixture level:
// navigation zones, the parent rule, the save cadence, the intro lock, scene
// objects and their frames, pick-ups.
#include <gtest/gtest.h>

#include "engine/room_engine.h"
#include "platform/headless/driver.h"
#include "tests/support/game_start.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace {

using engine::CubeTest;

// One call of hitItem: the room position, the number in the object's name, and whether it came
// from the release or the press.
struct Hit {
  int position, object;
  bool released;
};

// Records what the engine tells it; moves where a test asks on a release.
struct FixtureLevel : engine::Level {
  FixtureLevel(int level, shell::Main& m, CubeTest& e) : Level("wereld10", level, m, e) {}
  // Marks d5 alone as an object that shifts with the room. The list holds null where a view lacks
  // the object, hence the check.
  void makeTurning(int, engine::ObjectList& objects) override {
    if (objects[5]) thisWorld->setTurningFactors(objects[5], 1.0, std::nullopt);
  }
  void hitItem(int position, rt::Clip* object, bool released, int) override {
    // Drops the leading d, so "d12" gives 12. std::stoi throws if no number follows.
    int num = std::stoi(object->name().substr(1));
    hits->push_back({position, num, released});
  }
  // Static because the engine makes the level through the registered factory, where a test cannot
  // hand it a vector. SetUp points it at the running fixture's own list.
  static inline std::vector<Hit>* hits = nullptr;
};

// Runs the shell and the room engine on a headless driver. SetUp registers the level factory and
// the engine before it starts the shell; tests then open level 1, send input in stage pixels,
// advance the virtual clock and read the room's state, while FixtureLevel notes the hits it is
// told of.
class Engine : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(d.libraryErrors().empty()) << d.libraryErrors().front().text();
    for (const char* s : {"popMC", "tingMC", "tongMC", "woosh2MC", "menuSelectMC"}) d.runtime().library().addSound(s);
    FixtureLevel::hits = &hits;
    engine::levels().add("wereld10", [](int level, shell::Main& m, CubeTest& e) {
      return std::make_shared<FixtureLevel>(level, m, e);
    });
    engine::registerEngine();
    main = test_support::startShell(d);
  }
  // Opens level 1 at a position and waits past the intro lock.
  CubeTest& open(int position, bool waitOutIntro = true) {
    // The room starts at the position stored for its level, so this must be written before the
    // screen opens.
    main->progress()[1] = position;
    main->openScreenNow(2, 1);
    // The intro lock lasts four seconds; 4.2 leaves a little margin.
    if (waitOutIntro) d.advanceSeconds(4.2);
    return room();
  }
  // The cast is unchecked: call this only while a room is the running level.
  CubeTest& room() { return *static_cast<CubeTest*>(main->runningLevel()); }
  void releaseAt(double x, double y) {
    // Press and release come with no frame between them, unlike Driver::click, which spans one.
    d.press({x, y});
    d.release({x, y});
    d.advanceSeconds(0.5);  // the fade and the render
  }
  headless::Driver d{{.libraryDir = FIXTURE_DIR}};
  // Declared after the driver, so the fixture lets go of the shell before the driver it runs on is
  // destroyed.
  std::shared_ptr<shell::Main> main;
  std::vector<Hit> hits;
};

// Zones are tried by a release near an edge of the 800 by 480 stage. From wall 4 the right edge
// leads to 1 and from wall 1 the left edge leads back to 4, which closes the ring.
TEST_F(Engine, ZonesAndTheParentRuleLeadWhereThePlayerExpects) {
  struct Case {
    int from;
    rt::Point at;
    int to;
  } cases[] = {
      {4, {690, 240}, 1},  {1, {20, 240}, 4},  {2, {690, 240}, 3},  // the walls go round
      {23, {690, 240}, 3}, {23, {20, 240}, 3}, {23, {400, 460}, 3},  // every zone of a close-up leads back
      {7, {400, 450}, 3},  {7, {400, 30}, 1},  {7, {675, 240}, 4},   // vertical views lead to walls
      {102, {400, 460}, 101}, {101, {400, 460}, 24},                  // a chain steps back one at a time
  };
  for (auto c : cases) {
    // Reopening per case sets the start position anew, so one failed move cannot upset the next
    // case.
    CubeTest& r = open(c.from);
    releaseAt(c.at.x, c.at.y);
    EXPECT_EQ(r.currentPos, c.to) << "from " << c.from << " at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(Engine, ExactMovesSkipTheRewriting) {
  CubeTest& r = open(41);
  // A plain move from close-up 41 to 51 is rewritten and ends at wall 1.
  r.moveRoom(51);
  d.advanceSeconds(0.3);
  EXPECT_EQ(r.currentPos, 1);
  // With the third argument true the target is taken as given. Going back to 41 first lets the
  // second try start where the first one did.
  r.moveRoom(41, -1, true);
  d.advanceSeconds(0.3);
  r.moveRoom(51, -1, true);
  d.advanceSeconds(0.3);
  EXPECT_EQ(r.currentPos, 51);
}

TEST_F(Engine, RecipeCornerAndInventoryEdgeTakeTheirReleases) {
  int opened = 0;
  shell::Main::registerMenu(10, [&opened](shell::Main& m, int, int) {
    ++opened;
    return std::make_shared<shell::Menu>("introMC", m);
  });
  CubeTest& r = open(1);
  releaseAt(750, 20);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(r.currentPos, 1);
  // The waits on both sides of closeMenu let the menu come and go before the next release is sent.
  d.advanceSeconds(1);
  main->closeMenu();
  d.advanceSeconds(1);
  releaseAt(750, 200);  // the inventory panel, not the right arrow
  EXPECT_EQ(r.currentPos, 1);
}

TEST_F(Engine, TheTwelfthRenderWritesTheDiskAndChainsAlwaysDo) {
  CubeTest& r = open(1);
  // Opening the room was render 1, so these ten moves make eleven. Even numbers go to wall 2 and
  // odd ones to wall 1, so every move leaves the wall it is on.
  for (int render = 2; render <= 11; ++render) {
    r.moveRoom(render % 2 ? 1 : 2, -1, true);
    d.advanceSeconds(1.3);
  }
  EXPECT_EQ(d.store.writes, 0) << "eleven renders";
  r.moveRoom(3, -1, true);
  // The delay runs from the render, which itself comes a little after the move. At 1.1 seconds
  // nothing is written yet; at 1.4 it is.
  d.advanceSeconds(1.1);
  EXPECT_EQ(d.store.writes, 0);
  d.advanceSeconds(0.3);
  EXPECT_EQ(d.store.writes, 1) << "one second after the twelfth";
  // This is just the thirteenth render, so the second write comes from the chain position and not
  // from the count.
  r.moveRoom(101, -1, true);
  d.advanceSeconds(1.5);
  EXPECT_EQ(d.store.writes, 2) << "a chain close-up writes every time";
  EXPECT_EQ(shell::entry(main->progress(), {1}), 101);
  EXPECT_EQ(shell::entry(main->progress(), {8}), 1);
}

TEST_F(Engine, TheIntroCardLocksInputUntilDismissedOrFourSeconds) {
  // Skips the wait in open so that the test sees the card and its lock.
  CubeTest& r = open(1, false);
  ASSERT_NE(r.intro(), nullptr);
  d.advanceSeconds(1);
  EXPECT_TRUE(r.locked());
  d.press({200, 200});  // presses do nothing while locked
  EXPECT_FALSE(r.mouseDown);
  d.release({200, 200});  // a release on the opaque card dismisses it and unlocks
  EXPECT_FALSE(r.locked());
  // The release unlocked the room at once, but the card itself takes about another second to go.
  d.advanceSeconds(1.1);
  EXPECT_EQ(r.intro(), nullptr);

  CubeTest& again = open(1, false);
  d.advanceSeconds(3.5);
  d.release({690, 240});  // the card is fading: ignored by the lock
  // Now 3.9 seconds in: the release at 3.5 has had time to move the room if the lock had let it
  // through. The next 0.3 brings the clock to 4.2, past the lock.
  d.advanceSeconds(0.4);
  EXPECT_EQ(again.currentPos, 1);
  d.advanceSeconds(0.3);
  releaseAt(690, 240);
  EXPECT_EQ(again.currentPos, 2) << "from four seconds on clicks work";
}

TEST_F(Engine, ObjectsHitInTheirOrderAndKeepTheirFrames) {
  CubeTest& r = open(1);
  // d5 and d12 overlap at stage (360, 230): d12 is tested first.
  releaseAt(360, 230);
  // front() on an empty vector is undefined, so a miss must end the test here.
  ASSERT_FALSE(hits.empty());
  EXPECT_EQ(hits.front().object, 12);
  // Stored frames: 0 becomes 1, 3 shows 3, -1 removes.
  auto& frames = r.setItemArray();
  EXPECT_EQ(frames[1][5], 1);
  frames[1][5] = 3;
  frames[1][12] = -1;
  // Moving to the position the room is already at makes it render again, which is when the edited
  // frames take effect.
  r.moveRoom(1, -1, true);
  d.advanceSeconds(0.5);
  ASSERT_NE(r.itemArray[5], nullptr);
  EXPECT_EQ(r.itemArray[5]->currentFrame(), 3);
  EXPECT_EQ(r.itemArray[12], nullptr);
  EXPECT_EQ(r.level()->child("d12"), nullptr);
}

TEST_F(Engine, PickUpsLiftOnReleaseAndTheLevelHearsOnlyThePress) {
  CubeTest& r = open(1);
  ASSERT_NE(r.itemArray[55], nullptr) << "d55 is a pick-up object everywhere";
  // A point inside the object in its own coordinates, turned into stage coordinates for the press.
  rt::Point at = r.itemArray[55]->localToGlobal({50, 50});
  double y0 = r.itemArray[55]->y();
  d.press(at);
  d.release(at);
  // Five frames in, the object is still there but higher up, since y grows downwards; half a
  // second later it is gone.
  d.advanceFrames(5);
  ASSERT_NE(r.itemArray[55], nullptr);
  EXPECT_LT(r.itemArray[55]->y(), y0);
  d.advanceSeconds(0.5);
  EXPECT_EQ(r.itemArray[55], nullptr);
  // The stored -1 keeps the object away in later renders too.
  EXPECT_EQ(r.setItemArray()[1][55], -1);
  // One hit for the whole click, from the press: the engine handles the release of a pick-up
  // itself.
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_FALSE(hits[0].released);

  // d25 is a plain object on wall 2 and a pick-up in close-up 21.
  r.moveRoom(2, -1, true);
  d.advanceSeconds(0.5);
  rt::Point onWall = r.itemArray[25]->localToGlobal({50, 50});
  releaseAt(onWall.x, onWall.y);
  // The same click that lifts d25 in the close-up leaves it in place here.
  EXPECT_NE(r.itemArray[25], nullptr);
  r.moveRoom(21, -1, true);
  d.advanceSeconds(0.5);
  rt::Point close = r.itemArray[25]->localToGlobal({50, 50});
  releaseAt(close.x, close.y);
  d.advanceSeconds(0.5);
  EXPECT_EQ(r.itemArray[25], nullptr);
}

TEST_F(Engine, SetFrameStoresAndShowsAndSaveWorldInfoWrites) {
  CubeTest& r = open(1);
  // The new frame shows at once and is stored too, with no render in between.
  r.setFrame(r.itemArray[5], 2);
  EXPECT_EQ(r.itemArray[5]->currentFrame(), 2);
  EXPECT_EQ(r.setItemArray()[1][5], 2);
  // Sets up the case where removal is stored at once while the clip stays in the level.
  r.itemArray[12]->setAlpha(0.5);
  r.setFrame(r.itemArray[12], -1);
  d.advanceSeconds(1);
  EXPECT_NE(r.level()->child("d12"), nullptr) << "a half-faded object stays until the next render";
  EXPECT_EQ(r.setItemArray()[1][12], -1);
  r.saveWorldInfo(26, 31);
  EXPECT_EQ(r.worldInfoArray()[1][26], 31);
  // Reads level 1, position 1, object 5 through the shell's pointers: the 2 set through the engine
  // is there without any save step.
  EXPECT_EQ((*(*main->tables().levels)[1])[1][5], 2) << "the shell's table is the engine's";
}

TEST_F(Engine, AMissingLevelClassIsReportedAndTheScreenStaysDark) {
  // Set before the room opens, because the level class is looked up then and game 99 leads to
  // none.
  main->gameID = 99;
  CubeTest& r = open(1, false);
  EXPECT_TRUE(d.log.contains("WORLD NOT AVAILABLE"));
  EXPECT_EQ(r.level(), nullptr);
  EXPECT_EQ(r.blackLayer()->alpha(), 1);
}

TEST_F(Engine, MarkedObjectsShiftWithTheRoomWhileItTurns) {
  // Performance mode would keep the room still and leave nothing to measure.
  main->high_performance = false;
  CubeTest& r = open(1);
  d.advanceSeconds(1.2);  // settled
  double x0 = r.itemArray[5]->x();
  double other = r.itemArray[12]->x();
  d.press({690, 240});  // the right zone leans the room while held
  d.advanceSeconds(1.1);
  EXPECT_NEAR(r.itemArray[5]->x(), x0 + 20, 0.5) << "the room shifted 20 px left; the object moves against it";
  // d12 stays put because FixtureLevel gives turning factors to d5 alone.
  EXPECT_EQ(r.itemArray[12]->x(), other) << "objects above 19 never turn";
  d.release({690, 240});
}

TEST_F(Engine, SquashOnATallClipSpringsBackOnItsOwnWhileThePointerIsHeld) {
  CubeTest& r = open(1);
  // A bar 40 wide and 250 high: at the deepest squash checked below, 0.94 makes it 235 high and
  // 1.02 makes it 40.8 wide.
  auto tall = std::make_shared<rt::Clip>();
  auto bar = std::make_shared<rt::Shape>();
  bar->beginFill({1, 1, 1, 1});
  bar->drawRect(0, 0, 40, 250);
  bar->endFill();
  tall->addChild(bar);
  r.level()->addChild(tall);
  // No release follows, so the spring back must come from the bump itself.
  d.press({5, 5});  // held somewhere else
  r.makeBump(tall.get(), 0);
  d.advanceSeconds(0.31);
  EXPECT_NEAR(tall->scaleX(), 1.02, 1e-6);
  EXPECT_NEAR(tall->scaleY(), 0.94, 1e-6);
  // Now 0.86 seconds after the bump, both scales are back at 1 with the pointer still down.
  d.advanceSeconds(0.55);
  EXPECT_NEAR(tall->scaleX(), 1, 1e-6);
  EXPECT_NEAR(tall->scaleY(), 1, 1e-6);
}

TEST_F(Engine, PerformanceModeKeepsTheRoomStill) {
  main->high_performance = true;
  CubeTest& r = open(1);
  releaseAt(690, 240);
  // Walls that turned or slid would show it in the rotation or in x, which must equal the resting
  // place placeX.
  d.advanceFrames(3);
  EXPECT_EQ(r.walls()->rotationY(), 0);
  EXPECT_EQ(r.walls()->x(), r.placeX);
  main->high_performance = false;
  r.moveRoom(3, 1, true);
  // Sampled early, while the wall is still on its way in from the right and x is above placeX.
  d.advanceSeconds(0.25);
  EXPECT_GT(r.walls()->x(), r.placeX) << "off: the new wall slides in from its side (app variant: a flat shift)";
}

}  // namespace

namespace {

// A name counts when a lower-case d is followed by digits alone and the number is a slot;
// otherwise the result is -1. So "d7" gives 7, while "d1x" and "donker" are refused although they
// start with d.
TEST(SceneObjectNames, OnlyDAndANumberOfTheSlotsNameASceneObject) {
  const std::pair<const char*, int> names[] = {
      {"d0", 0},     {"d7", 7},       {"d116", 116}, {"d", -1}, {"dx", -1}, {"d1x", -1},
      {"donker", -1}, {"D5", -1}, {"d12345678901234567890", -1},  // too long to be a slot, and no overflow
  };
  for (auto [name, number] : names) EXPECT_EQ(engine::objectNumber(name), number) << name;
}

}  // namespace
