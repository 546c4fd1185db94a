// Playing the boar's room in the real game.
#pragma once

#include "shell/codes.h"
#include "shell/sounds.h"
#include "tests/support/player.h"

namespace boar_room {

constexpr int kBoarRoom = shell::level::boar;

using test_support::Player;

class BoarRoom : public test_support::GameTest {
 protected:
  void open(int position) { GameTest::open(kBoarRoom, position); }
  // The room's saved tables, set before it opens (or before a view is built again).
  void storeFrame(int position, int object, double frame) {
    (*(*main().tables().levels)[kBoarRoom])[static_cast<size_t>(position)][static_cast<size_t>(object)] = frame;
  }
  void storeInfo(int position, int index, double value) {
    (*(*main().tables().extra)[kBoarRoom])[static_cast<size_t>(position)][static_cast<size_t>(index)] = value;
  }
  // The trip at a phase: 1 to 4 a small crow waits, 5 the large one.
  void onTrip(int phase) {
    storeInfo(5, 0, 14);
    storeInfo(5, 1, phase);
  }
  bool shown(int n, const std::string& path) {
    rt::DisplayObject* p = part(n, path);
    return p && p->visible();
  }
  std::string music() { return shell::Sounds::currentMusic(); }
  double found(int guest, int ingredient) { return shell::entry(main().progress(), {shell::slot::found, guest, ingredient}); }
};

}  // namespace boar_room
