/*
 * Connects the room to the engine. One table sends a click, by view and object number, to a move,
 * a menu or a handler; the other names the method that restores an object when its view is built.
 * Clicks on the walls mostly lead to a close-up, where the handlers do the work, and the chest in
 * view 33 gets its code lock only while its frame is at most 1. registerPigeonRoom adds a factory
 * under the same name that the constructor passes to Room.
 */
#include "levels/wereld10_5/wereld10_5.h"

#include <memory>

#include "engine/objects_class.h"
#include "engine/room_engine.h"
#include "levels/wereld10_5/tables.h"
#include "shell/main.h"

using namespace pigeon;

wereld10_5::wereld10_5(int levelNum, shell::Main& shell, engine::CubeTest& engine)
    : Room("wereld10_5", levelNum, shell, engine, {kCopies, kParallax}) {}

// ---------------------------------------------------------------- routing

const std::vector<engine::Route<wereld10_5>>& wereld10_5::routes() {
  auto moveTo = &engine::act::moveTo<wereld10_5>;
  auto call = [](auto handler) { return engine::act::call<wereld10_5>(handler); };
  // Built on the first call and shared by later rooms, so an action must not hold a room; it gets
  // one as an argument.
  static const std::vector<engine::Route<wereld10_5>> table{
      {3, {2}, engine::act::openMenu<wereld10_5>(shell::menu::lockedDoor, shell::guest::pigeon)},
      {3, {5}, moveTo(23)},
      {23, {1}, call(&wereld10_5::clickContainer)},
      {2, {2}, moveTo(12)},
      {2, {1}, moveTo(12)},
      {4, {4}, moveTo(14)},
      {4, {1}, moveTo(24)},
      {4, {5}, moveTo(34)},
      {4, {6}, moveTo(44)},
      {1, {3}, call(&wereld10_5::clickTesla)},
      {1, {1}, moveTo(11)},
      {11, {1}, call(&wereld10_5::clickDuif)},
      {14, {1}, call(&wereld10_5::clickRabbit)},
      {24, {1}, call(&wereld10_5::clickKijkdoos)},
      {12, {1}, call(&wereld10_5::clickMachine)},
      {2, {3}, call(&wereld10_5::clickSchakel)},
      {33, {1},
       [](wereld10_5& w, const engine::Click& c) { w.objectClass->setChest(c.object, kChestSymbols, kChestCode); },
       engine::when::frameAtMost(1)},
      {33, {1}, call(&wereld10_5::clickChest)},
      {4, {8}, moveTo(54)},
      {4, {9}, moveTo(64)},
      {44, {1}, call(&wereld10_5::clickRadio)},
      {2, {8}, moveTo(32)},
      {34, {1}, call(&wereld10_5::clickKastje)},
  };
  return table;
}

// ---------------------------------------------------------------- restoring a view

const std::vector<engine::Restorer<wereld10_5>>& wereld10_5::restoreSteps() {
  // The peep box, the cage and the pigeon are listed twice, up close and on their wall, so their
  // methods must work on either picture.
  static const std::vector<engine::Restorer<wereld10_5>> table{
      {14, 1, &wereld10_5::makeRabbit},
      {24, 1, &wereld10_5::makeKijkdoos}, {4, 1, &wereld10_5::makeKijkdoos},
      {23, 1, &wereld10_5::makeContainer}, {3, 5, &wereld10_5::makeContainer},
      {2, 3, &wereld10_5::makeSchakel},
      {1, 9, &wereld10_5::makeWindow},
      {11, 1, &wereld10_5::makeDuif}, {1, 1, &wereld10_5::makeDuif},
  };
  return table;
}

void registerPigeonRoom() {
  engine::levels().add("wereld10_5", [](int level, shell::Main& m, engine::CubeTest& e) {
    return std::make_shared<wereld10_5>(level, m, e);
  });
}
