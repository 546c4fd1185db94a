/*
 * Connects the room's numbered views and objects to its behaviour. One table sends a click, by
 * position and object number, to a move, a menu or a handler; a second names the methods that put
 * saved state back into the clips when a view is built. Building a view runs those restorers first
 * and then settles the music, since a restorer can begin the trip. The frame update reads the same
 * clips to decide on smoke. Both tables are static and shared by all instances, so the room itself
 * reaches handlers as an argument.
 */
#include "levels/wereld10_2/wereld10_2.h"

#include <memory>

#include "engine/items.h"
#include "engine/objects_class.h"
#include "engine/room_engine.h"
#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/sounds.h"

using namespace boar;

wereld10_2::wereld10_2(int levelNum, shell::Main& shell, engine::CubeTest& engine)
    : Room("wereld10_2", levelNum, shell, engine, {kCopies, kParallax}) {}

// ---------------------------------------------------------------- routing

const std::vector<engine::Route<wereld10_2>>& wereld10_2::routes() {
  using W = wereld10_2;
  auto moveTo = &engine::act::moveTo<W>;
  auto call = [](auto handler) { return engine::act::call<W>(handler); };
  // The content is captured by value because the returned handler is stored in the table and runs
  // long after this call has ended.
  auto drawer = [](int content) {
    return [content](W& w, const engine::Click& c) { w.objectClass->clickLade(c.object, content, -1); };
  };
  // The guard is handed a plain Level, so it casts back to this class; that holds because the
  // table serves only rooms of this type.
  auto tripBlocks = [](const engine::Level& w, const engine::Click&) { return static_cast<const W&>(w).tripBlocks(); };
  static const std::vector<engine::Route<W>> table{
      // The trip first: while its trees stand in a view, only they and the crows answer there.
      {engine::kAnyPosition, {kTrees}, call(&W::clickBomen)},
      {kCrowBranch, {10}, engine::act::moveExactly<W>(kCrow)},
      {kCrow, {10}, call(&W::clickKraai)},
      {engine::kAnyPosition, {engine::kAnyObject}, {}, tripBlocks},
      {3, {2}, engine::act::openMenu<W>(shell::menu::lockedDoor, shell::guest::boar)},
      {4, {1}, moveTo(14)},
      {2, {5}, moveTo(12)},
      {3, {5}, moveTo(13)},
      {13, {1}, call(&W::clickMonkey)},
      {2, {1}, call(&W::clickToilet)},
      {32, {1}, call(&W::clickWc)},
      {1, {3}, call(&W::clickHendel)},
      {1, {1}, moveTo(21)},
      {21, {1}, call(&W::clickBoar)},
      {14, {1}, call(&W::clickRoos)},
      {3, {7}, moveTo(23)},
      {23, {1}, call(&W::clickSchijfpuzzle)},
      {1, {5}, moveTo(11)},
      {11, {1}, call(&W::clickBijl)},
      {1, {7}, call(&W::clickGrondBijl)},
      {1, {4}, call(&W::clickLamp)},
      {12, {1}, drawer(engine::item::lettuce)},
      {12, {2, 3}, drawer(0)},
      {12, {4}, drawer(engine::item::matches)},
      {12, {5}, call(&W::clickPlank)},
      {4, {7}, moveTo(54)},
      {54, {1}, call(&W::clickKastje)},
      {2, {6}, moveTo(22)},
      {4, {8}, moveTo(44)},
  };
  return table;
}

bool wereld10_2::tripBlocks() const { return object(kTrees) != nullptr; }

// ---------------------------------------------------------------- restoring a view

const std::vector<engine::Restorer<wereld10_2>>& wereld10_2::restoreSteps() {
  using W = wereld10_2;
  // The disc puzzle, the boar and the poppy each stand in two views, so each has two rows naming
  // one method; a new view of them needs its own row.
  static const std::vector<engine::Restorer<W>> table{
      {kDiscs, 1, &W::makeSchijfpuzzle},
      {3, 7, &W::makeSchijfpuzzle},
      {kToiletWall, 1, &W::makeToilet},
      {12, 5, &W::makePlank},
      {kBoarWall, kBoarObject, &W::makeBoar},
      {kBoarCloseUp, kBoarObject, &W::makeBoar},
      // The mist before the trees: the view where the mist is thick enough already shows them.
      {engine::kAnyPosition, kMist, &W::makeMist},
      {engine::kAnyPosition, kTrees, &W::makeBomen},
      {4, 1, &W::makeRoos},
      {14, 1, &W::makeRoos},
  };
  return table;
}

void wereld10_2::createWereld(int position, engine::ObjectList& objects, engine::InfoEntry&) {
  // The mist's restorer may set the trip phase, so the phase is read for the music only after all
  // restorers have run.
  restore(position, objects);
  keepTripMusic();
}

// The room opened mid-trip plays the trip's music, not its own.
void wereld10_2::keepTripMusic() {
  // The test on the current track keeps the music from starting over with each view built during
  // the trip.
  if (wholeCell(kTripPhase) > 0 && shell::Sounds::currentMusic() != "forestMC") shell::Sounds::playMusic("forest", 1);
}

// ---------------------------------------------------------------- every frame

// The lit pipe smokes, in the two views that show the boar with it.
void wereld10_2::update() {
  ++tel;
  if (tel % kSmokeEvery != 0) return;
  const int here = thisWorld->currentPos;
  if (here != kBoarWall && here != kBoarCloseUp) return;
  rt::Clip* boar = object(kBoarObject);
  // Frame 2 is the boar with the pipe, and arm frame 3 is the one clickBoar sets when the matches
  // are used; an unlit pipe gives no smoke.
  if (!boar || boar->currentFrame() != 2 || rt::frameOf(rt::clipIn(boar, "armL")) != 3) return;
  const Point at = here == kBoarWall ? kSmokeOnWall : kSmokeCloseUp;
  thisWorld->createParticle("particleWhiteSmoke", at.x, at.y);
}

void registerBoarRoom() {
  engine::levels().add("wereld10_2", [](int level, shell::Main& m, engine::CubeTest& e) {
    return std::make_shared<wereld10_2>(level, m, e);
  });
}
