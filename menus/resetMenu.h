// The reset dialog: starts a new game, optionally clearing the stars too.
#pragma once

#include "shell/main.h"

class resetMenu : public shell::Menu {
 public:
  explicit resetMenu(shell::Main& shell);

 private:
  void toggleCheckBox();
  void startOver();
};
