// The pigeon's room solved by clicks alone: moves through the arrows and the
// objects that lead to close-ups, items picked in the panel, the trap board
// played on a fixed seed.
#pragma once

#include <functional>
#include <string>

#include "tests/pigeon_room/pigeon_room.h"
#include "tests/pigeon_room/trap_board.h"
#include "tests/support/entrances.h"

namespace pigeon_room {

using test_support::Entrance;

// Where each close-up is entered from, and the object clicked there.
constexpr Entrance kEntrances[] = {{11, 1, 1}, {12, 2, 1}, {32, 2, 8}, {23, 3, 5}, {14, 4, 4},
                                   {24, 4, 1}, {34, 4, 5}, {44, 4, 6}, {54, 4, 8}, {64, 4, 9}};
constexpr int kPositions[] = {1, 11, 2, 12, 32, 3, 23, 33, 4, 14, 24, 34, 44, 54, 64};
constexpr int kMilestones = 11;

// Walks to a position the way a player would; the chest is reached through its cage.
inline void goTo(Player& p, int target) {
  if (p.room().currentPos == target) return;
  if (target == 33) {
    goTo(p, 23);
    p.clickPart(1, "vlak");
    p.d.advanceSeconds(1);
    ASSERT_EQ(p.room().currentPos, 33);
    return;
  }
  test_support::walkTo(p, kEntrances, target);
}

// From a fresh room shown at wall 1, however the player came in; `step` runs
// after each milestone, with the room showing where the player stands.
inline void solveFromTheStart(Player& p, const std::function<void(const std::string&)>& step) {
  auto& d = p.d;
  ASSERT_TRUE(p.inRoom());
  ASSERT_EQ(p.room().currentPos, 1);

  for (auto [position, item] : {std::pair{32, 97}, {54, 91}, {64, 92}}) {
    goTo(p, position);
    p.clickObject(item);
    d.advanceSeconds(0.6);
    ASSERT_TRUE(p.holds(item)) << "item " << item << " lies at " << position;
  }
  step("picked up");

  goTo(p, 34);
  p.use(97, 1);
  p.clickObject(1);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(90));
  step("corn");

  goTo(p, 11);
  p.use(90, 1);
  for (int peck = 0; peck < 7; ++peck) {
    p.clickObject(1);
    d.advanceSeconds(0.9);
  }
  p.clickPart(1, "arm/sleutel");
  d.advanceSeconds(1.2);
  p.clickPart(1, "arm/sleutel");
  ASSERT_TRUE(p.holds(93));
  step("the pigeon's key");

  goTo(p, 44);
  for (int knob : {2, 2, 2, 1, 2, 1, 1, 1}) {
    p.clickPart(1, "knop" + std::to_string(knob));
    d.advanceSeconds(0.6);
  }
  d.advanceSeconds(1);
  p.clickPart(1, "binnen");
  ASSERT_TRUE(p.holds(94));
  step("the radio's key");

  goTo(p, 14);
  d.seed(14);
  catchTheRunner(p);
  if (testing::Test::HasFatalFailure()) return;
  goTo(p, 12);
  p.use(41, 1);
  ASSERT_EQ(p.object(1)->currentFrame(), 2);
  step("the machine runs");

  goTo(p, 24);
  p.clickPart(1, "schijf");
  p.use(91, 1, "schijf/vlak1");
  p.use(92, 1, "schijf/vlak2");
  p.clickPart(1, "schijf");
  d.advanceSeconds(1);
  p.clickPart(1, "hendel");
  ASSERT_EQ(p.object(1)->currentFrame(), 3);
  step("the peep box");

  goTo(p, 33);
  for (auto [reel, clicks] : {std::pair{0, 8}, {1, 6}, {2, 1}, {3, 3}}) {
    for (int i = 0; i < clicks; ++i) {
      p.clickPart(1, "cijfer" + std::to_string(reel));
      d.advanceSeconds(0.4);
    }
  }
  p.clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(p.room().currentPos, 23);
  p.clickPart(1, "doorL");
  d.advanceSeconds(1.2);
  for (int pull = 0; pull < 6; ++pull) {
    if (pull > 0) {
      p.clickPart(1, "hendel");
      d.advanceSeconds(0.6);
    }
    p.clickPart(1, "hendel");
    d.advanceSeconds(0.6);
  }
  p.clickPart(1, "vogel/berries");
  d.advanceSeconds(1.1);
  p.clickPart(1, "vogel/berries");
  d.advanceSeconds(1);
  ASSERT_EQ(p.menuName(), "receptMenu");
  p.closeMenu();
  step("blackberries");

  p.clickPart(1, "hendel");
  d.advanceSeconds(0.6);
  for (auto [lock, key] : {std::pair{1, 93}, {2, 94}}) {
    p.use(key, 1, "slot" + std::to_string(lock));
    p.clickPart(1, "slot" + std::to_string(lock));
  }
  ASSERT_EQ(p.object(1)->currentFrame(), 4);
  p.clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(p.room().currentPos, 3);
  step("the bird flies");

  p.goToWall(2);
  p.clickObject(3);
  d.advanceSeconds(1.2);
  ASSERT_EQ(p.object(3)->currentFrame(), 3);
  step("the panel");

  p.goToWall(1);
  ASSERT_EQ(p.object(3)->currentFrame(), 2) << "the coil is charged";
  p.clickPart(3, "vlak");
  d.advanceSeconds(3.5);
  ASSERT_EQ(p.object(1)->currentFrame(), 5);
  step("struck");

  goTo(p, 11);
  p.clickObject(1);
  d.advanceSeconds(1);
  step("the recipe book");
}

// Opens the room straight from a fresh save and solves it.
inline void playWalkthrough(Player& p, const std::function<void(const std::string&)>& step) {
  p.main().openScreenNow(shell::screen::level, kPigeonRoom);
  p.d.advanceSeconds(4.5);
  solveFromTheStart(p, step);
}

}  // namespace pigeon_room
