// The dinner result (menu code 15): one to three stars for the dinner just served.
#pragma once

#include "shell/main.h"

class starMenu : public shell::Menu {
 public:
  starMenu(int guest, const shell::Record& record, shell::Main& shell);

  // The clip's frame for a dish result: 1 none, 2 one star, 3 two stars, 4 three stars.
  static int frameFor(int result);
};
