// The pause screen: continue, main screen, reset, the sound, music and
// performance toggles, the menus, this level's walkthrough, the links, and
// the export and import of the save.
#pragma once

#include <memory>

#include "shell/progress.h"
#include "shell/screen.h"

class pauseMenu : public shell::Screen {
 public:
  // `level` is the level that was running, or -1 from any other screen.
  pauseMenu(int level, shell::Main& shell);
  void update() override {}
  // Escape continues the game; M flips the sound switch.
  std::string_view keyButton(rt::Key key) const override;

 private:
  void wireButtons();
  void wireToggles();
  void continueGame();
  int walkthroughPage() const;

  int levelNum_;
  std::weak_ptr<const shell::Record> progressAtOpen_;
};
