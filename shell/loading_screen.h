// The loading screen on the shell's frame 1: the percentage while content
// arrives, the rower and the title letters, the continue button, and the
// portal editions' splash. It ends by calling the shell's beginAll.
#pragma once

#include <functional>

#include "runtime/clip.h"

namespace shell {

class Main;

class LoadingScreen {
 public:
  // `preloader` is the shell's child of that name; `progress` tells how much has arrived (0 to 1).
  LoadingScreen(Main& shell, rt::Clip* preloader, std::function<double()> progress);
  ~LoadingScreen();
  // Called by the shell on every frame while it shows frame 1.
  void loading();

 private:
  struct State;
  std::unique_ptr<State> s_;
};

}  // namespace shell
