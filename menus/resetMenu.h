// The reset dialog: starts a new game, optionally clearing the stars too.
#pragma once

#include "shell/main.h"

class resetMenu : public shell::Menu {
 public:
  explicit resetMenu(shell::Main& shell);
  // Enter keeps the game: its safe answer is no.
  std::string_view keyButton(rt::Key key) const override;

 private:
  void toggleCheckBox();
  void startOver();
};
