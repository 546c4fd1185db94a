// How to play: page 1 for touch screens, page 2 for a mouse and keys (those
// of the window only where the program has its own).
#pragma once

#include "shell/main.h"

class helpMenu : public shell::Menu {
 public:
  helpMenu(int page, shell::Main& shell);
};
