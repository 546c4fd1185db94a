// Checking a room's routing from a table of clicks: each row opens the room
// afresh at a position, clicks an object there and says where that leads.
#pragma once

#include <functional>
#include <span>
#include <string>

#include "shell/codes.h"
#include "tests/support/player.h"

namespace test_support {

struct ClickRoute {
  const char* what;
  int from;
  int object;
  int position;                       // where the room stands afterwards
  int screen = shell::screen::level;  // the screen afterwards
  const char* menu = "";              // the menu open afterwards, "" for none
  std::function<void(Player&)> before = {};  // what the row needs first (day or night, a frame)
};

inline void expectRoutes(Player& p, int level, std::span<const ClickRoute> routes) {
  for (const ClickRoute& r : routes) {
    SCOPED_TRACE(r.what);
    if (r.before) r.before(p);
    p.open(level, r.from);
    p.clickObject(r.object);
    p.d.advanceSeconds(1.5);
    EXPECT_EQ(p.menuName(), r.menu);
    EXPECT_EQ(p.main().screenNum(), r.screen);
    if (r.screen == shell::screen::level && p.inRoom()) {
      EXPECT_EQ(p.room().currentPos, r.position);
    }
    if (p.main().runningMenu()) p.main().closeMenu(true);
    p.d.advanceSeconds(1);
  }
}

}  // namespace test_support
