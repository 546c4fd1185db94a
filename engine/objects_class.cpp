/*
 * Keeps notes on the children of puzzle widgets, tests whether the pointer is on a child, and
 * starts tweens on parts that exist.
 */
#include "engine/objects_class.h"

#include "runtime/log.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"

namespace engine {

ObjectsClass::ObjectsClass(shell::Main& shell, CubeTest& engine, int level)
    : thisStage(&shell), thisWorld(&engine), levelNum(level) {}

ObjectsClass::ChildState& ObjectsClass::stateOf(rt::DisplayObject& child) {
  std::erase_if(childStates_, [](const ChildState& s) { return s.child.expired(); });
  // Converted to the base the weak pointers hold, so both sides compare as the same type.
  const rt::Tweenable* key = &child;
  for (ChildState& s : childStates_)
    if (s.child.lock().get() == key) return s;
  childStates_.push_back({child.weak_from_this(), std::nullopt, std::nullopt});
  // The reference lasts until the next stateOf call, which may erase entries or grow the vector.
  return childStates_.back();
}

bool ObjectsClass::clickedOn(const rt::DisplayObject* child) const {
  if (!child) {
    rt::log("NO ITEM TO CLICK");
    return false;
  }
  const rt::Stage* stage = child->stage();
  // A child that is not on a stage counts as not clicked.
  return stage && child->hitTestPoint(stage->pointer());
}

void ObjectsClass::tweenTo(rt::DisplayObject* o, double seconds, rt::PropList props) {
  if (o) rt::tweens().to(o->self<rt::Tweenable>(), seconds, std::move(props));
}

void ObjectsClass::remove() {
  childStates_.clear();
  thisStage = nullptr;
  thisWorld = nullptr;
}

}  // namespace engine
