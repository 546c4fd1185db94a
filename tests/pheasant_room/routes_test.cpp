// Where the pheasant's room's clicks lead, in the real game.
#include "shell/codes.h"
#include "tests/pheasant_room/pheasant_room.h"
#include "tests/support/routes.h"

namespace pheasant_room {
namespace {

using test_support::ClickRoute;

// Hands expectRoutes a table of clicks, each row giving the position the click starts from, the
// object clicked and the position it should lead to, so {"the pheasant", 1, 1, 11} means object 1
// seen from position 1 opens 11.
TEST_F(PheasantRoom, ClicksLeadWhereTheRoutingSays) {
  const ClickRoute routes[] = {
      {"the pheasant", 1, 1, 11},
      {"the backdrop behind her, at any time", 11, 2, 21},
      {"the theatre", 2, 4, 12},
      {"the low cabinet", 2, 1, 22},
      {"the music box on the cabinet", 2, 2, 22},
      {"the sample print", 2, 5, 52},
      {"the clock", 2, 7, 42},
      {"the music box, up close", 22, 3, 32},
      {"under the cabinet", 22, 9, 62},
      {"the camera", 3, 3, 13},
      {"holder 1", 3, 5, 23},
      {"holder 2", 3, 4, 33},
      {"holder 3", 4, 4, 34},
      {"holder 4", 4, 5, 44},
      {"the desk", 4, 6, 14},
      {"the chest", 4, 7, 24},
      {"the window", 4, 9, 54},
      {"the locked door", 3, 2, 3, shell::screen::level, "doorMenu"},
  };
  // The door's row keeps 3 as its destination and adds a screen and a menu name.
  test_support::expectRoutes(*this, kPheasantRoom, routes);
}

}  // namespace
}  // namespace pheasant_room
