// The cooking prompt (menu 11): one guest's recipe, what of it was found, and
// whether to cook it now.
#pragma once

#include "shell/main.h"

class cookMenu : public shell::Menu {
 public:
  cookMenu(int guest, const shell::Record& progress, shell::Main& shell);

 private:
  void showRecipe(int guest, const shell::Record& progress);
};

void registerCookMenu();
