// The change of day seen through a window: a sunrise (argument 1) or a sunset
// (argument 2); a release after the continue button has appeared opens the lobby.
#pragma once

#include <memory>

#include "shell/progress.h"
#include "shell/screen.h"

class cutScene : public shell::Screen {
 public:
  cutScene(const shell::Record& progress, shell::Main& shell, int argument = 1);

  // Guests 1 to 5 whose main ingredient has been found.
  static int deadCount(const shell::Record& progress);
  // The intro card's frame for an argument and a dead count.
  static int cardFrame(int argument, int dead);

 private:
  void showCard();
  void showContinue();
  void playSky();
  void release();

  int argument_;
  int dead_;
  bool ready_ = false;
  std::shared_ptr<rt::Clip> card_;
};
