// The knock dialog at a corridor door: frames 1 to 5 the guests' doors, 7 the owner's.
#pragma once

#include "shell/main.h"

class hallMenu : public shell::Menu {
 public:
  hallMenu(int door, shell::Main& shell);

 private:
  void goIn();
};
