/*
 * Keeps a picked object at a fixed offset from the pointer, in its parent's space. The reference
 * is weak, so an object destroyed while dragged ends the drag without a drop.
 */
#include "engine/kit/drag.h"

#include <algorithm>

#include "runtime/stage.h"

namespace engine {

std::optional<rt::Point> Drag::pointerIn(const rt::DisplayObject& parent) const {
  const rt::Stage* stage = parent.stage();
  if (!stage) return std::nullopt;
  return parent.globalToLocal(stage->pointer());
}

void Drag::pick(rt::DisplayObject* thing, std::optional<Bounds> bounds) {
  // Cleared first, so a pick that fails leaves no earlier drag running.
  thing_.reset();
  if (!thing || !thing->parent()) return;
  const auto at = pointerIn(*thing->parent());
  if (!at) return;
  thing_ = thing->self();
  // With the object at x 100 and the pointer at 90 the offset is 10, so a pointer at 120 puts it
  // at 130.
  offset_ = {thing->x() - at->x, thing->y() - at->y};
  bounds_ = bounds;
}

void Drag::follow() {
  auto thing = thing_.lock();
  if (!thing || !thing->parent()) return;
  const auto at = pointerIn(*thing->parent());
  if (!at) return;
  double x = at->x + offset_.x, y = at->y + offset_.y;
  if (bounds_) {
    x = std::clamp(x, bounds_->minX, bounds_->maxX);
    y = std::clamp(y, bounds_->minY, bounds_->maxY);
  }
  thing->setPosition(x, y);
}

rt::DisplayObject* Drag::drop() {
  rt::DisplayObject* thing = this->thing();
  thing_.reset();
  return thing;
}

}  // namespace engine
