// A level made of the kit's tables alone (routes, restore steps, a list kept
// in cells, a copy, a drag, the session store) played in the engine, saved,
// and played again after a restart from what was written.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/room_engine.h"
#include "platform/headless/driver.h"
#include "shell/main.h"
#include "shell/sounds.h"
#include "tests/support/game_start.h"
#include "tests/support/log_reader.h"

namespace {

using engine::CubeTest;

constexpr int kTestLevel = 9;
// Every click on the counter adds a number to this list.
constexpr engine::CellList kPresses{11, 3, 6};
static_assert(kPresses.fits());

class tableRoom : public engine::Room<tableRoom> {
 public:
  tableRoom(int level, shell::Main& m, CubeTest& e) : Room("wereld10_9", level, m, e) {}

 private:
  friend class engine::Room<tableRoom>;
  static const std::vector<engine::Route<tableRoom>>& routes() {
    static const std::vector<engine::Route<tableRoom>> rows{
        {1, {2}, engine::act::moveTo<tableRoom>(11)},
        {1, {3}, engine::act::call<tableRoom>(&tableRoom::pickUp), {}, true},
        {11, {1}, engine::act::call<tableRoom>(&tableRoom::clickCounter)},
    };
    return rows;
  }
  static const std::vector<engine::Restorer<tableRoom>>& restoreSteps() {
    static const std::vector<engine::Restorer<tableRoom>> rows{{11, 1, &tableRoom::makeCounter}};
    return rows;
  }
  void pickUp(const engine::Click& c) {
    if (!c.released) dragThing.pick(c.object, engine::Bounds{-200, 100, -60, -40});
  }
  void clickCounter(rt::Clip* counter) {
    std::vector<double> presses = list(kPresses);
    auto free = std::find(presses.begin(), presses.end(), 0.0);
    if (free == presses.end()) return;
    *free = 0.25 + static_cast<double>(free - presses.begin());
    setList(kPresses, presses);
    ++session<int>("clicks");
    makeCounter(counter);
  }
  // The counter shows whether the list is empty, holds some presses, or is full.
  void makeCounter(rt::Clip* counter) {
    const auto presses = list(kPresses);
    const auto held = std::count_if(presses.begin(), presses.end(), [](double v) { return v > 0; });
    counter->gotoAndStop(held == 0 ? 1 : held < kPresses.count ? 2 : 3);
  }

 public:
  int clicksThisRun() { return session<int>("clicks"); }
};

class Kit : public ::testing::Test {
 protected:
  void start(headless::Driver& d) {
    ASSERT_TRUE(d.libraryErrors().empty()) << d.libraryErrors().front().text();
    for (const char* s : {"popMC", "tingMC", "tongMC", "woosh2MC", "menuSelectMC"}) d.runtime().library().addSound(s);
    engine::levels().add("wereld10_9", [](int level, shell::Main& m, CubeTest& e) {
      return std::make_shared<tableRoom>(level, m, e);
    });
    engine::registerEngine();
    main = test_support::startShell(d);
  }
  CubeTest& open(headless::Driver& d, int position) {
    main->progress()[kTestLevel] = position;
    main->openScreenNow(shell::screen::level, kTestLevel);
    d.advanceSeconds(4.5);
    return *static_cast<CubeTest*>(main->runningLevel());
  }
  void clickObject(headless::Driver& d, CubeTest& room, int n) {
    ASSERT_NE(room.itemArray[static_cast<size_t>(n)], nullptr) << n;
    auto at = d.pointOn(*room.itemArray[static_cast<size_t>(n)]);
    ASSERT_TRUE(at) << n;
    d.click(*at);
    d.advanceSeconds(1);
  }
  std::shared_ptr<shell::Main> main;
};

TEST_F(Kit, ALevelOfTablesPlaysSavesAndGivesItsStateBackAfterARestart) {
  headless::Driver d{{.libraryDir = FIXTURE_DIR}};
  start(d);
  test_support::LogReader log{d.log};
  CubeTest* room = &open(d, 1);

  // The route leads up close; the restore step shows the list's count there.
  clickObject(d, *room, 2);
  ASSERT_EQ(room->currentPos, 11);
  for (int i = 0; i < 8; ++i) clickObject(d, *room, 1);
  EXPECT_EQ(room->itemArray[1]->currentFrame(), 3) << "full after six presses; more change nothing";
  std::vector<double> expected{0.25, 1.25, 2.25, 3.25, 4.25, 5.25};
  auto* level = dynamic_cast<tableRoom*>(room->level());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->clicksThisRun(), 6);

  // A drag at wall 1 follows the pointer within its bounds and stays where it is let go.
  room->moveRoom(1, -1, true);
  d.advanceSeconds(1);
  rt::Clip* box = room->itemArray[3];
  ASSERT_NE(box, nullptr);
  auto at = d.pointOn(*box);
  ASSERT_TRUE(at);
  d.drag(*at, {at->x + 400, at->y + 300}, 12);
  d.advanceFrames(2);
  EXPECT_EQ(box->x(), 100) << "held at its right bound";
  EXPECT_EQ(box->y(), -40) << "and its lower one";
  EXPECT_EQ(room->level()->dragThing.thing(), box) << "still held until the level drops it";
  room->level()->dragThing.drop();
  d.move({10, 10});
  d.advanceFrames(2);
  EXPECT_EQ(box->x(), 100) << "let go, it stays";

  // Written, read back from its text, and played again in a new run.
  room->saveGame();
  main->saveToDisk();
  const std::string written = d.store.stores.at(shell::Main::kStoreName).dump();
  EXPECT_EQ(log.newLines(), std::vector<std::string>{});
  main.reset();

  headless::Driver again{{.libraryDir = FIXTURE_DIR}};
  again.store.stores[shell::Main::kStoreName] = nlohmann::json::parse(written);
  start(again);
  test_support::LogReader againLog{again.log};
  room = &open(again, 11);
  EXPECT_EQ(room->itemArray[1]->currentFrame(), 3);
  std::vector<double> kept;
  for (int k = 0; k < kPresses.count; ++k)
    kept.push_back(shell::entry(room->worldInfoArray(), kPresses.position, kPresses.first + k));
  EXPECT_EQ(kept, expected) << "the list comes back exactly";
  level = dynamic_cast<tableRoom*>(room->level());
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->clicksThisRun(), 0) << "the session store is never saved";
  EXPECT_EQ(againLog.newLines(), std::vector<std::string>{}) << "no malformed row";
}

TEST_F(Kit, TheSessionStoreLastsAcrossViewsAndIsEmptiedByAReset) {
  headless::Driver d{{.libraryDir = FIXTURE_DIR}};
  start(d);
  shell::SessionStore& session = main->session();
  session.of<int>(kTestLevel, "strokes") = 4;
  session.of<int>(1, "strokes") = 7;
  main->resetGame(false, kTestLevel);
  EXPECT_EQ(session.of<int>(kTestLevel, "strokes"), 0) << "that level's reset";
  EXPECT_EQ(session.of<int>(1, "strokes"), 7) << "another level keeps its own";
  main->resetGame();
  EXPECT_FALSE(session.has(1, "strokes")) << "a new game empties it all";
}

// A release while the engine is locked (its intro card) still lets a drag go.
TEST_F(Kit, AReleaseWhileTheRoomIsLockedStillEndsTheDrag) {
  headless::Driver d{{.libraryDir = FIXTURE_DIR}};
  start(d);
  CubeTest& room = open(d, 1);
  room.startLock(3000);
  room.mouseDown = true;
  d.release({100, 100});
  EXPECT_FALSE(room.mouseDown);
  EXPECT_TRUE(room.locked());
}

// A restore row for any position runs in every view that has its object, in
// the table's order among the rows of the position.
TEST(RestoreSteps, RowsForAnyPositionRunWhereverTheirObjectIs) {
  struct Marks {
    std::vector<std::string> seen;
    void mark(rt::Clip* c) { seen.push_back(c->name()); }
  };
  rt::Clip wall, mist;
  wall.setName("d1");
  mist.setName("d9");
  engine::ObjectList objects(117, nullptr);
  objects[1] = &wall;
  objects[9] = &mist;
  const std::vector<engine::Restorer<Marks>> rows{
      {3, 1, &Marks::mark}, {engine::kAnyPosition, 9, &Marks::mark}, {4, 9, &Marks::mark}, {engine::kAnyPosition, 5, &Marks::mark}};
  for (auto [position, expected] : {std::pair{3, std::vector<std::string>{"d1", "d9"}},
                                    {4, {"d9", "d9"}},
                                    {21, {"d9"}}}) {
    Marks m;
    engine::restoreObjects(m, rows, position, objects);
    EXPECT_EQ(m.seen, expected) << position;
  }
}

}  // namespace
