#include "engine/objects_class.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "engine/room_engine.h"
#include "runtime/log.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "shell/sounds.h"

namespace engine {

namespace {

// The number after `prefix` in a child's name ("ding26" → 26), when the rest is digits only.
std::optional<int> numberAfter(std::string_view name, std::string_view prefix) {
  if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix) return std::nullopt;
  std::string_view digits = name.substr(prefix.size());
  int n = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return n;
}

void tweenTo(rt::DisplayObject* o, double seconds, rt::PropList props) {
  if (o) rt::tweens().to(o->self<rt::Tweenable>(), seconds, std::move(props));
}

}  // namespace

ObjectsClass::ObjectsClass(shell::Main& shell, CubeTest& engine, int level)
    : thisStage(&shell), thisWorld(&engine), levelNum(level) {}

ObjectsClass::ChildState& ObjectsClass::stateOf(rt::DisplayObject& child) {
  std::erase_if(childStates_, [](const ChildState& s) { return s.child.expired(); });
  const rt::Tweenable* key = &child;
  for (ChildState& s : childStates_)
    if (s.child.lock().get() == key) return s;
  childStates_.push_back({child.weak_from_this(), std::nullopt, std::nullopt});
  return childStates_.back();
}

bool ObjectsClass::clickedOn(const rt::DisplayObject* child) const {
  if (!child) {
    rt::log("NO ITEM TO CLICK");
    return false;
  }
  const rt::Stage* stage = child->stage();
  return stage && child->hitTestPoint(stage->pointer());
}

void ObjectsClass::clickLade(rt::Clip* drawer, int contentItem, int heldItem, int keyItem, double distance) {
  if (!drawer || !thisWorld) return;
  rt::DisplayObject* front = drawer->child("bovenLa");
  rt::DisplayObject* content = drawer->child("onderLa");
  rt::DisplayObject* shadow = drawer->child("schaduw");

  if (drawer->currentFrame() == 3 && content) content->setVisible(false);

  if (drawer->currentFrame() == 1) {
    if (keyItem >= 0 && heldItem != keyItem) {
      shell::Sounds::playSound("lockedDoor", 1);
      thisWorld->makeTxt("locked");
    } else if (keyItem >= 0) {
      shell::Sounds::playSound("unlockDoor", 1);
      thisWorld->setFrame(drawer, 2);
      thisWorld->useItem();
    } else {
      thisWorld->setFrame(drawer, 2);
    }
  }

  for (rt::DisplayObject* part : {front, content, shadow})
    if (part && !stateOf(*part).startY) stateOf(*part).startY = part->y();

  if (!front) return;
  const int frame = drawer->currentFrame();
  const double start = *stateOf(*front).startY;
  auto startOf = [&](rt::DisplayObject* part) { return *stateOf(*part).startY; };

  if (frame >= 2 && front->y() <= start) {
    tweenTo(front, 0.7, {{"y", startOf(front) + distance}});
    if (content) tweenTo(content, 0.7, {{"y", startOf(content) + distance}});
    if (shadow) tweenTo(shadow, 0.7, {{"y", startOf(shadow) + distance}, {"alpha", 0}});
    shell::Sounds::playSound("woosh2", 0.5);
  } else if (frame == 2 && front->y() >= start + distance - 10 && content && content->visible() &&
             clickedOn(content)) {
    content->setVisible(false);
    thisWorld->setFrame(drawer, 3);
    if (contentItem > 0) thisWorld->setInventory(contentItem, true);
  } else if (frame >= 2 && front->y() > start) {
    tweenTo(front, 0.5, {{"y", startOf(front)}});
    if (content) tweenTo(content, 0.5, {{"y", startOf(content)}});
    if (shadow) tweenTo(shadow, 0.5, {{"y", startOf(shadow)}, {"alpha", 1}});
    shell::Sounds::playSound("woosh2", 0.5);
  }
}

void ObjectsClass::setKastje(rt::Clip* cabinet, int heldItem, int keyItem, bool noToggle) {
  if (!cabinet || !thisWorld) return;
  const bool toggle = !noToggle;
  const int frame = cabinet->currentFrame();
  bool taken = false;

  // The cabinet's contents by item number, lowest first.
  auto contents = [cabinet] {
    std::vector<std::pair<int, rt::DisplayObject*>> found;
    for (const rt::DisplayPtr& c : cabinet->children())
      if (auto n = numberAfter(c->name(), "ding"); n && *n <= 99) found.emplace_back(*n, c.get());
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    return found;
  };
  auto open = [&] {
    shell::Sounds::playSound("clickSound", 1);
    cabinet->gotoAndStop(3);
    taken = true;
  };

  if (frame == 1 && keyItem <= 0 && toggle) {
    open();
  } else if (frame == 1 && heldItem == keyItem && keyItem > 0) {
    shell::Sounds::playSound("unlockDoor", 1);
    thisWorld->setFrame(cabinet, 2);
    thisWorld->useItem();
  } else if (frame == 1 && toggle) {
    shell::Sounds::playSound("lockedDoor", 1);
    thisWorld->makeTxt("locked");
  } else if (frame == 2 && toggle) {
    open();
  } else if (frame == 3) {
    for (auto [item, ding] : contents()) {
      if (!ding->visible()) continue;
      taken = true;
      thisWorld->setInventory(item, true);
      thisWorld->saveWorldInfo(item, thisWorld->currentPos);
      break;
    }
  }

  if (cabinet->currentFrame() == 3 && toggle && !taken) {
    shell::Sounds::playSound("clickSound", 1);
    cabinet->gotoAndStop(2);
  }

  // Items already handed out are marked at their own index of the position's entry.
  const auto& info = thisWorld->worldInfoArray();
  const int pos = thisWorld->currentPos;
  if (pos < 0 || pos >= static_cast<int>(info.size())) return;
  const InfoEntry& entry = info[pos];
  for (auto [item, ding] : contents())
    if (ding->visible() && item < static_cast<int>(entry.size()) && entry[item] > 0) ding->setVisible(false);
}

void ObjectsClass::setChest(rt::Clip* chest, int symbolsPerReel, const std::vector<int>& code, int contentItem) {
  if (!chest || !thisWorld) return;
  const int frame = chest->currentFrame();
  if (frame == 2) {
    shell::Sounds::playSound("clickSound", 1);
    thisWorld->setFrame(chest, 3);
    return;
  }
  if (frame == 3) {
    thisWorld->setFrame(chest, 4);
    if (contentItem > 0) thisWorld->setInventory(contentItem, true);
    return;
  }
  if (frame >= 4) return;

  if (auto* handle = chest->childAs<rt::Clip>("klink"); handle && clickedOn(handle)) {
    shell::Sounds::playSound("lockedDoor", 1);
    handle->gotoAndPlay(1);
  }
  if (rt::DisplayObject* surface = chest->child("vlak"); surface && clickedOn(surface)) return;

  const int s = symbolsPerReel;
  for (int n = 0; n <= 9; ++n) {
    auto* reel = chest->childAs<rt::Container>("cijfer" + std::to_string(n));
    if (!reel) continue;
    ChildState& state = stateOf(*reel);
    if (!state.pos) state.pos = 0;
    if (!clickedOn(reel)) continue;
    int& pos = *state.pos;
    ++pos;
    rt::DisplayObject* strip = reel->child("reeks");
    // Past the strip's last cell (the second 0) it jumps back to the top unseen.
    if (pos > s) {
      pos = 1;
      if (strip) strip->setY(0);
    }
    if (strip) {
      const double cell = strip->localBounds().h * strip->scaleY() / (s + 1);
      tweenTo(strip, 0.3, {{"y", -pos * cell}});
    }
    shell::Sounds::playSound("slideSound", 1);
  }

  for (size_t n = 0; n < code.size(); ++n) {
    auto* reel = chest->child("cijfer" + std::to_string(n));
    if (!reel) return;
    const int pos = stateOf(*reel).pos.value_or(0);
    if ((pos >= s ? pos - s : pos) != code[n]) return;
  }
  shell::Sounds::playSound("unlockDoor", 1);
  thisWorld->setFrame(chest, 2);
}

void ObjectsClass::remove() {
  childStates_.clear();
  thisStage = nullptr;
  thisWorld = nullptr;
}

}  // namespace engine
