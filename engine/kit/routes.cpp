/*
 * Turns object names into the numbers routing rows list, and builds the conditions rows can carry.
 */
#include "engine/kit/routes.h"

#include "engine/level.h"

namespace engine {

int objectNumber(std::string_view name) {
  // At most three digits follow the "d", so n stays within 999; "d07" and "d7" both give 7.
  if (name.size() < 2 || name.size() > 4 || name[0] != 'd') return -1;
  int n = 0;
  for (char c : name.substr(1)) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

namespace when {
When day() {
  return [](const Level& level, const Click&) { return level.progress().isDay(); };
}
When night() {
  return [](const Level& level, const Click&) { return !level.progress().isDay(); };
}
When frameAtMost(int frame) {
  // firstMatch turns away a click without an object before it asks any condition.
  return [frame](const Level&, const Click& c) { return c.object->currentFrame() <= frame; };
}
}  // namespace when

}  // namespace engine
