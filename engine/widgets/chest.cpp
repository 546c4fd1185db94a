// Combination chests: reels of symbols ("cijfer" 0 to 9) turned one symbol a
// click; the right code opens the chest, whose content is taken once.
#include <string>

#include "engine/objects_class.h"
#include "engine/room_engine.h"
#include "shell/sounds.h"

namespace engine {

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

}  // namespace engine
