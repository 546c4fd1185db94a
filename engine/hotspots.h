// What can be clicked, shown while the player holds Space: a glow of
// candlelight on each scene object of the view that answers a click and on
// the turn arrows that lead somewhere. It never changes what a click does.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display.h"

namespace engine {

class Hotspots {
 public:
  static const rt::Glow kGlow;

  // Glows on exactly these objects from now on; the others lose theirs.
  void show(const std::vector<rt::DisplayObject*>& objects);
  void hide() { show({}); }
  bool shown() const { return !lit_.empty(); }

 private:
  std::vector<std::weak_ptr<rt::DisplayObject>> lit_;
};

}  // namespace engine
