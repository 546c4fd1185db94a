#include "menus/dialogs.h"

#include <memory>

#include "menus/dinnerMenu.h"
#include "menus/doorMenu.h"
#include "menus/gangMenu.h"
#include "menus/hallMenu.h"
#include "menus/liftMenu.h"
#include "menus/resetMenu.h"

void registerDialogs() {
  using shell::Main;
  Main::registerMenu(1, [](Main& m, int, int) { return std::make_shared<resetMenu>(m); });
  Main::registerMenu(4, [](Main& m, int guest, int) { return std::make_shared<doorMenu>(guest, m); });
  Main::registerMenu(5, [](Main& m, int door, int) { return std::make_shared<hallMenu>(door, m); });
  Main::registerMenu(6, [](Main& m, int page, int) { return std::make_shared<dinnerMenu>(page, m); });
  Main::registerMenu(7, [](Main& m, int page, int) { return std::make_shared<liftMenu>(page, m); });
  Main::registerMenu(8, [](Main& m, int door, int) { return std::make_shared<gangMenu>(door, m); });
}
