/*
 * Stops on the requested page; continue only closes the notice.
 */
#include "menus/liftMenu.h"

liftMenu::liftMenu(int page, shell::Main& shell) : Menu("liftMenu", shell) {
  setName("liftMenu");
  gotoAndStop(page);
  button("continueBut", [this] { shell_.closeMenu(); });
}
