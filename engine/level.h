// The contract between the room engine and a level's content class (one
// instance per position shown, over the level's clip: one frame per position),
// and the room kit every level is built from: a room is its tables (routes,
// restore steps, copies, parallax rows, named cells) plus its own puzzles.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/kit/drag.h"
#include "engine/kit/restore.h"
#include "engine/kit/routes.h"
#include "engine/kit/tables.h"
#include "engine/kit/view_state.h"
#include "runtime/library.h"
#include "runtime/tween.h"
#include "shell/codes.h"
#include "shell/progress_view.h"
#include "shell/screen.h"
#include "shell/session_store.h"

namespace shell {
class Main;
}  // namespace shell

namespace engine {

class CubeTest;
class ObjectsClass;

// One position's entry of the level-info table.
using InfoEntry = std::vector<double>;

// The tables a room hands the kit besides its routes and restore steps.
struct RoomTables {
  std::span<const Copy> copies;
  std::span<const ParallaxRow> parallax;
};

class Level : public shell::Wired {
 public:
  // `symbol` is the level's clip ("wereld10", "wereld10_2" ...).
  Level(std::string_view symbol, int levelNum, shell::Main& shell, CubeTest& engine, RoomTables tables = {});
  ~Level() override;

  // What the engine calls. By default a view restores nothing, and its
  // parallax follows the room's parallax rows.
  virtual void createWereld(int position, ObjectList& objects, InfoEntry& info) {}
  virtual void makeTurning(int position, ObjectList& objects);
  virtual void update() {}
  // The press feedback of a scene object: 0, 3, 4 or 5; negative for none (and no spring back).
  virtual int whatClick(int position, rt::Clip* object) { return -1; }
  virtual void hitItem(int position, rt::Clip* object, bool released, int selectedItem) {}
  // A position to show when the item is selected; 0 for none.
  virtual int selectItem(int item) { return 0; }
  // Whether a release on the object, with the item held, would do something
  // here: what the room shows when the player asks what can be clicked. A
  // room on the kit answers from its routes.
  virtual bool answersClick(int position, rt::Clip* object, int selectedItem) const { return false; }
  virtual void remove();

  // What the routing table's actions use.
  void goTo(int position, bool exact = false);
  void openMenu(int code, int argument = -1, int second = -1);
  void openScreen(int code, int argument = -1);
  shell::ProgressView progress() const;

  // The child being dragged by a puzzle; the engine moves it every frame and
  // lets it go on any release.
  Drag dragThing;

 protected:
  // A scene object's frame, stored, and set on its copy in the other view too.
  void setCopied(rt::Clip* object, int frame);
  // The object's present frame, set on its copy.
  void copyFrame(rt::Clip* object);
  // A scene object of this view by number; null when it has none.
  rt::Clip* object(int n) const;
  // Takes an object out of the view (not stored: the next build has it again).
  void takeOut(ObjectList& objects, int n);

  // Named cells of the level-info table, and lists kept in them.
  double cell(Cell c) const;
  // A cell as a whole number (a frame, a count); anything a save could hold that is not one reads 0.
  int wholeCell(Cell c) const;
  // A list's cells, each read as wholeCell reads one.
  std::vector<int> wholeList(CellList l) const;
  void setCell(Cell c, double value);
  std::vector<double> list(CellList l) const;
  void setList(CellList l, std::span<const double> values);

  // Parts at rest, busy objects and talk steps of this view.
  ViewState view;
  // Moves a part from `rise` pixels below its place back up into it.
  void riseInto(rt::DisplayObject* part, double rise, double seconds);
  // Shows a part 50 px above where it rests and lets it fall back.
  void drop(rt::DisplayObject* part, rt::Ease ease);
  // Plays a child clip from where it is and stops it on `frame` (its last when 0).
  void playTo(rt::Clip* clip, int frame = 0);
  bool busy(const rt::DisplayObject* o) const { return view.busy(o); }
  void setBusy(const rt::DisplayObject* o, bool busy) { view.setBusy(o, busy); }
  // Busy for a while: clicks on it are ignored until then.
  void busyFor(const rt::DisplayObject* o, double seconds);
  void say(const std::string& line);
  // A bat's fright: "bat2", its eyes light up and its wings beat once; it is busy for a second.
  void flutter(rt::Clip* bat);
  static void play(std::string_view sound, double volume = 1);

  // What lasts while the program runs and is never saved, for this level.
  template <class T>
  T& session(const std::string& key);

  int levelNum;
  shell::Main* thisStage;
  CubeTest* thisWorld;
  std::unique_ptr<ObjectsClass> objectClass;
  int tel = 0;
  rt::DisplayObject* drawThing = nullptr;

 private:
  shell::SessionStore& sessionStore() const;
  RoomTables tables_;
};

template <class T>
T& Level::session(const std::string& key) {
  return sessionStore().template of<T>(levelNum, key);
}

// A room as the kit plays it: clicks go through `L::routes()` (which also
// tell what can be clicked), and each view is restored by `L::restoreSteps()`.
// A room that does more when a view is built overrides createWereld and calls
// `restore` where it fits.
template <class L>
class Room : public Level {
 public:
  using Level::Level;
  void hitItem(int position, rt::Clip* object, bool released, int selectedItem) override {
    route(static_cast<L&>(*this), L::routes(), {position, object, released, selectedItem});
  }
  void createWereld(int position, ObjectList& objects, InfoEntry&) override { restore(position, objects); }
  bool answersClick(int position, rt::Clip* object, int selectedItem) const override {
    return answers(static_cast<const L&>(*this), L::routes(), position, object, selectedItem);
  }

 protected:
  void restore(int position, const ObjectList& objects) {
    restoreObjects(static_cast<L&>(*this), L::restoreSteps(), position, objects);
  }
};

// Level classes by name; a lookup can miss.
using LevelRegistry = rt::ClassRegistry<Level, int, shell::Main&, CubeTest&>;
LevelRegistry& levels();

// The class name of a level: "wereld10" for level 1, "wereld10_N" for the others.
std::string levelClass(int level);

}  // namespace engine
