// Playing the pheasant's room in the real game.
#pragma once

#include <string>

#include "tests/support/player.h"

namespace pheasant_room {

constexpr int kPheasantRoom = 3;

using test_support::Player;

// The canvas's nine marks in its surface's coordinates, p0 to p8.
inline rt::Point mark(int i) { return {80.0 + 160 * (i % 3), 50.0 + 100 * (i / 3)}; }

class PheasantRoom : public test_support::GameTest {
 protected:
  void open(int position) { GameTest::open(kPheasantRoom, position); }

};

}  // namespace pheasant_room
