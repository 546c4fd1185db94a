/*
 * Stops on the guest's frame, plays the slide sound once and waits for continue.
 */
#include "menus/doorMenu.h"

#include "shell/sounds.h"

doorMenu::doorMenu(int guest, shell::Main& shell) : Menu("doorMenu", shell) {
  setName("doorMenu");
  gotoAndStop(guest);
  shell::Sounds::playSound("slideSound", 0.7);
  button("continueBut", [this] { shell_.closeMenu(); });
}
