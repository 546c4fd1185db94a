// The end screen: back to the start screen, the achievements, more games and
// the outbound links, cut for the edition like the start screen.
#pragma once

#include "shell/screen.h"

class endMenu : public shell::Screen {
 public:
  // The argument is not used.
  endMenu(int argument, shell::Main& shell);
};
