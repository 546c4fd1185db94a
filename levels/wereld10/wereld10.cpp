#include "levels/wereld10/wereld10.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/cube_test.h"
#include "engine/objects_class.h"
#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace {

// The outside behind each window shifts with the room's tilt.
struct Layer {
  int position;
  int object;
  int slot;
};
constexpr std::array<Layer, 4> kParallax{{{4, 4, 3}, {4, 5, 2}, {44, 1, 2}, {54, 1, 2}}};
constexpr double kOutsideShift = 2;

}  // namespace

wereld10::wereld10(int levelNum, shell::Main& shell, engine::CubeTest& engine)
    : Level("wereld10", levelNum, shell, engine) {}

// ---------------------------------------------------------------- routing

const std::vector<wereld10::Route>& wereld10::routes() {
  auto moveTo = [](int target) -> Action {
    return [target](wereld10& w, rt::Clip*, int) { w.thisWorld->moveRoom(target); };
  };
  auto handler = [](void (wereld10::*fn)(rt::Clip*, int)) -> Action {
    return [fn](wereld10& w, rt::Clip* o, int item) { (w.*fn)(o, item); };
  };
  auto drawer = [](int content) -> Action {
    return [content](wereld10& w, rt::Clip* o, int) { w.objectClass->clickLade(o, content, -1); };
  };
  static const std::vector<Route> table{
      {3, {2}, [](wereld10& w, rt::Clip*, int) { w.thisStage->openMenu(4, 1); }},
      {3, {7}, moveTo(23)},
      {1, {11}, moveTo(11)},
      {1, {12}, moveTo(11)},
      {1, {1}, moveTo(21)},
      {3, {5}, moveTo(13)},
      {4, {4}, moveTo(44)},
      {44, {1}, handler(&wereld10::clickRaam)},
      {4, {5}, moveTo(54)},
      {54, {1}, handler(&wereld10::clickRaam2)},
      {4, {3}, moveTo(14)},
      {14, {1}, [](wereld10& w, rt::Clip* o, int) { w.objectClass->setChest(o, 10, {3, 5, 3, 1}, 3); }},
      {3, {3}, moveTo(33)},
      {33, {1}, handler(&wereld10::clickMolen)},
      {2, {1}, moveTo(12)},
      {2, {8}, moveTo(22)},
      {2, {4}, moveTo(32)},
      {32, {1}, handler(&wereld10::clickLab)},
      {1, {7, 14, 15}, moveTo(41)},
      {41, {1}, handler(&wereld10::clickCocktail)},
      {1, {16}, moveTo(61)},
      {12, {1}, handler(&wereld10::clickWeegschaal)},
      {22, {1}, handler(&wereld10::clickFlessen)},
      {3, {9}, moveTo(23)},
      {23, {1}, handler(&wereld10::clickMotten)},
      {2, {9}, moveTo(42)},
      {21, {1}, handler(&wereld10::clickHert)},
      {1, {3}, moveTo(31)},
      {31, {1}, handler(&wereld10::clickGewei)},
      // A plain move out of a close-up would land on its wall.
      {41, {4}, [](wereld10& w, rt::Clip*, int) { w.thisWorld->moveRoom(51, -1, true); }},
      {13, {1, 2, 3}, drawer(0)},
      {13, {4}, drawer(8)},
      {11, {1}, handler(&wereld10::clickStolp)},
      {11, {12}, handler(&wereld10::clickGaslamp)},
  };
  return table;
}

void wereld10::hitItem(int position, rt::Clip* clicked, bool released, int selectedItem) {
  if (!clicked || !released) return;
  int num = engine::objectNumber(clicked->name());
  for (const Route& r : routes()) {
    if (r.position != position || std::find(r.objects.begin(), r.objects.end(), num) == r.objects.end()) continue;
    r.action(*this, clicked, selectedItem);
    return;
  }
}

// ---------------------------------------------------------------- restoring a view

const std::vector<engine::Restorer<wereld10>>& wereld10::restoreSteps() {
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

void wereld10::createWereld(int position, engine::ObjectList& objects, engine::InfoEntry&) {
  engine::restoreObjects(*this, restoreSteps(), position, objects);
}

void wereld10::makeChestOnWall(rt::Clip* chest) {
  const double stored = shell::entry(thisWorld->setItemArray(), 14, 1);
  if (stored > 0) chest->gotoAndStop(shell::storedFrame(stored));
}

void wereld10::makeTurning(int position, engine::ObjectList& objects) {
  for (const Layer& l : kParallax) {
    if (l.position != position) continue;
    rt::Clip* o = objects[static_cast<size_t>(l.object)];
    if (!o) continue;
    thisWorld->setTurning(o, l.slot, "buiten");
    thisWorld->setTurningFactors(o->child("buiten"), kOutsideShift, std::nullopt);
  }
}

// ---------------------------------------------------------------- helpers

void wereld10::setInfo(int position, int index, double value) { thisWorld->saveWorldInfo(index, value, position); }

// The entry holds numbers only, so the cabinet's list (0, bottle 1, bottle 2,
// bottle 3) lies flat from index 1: bottle k at index 1 + k. An entry never
// filled reads as all empty, which is what a fresh list holds.
std::array<double, 3> wereld10::bottles() const { return {info(22, 2), info(22, 3), info(22, 4)}; }

void wereld10::setBottles(const std::array<double, 3>& contents) {
  setInfo(22, 1, 0);
  for (int k = 0; k < 3; ++k) setInfo(22, 2 + k, contents[static_cast<size_t>(k)]);
}

void wereld10::setCopied(rt::Clip* object, int frame, int wallObject, int wall) {
  thisWorld->setFrame(object, frame);
  thisWorld->setOtherFrame(wallObject, frame, wall);
}

void wereld10::playTo(rt::Clip* clip, int frame) {
  if (!clip) return;
  int stopAt = frame > 0 ? frame : clip->totalFrames();
  if (clip->currentFrame() >= stopAt) return;
  clip->addFrameScript(stopAt, [clip] { clip->stop(); });
  clip->play();
}

double wereld10::startY(rt::DisplayObject* part) {
  auto [it, fresh] = startY_.try_emplace(part, part->y());
  return it->second;
}

void wereld10::drop(rt::DisplayObject* part, rt::Ease ease) {
  if (!part) return;
  double place = startY(part);
  part->setVisible(true);
  part->setY(place - 50);
  tween(part, 1, {{"y", place}}, {.ease = ease});
}

void wereld10::play(std::string_view sound, double volume) { shell::Sounds::playSound(sound, volume); }

void registerDeerRoom() {
  engine::levels().add("wereld10", [](int level, shell::Main& m, engine::CubeTest& e) {
    return std::make_shared<wereld10>(level, m, e);
  });
}
