// The road from the lobby by night to a guest's room: the lift, the corridor,
// the door and the knock, clicked as a player clicks them.
#pragma once

#include <string>

#include "shell/codes.h"
#include "tests/support/player.h"

namespace test_support {

// The lift's button for each guest's floor and the corridor's door there.
struct GuestDoor {
  const char* button;
  const char* door;
};
constexpr GuestDoor kGuestDoors[] = {
    {}, {"knop1", "deur1"}, {"knop1", "deur2"}, {"knop1", "deur3"}, {"knop2", "deur1"}, {"knop2", "deur2"}};

// From anywhere in the lobby by night to the guest's room, past its intro card.
inline void walkToGuestRoom(Player& p, int guest) {
  auto& d = p.d;
  p.goToWall(2);
  for (int click = 0; click < 3; ++click) {
    p.clickObject(1);
    d.advanceSeconds(click == 0 ? 5.5 : 1.5);
  }
  p.waitForScreen(shell::screen::corridor, 2);
  p.clickOn(std::string("main/gang/knoppen/") + kGuestDoors[guest].button);
  d.advanceSeconds(4);
  p.clickOn("main/gang/vlak");
  d.advanceSeconds(2.5);
  p.clickOn("main/gang/vlak");
  d.advanceSeconds(1.5);
  p.clickOn(std::string("main/gang/") + kGuestDoors[guest].door);
  d.advanceSeconds(1.5);
  ASSERT_EQ(dynamic_cast<rt::Clip*>(p.main().runningLevel())->currentFrame(), 6 + guest) << "before the door";
  d.click({400, 300});  // the knock
  d.advanceSeconds(1.5);
  ASSERT_EQ(p.menuName(), "hallMenu");
  p.clickOn("main/hallMenu/yesBut");
  for (int i = 0; i < 30 * 3 && !p.inLevel(guest); ++i) d.advanceFrames(1);
  ASSERT_TRUE(p.inLevel(guest));
  d.advanceSeconds(4.5);
}

}  // namespace test_support
