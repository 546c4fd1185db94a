// What a level does to its objects when a view is built: rows of (position or
// kAnyPosition, object, step), run in the table's order.
#pragma once

#include <vector>

#include "engine/kit/routes.h"
#include "runtime/clip.h"

namespace engine {

// Scene objects of a position by object number (0 to 116); null where none.
using ObjectList = std::vector<rt::Clip*>;

template <class L>
struct Restorer {
  int position;
  int object;
  void (L::*make)(rt::Clip*);
};

template <class L>
void restoreObjects(L& level, const std::vector<Restorer<L>>& table, int position, const ObjectList& objects) {
  for (const Restorer<L>& r : table) {
    const bool here = r.position == kAnyPosition || r.position == position;
    if (!here || r.object < 0 || static_cast<size_t>(r.object) >= objects.size()) continue;
    if (rt::Clip* o = objects[static_cast<size_t>(r.object)]) (level.*r.make)(o);
  }
}

}  // namespace engine
