#include "menus/dinnerMenu.h"

namespace {
constexpr int kDiningRoom = 7;
}

dinnerMenu::dinnerMenu(int page, shell::Main& shell) : Menu("dinnerMenu", shell) {
  setName("dinnerMenu");
  gotoAndStop(page);
  // Each page holds only some of the three buttons.
  button("yesBut", [this] { shell_.openScreen(kDiningRoom); });
  button("noBut", [this] { shell_.closeMenu(); });
  button("continueBut", [this] { shell_.closeMenu(); });
}
