/*
 * Hands one shared glow from the previously lit objects to the new ones, remembering them by weak
 * pointers so that destroyed objects are simply skipped.
 */
#include "engine/hotspots.h"

#include <algorithm>

namespace engine {

const rt::Glow Hotspots::kGlow{rt::Color::rgb(0xffc44d), 5, 1};

void Hotspots::show(const std::vector<rt::DisplayObject*>& objects) {
  for (const auto& weak : lit_) {
    auto o = weak.lock();
    if (o && std::find(objects.begin(), objects.end(), o.get()) == objects.end()) o->setGlow(std::nullopt);
  }
  lit_.clear();
  for (rt::DisplayObject* o : objects) {
    o->setGlow(kGlow);
    lit_.push_back(o->self());
  }
}

}  // namespace engine
