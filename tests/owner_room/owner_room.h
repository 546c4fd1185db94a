// Playing the owner's room, the finale, in the real game.
#pragma once

#include <string>

#include "shell/codes.h"
#include "shell/progress.h"
#include "tests/support/player.h"

namespace owner_room {

constexpr int kOwnerRoom = shell::level::finale;

using test_support::Player;

// Every view of the room.
constexpr int kPositions[] = {1, 2, 3, 4, 11, 21, 31, 41, 51, 61};

// Where the five tanks stand: wall and object.
struct TankPlace {
  int wall, object;
};
constexpr TankPlace kTanks[] = {{2, 1}, {2, 2}, {3, 1}, {4, 1}, {4, 2}};

// The level-info cells the room keeps.
inline double throughTheCube(Player& p) { return p.info(7, 0); }
inline double tanksSeen(Player& p) { return p.info(11, 0); }
inline double blackCubeTaken(Player& p, int wall, int cube) { return p.info(wall, 20 + cube); }

class OwnerRoom : public test_support::GameTest {
 protected:
  void open(int position) { GameTest::open(kOwnerRoom, position); }
  // A cell of the room's level-info table, also before the room is open.
  void setRoomCell(int position, int index, double value) {
    (*(*main().tables().extra)[kOwnerRoom])[static_cast<size_t>(position)][static_cast<size_t>(index)] = value;
  }
  // As if the player had come out through the cube.
  void comeThrough() { setRoomCell(7, 0, 1); }
  void takeBlackCube(int wall, int cube) { setRoomCell(wall, 20 + cube, 1); }
  void findTheCigars() {
    shell::ensureArray(main().progress(), shell::slot::found, 7);
    shell::ensureArray(main().progress()[shell::slot::found], shell::guest::special, 9)[1] = 1;
  }
  rt::Clip* outside() { return object(12); }
  rt::DisplayObject* outsidePart(const std::string& name) { return outside() ? outside()->child(name) : nullptr; }
  // Waits out the owl's two seconds and clicks him.
  void clickOwl() {
    d.advanceSeconds(2.1);
    clickObject(1);
  }
  // The owl's line in the speech bar once it has been typed out.
  std::string owlSays() { return said(); }
};

}  // namespace owner_room
