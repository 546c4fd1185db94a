#include "tools/monkey/monkey.h"

#include <algorithm>
#include <functional>

#include "engine/room_engine.h"
#include "engine/level.h"
#include "shell/progress.h"

namespace monkey {

namespace {

constexpr int kLevelScreen = 2;
constexpr int kMaxFaults = 5;
constexpr size_t kGameLevels = 7;

std::string levelClass(int level) { return level == 1 ? "wereld10" : "wereld10_" + std::to_string(level); }

// Everything on the stage a click can do something with: shown, and with a
// hand cursor (the game's buttons and the room's clickable things).
void collectButtons(rt::DisplayObject& o, std::vector<rt::DisplayObject*>& out) {
  if (!o.visible()) return;
  if (o.handCursor()) out.push_back(&o);
  if (auto* c = dynamic_cast<rt::Container*>(&o)) {
    for (size_t i = 0; i < c->numChildren(); ++i) collectButtons(*c->childAt(i), out);
  }
}

}  // namespace

Monkey::Monkey(headless::Driver& driver, app::Game& game, uint32_t seed)
    : d_(driver), game_(game), dice_(seed), screens_(shell::Main::screenCodes()), menus_(shell::Main::menuCodes()) {
  for (int level = 1; level < shell::kLevels; ++level)
    if (engine::levels().has(levelClass(level))) levels_.push_back(level);
  // The monkey leaves rooms by the same codes as everything else; screen 2 is
  // drawn with a level that exists.
  std::erase(screens_, kLevelScreen);
  logSeen_ = d_.log.lines.size();
}

void Monkey::run(double virtualSeconds) {
  const double until = d_.time() + virtualSeconds;
  const double start = d_.time();
  while (d_.time() < until && ok()) {
    step();
    report_.virtualSeconds = d_.time() - start;
  }
}

void Monkey::step() {
  ++report_.steps;
  const double roll = chance();
  std::string what;
  if (roll < 0.12) {
    jumpSomewhere();
    what = "a jump";
  } else if (roll < 0.16) {
    pressTheMenuButton();
    what = "the menu button";
  } else if (roll < 0.40) {
    pressAButton();
    what = "a button";
  } else if (roll < 0.60) {
    pressASceneObject();
    what = "a scene object";
  } else {
    pointerAtRandom();
    what = "the pointer";
  }
  wait();
  check(what);
}

rt::Point Monkey::anywhere() {
  return {std::uniform_real_distribution<double>(0, 800)(dice_), std::uniform_real_distribution<double>(0, 480)(dice_)};
}

// Another screen, menu or room, with or without the fade a button would start.
void Monkey::jumpSomewhere() {
  shell::Main& main = *game_.main();
  ++report_.screenChanges;
  const double roll = chance();
  if (roll < 0.45 && !levels_.empty()) {
    const int level = levels_[static_cast<size_t>(below(static_cast<int>(levels_.size())))];
    main.progress()[level] = 0;  // its first position: a saved one may not be reachable by turns
    if (chance() < 0.5) {
      main.openScreen(kLevelScreen, level);
    } else {
      main.openScreenNow(kLevelScreen, level);
    }
  } else if (roll < 0.80 && !screens_.empty()) {
    const int code = screens_[static_cast<size_t>(below(static_cast<int>(screens_.size())))];
    const int argument = below(6);
    if (chance() < 0.5) {
      main.openScreen(code, argument);
    } else {
      main.openScreenNow(code, argument);
    }
  } else if (!menus_.empty()) {
    main.openMenu(menus_[static_cast<size_t>(below(static_cast<int>(menus_.size())))], below(7));
  }
}

// A press somewhere, held for a moment or dragged, released there or elsewhere.
void Monkey::pointerAtRandom() {
  rt::Point p = anywhere();
  d_.move(p);
  d_.press(p);
  const int held = chance() < 0.15 ? below(40) : below(2);
  const bool drag = chance() < 0.2;
  const rt::Point to = drag ? anywhere() : p;
  for (int f = 0; f < held; ++f) {
    if (drag) d_.move({p.x + (to.x - p.x) * (f + 1) / held, p.y + (to.y - p.y) * (f + 1) / held});
    d_.advanceFrames(1);
  }
  if (chance() < 0.05) d_.advanceFrames(1);  // and now and then no release where pressed
  d_.release(chance() < 0.1 ? anywhere() : to);
}

void Monkey::pressAButton() {
  std::vector<rt::DisplayObject*> buttons;
  collectButtons(d_.stage(), buttons);
  if (buttons.empty()) return pointerAtRandom();
  rt::DisplayObject* b = buttons[static_cast<size_t>(below(static_cast<int>(buttons.size())))];
  if (auto p = d_.pointOn(*b)) {
    const int screen = game_.main()->screenNum();
    d_.click(*p);
    if (game_.main()->screenNum() != screen) ++report_.screenChanges;
  }
}

// In a room: one of the view's scene objects, or an item of the panel first.
void Monkey::pressASceneObject() {
  auto* room = dynamic_cast<engine::CubeTest*>(game_.main()->runningLevel());
  if (!room) return pressAButton();
  if (chance() < 0.3) {
    auto& slots = room->inventory().inventNumArray();
    std::vector<int> held;
    for (size_t k = 1; k < slots.size(); ++k)
      if (slots[k] > 0) held.push_back(static_cast<int>(k));
    if (!held.empty()) {
      if (rt::Clip* item = room->inventory().item(held[static_cast<size_t>(below(static_cast<int>(held.size())))]))
        if (auto p = d_.pointOn(*item)) d_.click(*p);
    }
  }
  std::vector<rt::Clip*> objects;
  for (rt::Clip* o : room->itemArray)
    if (o && o->visible()) objects.push_back(o);
  if (objects.empty()) return pointerAtRandom();
  if (auto p = d_.pointOn(*objects[static_cast<size_t>(below(static_cast<int>(objects.size())))])) d_.click(*p);
}

void Monkey::pressTheMenuButton() {
  if (rt::Clip* knop = game_.main()->menuKnop())
    if (auto p = d_.pointOn(*knop)) d_.click(*p);
}

// Mostly short, so that the next step often lands in a fade, an intro card
// or a slide; now and then long enough for a cut scene or a card to end.
void Monkey::wait() {
  const double roll = chance();
  if (roll < 0.25) {
    d_.advanceFrames(below(3));
  } else if (roll < 0.6) {
    d_.advanceFrames(1 + below(20));
  } else if (roll < 0.9) {
    d_.advanceSeconds(std::uniform_real_distribution<double>(0.5, 4.5)(dice_));
  } else {
    d_.advanceSeconds(std::uniform_real_distribution<double>(4, 15)(dice_));
  }
}

void Monkey::check(const std::string& what) {
  shell::Main& main = *game_.main();
  if (shell::Screen* s = main.runningLevel()) {
    const int level = main.runningLevelNum();
    ++report_.visited[level >= 0 ? s->name() + " " + std::to_string(level) : s->name()];
  }
  auto fault = [&](const std::string& text) {
    if (report_.faults.size() < kMaxFaults)
      report_.faults.push_back("step " + std::to_string(report_.steps) + " (" + what + ") at " +
                               std::to_string(d_.time()) + " s: " + text);
  };
  for (; logSeen_ < d_.log.lines.size(); ++logSeen_) {
    const std::string& line = d_.log.lines[logSeen_];
    // A room whose level is not built yet stays dark with this line, as it
    // should; once every level exists the line is a fault like any other.
    if (line == "WORLD NOT AVAILABLE" && levels_.size() < kGameLevels) continue;
    fault("log line \"" + line + "\"");
  }
  const shell::Tables& t = main.tables();
  if (!t.progress || !t.progress->is_array() || t.progress->size() < static_cast<size_t>(shell::kProgressSlots))
    fault("the progress record lost its shape");
  if (!t.stars || t.stars->size() != static_cast<size_t>(shell::kStars)) fault("the stars table lost its shape");
  if (!t.levels || t.levels->size() != static_cast<size_t>(shell::kLevels) ||
      std::ranges::any_of(*t.levels, [](const auto& rows) { return rows == nullptr; }))
    fault("the level tables lost their shape");
  if (!t.invent || std::ranges::any_of(*t.invent, [](const auto& row) { return row == nullptr; }))
    fault("the inventory table lost its shape");
}

}  // namespace monkey
