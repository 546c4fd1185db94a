#include "menus/helpMenu.h"

helpMenu::helpMenu(int page, shell::Main& shell) : Menu("helpMenu", shell) {
  setName("helpMenu");
  gotoAndStop(page);
  button("continueBut", [this] { shell_.closeMenu(); });
}
