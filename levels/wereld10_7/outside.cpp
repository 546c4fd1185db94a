// Through the cube: the world of trees and mist on every wall, its black
// cubes and demons, the lift that comes for the player, the ride up and the
// end scene.
#include <string>

#include "engine/room_engine.h"
#include "levels/wereld10_7/tables.h"
#include "levels/wereld10_7/wereld10_7.h"
#include "runtime/runtime.h"
#include "shell/main.h"

using namespace owner;

namespace {

std::string cubeName(int cube) { return "cube" + std::to_string(cube); }

}  // namespace

bool wereld10_7::allBlackCubesTaken() const {
  for (int wall = 1; wall <= kWalls; ++wall)
    for (int cube = 1; cube <= 2; ++cube)
      if (wholeCell(blackCubeTaken(wall, cube)) < 1) return false;
  return true;
}

// ---------------------------------------------------------------- the world outside

void wereld10_7::makeBomen(int position, engine::ObjectList& objects) {
  rt::Clip* outside = static_cast<size_t>(kOutside) < objects.size() ? objects[kOutside] : nullptr;
  if (!outside) return;
  if (cell(kThroughTheCube) <= 0) {
    takeOut(objects, kOutside);
    return;
  }
  // The world covers the room: what stood in it is gone from the view.
  for (int n = 0; n < static_cast<int>(objects.size()); ++n)
    if (n != kOutside && n != kMist) takeOut(objects, n);
  for (const auto& c : children())
    if (c.get() != outside && c.get() != objects[kMist]) c->setVisible(false);
  rt::Random& dice = rt::Runtime::current().random();
  for (int cube = 1; cube <= 2; ++cube) {
    rt::DisplayObject* c = outside->child(cubeName(cube));
    if (!c) continue;
    if (wholeCell(blackCubeTaken(position, cube)) >= 1) {
      outside->removeChild(c);
      continue;
    }
    const double dx = dice.next() * kCubeSpreadX;
    c->setPosition(cube == 1 ? c->x() + dx : c->x() - dx, c->y() + dice.next() * kCubeSpreadY);
  }
  for (const Demon& demon : kDemons) {
    rt::DisplayObject* d = outside->child(demon.name);
    if (!d) continue;
    if (demon.wall != position) {
      outside->removeChild(d);
      continue;
    }
    // It drifts for seconds: drawn over the world's picture, not into it.
    d->setAboveCache(true);
    tween(d, kDemonDrift, {{"x", d->x() + demon.dx}, {"alpha", 0}}, {.ease = rt::Ease::Linear});
  }
  if (rt::DisplayObject* lift = outside->child("lift")) {
    if (position == kLiftWall && allBlackCubesTaken()) {
      tween(lift, kLiftArrives, {{"y", lift->y() - kLiftRise}}, {.ease = rt::Ease::Linear});
    } else {
      outside->removeChild(lift);
    }
  }
  if (position % 2 == 0) outside->setScaleX(-outside->scaleX());
}

void wereld10_7::makeMist(int, engine::ObjectList& objects) {
  if (cell(kThroughTheCube) <= 0) takeOut(objects, kMist);
}

void wereld10_7::clickBomen(rt::Clip* outside) {
  if (rt::DisplayObject* lift = outside->child("lift"); lift && clickedOn(lift)) {
    goTo(kFirstStretch);
    return;
  }
  for (int cube = 1; cube <= 2; ++cube) {
    rt::DisplayObject* c = outside->child(cubeName(cube));
    if (c && wholeCell(blackCubeTaken(thisWorld->currentPos, cube)) < 1 && clickedOn(c)) {
      takeBlackCube(outside, cube);
      return;
    }
  }
}

// A cube is taken where it stands; it fades and is not there at the next build.
void wereld10_7::takeBlackCube(rt::Clip* outside, int cube) {
  rt::DisplayObject* c = outside->child(cubeName(cube));
  tween(c, 1, {{"alpha", 0}}, {.onComplete = [c] { c->setVisible(false); }});
  setCell(blackCubeTaken(thisWorld->currentPos, cube), 1);
  play(oneOf({{"boxC", 1.0 / 3}, {"boxD", 1.0 / 2}}, "boxE"), 0.3);
}

// ---------------------------------------------------------------- the ride up

// The cabin rides over its shaft's picture and the end scene's: redrawing
// that tall picture on every frame of the ride cost more than a frame.
void wereld10_7::makeLift(rt::Clip* lift) {
  rt::DisplayObject* cabin = lift->child("cabin");
  if (!cabin) return;
  cabin->setAboveCache(true);
  for (const Stretch& s : kStretches)
    if (s.position == thisWorld->currentPos)
      tween(cabin, s.seconds, {{"y", cabin->y() - kCabinClimb}}, {.ease = rt::Ease::Linear});
}

void wereld10_7::makeEndScene(rt::Clip* scene) {
  tween(scene, kEndSlide, {{"y", kEndSceneY}});
  if (rt::DisplayObject* cabin = scene->find("lift/cabin")) {
    cabin->setAboveCache(true);
    tween(cabin, kEndSlide, {{"y", kEndCabinY}});
  }
}

// Once the scene has slid down, the first click ends the game: the progress
// is reset and written at once (the stars stay), and the end screen follows.
// The room takes no more input, so that no move can save the old room over
// the fresh game while the screen fades.
void wereld10_7::clickEndScene(rt::Clip* scene) {
  if (ended || scene->y() < kEndSceneReady) return;
  ended = true;
  thisWorld->startLock();
  thisStage->resetGame(true);
  openScreen(shell::screen::end);
}
