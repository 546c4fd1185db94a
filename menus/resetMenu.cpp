/*
 * Asks before starting over: yes resets the game, plus the stars when the box is ticked, and opens
 * the start screen; no closes the dialog. The tick has no flag of its own: the clip's frame, 1 or
 * 2, is the state that toggleCheckBox flips and startOver reads.
 */
#include "menus/resetMenu.h"
#include "shell/codes.h"

resetMenu::resetMenu(shell::Main& shell) : Menu("resetMenu", shell) {
  setName("resetMenu");
  gotoAndStop(1);
  onRelease("checkBox", [this] { toggleCheckBox(); });
  button("yesBut", [this] { startOver(); });
  button("noBut", [this] { shell_.closeMenu(); });
}

std::string_view resetMenu::keyButton(rt::Key key) const {
  return key == rt::Key::Enter ? "noBut" : Menu::keyButton(key);
}

void resetMenu::toggleCheckBox() {
  if (rt::Clip* box = clip("checkBox")) box->gotoAndStop(box->currentFrame() == 2 ? 1 : 2);
}

void resetMenu::startOver() {
  // The fresh progress goes to disk at once; cleared stars wait for the next write.
  shell_.resetGame(true);
  if (rt::Clip* box = clip("checkBox"); box && box->currentFrame() == 2) shell_.resetStars();
  shell_.openScreen(shell::screen::start);
}
