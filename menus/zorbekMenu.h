// More games: a button per sibling game of the series.
#pragma once

#include "shell/main.h"

class zorbekMenu : public shell::Menu {
 public:
  zorbekMenu(int page, shell::Main& shell);

 private:
  void openGame(int row);
};
