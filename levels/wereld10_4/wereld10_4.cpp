/*
 * Ties the rabbit's room together with two tables keyed by view and object number. One sends a
 * click to its handler or to another view, the other names the function that restores an object
 * from the saved cells. Between clicks, update watches for the end of a drag and hands the piece
 * to the puzzle on view. The room is created by name through the factory that registerRabbitRoom
 * adds, so that call must come before the level is asked for.
 */
#include "levels/wereld10_4/wereld10_4.h"

#include <memory>

#include "engine/objects_class.h"
#include "engine/room_engine.h"
#include "levels/wereld10_4/tables.h"
#include "runtime/runtime.h"
#include "shell/main.h"

using namespace rabbit;

wereld10_4::wereld10_4(int levelNum, shell::Main& shell, engine::CubeTest& engine)
    : Room("wereld10_4", levelNum, shell, engine, {kCopies, kParallax}) {}

// ---------------------------------------------------------------- routing

const std::vector<engine::Route<wereld10_4>>& wereld10_4::routes() {
  auto moveTo = &engine::act::moveTo<wereld10_4>;
  auto call = [](auto handler) { return engine::act::call<wereld10_4>(handler); };
  // The route below lists objects 1 to 4, so n - 1 stays inside kDrawerItems: drawer 3 reads index
  // 2, aceOfClubs34.
  auto drawer = [](wereld10_4& w, const engine::Click& c) {
    const int n = engine::objectNumber(c.object->name());
    w.objectClass->clickLade(c.object, kDrawerItems[static_cast<size_t>(n - 1)], -1);
  };
  // Rows 32 and 13 end in true and their handlers take the whole Click: clickBloemen picks a
  // flower up on the press and settles it on the release.
  static const std::vector<engine::Route<wereld10_4>> table{
      {3, {2}, engine::act::openMenu<wereld10_4>(shell::menu::lockedDoor, shell::guest::rabbit)},
      {4, {1}, moveTo(14)},
      {2, {3}, moveTo(12)},
      {2, {2}, moveTo(22)},
      {12, {1}, call(&wereld10_4::clickBalletje)},
      {22, {1}, call(&wereld10_4::clickKonijn)},
      {14, {1}, call(&wereld10_4::clickBox)},
      {32, {1}, call(&wereld10_4::clickBloemen), {}, true},
      {2, {4}, moveTo(42)},
      {42, {1}, call(&wereld10_4::clickSlotKast)},
      {3, {4}, moveTo(13)},
      {13, {1}, call(&wereld10_4::clickBord), {}, true},
      {3, {6}, moveTo(23)},
      {23, {1}, call(&wereld10_4::clickUseless)},
      {1, {4}, moveTo(11)},
      {11, {1}, call(&wereld10_4::clickWeirdHall)},
      {2, {6}, moveTo(52)},
      {52, {1}, call(&wereld10_4::clickRingBox)},
      {1, {6}, moveTo(21)},
      {21, {1, 2, 3, 4}, drawer},
      {1, {5}, moveTo(31)},
      {2, {5}, moveTo(62)},
      {2, {7}, moveTo(72)},
      {3, {5}, moveTo(33)},
      {4, {5}, moveTo(34)},
      {4, {4}, moveTo(24)},
      {33, {1}, call(&wereld10_4::clickOwl)},
      {1, {1}, moveTo(41)},
      {41, {1}, call(&wereld10_4::clickLamp)},
  };
  return table;
}

// ---------------------------------------------------------------- restoring a view

const std::vector<engine::Restorer<wereld10_4>>& wereld10_4::restoreSteps() {
  // The rabbit, sword box, cabinet and card board each appear twice, close up and on the wall, so
  // their functions must work on either clip.
  static const std::vector<engine::Restorer<wereld10_4>> table{
      {22, 1, &wereld10_4::makeKonijn},   {2, 2, &wereld10_4::makeKonijn},
      {14, 1, &wereld10_4::makeBox},      {4, 1, &wereld10_4::makeBox},
      {2, 4, &wereld10_4::makeSlotKast},  {42, 1, &wereld10_4::makeSlotKast},
      {13, 1, &wereld10_4::makeBord},     {3, 4, &wereld10_4::makeBord},
      {11, 1, &wereld10_4::makeWeirdHall}, {4, 6, &wereld10_4::makeWindow},
      {32, 1, &wereld10_4::makeHoed},
  };
  return table;
}

// Now and then a rabbit crosses the night outside.
void wereld10_4::makeWindow(rt::Clip* window) {
  rt::DisplayObject* outside = window->child("rabbit");
  // Two times out of three the window is left as it is.
  if (!outside || rt::random() >= 1.0 / 3) return;
  outside->setVisible(true);
  tween(outside, 50, {{"x", 300}}, {.ease = rt::Ease::Linear});
}

// A drag ends on the release, wherever it falls and even while the room is
// locked: the card board then tests the cards, the flowers go to their places.
void wereld10_4::update() {
  if (!dragThing || thisWorld->mouseDown) return;
  rt::Clip* puzzle = object(1);
  if (thisWorld->currentPos == 13 && puzzle) {
    checkBord(puzzle);
  } else if (thisWorld->currentPos == 32 && puzzle) {
    // releaseBloemen drops the flower itself, which empties dragThing and keeps this from running
    // again at the next update.
    releaseBloemen(puzzle);
  } else {
    // With no puzzle to take the piece it is just let go, or the drag would outlive the button.
    dragThing.drop();
  }
}

void registerRabbitRoom() {
  engine::levels().add("wereld10_4", [](int level, shell::Main& m, engine::CubeTest& e) {
    return std::make_shared<wereld10_4>(level, m, e);
  });
}
