/*
 * Ties the deer's room to the engine through two tables. The routes pair a position and its object
 * numbers with what a click there does: move to another view, work a shared widget such as a
 * drawer or the chest, or call one of the room's own handlers. The restore steps pair a position
 * and object with the function that brings its clip back to the stored state. Both tables are
 * built on first use and shared by every instance, so their entries receive the room as an
 * argument.
 */
#include "levels/wereld10/wereld10.h"

#include <memory>

#include "engine/objects_class.h"
#include "engine/room_engine.h"
#include "levels/wereld10/tables.h"
#include "shell/main.h"

using namespace deer;
using shell::menu::recipeBook;

wereld10::wereld10(int levelNum, shell::Main& shell, engine::CubeTest& engine)
    : Room("wereld10", levelNum, shell, engine, {kCopies, kParallax}) {}

// ---------------------------------------------------------------- routing

const std::vector<engine::Route<wereld10>>& wereld10::routes() {
  auto moveTo = &engine::act::moveTo<wereld10>;
  auto call = [](auto handler) { return engine::act::call<wereld10>(handler); };
  // Makes one handler per content number. With 8 the taken content goes into the inventory; with 0
  // nothing is added, as clickLade only hands out numbers above 0.
  auto drawer = [](int content) {
    return [content](wereld10& w, const engine::Click& c) { w.objectClass->clickLade(c.object, content, -1); };
  };
  static const std::vector<engine::Route<wereld10>> table{
      {3, {2}, engine::act::openMenu<wereld10>(shell::menu::lockedDoor, shell::guest::deer)},
      {3, {7}, moveTo(23)},
      {1, {11}, moveTo(11)},
      {1, {12}, moveTo(11)},
      {1, {1}, moveTo(21)},
      {3, {5}, moveTo(13)},
      {4, {4}, moveTo(44)},
      {44, {1}, call(&wereld10::clickRaam)},
      {4, {5}, moveTo(54)},
      {54, {1}, call(&wereld10::clickRaam2)},
      {4, {3}, moveTo(14)},
      {14, {1}, [](wereld10& w, const engine::Click& c) { w.objectClass->setChest(c.object, kChestSymbols, kChestCode, 3); }},
      {3, {3}, moveTo(33)},
      {33, {1}, call(&wereld10::clickMolen)},
      {2, {1}, moveTo(12)},
      {2, {8}, moveTo(22)},
      {2, {4}, moveTo(32)},
      {32, {1}, call(&wereld10::clickLab)},
      {1, {7, 14, 15}, moveTo(41)},
      {41, {1}, call(&wereld10::clickCocktail)},
      {1, {16}, moveTo(61)},
      {12, {1}, call(&wereld10::clickWeegschaal)},
      {22, {1}, call(&wereld10::clickFlessen)},
      {3, {9}, moveTo(23)},
      {23, {1}, call(&wereld10::clickMotten)},
      {2, {9}, moveTo(42)},
      {21, {1}, call(&wereld10::clickHert)},
      {1, {3}, moveTo(31)},
      {31, {1}, call(&wereld10::clickGewei)},
      // A plain move out of a close-up would land on its wall.
      {41, {4}, engine::act::moveExactly<wereld10>(51)},
      {13, {1, 2, 3}, drawer(0)},
      {13, {4}, drawer(8)},
      {11, {1}, call(&wereld10::clickStolp)},
      {11, {12}, call(&wereld10::clickGaslamp)},
  };
  return table;
}

// ---------------------------------------------------------------- restoring a view

const std::vector<engine::Restorer<wereld10>>& wereld10::restoreSteps() {
  // A close-up and its copy on the wall name the same function, so both views are drawn from the
  // same stored state. A new pair needs both entries, or one view would lag behind the other.
  static const std::vector<engine::Restorer<wereld10>> table{
      {22, 1, &wereld10::makeFlessen}, {2, 8, &wereld10::makeFlessen},
      {33, 1, &wereld10::makeMolen},   {3, 3, &wereld10::makeMolen},
      {1, 1, &wereld10::makeHert},     {21, 1, &wereld10::makeHert},
      {32, 1, &wereld10::makeLab},     {2, 4, &wereld10::makeLab},
      {11, 1, &wereld10::makeStolp},   {1, 11, &wereld10::makeStolp},
      {44, 1, &wereld10::makeRaam},    {4, 4, &wereld10::makeRaam},
      {54, 1, &wereld10::makeRaam2},   {4, 5, &wereld10::makeRaam2},
      {12, 1, &wereld10::makeWeegschaal}, {2, 1, &wereld10::makeWeegschaal},
      {4, 3, &wereld10::makeChestOnWall},
  };
  return table;
}

void wereld10::makeChestOnWall(rt::Clip* chest) {
  // The wall chest takes its frame from the close-up's entry, object 1 at position 14. With
  // nothing above 0 stored there, the clip keeps the frame it has.
  const double stored = shell::entry(thisWorld->setItemArray(), 14, 1);
  if (stored > 0) chest->gotoAndStop(shell::storedFrame(stored));
}

// The cabinet's list starts with a 0; bottle k follows at k.
std::array<double, 3> wereld10::bottles() const {
  const std::vector<double> l = list(kBottles);
  return {l[1], l[2], l[3]};
}

void wereld10::setBottles(const std::array<double, 3>& contents) {
  // The leading 0 keeps bottle k at index k: contents 10, 0, 0 are stored as 0, 10, 0, 0, and
  // bottles() skips the first value when reading them back.
  setList(kBottles, std::array<double, 4>{0, contents[0], contents[1], contents[2]});
}

// Only files a maker under the level's name; no room is built until that maker is called with its
// shell and engine.
void registerDeerRoom() {
  engine::levels().add("wereld10", [](int level, shell::Main& m, engine::CubeTest& e) {
    return std::make_shared<wereld10>(level, m, e);
  });
}
