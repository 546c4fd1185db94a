// Stand-ins for the screens a test's subject leads to: each only records that
// it was asked for, with which argument.
#pragma once

#include <initializer_list>
#include <memory>
#include <vector>

#include "shell/main.h"

namespace test_support {

struct Built {
  int code;
  int argument;
  bool operator==(const Built&) const = default;
};

class StandInScreen : public shell::Screen {
 public:
  explicit StandInScreen(shell::Main& m) : Screen("menuKnopMC", m) {}
};

// Plugs stand-ins in for the screen codes; every build lands in `built`.
inline void standInScreens(std::initializer_list<int> codes, std::vector<Built>& built) {
  for (int code : codes) {
    shell::Main::registerScreen(code, [&built, code](shell::Main& m, int argument, int) {
      built.push_back({code, argument});
      return std::make_shared<StandInScreen>(m);
    });
  }
}

}  // namespace test_support
