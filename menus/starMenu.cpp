#include "menus/starMenu.h"

namespace {
constexpr int kResultsSlot = 11;
constexpr int kCutScene = 15;
constexpr int kSunset = 2;
}  // namespace

int starMenu::frameFor(int result) {
  switch (result) {
    case 0: return 1;
    case 2:
    case 4: return 3;  // main with either side ingredient
    case 3: return 4;
    default: return result < 0 ? 1 : 2;
  }
}

starMenu::starMenu(int guest, const shell::Record& record, shell::Main& shell) : Menu("starMenu", shell) {
  setName("starMenu");
  gotoAndStop(frameFor(shell::wholeEntry(record, {kResultsSlot, guest}, 0, shell::kBestStar)));
  button("continueBut", [this] { shell_.openScreen(kCutScene, kSunset); });
}
