/*
 * Wires the pheasant's room to the engine: one table sends clicks to handlers, another rebuilds
 * objects when a view is shown. Both tables key on a view's position and an object's index within
 * it, the same pairs that kCopies uses. A click either moves to another view, goes to a kit action
 * such as a drawer, or reaches one of the room's own methods. On entering a view, createWereld
 * first settles the stroke list and then runs the restorers. The room is built through a factory
 * registered under its name.
 */
#include "levels/wereld10_3/wereld10_3.h"

#include <memory>

#include "engine/items.h"
#include "engine/objects_class.h"
#include "engine/room_engine.h"
#include "levels/wereld10_3/tables.h"
#include "runtime/runtime.h"
#include "shell/main.h"

using namespace pheasant;
using namespace engine::item;

wereld10_3::wereld10_3(int levelNum, shell::Main& shell, engine::CubeTest& engine)
    : Room("wereld10_3", levelNum, shell, engine, {kCopies, kParallax}) {}

// ---------------------------------------------------------------- routing

const std::vector<engine::Route<wereld10_3>>& wereld10_3::routes() {
  using W = wereld10_3;
  auto moveTo = &engine::act::moveTo<W>;
  auto moveExactly = &engine::act::moveExactly<W>;
  auto call = [](auto handler) { return engine::act::call<W>(handler); };
  // The content is captured by value because the handler outlives this call, inside the static
  // table. The held item is not passed on, so it plays no part in opening a drawer.
  auto drawer = [](int content) {
    return [content](W& w, const engine::Click& c) { w.objectClass->clickLade(c.object, content, -1); };
  };
  auto cabinet = [](int key) {
    return [key](W& w, const engine::Click& c) { w.objectClass->setKastje(c.object, c.item, key); };
  };
  // Each row gives a position, the object indices there and the handler. For the clock, object 7
  // at position 2 leads to view 42, where object 2 is the same clock and goes to clickClock.
  static const std::vector<engine::Route<W>> table{
      {3, {2}, engine::act::openMenu<W>(shell::menu::lockedDoor, shell::guest::pheasant)},
      {3, {3}, moveTo(13)},
      {1, {1}, moveTo(11)},
      {11, {2}, moveExactly(21)},
      {1, {2}, call(&W::clickRol)},
      {11, {1}, call(&W::clickVrouw)},
      {2, {4}, moveTo(12)},
      {12, {1}, call(&W::clickPoppenkast)},
      {2, {1, 2}, moveTo(22)},
      {22, {1}, drawer(none)},
      {22, {2}, drawer(dryGlassPlate)},
      {22, {5}, call(&W::clickBak)},
      {14, {5}, call(&W::clickGunBox)},
      {2, {7}, moveTo(42)},
      {42, {2}, call(&W::clickClock)},
      {42, {1}, call(&W::clickTijm)},
      {22, {3}, moveExactly(32)},
      {32, {1}, call(&W::clickMusicBox)},
      {13, {1}, call(&W::clickCamera)},
      {3, {5}, moveTo(23)},
      {3, {4}, moveTo(33)},
      {4, {5}, moveTo(44)},
      {4, {4}, moveTo(34)},
      {23, {1}, call(&W::clickPhoto)},
      {33, {1}, call(&W::clickPhoto)},
      {34, {1}, call(&W::clickPhoto)},
      {44, {1}, call(&W::clickPhoto)},
      {21, {1}, call(&W::clickSchilderij), {}, true},
      {4, {6}, moveTo(14)},
      {14, {1}, drawer(matches)},
      {14, {2}, drawer(magnifyingGlass)},
      {14, {3}, drawer(none)},
      {14, {4}, drawer(brush)},
      {4, {7}, moveTo(24)},
      {24, {1}, [](W& w, const engine::Click& c) { w.objectClass->setChest(c.object, kChestSymbols, kChestCode, crowMask); }},
      {2, {8}, cabinet(key26)},
      {2, {9}, cabinet(key27)},
      {2, {5}, moveTo(52)},
      {4, {9}, moveTo(54)},
      {54, {1}, call(&W::clickWindow)},
      {22, {9}, moveExactly(62)},
  };
  return table;
}

// ---------------------------------------------------------------- restoring a view

const std::vector<engine::Restorer<wereld10_3>>& wereld10_3::restoreSteps() {
  using W = wereld10_3;
  // An object seen in two views needs a row for each: the clock is 2, 7 and 42, 2. The camera at
  // 13, 1 has three rows, for itself, the pheasant and the canvas.
  static const std::vector<engine::Restorer<W>> table{
      {12, 1, &W::setPoppenkast},   {2, 4, &W::setPoppenkast},
      {32, 1, &W::setMusicBox},     {13, 1, &W::setCamera},
      {1, 1, &W::makeVrouw},        {11, 1, &W::makeVrouw},
      {13, 1, &W::makeCameraVrouw},
      {23, 1, &W::makePhoto},       {33, 1, &W::makePhoto},
      {34, 1, &W::makePhoto},       {44, 1, &W::makePhoto},
      {3, 4, &W::makePhoto},        {3, 5, &W::makePhoto},
      {4, 4, &W::makePhoto},        {4, 5, &W::makePhoto},
      {21, 1, &W::makeSchilderij},  {11, 2, &W::makeSchilderij},
      {1, 2, &W::makeSchilderij},   {13, 1, &W::makeCameraDoek},
      {2, 7, &W::makeClock},        {42, 2, &W::makeClock},
      {1, 9, &W::makeCostumeLamp},  {1, 8, &W::makeCanvasLamp},
      {4, 7, &W::makeChestOnWall},
  };
  return table;
}

void wereld10_3::createWereld(int position, engine::ObjectList& objects, engine::InfoEntry&) {
  // The returned list is ignored; the call matters for its effect on the flags, which could
  // otherwise name a pattern whose strokes are gone.
  strokes();  // a new run of the program clears the pattern flags before anything reads them
  restore(position, objects);
}

// Gives the chest at 4, 7 the frame stored for the one at 24, 1, a pair kCopies does not hold.
// With zero stored, the clip keeps its frame.
void wereld10_3::makeChestOnWall(rt::Clip* chest) {
  const double stored = shell::entry(thisWorld->setItemArray(), 24, 1);
  if (stored > 0) chest->gotoAndStop(shell::storedFrame(stored));
}

void registerPheasantRoom() {
  engine::levels().add("wereld10_3", [](int level, shell::Main& m, engine::CubeTest& e) {
    return std::make_shared<wereld10_3>(level, m, e);
  });
}
