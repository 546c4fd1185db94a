#include "app/game.h"
#include "engine/cube_test.h"
#include "menus/dialogs.h"
#include "menus/infoMenus.h"
#include "menus/screens.h"

namespace app {

void registerClasses() {
  registerDialogs();
  registerFrontScreens();
  registerInfoMenus();
  engine::registerEngine();
}

}  // namespace app
