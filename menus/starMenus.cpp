#include "menus/starMenus.h"

#include <memory>

#include "menus/achievementMenu.h"
#include "menus/starMenu.h"

void registerStarMenus() {
  using shell::Main;
  Main::registerMenu(15, [](Main& m, int guest, int) { return std::make_shared<starMenu>(guest, m.progress(), m); });
  Main::registerMenu(18, [](Main& m, int argument, int) {
    return std::make_shared<achievementMenu>(argument, m.tables().stars.get(), m);
  });
}
