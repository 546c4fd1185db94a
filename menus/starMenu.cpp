/*
 * Shows the star frame for the dish result stored for one guest, and leads on to the sunset cut
 * scene.
 */
#include "menus/starMenu.h"
#include "shell/codes.h"

namespace {
}  // namespace

int starMenu::frameFor(int result) {
  // Results 2 and 4 share frame 3. The default gives frame 1 for negative results and frame 2 for
  // 1 and for anything above 4.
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
  gotoAndStop(frameFor(shell::wholeEntry(record, {shell::slot::dish, guest}, 0, shell::kBestStar)));
  button("continueBut", [this] { shell_.openScreen(shell::screen::cutScene, shell::cut::sunset); });
}
