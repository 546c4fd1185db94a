// The boar's room solved from a fresh room by clicks alone: moves through the
// arrows and the objects that lead to close-ups, items picked in the panel.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "tests/boar_room/boar_room.h"
#include "tests/support/entrances.h"

namespace boar_room {

using test_support::Entrance;

// Where each close-up is entered from, and the object clicked there.
constexpr Entrance kEntrances[] = {{11, 1, 5}, {21, 1, 1}, {12, 2, 5}, {22, 2, 6}, {13, 3, 5},
                                   {23, 3, 7}, {14, 4, 1}, {44, 4, 8}, {54, 4, 7}};
constexpr int kPositions[] = {1, 11, 21, 2, 12, 22, 32, 3, 13, 23, 4, 14, 44, 54, 24, 34};

// The knobs pressed for each hatch (0 top, 1 middle, 2 bottom): hatch 1 from
// the start, then hatch 2 from there.
inline const std::vector<int> kHatch1Presses{0, 2, 2, 1, 1, 1, 0, 0, 2, 2, 1, 0, 1, 0, 1};
inline const std::vector<int> kHatch2Presses{1, 0, 1, 0, 1, 0, 2, 1, 2};
inline const std::vector<int> kMonkeys{1, 2, 3, 2, 1, 3, 3, 1, 2, 3};

// Walks to a position the way a player would (not the trip's 24 and 34).
inline void goTo(Player& p, int target) {
  if (target != 32 || p.room().currentPos == target) {
    test_support::walkTo(p, kEntrances, target);
    return;
  }
  p.goToWall(2);  // through the open toilet, with nobody on it
  if (p.object(1)->currentFrame() == 1) {
    p.clickObject(1);
    p.d.advanceSeconds(1.2);
  }
  p.clickObject(1);
  p.d.advanceSeconds(1);
  ASSERT_EQ(p.room().currentPos, target);
}

// Presses the disc puzzle's knobs in turn, each turn to its end, and takes what the hatch holds.
inline void openHatch(Player& p, const std::vector<int>& presses, int hatch) {
  for (int knob : presses) {
    p.clickPart(1, "knop" + std::to_string(knob));
    p.d.advanceSeconds(0.6);
  }
  p.d.advanceSeconds(1);
  p.clickPart(1, "luik" + std::to_string(hatch));
}

// The dropping in the bowl, into the inventory.
inline void takeDropping(Player& p) {
  goTo(p, 32);
  p.clickPart(1, "vlak");
  p.d.advanceSeconds(1.2);
  p.clickPart(1, "poep");
  ASSERT_TRUE(p.holds(11));
}

// A sandwich from the board: two slices around the lettuce and a dropping.
inline void makeSandwich(Player& p) {
  goTo(p, 12);
  p.clickPart(5, "brood");
  p.use(13, 5, "plank");
  p.use(11, 5, "plank");
  p.deselect();
  p.clickPart(5, "brood");
  p.clickObject(5);
  ASSERT_TRUE(p.holds(58));
}

// The boar eats it in three bites and goes to the toilet.
inline void feedTheBoar(Player& p) {
  goTo(p, 21);
  p.use(58, 1);
  p.deselect();
  for (int bite = 0; bite < 3; ++bite) {
    p.clickObject(1);
    p.d.advanceSeconds(1.2);
  }
  p.clickObject(1);
  p.d.advanceSeconds(1);
  ASSERT_EQ(p.room().currentPos, 1);
  ASSERT_EQ(p.object(1)->currentFrame(), 10);
}

// The paper from wall 3 to the boar on his toilet: he is back in his chair.
inline void bringThePaper(Player& p) {
  p.goToWall(3);
  p.clickObject(57);
  p.d.advanceSeconds(0.6);
  ASSERT_TRUE(p.holds(57));
  p.goToWall(2);
  if (p.object(1)->currentFrame() == 1) {  // he drew the curtains
    p.clickObject(1);
    p.d.advanceSeconds(1.2);
  }
  p.use(57, 1);
  p.d.advanceSeconds(1.6);
  ASSERT_EQ(p.storedFrame(1, 1), 1);
  p.goToWall(3);  // the curtains closed behind him; the paper is back
  ASSERT_NE(p.object(57), nullptr);
}

// From the room shown at wall 1, however the player came in; `step` runs after
// each milestone, with the room showing where the player stands.
inline void solveFromTheStart(Player& p, const std::function<void(const std::string&)>& step) {
  auto& d = p.d;
  ASSERT_TRUE(p.inRoom());
  ASSERT_EQ(p.room().currentPos, 1);

  goTo(p, 14);
  while (p.object(1)->currentFrame() == 1) p.clickObject(1);  // the petals, then the bare capsule
  p.clickObject(1);
  d.advanceSeconds(1.1);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(15));
  step("opium");

  goTo(p, 12);
  for (int drawer : {1, 4}) {
    p.clickObject(drawer);
    d.advanceSeconds(0.8);
    p.clickPart(drawer, "onderLa");
  }
  ASSERT_TRUE(p.holds(13) && p.holds(8));
  step("lettuce and matches");

  goTo(p, 13);
  for (int monkey : kMonkeys) {
    p.clickPart(1, "aap" + std::to_string(monkey));
    d.advanceSeconds(1.1);
  }
  d.advanceSeconds(3);
  p.clickObject(1);
  d.advanceSeconds(0.6);
  p.clickPart(1, "sleutel");
  ASSERT_TRUE(p.holds(16));
  step("key");

  p.goToWall(1);
  p.clickObject(4);
  ASSERT_TRUE(p.holds(14));
  goTo(p, 54);
  p.use(16, 1);
  p.clickObject(1);
  p.use(14, 1);
  d.advanceSeconds(2.2);
  step("the cupboard by candle light");

  goTo(p, 23);
  openHatch(p, kHatch1Presses, 1);
  ASSERT_TRUE(p.holds(12));
  step("the opium pipe");
  openHatch(p, kHatch2Presses, 2);
  ASSERT_TRUE(p.holds(17));
  step("the hammer");

  goTo(p, 11);
  p.use(17, 1, "vlak1");
  p.use(17, 1, "vlak2");
  d.advanceSeconds(1.2);
  ASSERT_EQ(p.storedFrame(1, 7), 2);
  step("the axe on the floor");

  goTo(p, 21);
  p.use(12, 1);
  p.use(15, 1, "armL");
  p.use(8, 1, "armL");
  p.deselect();
  step("the pipe lit");

  // The mist thickens with every view; the crows lead around the room.
  for (int turns = 0; turns < 20 && p.info(5, 1) == 0; ++turns) p.goToWall(p.room().currentPos % 4 + 1);
  ASSERT_EQ(p.info(5, 1), 1);
  for (auto [wall, crow] : {std::pair{2, 1}, {4, 2}, {1, 3}, {3, 4}}) {
    p.goToWall(wall);
    p.clickPart(11, "kraai" + std::to_string(crow));
    d.advanceSeconds(1);
  }
  p.goToWall(4);
  p.clickPart(11, "kraai");
  d.advanceSeconds(1);
  p.clickObject(10);
  d.advanceSeconds(1);
  for (int click = 0; click < 4; ++click) {
    p.closeSpeech();
    p.clickObject(10);
  }
  d.advanceSeconds(1.5);
  ASSERT_TRUE(p.holds(3));
  ASSERT_EQ(p.room().currentPos, 4);
  step("the trip");

  takeDropping(p);
  makeSandwich(p);
  feedTheBoar(p);
  step("the first sandwich");

  // While he is away the chandelier comes down far enough to take the axe.
  for (int turn = 0; turn < 4; ++turn) {
    p.clickPart(3, "hendel");
    d.advanceSeconds(1.1);
  }
  p.clickObject(7);
  ASSERT_EQ(p.object(4)->currentFrame(), 3);
  step("the axe on the chandelier");

  bringThePaper(p);
  takeDropping(p);
  makeSandwich(p);
  feedTheBoar(p);
  bringThePaper(p);
  step("the second sandwich");

  takeDropping(p);
  for (int click = 0; click < 4; ++click) {
    p.clickObject(1);
    d.advanceSeconds(3.5);
  }
  ASSERT_EQ(p.menuName(), "receptMenu");
  p.closeMenu();
  step("tomatoes");

  p.goToWall(1);
  p.use(3, 3, "knop");
  d.advanceSeconds(1);
  ASSERT_EQ(p.object(1)->currentFrame(), 5);
  step("killed");
  goTo(p, 21);
  p.clickObject(1);
  d.advanceSeconds(1);
}

// Opens the room straight from a fresh save and solves it.
inline void playWalkthrough(Player& p, const std::function<void(const std::string&)>& step) {
  p.main().openScreenNow(shell::screen::level, kBoarRoom);
  p.d.advanceSeconds(4.5);
  solveFromTheStart(p, step);
}

}  // namespace boar_room
