// The locked room door notice, shown inside guest g's room (frame g).
#pragma once

#include "shell/main.h"

class doorMenu : public shell::Menu {
 public:
  doorMenu(int guest, shell::Main& shell);
};
