// Starting the shell, or the whole game, on a test driver's stage.
#pragma once

#include <memory>

#include "app/game.h"
#include "platform/headless/driver.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace test_support {

// A shell with default settings, started: the start screen's builder decides what shows.
inline std::shared_ptr<shell::Main> startShell(headless::Driver& d, shell::Settings settings = {}) {
  shell::Sounds::reset();
  auto main = std::make_shared<shell::Main>(std::move(settings));
  main->setName("main");
  d.stage().addChild(main);
  main->beginAll();
  return main;
}

// The whole game over the real library, started past its loading screen.
inline std::unique_ptr<app::Game> startGame(headless::Driver& d) {
  auto game = std::make_unique<app::Game>(d.runtime(), app::GameOptions{OWL_ASSET_DIR, OWL_ICON_FILE, OWL_SOUNDS_DIR, ""});
  if (game->faults().empty()) game->start()->beginAll();
  return game;
}

}  // namespace test_support
