// Cabinets: a door locked or not, opened and shut, whose things ("ding" and
// their item number) are handed out one by one and stay gone.
#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>

#include "engine/objects_class.h"
#include "engine/room_engine.h"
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

}  // namespace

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

}  // namespace engine
