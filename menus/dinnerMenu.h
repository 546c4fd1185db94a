// The dinner dialog at the lobby's dining room door.
#pragma once

#include "shell/main.h"

class dinnerMenu : public shell::Menu {
 public:
  dinnerMenu(int page, shell::Main& shell);
};
