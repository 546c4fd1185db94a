// Drawers: a front that slides out and back, a content that is taken out once,
// locked ones opened with their key.
#include "engine/objects_class.h"
#include "engine/room_engine.h"
#include "shell/sounds.h"

namespace engine {

// One click takes one step, and the clip's frame holds the state: 1 not yet opened, 2 opened, 3
// content taken. A negative keyItem means no lock, and heldItem is then ignored.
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

  // Rest positions are noted once, on the first click. Taking them again while a part slides would
  // make its halfway place the new shut position.
  for (rt::DisplayObject* part : {front, content, shadow})
    if (part && !stateOf(*part).startY) stateOf(*part).startY = part->y();

  if (!front) return;
  // Read after the lock step, so the click that unlocks can also slide the front out. With the
  // wrong item the frame stays 1 and no branch below runs.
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
    // Needs the front within 10 of fully out: from start 50 with distance 100, y must reach 140. A
    // click during the slide or beside the content shuts the drawer instead.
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

}  // namespace engine
