// The start screen: continue, level select, the help, info, achievements and
// more-games menus, and the outbound links.
#pragma once

#include "shell/screen.h"

class startMenu : public shell::Screen {
 public:
  // The argument (2 at the start of play, -1 otherwise) is kept and has no effect.
  startMenu(int argument, shell::Main& shell);
  void update() override {}

 private:
  void wireButtons();
  void dropInTitle();
  void continueGame();

  int levelNum_;
};
