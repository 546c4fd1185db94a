// A level's routing: ordered rows of (position, objects, condition, action);
// the first row that matches a click acts, and the rest are not looked at.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "runtime/clip.h"

namespace engine {

class Level;

// A row for every position.
constexpr int kAnyPosition = 0;
// In a row's objects: every object, named by a number or not.
constexpr int kAnyObject = -2;

// One press or release on a scene object, with the item held (0 or less: none).
struct Click {
  int position = 0;
  rt::Clip* object = nullptr;
  bool released = true;
  int item = 0;
};

using When = std::function<bool(const Level&, const Click&)>;

template <class L>
struct Route {
  int position;  // kAnyPosition for every position
  std::vector<int> objects;
  // None: the row takes the click and nothing happens, so the rows after it
  // are hidden (what stands behind a screen of trees); it answers no click.
  std::function<void(L&, const Click&)> action;
  When when = {};         // none: always
  bool onPress = false;   // acts on the press too, not only on the release
};

// The number of a scene object, named "d" and its number (d0 to d116); -1 for any other name.
int objectNumber(std::string_view name);

// The first row that matches a click; null when none does.
template <class L>
const Route<L>* firstMatch(const L& level, const std::vector<Route<L>>& rows, const Click& click) {
  if (!click.object) return nullptr;
  const int number = objectNumber(click.object->name());
  for (const Route<L>& r : rows) {
    if (r.position != kAnyPosition && r.position != click.position) continue;
    const bool listed = std::find(r.objects.begin(), r.objects.end(), number) != r.objects.end() ||
                        std::find(r.objects.begin(), r.objects.end(), kAnyObject) != r.objects.end();
    if (!listed) continue;
    if (r.when && !r.when(level, click)) continue;
    return &r;
  }
  return nullptr;
}

// Runs the first row that matches; true when one matched (even a press that
// its row does not act on, or a row without an action).
template <class L>
bool route(L& level, const std::vector<Route<L>>& rows, const Click& click) {
  const Route<L>* r = firstMatch(level, rows, click);
  if (!r) return false;
  if (r->action && (click.released || r->onPress)) r->action(level, click);
  return true;
}

// Whether a release with the item held would make a row act: what the room
// shows when the player asks what can be clicked.
template <class L>
bool answers(const L& level, const std::vector<Route<L>>& rows, int position, rt::Clip* object, int item) {
  const Route<L>* r = firstMatch(level, rows, {position, object, true, item});
  return r && r->action;
}

// Conditions for the rows.
namespace when {
When day();
When night();
When frameAtMost(int frame);
}  // namespace when

// Actions for the rows.
namespace act {

// To another position, as a click on the object leading there would.
template <class L>
std::function<void(L&, const Click&)> moveTo(int position) {
  return [position](L& level, const Click&) { level.goTo(position); };
}
// To a position exactly, without the parent rule of a plain move.
template <class L>
std::function<void(L&, const Click&)> moveExactly(int position) {
  return [position](L& level, const Click&) { level.goTo(position, true); };
}
template <class L>
std::function<void(L&, const Click&)> openMenu(int code, int argument = -1, int second = -1) {
  return [=](L& level, const Click&) { level.openMenu(code, argument, second); };
}
template <class L>
std::function<void(L&, const Click&)> openScreen(int code, int argument = -1) {
  return [=](L& level, const Click&) { level.openScreen(code, argument); };
}

// A handler of the level: `clickMolen(object, item)`, `clickKraai(object)` or one taking the click.
template <class L>
std::function<void(L&, const Click&)> call(void (L::*fn)(rt::Clip*, int)) {
  return [fn](L& level, const Click& c) { (level.*fn)(c.object, c.item); };
}
template <class L>
std::function<void(L&, const Click&)> call(void (L::*fn)(rt::Clip*)) {
  return [fn](L& level, const Click& c) { (level.*fn)(c.object); };
}
template <class L>
std::function<void(L&, const Click&)> call(void (L::*fn)(const Click&)) {
  return [fn](L& level, const Click& c) { (level.*fn)(c); };
}

}  // namespace act

}  // namespace engine
