#include "scenes/scenes.h"

#include <memory>

#include "menus/endMenu.h"
#include "menus/levelSelect.h"
#include "scenes/cutScene.h"
#include "scenes/introScene.h"
#include "shell/main.h"

void registerScenesAndEnd() {
  using shell::Main;
  Main::registerScreen(16, [](Main& m, int arg, int) { return std::make_shared<introScene>(m, arg); });
  Main::registerScreen(15, [](Main& m, int arg, int) { return std::make_shared<cutScene>(m.progress(), m, arg); });
  Main::registerScreen(9, [](Main& m, int arg, int) { return std::make_shared<endMenu>(arg, m); });
  Main::registerScreen(6, [](Main& m, int arg, int) { return std::make_shared<levelSelect>(arg, m); });
}
