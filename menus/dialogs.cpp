/*
 * Registers a factory for each dialog under its menu code, so that the shell can build one from a
 * number. Of the two integers a factory receives, the first becomes the page, guest or door and
 * the second is ignored; the reset dialog uses neither. Registration has to come before the first
 * opening.
 */
#include "menus/dialogs.h"

#include <memory>

#include "menus/dinnerMenu.h"
#include "menus/doorMenu.h"
#include "menus/gangMenu.h"
#include "menus/hallMenu.h"
#include "menus/liftMenu.h"
#include "menus/resetMenu.h"
#include "shell/codes.h"

void registerDialogs() {
  using shell::Main;
  Main::registerMenu(shell::menu::reset, [](Main& m, int, int) { return std::make_shared<resetMenu>(m); });
  Main::registerMenu(shell::menu::lockedDoor, [](Main& m, int guest, int) { return std::make_shared<doorMenu>(guest, m); });
  Main::registerMenu(shell::menu::knock, [](Main& m, int door, int) { return std::make_shared<hallMenu>(door, m); });
  Main::registerMenu(shell::menu::dinner, [](Main& m, int page, int) { return std::make_shared<dinnerMenu>(page, m); });
  Main::registerMenu(shell::menu::liftNotice, [](Main& m, int page, int) { return std::make_shared<liftMenu>(page, m); });
  Main::registerMenu(shell::menu::closedDoor, [](Main& m, int door, int) { return std::make_shared<gangMenu>(door, m); });
}
