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
constexpr double kLiftUpY = -700;
}  // namespace

wereld10_6::wereld10_6(int levelNum, shell::Main& shell, engine::CubeTest& engine)
    : Level("wereld10_6", levelNum, shell, engine) {}

const std::vector<wereld10_6::Route>& wereld10_6::routes() {
  auto moveTo = [](int target) -> Action {
    return [target](wereld10_6& w, rt::Clip*, const Click&) { w.thisWorld->moveRoom(target); };
  };
  auto guest = [](int number) -> Action {
    return [number](wereld10_6& w, rt::Clip* o, const Click& c) {
      w.clickGuest(kGuests[static_cast<size_t>(number - 1)], o, c.item);
    };
  };
  static const std::vector<Route> table{
      {4, {5}, When::Always, [](wereld10_6& w, rt::Clip* o, const Click&) { w.clickDinner(o); }},
      {2, {1}, When::Always, [](wereld10_6& w, rt::Clip* o, const Click&) { w.clickLift(o); }},
      {2, {3}, When::Always, moveTo(22)},
      {2, {11}, When::Day, [](wereld10_6& w, rt::Clip*, const Click&) { w.thisStage->openMenu(7); }},
      {2, {11}, When::Night, moveTo(12)},
      {12, {1}, When::Always, [](wereld10_6& w, rt::Clip* o, const Click&) { w.clickPiccolo(o); }},
      {1, {4}, When::Always, [](wereld10_6& w, rt::Clip*, const Click&) { w.thisStage->openScreen(12); }},
      {1, {1, 7, 2, 16, 17, 18, 19, 20, 5}, When::Always, moveTo(21)},
      {21, {1}, When::Always, [](wereld10_6& w, rt::Clip* o, const Click&) { w.clickKraai(o); }},
      {21, {3}, When::Always, [](wereld10_6& w, rt::Clip* o, const Click&) { w.clickPhone(o); }},
      {21, {9}, When::Always, [](wereld10_6& w, rt::Clip* o, const Click&) { w.clickLampje(o); }},
      {3, {3}, When::FrameAtMost4, moveTo(13)},
      {3, {1}, When::FrameAtMost4, moveTo(23)},
      {3, {2}, When::FrameAtMost4, moveTo(33)},
      {4, {2}, When::FrameAtMost4, moveTo(14)},
      {4, {3}, When::FrameAtMost4, moveTo(24)},
      {2, {9}, When::Always, moveTo(32)},
      {32, {1}, When::Always, [](wereld10_6& w, rt::Clip* o, const Click&) { w.clickOwl(o); }},
      {13, {1}, When::Always, guest(2)},
      {23, {1}, When::Always, guest(3)},
      {33, {1}, When::Always, guest(1)},
      {14, {1}, When::Always, guest(4)},
      {24, {1}, When::Always, guest(5)},
      // A plain move out of a close-up would land on its wall.
      {21, {6}, When::Always, [](wereld10_6& w, rt::Clip*, const Click&) { w.thisWorld->moveRoom(31, -1, true); }},
      {31, {1}, When::Always,
       [](wereld10_6& w, rt::Clip* o, const Click& c) { w.clickSleutelKast(o, c.released); }, true},
      {0, {12}, When::Always, [](wereld10_6& w, rt::Clip* o, const Click&) { w.clickBat(o); }, true},
      {2, {7}, When::Always, moveTo(22)},
      {2, {8}, When::Always, moveTo(22)},
      {22, {1}, When::Always, [](wereld10_6& w, rt::Clip* o, const Click& c) { w.clickKluis(o, c.item); }},
  };
  return table;
}

bool wereld10_6::isDay() const { return shell::entry(thisStage->progress(), {kDaySlot}) >= 1; }

int wereld10_6::deadCount() const {
  int count = 0;
  for (int g = 1; g <= 5; ++g)
    if (shell::entry(thisStage->progress(), {kMainIngredientSlot, g, 1}) > 0) ++count;
  return count;
}

rt::Clip* wereld10_6::object(int n) const {
  const auto& items = thisWorld->itemArray;
  return n >= 0 && static_cast<size_t>(n) < items.size() ? items[static_cast<size_t>(n)] : nullptr;
}

void wereld10_6::takeOut(engine::ObjectList& objects, int n) {
  rt::Clip* o = objects[static_cast<size_t>(n)];
  if (!o) return;
  if (o->parent()) o->parent()->removeChild(o);
  objects[static_cast<size_t>(n)] = nullptr;
}

void wereld10_6::riseInto(rt::DisplayObject* part, double rise, double seconds) {
  if (part) tweenFrom(part, seconds, {{"y", part->y() + rise}}, {.ease = rt::Ease::BackOut});
}

void wereld10_6::talk(const std::string& line) { thisStage->openTalking(line); }

// ---------------------------------------------------------------- restoring a view

// Objects that restore their own look when a view is built, in the order they do.
const std::vector<engine::Restorer<wereld10_6>>& wereld10_6::restorers() {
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

void wereld10_6::createWereld(int position, engine::ObjectList& objects, engine::InfoEntry&) {
  auto at = [&](int n) { return static_cast<size_t>(n) < objects.size() ? objects[static_cast<size_t>(n)] : nullptr; };
  bool day = isDay();
  doden = deadCount();
  frameCount = 0;

  if ((position == 1 || position == 21) && doden == 0)
    if (rt::Clip* lamp = at(9)) lamp->setVisible(false);
  if (position == 1) takeOutPickedCocktails(objects);
  engine::restoreObjects(*this, restorers(), position, objects);
  makeComet(position, objects);
  endBatChase();
  if (info(kBatEntry, 0) != 0) {
    if (rt::Clip* bellboy = position == 2 ? at(11) : nullptr) bellboy->setVisible(false);
    if (rt::Clip* crow = position == 1 ? at(1) : nullptr) crow->setVisible(false);
  }
  makeBat(position, objects);
  if (day)
    if (rt::DisplayObject* shade = child("donker")) shade->setVisible(false);
  if (day && position == 2)
    if (rt::Clip* bellboy = at(11)) bellboy->setX(bellboy->x() - 100);
  makeGuests(position, objects);
}

void wereld10_6::takeOutPickedCocktails(engine::ObjectList& objects) {
  for (auto [wallObject, cocktail] : kCocktails) {
    if (shell::entry(thisWorld->setItemArray(), 21, cocktail) >= 0) continue;
    takeOut(objects, wallObject);
    thisWorld->setOtherFrame(wallObject, -1, 1);
  }
}

void wereld10_6::makeWindow(rt::Clip* window) {
  thisWorld->setFrame(window, isDay() ? 2 : 1);
}

void wereld10_6::makeEetkamer(rt::Clip* door) {
  if (!isDay()) return;
  if (rt::Clip* wall = door->childAs<rt::Clip>("muur")) wall->gotoAndStop(2);
}

void wereld10_6::makeLift(rt::Clip* lift) {
  rt::Clip* cabin = lift->childAs<rt::Clip>("bak");
  if (cabin) liftRestY = cabin->y();
  if (!isDay() && lift->currentFrame() == 1) {
    if (cabin) cabin->setY(kLiftUpY);
  } else if (isDay() && lift->currentFrame() == 2) {
    thisWorld->setFrame(lift, 1);
  }
}

void wereld10_6::makeGuests(int position, engine::ObjectList& objects) {
  bool day = isDay();
  for (const Guest& g : kGuests) {
    if (g.wall != position) continue;
    rt::Clip* guest = objects[static_cast<size_t>(g.wallObject)];
    if (!guest) continue;
    if (!day) {
      guest->gotoAndStop(5);  // nobody about at night; not stored
    } else if (shell::entry(thisStage->progress(), {kMainIngredientSlot, g.number, 1}) > 0 &&
               guest->currentFrame() == 1) {
      thisWorld->setFrame(guest, 4);
      thisWorld->setOtherFrame(1, 4, g.closeUp);
    }
  }
}

void wereld10_6::makeTurning(int position, engine::ObjectList& objects) {
  for (const Layer& l : kParallax) {
    if (l.position != position) continue;
    rt::Clip* o = objects[static_cast<size_t>(l.object)];
    if (!o) continue;
    thisWorld->setTurning(o, l.slot, l.child);
    thisWorld->setTurningFactors(o->child(l.child), l.factor, std::nullopt);
  }
}

// ---------------------------------------------------------------- clicks

void wereld10_6::hitItem(int position, rt::Clip* clicked, bool released, int selectedItem) {
  if (!clicked) return;
  int num = engine::objectNumber(clicked->name());
  for (const Route& r : routes()) {
    if (r.position != 0 && r.position != position) continue;
    if (std::find(r.objects.begin(), r.objects.end(), num) == r.objects.end()) continue;
    bool holds = r.when == When::Always || (r.when == When::Day && isDay()) || (r.when == When::Night && !isDay()) ||
                 (r.when == When::FrameAtMost4 && clicked->currentFrame() <= 4);
    if (!holds) continue;
    if (released || r.onPress) r.action(*this, clicked, Click{released, selectedItem});
    return;
  }
}

void wereld10_6::clickDinner(rt::Clip*) {
  if (isDay()) {
    const shell::Record& p = thisStage->progress();
    for (int g = 1; g <= 5; ++g) {
      if (shell::entry(p, {kDishSlot, g}) >= 1 && shell::entry(p, {kDinnerServedSlot, g}) <= 0) {
        thisStage->openMenu(6, 1);
        return;
      }
    }
  }
  thisStage->openScreen(7, 3);
}

void wereld10_6::clickLift(rt::Clip* lift) {
  if (liftMoving) return;
  if (isDay()) {
    thisStage->openMenu(7);
    return;
  }
  rt::Clip* cabin = lift->childAs<rt::Clip>("bak");
  if (!cabin) return;
  rt::DisplayObject* gate = cabin->child("deur");
  if (cabin->y() >= liftRestY) {
    if (gate && gate->scaleX() < 1) {
      thisStage->openScreen(11);
      return;
    }
    shell::Sounds::playSound("rattle", 0.5);
    tween(gate, 1, {{"scaleX", 0.1}});
    tween(cabin->child("deurRand"), 1, {{"x", 25}});
    return;
  }
  liftMoving = true;
  rt::Clip* cables = lift->childAs<rt::Clip>("kabels");
  if (cables) cables->gotoAndStop(2);
  tween(cabin, 5, {{"y", liftRestY}}, {.onComplete = [this, cables] {
          if (cables) cables->gotoAndStop(1);
          liftMoving = false;
        }});
  thisWorld->setFrame(lift, 2);
  shell::Sounds::playSound("cogs", 0.3);
}

// ---------------------------------------------------------------- timers

void wereld10_6::playEvery(int period, rt::Clip* o, const char* childName, const char* sound) {
  if (!o || o->currentFrame() != 2 || frameCount % period != 0) return;
  if (rt::Clip* part = o->childAs<rt::Clip>(childName)) part->play();
  shell::Sounds::playSound(sound, 0.5);
}

void wereld10_6::update() {
  ++frameCount;
  int position = thisWorld->currentPos;
  rt::Clip* phone = position == 21 ? object(3) : position == 1 ? object(7) : nullptr;
  playEvery(150, phone, "binnen", "phoneRing");
  if (position == 21 || position == 1) playEvery(200, object(1), "hoofd", "crow");
}

void registerLobby() {
  engine::levels().add("wereld10_6", [](int level, shell::Main& m, engine::CubeTest& e) {
    return std::make_shared<wereld10_6>(level, m, e);
  });
}
