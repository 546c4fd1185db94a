#include "menus/hallMenu.h"

#include "shell/codes.h"
#include "shell/sounds.h"

namespace {


// The frames are numbered by the level that lies behind the door.
bool opensLevel(int frame) { return (frame >= 1 && frame <= 5) || frame == shell::level::finale; }

}  // namespace

hallMenu::hallMenu(int door, shell::Main& shell) : Menu("hallMenu", shell) {
  setName("hallMenu");
  gotoAndStop(door);
  shell::Sounds::playSound("knock", 1);
  button("yesBut", [this] { goIn(); });
  button("noBut", [this] { shell_.closeMenu(); });
}

void hallMenu::goIn() {
  if (opensLevel(currentFrame())) shell_.openScreen(shell::screen::level, currentFrame());
}
