/*
 * Ties the lobby together: a route table sends clicks to handlers by position and object, and
 * createWereld rebuilds the look of a view whenever one is entered. The handlers leave their
 * results in level-info cells, stored frames and the shell's progress, and the next build reads
 * them back. That build has a fixed order, because the comet, the bat chase and the characters
 * depend on what earlier steps set. Between builds, update counts frames for the recurring phone
 * and crow sounds.
 */
#include "levels/wereld10_6/wereld10_6.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "engine/room_engine.h"
#include "levels/wereld10_6/tables.h"
#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/progress.h"
#include "shell/sounds.h"

using namespace lobby;

namespace {
// Where the cabin waits at night until it is called; clickLift brings it down from here to
// liftRestY.
constexpr double kLiftUpY = -700;
constexpr int kEmptyDiningRoom = 3;  // the dining room's argument: the room stands empty
}  // namespace

wereld10_6::wereld10_6(int levelNum, shell::Main& shell, engine::CubeTest& engine)
    : Room("wereld10_6", levelNum, shell, engine, {kCopies, kParallax}) {}

// Rows may share a position and object when their conditions exclude one another: object 11 on
// wall 2 opens the lift notice by day and leads to the bellboy's close-up by night. frameAtMost(4)
// shuts off the guests at night, when makeGuests puts them on frame 5.
const std::vector<engine::Route<wereld10_6>>& wereld10_6::routes() {
  using engine::when::day;
  using engine::when::frameAtMost;
  using engine::when::night;
  auto moveTo = &engine::act::moveTo<wereld10_6>;
  auto call = [](auto handler) { return engine::act::call<wereld10_6>(handler); };
  // Guest numbers start at 1 and kGuests at 0, hence the minus one.
  auto guest = [](int number) {
    return [number](wereld10_6& w, const engine::Click& c) {
      w.clickGuest(kGuests[static_cast<size_t>(number - 1)], c.object, c.item);
    };
  };
  static const std::vector<engine::Route<wereld10_6>> table{
      {4, {5}, call(&wereld10_6::clickDinner)},
      {2, {1}, call(&wereld10_6::clickLift)},
      {2, {3}, moveTo(22)},
      {2, {11}, engine::act::openMenu<wereld10_6>(shell::menu::liftNotice), day()},
      {2, {11}, moveTo(12), night()},
      {12, {1}, call(&wereld10_6::clickPiccolo)},
      {1, {4}, engine::act::openScreen<wereld10_6>(shell::screen::kitchen)},
      {1, {1, 7, 2, 16, 17, 18, 19, 20, 5}, moveTo(21)},
      {21, {1}, call(&wereld10_6::clickKraai)},
      {21, {3}, call(&wereld10_6::clickPhone)},
      {21, {9}, call(&wereld10_6::clickLampje)},
      {3, {3}, moveTo(13), frameAtMost(4)},
      {3, {1}, moveTo(23), frameAtMost(4)},
      {3, {2}, moveTo(33), frameAtMost(4)},
      {4, {2}, moveTo(14), frameAtMost(4)},
      {4, {3}, moveTo(24), frameAtMost(4)},
      {2, {9}, moveTo(32)},
      {32, {1}, call(&wereld10_6::clickOwl)},
      {13, {1}, guest(shell::guest::boar)},
      {23, {1}, guest(shell::guest::pheasant)},
      {33, {1}, guest(shell::guest::deer)},
      {14, {1}, guest(shell::guest::rabbit)},
      {24, {1}, guest(shell::guest::pigeon)},
      // A plain move out of a close-up would land on its wall.
      {21, {6}, engine::act::moveExactly<wereld10_6>(31)},
      {31, {1}, call(&wereld10_6::clickSleutelKast), {}, true},
      {engine::kAnyPosition, {12}, call(&wereld10_6::clickBat), {}, true},
      {2, {7}, moveTo(22)},
      {2, {8}, moveTo(22)},
      {22, {1}, call(&wereld10_6::clickKluis)},
  };
  return table;
}


// ---------------------------------------------------------------- restoring a view

// Objects that restore their own look when a view is built, in the order they do.
const std::vector<engine::Restorer<wereld10_6>>& wereld10_6::restoreSteps() {
  // The safe, cabinet, phone and crow have a row for each view that shows them, so one handler
  // keeps close-up and wall alike.
  static const std::vector<engine::Restorer<wereld10_6>> table{
      {22, 1, &wereld10_6::makeKluis},       {2, 8, &wereld10_6::makeKluis},
      {3, 4, &wereld10_6::makeWindow},       {3, 5, &wereld10_6::makeWindow},
      {23, 4, &wereld10_6::makeWindow},      {23, 5, &wereld10_6::makeWindow},
      {4, 5, &wereld10_6::makeEetkamer},     {2, 1, &wereld10_6::makeLift},
      {31, 1, &wereld10_6::makeSleutelKast}, {21, 6, &wereld10_6::makeSleutelKast},
      {1, 5, &wereld10_6::makeSleutelKast},  {21, 3, &wereld10_6::makePhone},
      {1, 7, &wereld10_6::makePhone},        {21, 1, &wereld10_6::makeKraai},
      {1, 1, &wereld10_6::makeKraai},
  };
  return table;
}

// Order matters here. doden must be read before makeComet, and restore must come before it because
// the comet replaces the window frame. endBatChase must come before the bellboy and crow are
// hidden, so that they are back in the very view that ends the chase.
void wereld10_6::createWereld(int position, engine::ObjectList& objects, engine::InfoEntry&) {
  auto at = [&](int n) { return static_cast<size_t>(n) < objects.size() ? objects[static_cast<size_t>(n)] : nullptr; };
  const bool day = progress().isDay();
  doden = progress().deadCount();
  // The phone and crow periods count from entering the view.
  frameCount = 0;

  if ((position == 1 || position == 21) && doden == 0)
    if (rt::Clip* lamp = at(9)) lamp->setVisible(false);
  if (position == 1) takeOutPickedCocktails(objects);
  restore(position, objects);
  makeComet(position, objects);
  endBatChase();
  // Non-zero means the bat is still about, and the bellboy and crow stay out of sight until it is
  // gone.
  if (cell(kBatCounter) != 0) {
    if (rt::Clip* bellboy = position == 2 ? at(11) : nullptr) bellboy->setVisible(false);
    if (rt::Clip* crow = position == 1 ? at(1) : nullptr) crow->setVisible(false);
  }
  makeBat(position, objects);
  if (day)
    if (rt::DisplayObject* shade = child("donker")) shade->setVisible(false);
  // The shift is relative to where the view placed him, so it must run once per build.
  if (day && position == 2)
    if (rt::Clip* bellboy = at(11)) bellboy->setX(bellboy->x() - 100);
  makeGuests(position, objects);
}

void wereld10_6::takeOutPickedCocktails(engine::ObjectList& objects) {
  for (auto [wallObject, cocktail] : kCocktails) {
    // The desk close-up, position 21, is the record: a negative entry there means the glass was
    // picked. Wall object 16 follows entry 42, for example, and gets -1 stored for wall 1 as well.
    if (shell::entry(thisWorld->setItemArray(), 21, cocktail) >= 0) continue;
    takeOut(objects, wallObject);
    thisWorld->setOtherFrame(wallObject, -1, 1);
  }
}

void wereld10_6::makeWindow(rt::Clip* window) {
  thisWorld->setFrame(window, progress().isDay() ? 2 : 1);
}

void wereld10_6::makeEetkamer(rt::Clip* door) {
  if (!progress().isDay()) return;
  if (rt::Clip* wall = door->childAs<rt::Clip>("muur")) wall->gotoAndStop(2);
}

// liftRestY has to be noted before the cabin is moved, since clickLift uses it as the bottom of
// the ride. Frame 1 means not yet called, so at night the cabin goes up; frame 2 leaves it down.
// Day puts frame 2 back to 1, and the next night the lift must be called again.
void wereld10_6::makeLift(rt::Clip* lift) {
  rt::Clip* cabin = lift->childAs<rt::Clip>("bak");
  if (cabin) liftRestY = cabin->y();
  const bool day = progress().isDay();
  if (!day && lift->currentFrame() == 1) {
    if (cabin) cabin->setY(kLiftUpY);
  } else if (day && lift->currentFrame() == 2) {
    thisWorld->setFrame(lift, 1);
  }
}

void wereld10_6::makeGuests(int position, engine::ObjectList& objects) {
  const bool day = progress().isDay();
  for (const Guest& g : kGuests) {
    if (g.wall != position) continue;
    // Indexed without a range check: walls 3 and 4 must hold the objects that kGuests names.
    rt::Clip* guest = objects[static_cast<size_t>(g.wallObject)];
    if (!guest) continue;
    if (!day) {
      guest->gotoAndStop(5);  // nobody about at night; not stored
    } else if (progress().gone(g.number) && guest->currentFrame() == 1) {
      setCopied(guest, 4);
    }
  }
}

// ---------------------------------------------------------------- doors and the lift
void wereld10_6::clickDinner(rt::Clip*) {
  const shell::ProgressView p = progress();
  if (p.isDay()) {
    // One guest who is cooked but not served is enough for the dinner menu. With none, and at
    // night, the door leads to the empty dining room.
    for (int g = 1; g <= shell::guest::count; ++g) {
      if (p.cooked(g) && !p.served(g)) {
        openMenu(shell::menu::dinner, 1);
        return;
      }
    }
  }
  openScreen(shell::screen::diningRoom, kEmptyDiningRoom);
}

// At night the lift takes three clicks: the first brings the cabin down, the second slides the
// gate open, the third enters the corridor. By day there is just the notice.
void wereld10_6::clickLift(rt::Clip* lift) {
  if (busy(lift)) return;
  if (progress().isDay()) {
    openMenu(shell::menu::liftNotice);
    return;
  }
  rt::Clip* cabin = lift->childAs<rt::Clip>("bak");
  if (!cabin) return;
  rt::DisplayObject* gate = cabin->child("deur");
  if (cabin->y() >= liftRestY) {
    // The gate's own scale tells whether it was opened. It falls below 1 as soon as the tween
    // starts, so the player need not wait for the full second.
    if (gate && gate->scaleX() < 1) {
      openScreen(shell::screen::corridor);
      return;
    }
    shell::Sounds::playSound("rattle", 0.5);
    tween(gate, 1, {{"scaleX", 0.1}});
    tween(cabin->child("deurRand"), 1, {{"x", 25}});
    return;
  }
  // Blocks clicks for the five seconds of the ride, which would otherwise start it again; the
  // tween's end releases it.
  setBusy(lift, true);
  rt::Clip* cables = lift->childAs<rt::Clip>("kabels");
  if (cables) cables->gotoAndStop(2);
  tween(cabin, 5, {{"y", liftRestY}}, {.onComplete = [this, cables, lift] {
          if (cables) cables->gotoAndStop(1);
          setBusy(lift, false);
        }});
  // Stored at the start of the ride, so a player who leaves halfway finds the cabin down on
  // return.
  thisWorld->setFrame(lift, 2);
  shell::Sounds::playSound("cogs", 0.3);
}

// ---------------------------------------------------------------- timers

void wereld10_6::playEvery(int period, rt::Clip* o, const char* childName, const char* sound) {
  // Frame 2 is the state that makes noise. With a period of 150 it sounds at frames 150, 300 and
  // so on after the view was built.
  if (!o || o->currentFrame() != 2 || frameCount % period != 0) return;
  if (rt::Clip* part = o->childAs<rt::Clip>(childName)) part->play();
  shell::Sounds::playSound(sound, 0.5);
}

void wereld10_6::update() {
  ++frameCount;
  int position = thisWorld->currentPos;
  // The same phone is object 3 in the desk close-up and object 7 on wall 1; the crow is object 1
  // in both.
  rt::Clip* phone = position == 21 ? object(3) : position == 1 ? object(7) : nullptr;
  playEvery(150, phone, "binnen", "phoneRing");
  if (position == 21 || position == 1) playEvery(200, object(1), "hoofd", "crow");
}

// Must be called before the level is looked up by name. It registers a factory, and a room is made
// when that is called.
void registerLobby() {
  engine::levels().add("wereld10_6", [](int level, shell::Main& m, engine::CubeTest& e) {
    return std::make_shared<wereld10_6>(level, m, e);
  });
}
