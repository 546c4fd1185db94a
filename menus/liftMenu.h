// The lift notice: the lift does not run by day.
#pragma once

#include "shell/main.h"

class liftMenu : public shell::Menu {
 public:
  liftMenu(int page, shell::Main& shell);
};
