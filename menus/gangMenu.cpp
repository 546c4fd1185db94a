/*
 * The door number is used directly as the frame to show.
 */
#include "menus/gangMenu.h"

gangMenu::gangMenu(int door, shell::Main& shell) : Menu("gangMenu", shell) {
  setName("gangMenu");
  gotoAndStop(door);
  button("continueBut", [this] { shell_.closeMenu(); });
}
