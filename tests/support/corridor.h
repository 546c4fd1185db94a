// The road from the lobby by night to a guest's room or the owner's: the lift,
// the corridor, the door and the knock, clicked as a player clicks them.
#pragma once

#include <string>

#include "shell/codes.h"
#include "tests/support/player.h"

namespace test_support {

// The lift's button of a room's floor, the corridor's door there and the
// corridor's frame before that door.
struct Door {
  const char* button;
  const char* door;
  int frame;
};
constexpr Door kGuestDoors[] = {{},
                                {"knop1", "deur1", 7},
                                {"knop1", "deur2", 8},
                                {"knop1", "deur3", 9},
                                {"knop2", "deur1", 10},
                                {"knop2", "deur2", 11}};
constexpr Door kOwnersDoor = {"knop2", "deur3", 12};

// From anywhere in the lobby by night through the door to the room of `level`, past its intro card.
inline void walkThroughDoor(Player& p, const Door& to, int level) {
  auto& d = p.d;
  p.goToWall(2);
  for (int click = 0; click < 3 && p.inRoom(); ++click) {
    p.clickObject(1);
    d.advanceSeconds(click == 0 ? 5.5 : 1.5);
  }
  p.waitForScreen(shell::screen::corridor, 2);
  p.clickOn(std::string("main/gang/knoppen/") + to.button);
  d.advanceSeconds(4);
  p.clickOn("main/gang/vlak");
  d.advanceSeconds(2.5);
  p.clickOn("main/gang/vlak");
  d.advanceSeconds(1.5);
  p.clickOn(std::string("main/gang/") + to.door);
  d.advanceSeconds(1.5);
  ASSERT_EQ(dynamic_cast<rt::Clip*>(p.main().runningLevel())->currentFrame(), to.frame) << "before the door";
  d.click({400, 300});  // the knock
  d.advanceSeconds(1.5);
  ASSERT_EQ(p.menuName(), "hallMenu");
  p.clickOn("main/hallMenu/yesBut");
  for (int i = 0; i < 30 * 3 && !p.inLevel(level); ++i) d.advanceFrames(1);
  ASSERT_TRUE(p.inLevel(level));
  d.advanceSeconds(4.5);
}

inline void walkToGuestRoom(Player& p, int guest) { walkThroughDoor(p, kGuestDoors[guest], guest); }
inline void walkToTheOwnersRoom(Player& p) { walkThroughDoor(p, kOwnersDoor, shell::level::finale); }

}  // namespace test_support
