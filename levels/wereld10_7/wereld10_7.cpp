/*
 * Ties the finale's clicks and redrawn views to their handlers through two static tables, and runs
 * the tanks and the bat itself. When a view is built, createWereld adds the outside and the mist,
 * then restore works from the second table, whose tank rows start a water cycle that keeps
 * rescheduling itself. A click goes through the route table to a handler or straight to another
 * position. The tanks share one level-info cell that counts how many were looked into, while each
 * tank's own frame records whether it was already counted.
 */
#include "levels/wereld10_7/wereld10_7.h"

#include <memory>
#include <string>

#include "engine/room_engine.h"
#include "levels/wereld10_7/tables.h"
#include "runtime/runtime.h"

using namespace owner;

wereld10_7::wereld10_7(int levelNum, shell::Main& shell, engine::CubeTest& engine)
    : Room("wereld10_7", levelNum, shell, engine, {{}, kParallax}) {}

// The same object number means different things by position: object 1 is a tank on walls 2 to 4
// but the owl on wall 1, so a row needs both. The tank rows repeat the places in kTankPlaces; a
// tank moved there must be moved here too.
const std::vector<engine::Route<wereld10_7>>& wereld10_7::routes() {
  auto call = [](auto handler) { return engine::act::call<wereld10_7>(handler); };
  auto exactly = &engine::act::moveExactly<wereld10_7>;
  static const std::vector<engine::Route<wereld10_7>> table{
      {2, {1, 2}, call(&wereld10_7::clickTank)},
      {3, {1}, call(&wereld10_7::clickTank)},
      {4, {1, 2}, call(&wereld10_7::clickTank)},
      {1, {kOwl}, engine::act::moveTo<wereld10_7>(kOwlCloseUp)},
      {kOwlCloseUp, {kOwl}, call(&wereld10_7::clickOwl)},
      {kOwlCloseUp, {kBellJar}, call(&wereld10_7::clickStolp)},
      {kCubeCloseUp, {kCube}, call(&wereld10_7::clickCube)},
      // The ride goes from close-up to close-up: a plain move would land on wall 1.
      {kFirstStretch, {kLift}, exactly(kSecondStretch)},
      {kSecondStretch, {kLift}, exactly(kArrival)},
      {kArrival, {kView}, exactly(kEndScene)},
      {kEndScene, {kView}, call(&wereld10_7::clickEndScene)},
      {engine::kAnyPosition, {kOutside}, call(&wereld10_7::clickBomen)},
      {3, {kBat}, call(&wereld10_7::clickBat)},
  };
  return table;
}

// ---------------------------------------------------------------- restoring a view

const std::vector<engine::Restorer<wereld10_7>>& wereld10_7::restoreSteps() {
  // Built once, on the first call. The owl has two rows because he stands both on wall 1 and in
  // his close-up.
  static const std::vector<engine::Restorer<wereld10_7>> table = [] {
    std::vector<engine::Restorer<wereld10_7>> rows;
    for (const Tank& t : kTankPlaces) rows.push_back({t.wall, t.object, &wereld10_7::makeTank});
    rows.push_back({1, kOwl, &wereld10_7::makeOwl});
    rows.push_back({kOwlCloseUp, kOwl, &wereld10_7::makeOwl});
    for (const Stretch& s : kStretches) rows.push_back({s.position, kLift, &wereld10_7::makeLift});
    rows.push_back({kEndScene, kView, &wereld10_7::makeEndScene});
    return rows;
  }();
  return table;
}

// The world outside comes first: where it shows, it covers what stood in the room.
void wereld10_7::createWereld(int position, engine::ObjectList& objects, engine::InfoEntry&) {
  makeBomen(position, objects);
  makeMist(position, objects);
  restore(position, objects);
}

// ---------------------------------------------------------------- the tanks

void wereld10_7::makeTank(rt::Clip* tank) {
  if (rt::DisplayObject* demon = tank->child("demon")) demon->setAlpha(0);
  makeBellen(tank);
}

// The water stirs, the cube sinks a little and the bubbles rise, every 4 s
// for as long as the view lasts.
void wereld10_7::makeBellen(rt::Clip* tank) {
  rt::Random& dice = rt::Runtime::current().random();
  for (int k = 1; k <= kBubbles; ++k) {
    rt::DisplayObject* bubble = tank->child("bel" + std::to_string(k));
    if (!bubble) continue;
    // Measured from restY and not from the bubble's current y, which the last round moved up;
    // otherwise each round would start higher than the one before.
    const double bottom = view.restY(*bubble);
    bubble->setY(bottom);
    bubble->setScale(dice.next());
    // With draws of 0.5 the bubble waits 0.5 s, then takes 0.5 + 1.5 = 2 s to rise 200 px.
    tween(bubble, 0.5 + dice.next() * 3, {{"y", bottom - 200}}, {.delay = dice.next()});
  }
  if (rt::DisplayObject* water = tank->child("water"))
    tween(water, 4, {{"y", view.restY(*water) - dice.next() * 20}, {"alpha", 0.1 + dice.next() * 0.4}});
  if (rt::DisplayObject* cube = tank->child("cube")) tween(cube, 4, {{"y", view.restY(*cube) + dice.next() * 50}});
  // The weak pointer keeps a waiting timer from holding the tank alive. Once the tank is gone the
  // lock fails, nothing is rescheduled and the cycle ends.
  later(4, [this, tank = std::weak_ptr<rt::Clip>(tank->self<rt::Clip>())] {
    if (auto t = tank.lock()) makeBellen(t.get());
  });
}

// The cube in the tank turns into its demon for a moment; a tank counts once.
void wereld10_7::clickTank(rt::Clip* tank) {
  rt::DisplayObject* demon = tank->child("demon");
  if (!demon) return;
  // The frame marks a tank as counted, so it must change together with the counter; later clicks
  // still show the demon but add nothing.
  if (tank->currentFrame() == kTankUnseen) {
    thisWorld->setFrame(tank, kTankSeen);
    setCell(kTanksSeen, wholeCell(kTanksSeen) + 1);
  }
  rt::DisplayObject* cube = tank->child("cube");
  tween(demon, 0.5, {{"alpha", 1}});
  tween(cube, 0.5, {{"alpha", 0}});
  // Each chance applies only if the earlier ones failed, which makes all four sounds equally
  // likely: 1/4, then 1/3 of the remaining 3/4, then 1/2 of the remaining 1/2, and the last 1/4
  // falls to scary4.
  play(oneOf({{"scary1", 1.0 / 4}, {"scary2", 1.0 / 3}, {"scary3", 1.0 / 2}}, "scary4"), 0.2);
  // The demon is fully visible at 0.5 s, stays until 1 s and has faded back into the cube by 1.5
  // s.
  later(1, [this, demon, cube] {
    tween(demon, 0.5, {{"alpha", 0}});
    tween(cube, 0.5, {{"alpha", 1}});
  });
}

std::string_view wereld10_7::oneOf(std::initializer_list<Chance> chances, std::string_view otherwise) {
  for (const Chance& c : chances)
    if (rt::Runtime::current().random().next() < c.chance) return c.sound;
  return otherwise;
}

// ---------------------------------------------------------------- the bat

void wereld10_7::clickBat(rt::Clip* bat) {
  // Clicks on a busy bat are dropped, not saved up.
  if (busy(bat)) return;
  flutter(bat);
}

// Adds a factory, not a room: each call of it builds a new room for the given level number.
void registerOwnerRoom() {
  engine::levels().add("wereld10_7", [](int level, shell::Main& m, engine::CubeTest& e) {
    return std::make_shared<wereld10_7>(level, m, e);
  });
}
