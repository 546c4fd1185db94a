// The credits.
#pragma once

#include "shell/main.h"

class infoMenu : public shell::Menu {
 public:
  // `page` goes straight to gotoAndStop as the frame number.
  infoMenu(int page, shell::Main& shell);
};
