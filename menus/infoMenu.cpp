/*
 * Stops on the requested page until continue closes the menu.
 */
#include "menus/infoMenu.h"

infoMenu::infoMenu(int page, shell::Main& shell) : Menu("infoMenu", shell) {
  setName("infoMenu");
  gotoAndStop(page);
  button("continueBut", [this] { shell_.closeMenu(); });
}
