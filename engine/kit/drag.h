// Dragging a child of a view: picked up at the pointer, it follows the pointer
// each frame at the offset it was picked at, within its bounds, until it is
// dropped.
#pragma once

#include <memory>
#include <optional>

#include "runtime/display.h"

namespace engine {

// In the dragged child's parent's space.
struct Bounds {
  double minX, maxX, minY, maxY;
};

class Drag {
 public:
  void pick(rt::DisplayObject* thing, std::optional<Bounds> bounds = std::nullopt);
  // Follows the pointer; the engine calls it every frame before the level's update.
  void follow();
  // Ends the drag and gives back what was dragged (null when nothing was).
  rt::DisplayObject* drop();
  rt::DisplayObject* thing() const { return thing_.lock().get(); }
  explicit operator bool() const { return thing() != nullptr; }

 private:
  std::optional<rt::Point> pointerIn(const rt::DisplayObject& parent) const;

  std::weak_ptr<rt::DisplayObject> thing_;
  rt::Point offset_;
  std::optional<Bounds> bounds_;
};

}  // namespace engine
