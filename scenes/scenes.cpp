/*
 * Registers the builders of the intro and the cut scenes with the shell, which calls them when
 * openScreenNow gets one of their codes.
 */
#include "scenes/scenes.h"

#include <memory>

#include "scenes/cutScene.h"
#include "scenes/introScene.h"
#include "shell/codes.h"
#include "shell/main.h"

void registerCutScenes() {
  using shell::Main;
  Main::registerScreen(shell::screen::intro, [](Main& m, int arg, int) { return std::make_shared<introScene>(m, arg); });
  Main::registerScreen(shell::screen::cutScene,
                       [](Main& m, int arg, int) { return std::make_shared<cutScene>(m.progress(), m, arg); });
}
