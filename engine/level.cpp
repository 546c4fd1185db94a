#include "engine/level.h"

#include "engine/objects_class.h"

namespace engine {

Level::Level(std::string_view symbol, int levelNum, shell::Main& shell, CubeTest& engine)
    : Wired(symbol),
      levelNum(levelNum),
      thisStage(&shell),
      thisWorld(&engine),
      objectClass(std::make_unique<ObjectsClass>(shell, engine, levelNum)) {}

Level::~Level() = default;

void Level::remove() {
  unwireAll();
  if (objectClass) objectClass->remove();
  objectClass.reset();
  dragThing = nullptr;
  drawThing = nullptr;
}

LevelRegistry& levels() {
  static LevelRegistry registry;
  return registry;
}

}  // namespace engine
