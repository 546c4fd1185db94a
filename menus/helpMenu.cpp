/*
 * Shows the requested page and hides the window keys where the settings lack them.
 */
#include "menus/helpMenu.h"

helpMenu::helpMenu(int page, shell::Main& shell) : Menu("helpMenu", shell) {
  setName("helpMenu");
  gotoAndStop(page);
  if (rt::DisplayObject* keys = child("windowKeys")) keys->setVisible(shell.settings().windowKeys);
  button("continueBut", [this] { shell_.closeMenu(); });
}
