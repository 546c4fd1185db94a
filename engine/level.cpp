#include "engine/level.h"

#include "engine/cube_test.h"
#include "engine/objects_class.h"
#include "runtime/runtime.h"
#include "shell/progress.h"

namespace engine {

Level::Level(std::string_view symbol, int levelNum, shell::Main& shell, CubeTest& engine)
    : Wired(symbol),
      levelNum(levelNum),
      thisStage(&shell),
      thisWorld(&engine),
      objectClass(std::make_unique<ObjectsClass>(shell, engine, levelNum)) {}

Level::~Level() = default;

void Level::remove() {
  retire();
  if (objectClass) objectClass->remove();
  objectClass.reset();
  dragThing = nullptr;
  drawThing = nullptr;
}

double Level::info(int position, int index) const {
  return shell::entry(thisWorld->worldInfoArray(), position, index);
}

int objectNumber(std::string_view name) {
  if (name.size() < 2 || name.size() > 4 || name[0] != 'd') return -1;
  int n = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

LevelRegistry& levels() {
  static LevelRegistry registry;
  return registry;
}

}  // namespace engine
