// Plays the game at random for virtual hours on the headless driver:
//
//   monkey [--hours H | --minutes M] [--seed S] [--seeds N]
//
// N seeds from S on, one after the other, each a fresh game for the whole
// time. Prints a line per seed with the virtual time played, the steps, the
// screen changes and the faults; exits 1 when any seed found one. Build it
// with the sanitizers to catch what a plain run misses (see the README).
#include <cstdlib>
#include <iostream>
#include <string>

#include "app/game.h"
#include "platform/headless/driver.h"
#include "shell/sounds.h"
#include "tools/monkey/monkey.h"

namespace {

struct Args {
  double seconds = 600;
  uint32_t seed = 1;
  int seeds = 1;
};

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) return false;
    const std::string value = argv[++i];
    try {
      if (arg == "--hours") a.seconds = std::stod(value) * 3600;
      else if (arg == "--minutes") a.seconds = std::stod(value) * 60;
      else if (arg == "--seed") a.seed = static_cast<uint32_t>(std::stoul(value));
      else if (arg == "--seeds") a.seeds = std::stoi(value);
      else return false;
    } catch (const std::exception&) {
      return false;
    }
  }
  return a.seconds > 0 && a.seeds > 0;
}

// One fresh game for one seed; the game goes before the driver that runs it.
bool play(const Args& a, uint32_t seed) {
  // The game loads the library itself.
  headless::Driver driver({.soundsDir = OWL_DEFAULT_SOUNDS, .seed = seed});
  shell::Sounds::reset();
  app::Game game(driver.runtime(), {OWL_DEFAULT_ASSETS, OWL_DEFAULT_ICONS, OWL_DEFAULT_SOUNDS, ""});
  if (!game.faults().empty()) {
    std::cerr << "monkey: " << game.faults().front().text() << "\n";
    return false;
  }
  game.start()->beginAll();
  driver.advanceSeconds(1);
  monkey::Monkey m(driver, game, seed);
  m.run(a.seconds);
  const monkey::Report& r = m.report();
  std::cout << "seed " << seed << ": " << r.virtualSeconds / 60 << " virtual minutes, " << r.steps << " steps, "
            << r.screenChanges << " screen changes, " << r.visited.size() << " screens and rooms seen, "
            << r.faults.size() << " faults\n";
  std::cout << "  seen:";
  for (const auto& [name, times] : r.visited) std::cout << " " << name << " (" << times << ")";
  std::cout << "\n";
  for (const std::string& f : r.faults) std::cout << "  " << f << "\n";
  return m.ok();
}

}  // namespace

int main(int argc, char** argv) {
  Args a;
  if (!parse(argc, argv, a)) {
    std::cerr << "usage: monkey [--hours H | --minutes M] [--seed S] [--seeds N]\n";
    return 2;
  }
  bool clean = true;
  for (int k = 0; k < a.seeds; ++k) clean = play(a, a.seed + static_cast<uint32_t>(k)) && clean;
  return clean ? 0 : 1;
}
