// The owner's spoken welcome over views of the hotel by the water; it ends in
// the lobby. It cannot be skipped and takes no clicks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "shell/owner_lines.h"
#include "shell/screen.h"

class introScene : public shell::Screen {
 public:
  // The argument is not used.
  introScene(shell::Main& shell, int argument = 1);

 private:
  void showCard();
  void speak(size_t index);
  void moveTo(int frame);
  void showView(int frame);
  void cacheViews();

  std::vector<shell::OwnerLine> lines_;  // each line's seconds are the wait before the next
  std::shared_ptr<rt::Clip> card_;
};
