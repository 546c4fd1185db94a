#include "menus/levelSelect.h"

#include <map>
#include <string>

#include "shell/main.h"

namespace {

constexpr int kLastButton = 19;

// Buttons that do not open the level of their own number.
const std::map<int, levelSelect::Jump> kJumps = {
    {11, {11, -1}},  // corridor and lift
    {12, {7, -1}},   // the dining room with its dinner
    {13, {2, 7}},    // the finale
    {14, {15, 1}},   // sunrise
    {15, {15, 2}},   // sunset
};

}  // namespace

levelSelect::Jump levelSelect::jumpFor(int n) {
  auto it = kJumps.find(n);
  return it != kJumps.end() ? it->second : Jump{2, n};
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
