// The closed door notice at a corridor door: frames 1 to 5 the guests' doors, 7 the owner's.
#pragma once

#include "shell/main.h"

class gangMenu : public shell::Menu {
 public:
  gangMenu(int door, shell::Main& shell);
};
