/*
 * Registers the factories of three menus under their codes. Info and more games take the page
 * their opener passes; help ignores it and works out its page from onMobile each time it opens, so
 * 0 gives page 2.
 */
#include "menus/infoMenus.h"

#include <memory>

#include "menus/helpMenu.h"
#include "menus/infoMenu.h"
#include "menus/zorbekMenu.h"
#include "shell/codes.h"

namespace {
// Touch builds read page 1; the web and the web-like store builds page 2.
int helpPageFor(int onMobile) { return onMobile <= 0 ? 2 : 1; }
}  // namespace

void registerInfoMenus() {
  using shell::Main;
  Main::registerMenu(shell::menu::help, [](Main& m, int, int) { return std::make_shared<helpMenu>(helpPageFor(m.onMobile()), m); });
  Main::registerMenu(shell::menu::info, [](Main& m, int page, int) { return std::make_shared<infoMenu>(page, m); });
  Main::registerMenu(shell::menu::moreGames, [](Main& m, int page, int) { return std::make_shared<zorbekMenu>(page, m); });
}
