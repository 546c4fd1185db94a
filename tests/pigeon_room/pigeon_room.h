// Playing the pigeon's room in the real game.
#pragma once

#include <string>

#include "shell/codes.h"
#include "tests/support/player.h"

namespace pigeon_room {

constexpr int kPigeonRoom = shell::level::pigeon;

using test_support::Player;

class PigeonRoom : public test_support::GameTest {
 protected:
  void open(int position) { GameTest::open(kPigeonRoom, position); }
  int frameOf(int n) { return object(n) ? object(n)->currentFrame() : 0; }
  int partFrame(int n, const std::string& path) {
    rt::Clip* c = partClip(n, path);
    return c ? c->currentFrame() : 0;
  }
  // All three lamps lit and the coil charged, shown afresh where the room stands.
  void chargeCoil() {
    for (int k = 1; k <= 3; ++k) setInfo(2, k, 2);
    setStored(1, 3, 2);
    moveTo(room().currentPos);
  }
};

}  // namespace pigeon_room
