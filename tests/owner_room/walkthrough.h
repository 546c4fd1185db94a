// The owner's room played to the end of the game by clicks alone: from the
// lobby on the night after the fifth dinner, up in the lift, along the
// corridor to the owner's door, through the room and out to the end screen.
#pragma once

#include <functional>
#include <string>

#include "tests/owner_room/owner_room.h"
#include "tests/support/corridor.h"

namespace owner_room {

// Close-ups 31 to 61 are one view each: a click anywhere in it goes on.
inline void clickTheView(Player& p) { p.releaseAt({400, 200}); }

// The store of a game on the night after the last dinner: every guest gone,
// cooked with the given result and served; the lobby to go on with at wall 1.
inline nlohmann::json lastNightSave(int dish, bool cigars) {
  shell::Tables t = shell::Tables::initial();
  t.resetGame();
  shell::Record& p = *t.progress;
  p[shell::slot::position(shell::level::lobby)] = 1;
  p[shell::slot::lastLevel] = shell::level::lobby;
  shell::ensureArray(p, shell::slot::found, 9);
  shell::ensureArray(p, shell::slot::dish, 9);
  shell::ensureArray(p, shell::slot::served, 9);
  for (int g = 1; g <= shell::guest::count; ++g) {
    p[shell::slot::found][g] = nlohmann::json::array({0, 1, 1, 1, 0, 0, 0, 0, 0});
    p[shell::slot::dish][g] = dish;
    p[shell::slot::served][g] = 1;
  }
  if (cigars) p[shell::slot::found][shell::guest::special] = nlohmann::json::array({0, 1, 0, 0, 0, 0, 0, 0, 0});
  return {{"ZorbekSave4", t.toStore()}};
}

// From wall 1 of the room, however the player came in, to the end screen;
// `step` runs after each milestone, with the room showing where the player stands.
inline void solveFromTheStart(Player& p, const std::function<void(const std::string&)>& step) {
  auto& d = p.d;
  ASSERT_TRUE(p.inLevel(kOwnerRoom));
  ASSERT_EQ(p.room().currentPos, 1);
  auto owlFrame = [&] { return p.object(1)->currentFrame(); };
  auto talkToTheOwlUpTo = [&](int frame) {
    for (int click = 0; click < 12 && owlFrame() < frame; ++click) {
      d.advanceSeconds(2.1);
      p.clickObject(1);
    }
    ASSERT_EQ(owlFrame(), frame);
  };

  p.clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(p.room().currentPos, 11);
  talkToTheOwlUpTo(5);
  step("the owl asks to see the black cubes");

  for (const TankPlace& t : kTanks) {
    p.goToWall(t.wall);
    p.clickObject(t.object);
    d.advanceSeconds(1.6);
  }
  ASSERT_EQ(tanksSeen(p), 5);
  step("every tank looked into");

  p.goToWall(1);
  p.clickObject(1);
  d.advanceSeconds(1);
  talkToTheOwlUpTo(8);
  d.advanceSeconds(2.1);
  p.clickObject(1);
  d.advanceSeconds(1.2);
  ASSERT_EQ(p.object(3)->currentFrame(), 2) << "the bell jar is open";
  step("the bell jar open");

  for (int click = 0; click < 3 && p.room().currentPos == 11; ++click) {
    p.clickObject(3);
    d.advanceSeconds(1.2);
  }
  ASSERT_EQ(p.room().currentPos, 21);
  p.clickObject(1);
  d.advanceSeconds(2.1);
  p.clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(p.room().currentPos, 1);
  ASSERT_EQ(throughTheCube(p), 1);
  step("through the cube");

  // Wall 2 last: its lift comes at the next look once the eighth cube is taken.
  for (int wall : {1, 3, 4, 2}) {
    p.goToWall(wall);
    for (const char* cube : {"cube1", "cube2"}) {
      rt::DisplayObject* c = p.part(12, cube);
      if (!c || !c->visible()) continue;
      p.clickPart(12, cube);
      d.advanceSeconds(1.1);
    }
  }
  for (int wall = 1; wall <= 4; ++wall)
    for (int cube = 1; cube <= 2; ++cube) ASSERT_EQ(blackCubeTaken(p, wall, cube), 1) << wall << " " << cube;
  step("the eight black cubes taken");

  p.turnRight();
  p.goToWall(2);
  ASSERT_NE(p.part(12, "lift"), nullptr);
  d.advanceSeconds(10.1);
  p.clickPart(12, "lift");
  d.advanceSeconds(1);
  ASSERT_EQ(p.room().currentPos, 31);
  step("in the lift");

  for (int next : {41, 51, 61}) {
    d.advanceSeconds(2);
    clickTheView(p);
    d.advanceSeconds(1);
    ASSERT_EQ(p.room().currentPos, next);
  }
  d.advanceSeconds(15.1);
  clickTheView(p);
  p.waitForScreen(shell::screen::end, 2);
  d.advanceSeconds(1);  // the end screen fades in
}

// Opens the room straight from a fresh save and plays it to the end screen.
inline void playWalkthrough(Player& p, const std::function<void(const std::string&)>& step) {
  p.main().openScreenNow(shell::screen::level, kOwnerRoom);
  p.d.advanceSeconds(4.5);
  solveFromTheStart(p, step);
}

}  // namespace owner_room
