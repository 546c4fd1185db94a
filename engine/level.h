// The contract between the room engine and a level's content class: one
// instance per position shown, over the level's clip (one frame per position).
#pragma once

#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "runtime/library.h"
#include "runtime/tween.h"
#include "shell/screen.h"

namespace shell {
class Main;
}

namespace engine {

class CubeTest;
class ObjectsClass;

// Scene objects of a position by object number (0 to 116); null where none.
using ObjectList = std::vector<rt::Clip*>;
// One position's entry of the level-info table.
using InfoEntry = std::vector<double>;

class Level : public shell::Wired {
 public:
  // `symbol` is the level's clip ("wereld10", "wereld10_2" ...).
  Level(std::string_view symbol, int levelNum, shell::Main& shell, CubeTest& engine);
  ~Level() override;

  virtual void createWereld(int position, ObjectList& objects, InfoEntry& info) {}
  virtual void makeTurning(int position, ObjectList& objects) {}
  virtual void update() {}
  // The press feedback of a scene object: 0, 3, 4 or 5; negative for none (and no spring back).
  virtual int whatClick(int position, rt::Clip* object) { return -1; }
  virtual void hitItem(int position, rt::Clip* object, bool released, int selectedItem) {}
  // A position to show when the item is selected; 0 for none.
  virtual int selectItem(int item) { return 0; }
  virtual void remove();

 protected:
  // A cell of the level-info table; missing ones read 0.
  double info(int position, int index) const;

  int levelNum;
  shell::Main* thisStage;
  CubeTest* thisWorld;
  std::unique_ptr<ObjectsClass> objectClass;
  int tel = 0;
  rt::DisplayObject* dragThing = nullptr;
  rt::DisplayObject* drawThing = nullptr;
};

// What a level does to one of a view's objects when the view is built: a row
// of its restore table, run in the table's order by `restoreObjects`.
template <class L>
struct Restorer {
  int position;
  int object;
  void (L::*make)(rt::Clip*);
};

template <class L>
void restoreObjects(L& level, const std::vector<Restorer<L>>& table, int position, const ObjectList& objects) {
  for (const Restorer<L>& r : table) {
    if (r.position != position || r.object < 0 || static_cast<size_t>(r.object) >= objects.size()) continue;
    if (rt::Clip* o = objects[static_cast<size_t>(r.object)]) (level.*r.make)(o);
  }
}

// The number of a scene object, named "d" and its number (d0 to d116); -1 for any other name.
int objectNumber(std::string_view name);

// Level classes by name; a lookup can miss.
using LevelRegistry = rt::ClassRegistry<Level, int, shell::Main&, CubeTest&>;
LevelRegistry& levels();

}  // namespace engine
