// The achievements (menu code 18): the best dish ever cooked for each guest,
// the owner's special, and a reward once all of it is perfect.
#pragma once

#include <vector>

#include "shell/main.h"

class achievementMenu : public shell::Menu {
 public:
  // The stars table may be missing: then nothing has been achieved.
  achievementMenu(int argument, const std::vector<int>* stars, shell::Main& shell);

  int achieved() const { return count_; }

 private:
  int star(int entry) const;
  void showSpecial();
  void showDish(int guest);

  const std::vector<int>* stars_;
  int count_ = 0;
};
