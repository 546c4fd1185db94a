#include "menus/dinnerMenu.h"
#include "shell/codes.h"

namespace {
}

dinnerMenu::dinnerMenu(int page, shell::Main& shell) : Menu("dinnerMenu", shell) {
  setName("dinnerMenu");
  gotoAndStop(page);
  // Each page holds only some of the three buttons.
  button("yesBut", [this] { shell_.openScreen(shell::screen::diningRoom); });
  button("noBut", [this] { shell_.closeMenu(); });
  button("continueBut", [this] { shell_.closeMenu(); });
}
