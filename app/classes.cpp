#include "app/game.h"
#include "engine/room_engine.h"
#include "levels/wereld10/wereld10.h"
#include "levels/wereld10_2/wereld10_2.h"
#include "levels/wereld10_3/wereld10_3.h"
#include "levels/wereld10_4/wereld10_4.h"
#include "levels/wereld10_5/wereld10_5.h"
#include "levels/wereld10_6/wereld10_6.h"
#include "levels/wereld10_7/wereld10_7.h"
#include "menus/cookMenu.h"
#include "menus/dialogs.h"
#include "menus/infoMenus.h"
#include "menus/receptMenu.h"
#include "menus/screens.h"
#include "menus/starMenus.h"
#include "scenes/eetKamer.h"
#include "scenes/gang.h"
#include "scenes/kitchen.h"
#include "scenes/scenes.h"

namespace app {

// Screens and menus by code, in the shell's tables.
void registerClasses() {
  registerFrontScreens();  // start, pause, level select, end
  registerCutScenes();     // intro, sunrise and sunset
  engine::registerEngine();  // 2 the rooms
  registerDeerRoom();        // level 1, the deer's room
  registerBoarRoom();        // level 2, the boar's room
  registerPheasantRoom();    // level 3, the pheasant's room
  registerRabbitRoom();      // level 4, the rabbit's room
  registerPigeonRoom();      // level 5, the pigeon's room
  registerLobby();           // level 6, the lobby
  registerOwnerRoom();       // level 7, the owner's room
  registerGang();          // 11 corridor and lift
  registerDiningRoom();    // 7 dining room
  registerKitchen();       // 12 kitchen
  registerDialogs();       // 1, 4, 5, 6, 7, 8
  registerRecipeBook();    // 10
  registerCookMenu();      // 11
  registerStarMenus();     // 15 dinner result, 18 achievements
  registerInfoMenus();     // 16, 19, 20
}

}  // namespace app
