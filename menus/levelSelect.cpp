#include "menus/levelSelect.h"

#include <map>
#include <string>

#include "shell/codes.h"
#include "shell/main.h"

namespace {

constexpr int kLastButton = 19;

// Buttons that do not open the level of their own number.
const std::map<int, levelSelect::Jump> kJumps = {
    {11, {shell::screen::corridor, -1}},
    {12, {shell::screen::diningRoom, -1}},  // with its dinner
    {13, {shell::screen::level, shell::level::finale}},
    {14, {shell::screen::cutScene, shell::cut::sunrise}},
    {15, {shell::screen::cutScene, shell::cut::sunset}},
};

}  // namespace

levelSelect::Jump levelSelect::jumpFor(int n) {
  auto it = kJumps.find(n);
  return it != kJumps.end() ? it->second : Jump{shell::screen::level, n};
}

levelSelect::levelSelect(int, shell::Main& shell) : Screen("levelSelect", shell) {
  setName("levelSelect");
  for (int n = 1; n <= kLastButton; ++n) {
    Jump jump = jumpFor(n);
    // The jump makes no sound of its own.
    if (auto* b = onRelease("knop" + std::to_string(n), [this, jump] { shell_.openScreen(jump.screen, jump.argument); }))
      b->setHandCursor(true);
  }
}
