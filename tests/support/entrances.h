// Where a room's close-ups are entered from, and the walk there a player
// clicks: the arrows to a wall, then the object that leads in.
#pragma once

#include <span>

#include <gtest/gtest.h>

#include "tests/support/player.h"

namespace test_support {

// `from` is the wall, or the close-up, where `object` is clicked.
struct Entrance {
  int closeUp, from, object;
};

// Walks to `target` through the entrances; a wall is reached by its arrows.
inline void walkTo(Player& p, std::span<const Entrance> entrances, int target) {
  if (p.room().currentPos == target) return;
  for (const Entrance& e : entrances) {
    if (e.closeUp != target) continue;
    walkTo(p, entrances, e.from);
    if (::testing::Test::HasFatalFailure()) return;
    p.clickObject(e.object);
    p.d.advanceSeconds(1);
    ASSERT_EQ(p.room().currentPos, target);
    return;
  }
  p.goToWall(target);
}

}  // namespace test_support
