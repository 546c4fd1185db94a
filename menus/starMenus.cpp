/*
 * Registers the factories of the dinner result and achievements menus; each fetches the shell's
 * tables when its menu is built, not at registration.
 */
#include "menus/starMenus.h"

#include <memory>

#include "menus/achievementMenu.h"
#include "menus/starMenu.h"
#include "shell/codes.h"

void registerStarMenus() {
  using shell::Main;
  Main::registerMenu(shell::menu::dinnerResult, [](Main& m, int guest, int) { return std::make_shared<starMenu>(guest, m.progress(), m); });
  Main::registerMenu(shell::menu::achievements, [](Main& m, int argument, int) {
    return std::make_shared<achievementMenu>(argument, m.tables().stars.get(), m);
  });
}
