/*
 * Carries out what a room's tables and puzzles ask for, mostly by passing it on to the shell
 * (menus, screens, speech) or the room engine (moves, frames, saved cells). Objects are found by
 * number in the engine's list for the view, and a missing one is skipped. The animation helpers
 * build on the view state, which remembers where parts rest and which objects are busy.
 */
#include "engine/level.h"

#include <cmath>
#include <limits>

#include "engine/objects_class.h"
#include "engine/room_engine.h"
#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/progress.h"
#include "shell/sounds.h"

namespace engine {

// The tables are spans, so the rows they point to must outlive the level.
Level::Level(std::string_view symbol, int levelNum, shell::Main& shell, CubeTest& engine, RoomTables tables)
    : Wired(symbol),
      levelNum(levelNum),
      thisStage(&shell),
      thisWorld(&engine),
      objectClass(std::make_unique<ObjectsClass>(shell, engine, levelNum)),
      tables_(tables) {}

Level::~Level() = default;

void Level::remove() {
  retire();
  // The widgets let go of their child states and pointers before they are destroyed.
  if (objectClass) objectClass->remove();
  objectClass.reset();
  dragThing.drop();
  drawThing = nullptr;
}

void Level::makeTurning(int position, ObjectList& objects) {
  for (const ParallaxRow& row : tables_.parallax) {
    if (row.position != position) continue;
    // A negative number becomes a huge size_t in the cast and fails the same range test as one
    // past the end.
    rt::Clip* o = static_cast<size_t>(row.object) < objects.size() ? objects[static_cast<size_t>(row.object)] : nullptr;
    if (!o) continue;
    thisWorld->setTurning(o, row.slot, row.child);
    thisWorld->setTurningFactors(o->child(row.child), row.factor, std::nullopt);
  }
}

void Level::goTo(int position, bool exact) { thisWorld->moveRoom(position, -1, exact); }
void Level::openMenu(int code, int argument, int second) { thisStage->openMenu(code, argument, second); }
void Level::openScreen(int code, int argument) { thisStage->openScreen(code, argument); }
shell::ProgressView Level::progress() const { return thisStage->progressView(); }

void Level::setCopied(rt::Clip* object, int frame) {
  if (!object) return;
  thisWorld->setFrame(object, frame);
  // Comes after setFrame because copyFrame reads the frame from the object itself.
  copyFrame(object);
}

void Level::copyFrame(rt::Clip* object) {
  if (!object) return;
  const int frame = object->currentFrame();
  const int here = thisWorld->currentPos;
  const int number = objectNumber(object->name());
  for (const Copy& c : tables_.copies) {
    // A row works both ways: with {2, 5, 7, 9}, d5 in position 2 sets object 9 of position 7, and
    // d9 in position 7 sets object 5 of position 2. The loop runs on, so one object can have
    // several copies.
    if (c.position == here && c.object == number) thisWorld->setOtherFrame(c.otherObject, frame, c.otherPosition);
    if (c.otherPosition == here && c.otherObject == number) thisWorld->setOtherFrame(c.object, frame, c.position);
  }
}

rt::Clip* Level::object(int n) const {
  const auto& items = thisWorld->itemArray;
  return n >= 0 && static_cast<size_t>(n) < items.size() ? items[static_cast<size_t>(n)] : nullptr;
}

void Level::takeOut(ObjectList& objects, int n) {
  if (n < 0 || static_cast<size_t>(n) >= objects.size()) return;
  rt::Clip* o = objects[static_cast<size_t>(n)];
  if (!o) return;
  if (o->parent()) o->parent()->removeChild(o);
  // The emptied slot makes restore steps that run later on this list pass the object over.
  objects[static_cast<size_t>(n)] = nullptr;
}

double Level::cell(Cell c) const { return shell::entry(thisWorld->worldInfoArray(), c.position, c.index); }

int Level::wholeCell(Cell c) const { return shell::whole(cell(c)); }

std::vector<int> Level::wholeList(CellList l) const {
  std::vector<int> values;
  for (double v : list(l)) values.push_back(shell::whole(v));
  return values;
}

void Level::setCell(Cell c, double value) { thisWorld->saveWorldInfo(c.index, value, c.position); }

std::vector<double> Level::list(CellList l) const {
  std::vector<double> values;
  if (!l.fits()) return values;
  for (int k = 0; k < l.count; ++k) values.push_back(cell(l.at(k)));
  return values;
}

void Level::setList(CellList l, std::span<const double> values) {
  if (!l.fits()) return;
  // Missing values are written as 0 and surplus ones ignored: a list of 4 given {3, 5} stores 3,
  // 5, 0, 0.
  for (int k = 0; k < l.count; ++k) setCell(l.at(k), static_cast<size_t>(k) < values.size() ? values[k] : 0);
}

void Level::riseInto(rt::DisplayObject* part, double rise, double seconds) {
  // Starts from the present y, not the noted rest, so the part must be standing in its place: at
  // 200 with a rise of 30 it goes from 230 to 200.
  if (part) tweenFrom(part, seconds, {{"y", part->y() + rise}}, {.ease = rt::Ease::BackOut});
}

void Level::drop(rt::DisplayObject* part, rt::Ease ease) {
  if (!part) return;
  // Read before the part is moved, since the first call records its y as the rest; a part at 300
  // jumps to 250 and falls back to 300.
  const double place = view.restY(*part);
  part->setVisible(true);
  part->setY(place - 50);
  tween(part, 1, {{"y", place}}, {.ease = ease});
}

void Level::playTo(rt::Clip* clip, int frame) {
  if (!clip) return;
  const int stopAt = frame > 0 ? frame : clip->totalFrames();
  // A clip already on or past the stop frame stays as it is.
  if (clip->currentFrame() >= stopAt) return;
  clip->addFrameScript(stopAt, [clip] { clip->stop(); });
  clip->play();
}

void Level::busyFor(const rt::DisplayObject* o, double seconds) {
  if (!o) return;
  setBusy(o, true);
  // The object serves only as a map key here and is not dereferenced when the time is up.
  later(seconds, [this, o] { setBusy(o, false); });
}

void Level::say(const std::string& line) { thisStage->openTalking(line); }

void Level::flutter(rt::Clip* bat) {
  play("bat2", 1);
  // Half a second out and half a second back make up the one second the bat is busy.
  const rt::TweenOptions andBack{.repeat = 1, .yoyo = true};
  tween(bat->child("eyes"), 0.5, {{"alpha", 1}}, andBack);
  if (rt::DisplayObject* wing = bat->child("wing1")) tween(wing, 0.5, {{"rotation", wing->rotation() + 10}}, andBack);
  if (rt::DisplayObject* wing = bat->child("wing2")) tween(wing, 0.5, {{"rotation", wing->rotation() - 10}}, andBack);
  busyFor(bat, 1);
}

void Level::play(std::string_view sound, double volume) { shell::Sounds::playSound(sound, volume); }

shell::SessionStore& Level::sessionStore() const { return thisStage->session(); }

LevelRegistry& levels() {
  // Built on the first call, so it exists even for a static initialiser that runs early.
  static LevelRegistry registry;
  return registry;
}

std::string levelClass(int level) { return level == 1 ? "wereld10" : "wereld10_" + std::to_string(level); }

}  // namespace engine
