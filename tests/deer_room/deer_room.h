// Playing the deer's room in the real game.
#pragma once

#include "tests/support/player.h"

namespace deer_room {

constexpr int kDeerRoom = 1;

using test_support::Player;

class DeerRoom : public test_support::GameTest {
 protected:
  void open(int position) { GameTest::open(kDeerRoom, position); }
};

}  // namespace deer_room
