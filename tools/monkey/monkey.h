// A restless player over the whole game: random presses, releases, moves and
// drags on whatever is shown, buttons pressed, and screens, menus and rooms
// left at random moments after they open (in their first frames, during
// fades, intro cards, menu slides and cut scenes). After every step it checks
// that no unexpected log line appeared and that the progress tables keep their
// shapes. The monkey test runs it for minutes; tools/monkey for hours.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "app/game.h"
#include "platform/headless/driver.h"

namespace monkey {

struct Report {
  double virtualSeconds = 0;
  int steps = 0;
  int screenChanges = 0;  // asked for by the monkey, or by a button it pressed
  std::map<std::string, int> visited;  // screen or room shown, by name, after each step
  std::vector<std::string> faults;     // the first few; the run stops at the first
};

class Monkey {
 public:
  Monkey(headless::Driver& driver, app::Game& game, uint32_t seed);

  // Plays until `virtualSeconds` more of game time have gone or a fault is found.
  void run(double virtualSeconds);
  const Report& report() const { return report_; }
  bool ok() const { return report_.faults.empty(); }

 private:
  void step();
  void jumpSomewhere();
  void pointerAtRandom();
  void pressAButton();
  void pressASceneObject();
  void pressTheMenuButton();
  void wait();
  void check(const std::string& what);

  rt::Point anywhere();
  double chance() { return std::uniform_real_distribution<double>(0, 1)(dice_); }
  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(dice_); }

  headless::Driver& d_;
  app::Game& game_;
  std::mt19937 dice_;
  std::vector<int> screens_;
  std::vector<int> menus_;
  std::vector<int> levels_;
  size_t logSeen_ = 0;
  Report report_;
};

}  // namespace monkey
