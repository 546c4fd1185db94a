// Playing the rabbit's room in the real game.
#pragma once

#include <string>

#include "tests/support/player.h"

namespace rabbit_room {

constexpr int kRabbitRoom = 4;

using test_support::Player;

// The stage point of a part's origin.
inline rt::Point originOf(const rt::DisplayObject& part) { return part.localToGlobal({0, 0}); }

// Drags a part of object n so that its origin moves by (dx, dy) on the stage,
// picked where a press reaches it.
inline void dragPartBy(Player& p, int n, const std::string& path, double dx, double dy) {
  rt::DisplayObject* thing = p.part(n, path);
  ASSERT_NE(thing, nullptr) << path;
  auto at = p.pointFor(*thing);
  ASSERT_TRUE(at) << path << " cannot be reached";
  p.d.drag(*at, {at->x + dx, at->y + dy}, 12);
  p.d.advanceFrames(2);
}

// Drags a part of object n so that its origin lands on another part's origin, offset a little.
inline void dragPartOnto(Player& p, int n, const std::string& path, const std::string& onto, double nudge = 6) {
  rt::DisplayObject* thing = p.part(n, path);
  rt::DisplayObject* target = p.part(n, onto);
  ASSERT_NE(thing, nullptr) << path;
  ASSERT_NE(target, nullptr) << onto;
  const rt::Point from = originOf(*thing), to = originOf(*target);
  dragPartBy(p, n, path, to.x - from.x + nudge, to.y - from.y + nudge);
}

class RabbitRoom : public test_support::GameTest {
 protected:
  void open(int position) { GameTest::open(kRabbitRoom, position); }
};

}  // namespace rabbit_room
