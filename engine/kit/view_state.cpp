/*
 * Keeps its notes by object address without owning the objects.
 */
#include "engine/kit/view_state.h"

namespace engine {

ViewState::Rest& ViewState::rest(const rt::DisplayObject& part) {
  auto [it, fresh] = rests_.try_emplace(&part);
  // Measured on the first call only; later calls return that place even after the part has moved.
  if (fresh) it->second = {part.y(), part.rotation()};
  return it->second;
}

void ViewState::noteRest(const rt::DisplayObject& part) { rest(part); }

void ViewState::setBusy(const rt::DisplayObject* o, bool busy) {
  if (!o) return;
  if (busy) {
    busy_[o] = true;
  } else {
    busy_.erase(o);
  }
}

}  // namespace engine
