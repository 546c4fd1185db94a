/*
 * Routes pointer, key and frame events through the display tree. Pointer input first finds a
 * target by probing children from the front to the back, then travels from that target up its
 * parents until a listener stops it. Key, activation and frame events instead go to each listening
 * object in tree order. Both paths hold shared pointers while listeners run, because a listener
 * may change the tree under them.
 */
#include "stage.h"

#include <cmath>

#include "clip.h"

namespace rt {

namespace {

// A hit without a target means that something was struck which cannot take the event itself; the
// containers around it get the chance to claim it.
struct Probe {
  bool hit = false;
  DisplayObject* target = nullptr;
};

bool interactive(const DisplayObject& o) {
  return dynamic_cast<const Container*>(&o) != nullptr || dynamic_cast<const TextField*>(&o) != nullptr;
}

bool insideMask(const DisplayObject& o, Point sp) {
  if (!o.mask()) return true;
  // A point that cannot be mapped into the mask's space counts as outside it.
  auto local = o.mask()->globalToLocal(sp);
  return local && o.mask()->hitLocal(*local);
}

// The deepest object under a stage point that can take the event. A hit on a
// shape counts for the container around it.
Probe probe(DisplayObject& o, Point sp) {
  if (!o.visible() || o.isMask() || !insideMask(o, sp)) return {};
  if (o.is3D() && o.facesAway() && o.insideProjection()) return {};  // not drawn, so not hit
  if (auto* c = dynamic_cast<Container*>(&o)) {
    if (!c->mouseChildren() && !c->mouseEnabled()) return {};
    const auto& kids = c->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
      Probe p = probe(**it, sp);
      if (!p.hit) continue;
      // With mouseChildren off the container replaces whatever was hit inside it. If it does not
      // take events either, the target stays null and the next container up may claim the hit.
      if (!c->mouseChildren() || !p.target) p.target = c->mouseEnabled() ? c : nullptr;
      return p;
    }
    return {};
  }
  if (!o.mouseEnabled()) return {};
  auto local = o.globalToLocal(sp);
  if (!local || !o.hitLocal(*local)) return {};
  return {true, interactive(o) ? &o : nullptr};
}

template <class Fn>
void forEachOnStage(const DisplayPtr& root, Fn&& fn) {
  // The walk is a snapshot taken before any call. Children are pushed in reverse so that they pop
  // in order, parent first, and the later onStage test leaves out objects that an earlier call
  // removed.
  std::vector<DisplayPtr> order;
  std::vector<DisplayPtr> pending{root};
  while (!pending.empty()) {
    DisplayPtr o = pending.back();
    pending.pop_back();
    order.push_back(o);
    if (auto* c = dynamic_cast<Container*>(o.get())) {
      const auto& kids = c->children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) pending.push_back(*it);
    }
  }
  for (auto& o : order)
    if (o->onStage()) fn(*o);
}

}  // namespace

Stage::Stage() : perspective_{Perspective::focalFor(55, kWidth), {kWidth / 2, kHeight / 2}} { setName("stage"); }

DisplayObject* Stage::targetAt(Point p) const {
  const auto& kids = children();
  for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
    Probe pr = probe(**it, p);
    if (pr.hit) return pr.target;
  }
  return nullptr;
}

bool Stage::handCursorAt(Point p) const {
  for (DisplayObject* o = targetAt(p); o; o = o->parent())
    if (o->handCursor()) return true;
  return false;
}

void Stage::dispatchPointer(EventType type, Point p) {
  pointer_ = p;
  DisplayObject* target = targetAt(p);
  dispatchTo(target ? *target : *this, type, p);
}

void Stage::releaseOn(DisplayObject& target) {
  Rect box = target.boundsIn(nullptr);
  // An object with an empty box has no middle, so the pointer's own position is used.
  dispatchTo(target, EventType::MouseUp, box.empty ? pointer_ : Point{box.x + box.w / 2, box.y + box.h / 2});
}

void Stage::dispatchTo(DisplayObject& target, EventType type, Point p) {
  // Keep the whole chain alive: a listener may remove any of it.
  std::vector<DisplayPtr> chain;
  for (DisplayObject* o = &target; o; o = o->parent()) chain.push_back(o->self());
  Event e{type};
  e.target = &target;
  e.stageX = p.x;
  e.stageY = p.y;
  for (auto& o : chain) {
    o->dispatchEvent(e);
    if (e.propagationStopped) break;
  }
}

void Stage::pointerDown(Point p) {
  pointerDown_ = true;
  dispatchPointer(EventType::MouseDown, p);
}

void Stage::pointerUp(Point p) {
  pointerDown_ = false;
  dispatchPointer(EventType::MouseUp, p);
}

void Stage::pointerMove(Point p) { dispatchPointer(EventType::MouseMove, p); }

void Stage::broadcast(EventType type, KeyPress key) {
  forEachOnStage(self(), [type, key](DisplayObject& o) {
    if (!o.hasListener(type)) return;
    Event e{type};
    e.target = &o;
    e.key = key;
    o.dispatchEvent(e);
  });
}

void Stage::activate() { broadcast(EventType::Activate); }
void Stage::deactivate() { broadcast(EventType::Deactivate); }

void Stage::keyDown(KeyPress press) {
  // The insert fails for a key that is already held, which drops repeats.
  if (!keysDown_.insert(press.key).second) return;
  broadcast(EventType::KeyDown, press);
}

void Stage::keyUp(KeyPress press) {
  if (keysDown_.erase(press.key) == 0) return;
  broadcast(EventType::KeyUp, press);
}

bool Stage::keyIsDown(Key key) const { return keysDown_.count(key) > 0; }

void Stage::tick() {
  forEachOnStage(self(), [](DisplayObject& o) {
    if (auto* clip = dynamic_cast<Clip*>(&o)) clip->advance();
  });
  // This takes a new snapshot, so objects that the clips added while advancing get the event too.
  broadcast(EventType::EnterFrame);
}

std::optional<Point> Stage::pointReaching(const DisplayObject& object) const {
  Rect box = object.boundsIn(nullptr);
  if (box.empty) return std::nullopt;
  Rect onStage = Rect::of(0, 0, kWidth, kHeight);
  if (!box.intersects(onStage)) return std::nullopt;
  Point centre{box.x + box.w / 2, box.y + box.h / 2};
  const auto* asContainer = dynamic_cast<const Container*>(&object);
  auto reaches = [&](Point p) {
    if (!object.hitTestPoint(p)) return false;
    const DisplayObject* t = targetAt(p);
    if (!t) return false;
    for (const DisplayObject* o = t; o; o = o->parent())
      if (o == &object) return true;
    // A shape is never a target itself: its container is.
    return !asContainer && t == object.parent();
  };
  std::optional<Point> best;
  double bestDist = 0;
  // An even number of steps puts the exact middle on the grid: a box at x 100, 48 wide, is sampled
  // at 124 when i is 12.
  const int steps = 24;
  for (int j = 0; j <= steps; ++j) {
    for (int i = 0; i <= steps; ++i) {
      Point p{box.x + box.w * i / steps, box.y + box.h * j / steps};
      if (!onStage.contains(p) || !reaches(p)) continue;
      double d = std::hypot(p.x - centre.x, p.y - centre.y);
      // Strictly nearer wins, so among equally near points the first in row order stays.
      if (!best || d < bestDist) {
        best = p;
        bestDist = d;
      }
    }
  }
  return best;
}

}  // namespace rt
