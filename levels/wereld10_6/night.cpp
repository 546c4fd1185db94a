// The lobby at night: the comet, the bat chase through the darkness, the
// bellboy's potatoes, the key cabinet, the safe and the desk lamp.
#include "engine/room_engine.h"
#include "levels/wereld10_6/tables.h"
#include "levels/wereld10_6/wereld10_6.h"
#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/sounds.h"

using namespace lobby;
using shell::Sounds;
using shell::menu::recipeBook;

namespace {

// Object numbers within a view. Views that are shorter than this lack the darkness or the bat,
// which is why at() is asked for them.
constexpr int kDarkness = 13;
constexpr int kBat = 12;
// A position, not an object number, although it equals kBat.
constexpr int kBellboyCloseUp = 12;
constexpr double kCometSeconds = 5;

// Gives null past the end of the list, and a negative n becomes a huge size_t and gives null too.
// An entry inside the list can itself be null, so callers test the result either way.
rt::Clip* at(engine::ObjectList& objects, int n) {
  return static_cast<size_t>(n) < objects.size() ? objects[static_cast<size_t>(n)] : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- comet and darkness

void wereld10_6::makeComet(int position, engine::ObjectList& objects) {
  rt::Clip* darkness = at(objects, kDarkness);
  // The dark hides the lobby but does not stop the player from using it.
  if (darkness) {
    darkness->setMouseEnabled(false);
    darkness->setMouseChildren(false);
  }
  // Needs doden, which createWereld sets beforehand. Until kCometLanded is set, wall 3 starts the
  // comet afresh at each build, so leaving before the five seconds are up just postpones it.
  if (doden == 2 && !progress().isDay() && position == 3 && cell(kCometLanded) <= 0) {
    if (darkness) {
      darkness->setAlpha(0);
      tween(darkness, kCometSeconds, {{"alpha", 0.8}});
    }
    for (int n : {4, 5}) {
      rt::Clip* window = at(objects, n);
      if (!window) continue;
      // restore() has already put the window on its night frame through makeWindow, so this has to
      // come later or the comet frame would be overwritten.
      window->gotoAndStop(3);  // the comet night; not stored
      if (rt::DisplayObject* glow = window->child("licht")) {
        glow->setAlpha(0);
        tween(glow, kCometSeconds, {{"alpha", 0.3}});
      }
      rt::DisplayObject* comet = window->child("komeet");
      if (!comet) continue;
      // The comet flies in window 4 alone, so komeetInslag is called from one tween.
      if (n == 5) {
        comet->setVisible(false);
        continue;
      }
      // The tween dies with the view, so a comet that has not arrived lands on no later night.
      tween(comet, kCometSeconds, {{"x", comet->x() - 160}, {"y", comet->y() + 300}},
            {.ease = rt::Ease::Linear, .onComplete = [this] { komeetInslag(); }});
    }
  } else if (darkness && cell(kBatCounter) <= 0) {
    // With no chase on, the overlay goes altogether and the night lobby shows undimmed.
    takeOut(objects, kDarkness);
  } else if (darkness) {
    // The dark thins as the bat is driven off: counter 9 gives alpha 0.9, counter 6 gives 0.6.
    darkness->setAlpha(cell(kBatCounter) * 0.1);
  }
}

// Starts the chase at the first row of kBatWalls, so the counter becomes 9 and the bat waits on
// wall 3. The view on screen is not rebuilt here; the bat is placed by makeBat at a later build.
void wereld10_6::komeetInslag() {
  setCell(kCometLanded, 1);
  setCell(kBatCounter, kBatWalls.front().first);
}

// ---------------------------------------------------------------- the bat

void wereld10_6::endBatChase() {
  // The fourth hit takes the counter from 6 to 5, below the last wall in kBatWalls. The next build
  // then ends here: the counter drops to 0 and the bellboy's close-up gets frame 2, where
  // clickPiccolo starts the potatoes.
  const double counter = cell(kBatCounter);
  if (counter < 1 || counter > 5) return;
  setCell(kBatCounter, 0);
  thisWorld->setOtherFrame(1, 2, kBellboyCloseUp);
}

// Must run after endBatChase, or a counter of 5 would still leave the bat in views that kBatWalls
// does not name.
void wereld10_6::makeBat(int position, engine::ObjectList& objects) {
  rt::Clip* bat = at(objects, kBat);
  if (!bat) return;
  const double counter = cell(kBatCounter);
  bool here = counter > 0;
  // A wall in the table keeps the bat for its own value: at counter 8 it stays on wall 1 and is
  // taken out of wall 3. Positions outside the table keep it for as long as the chase runs.
  for (auto [value, wall] : kBatWalls)
    if (wall == position && counter != value) here = false;
  if (!here) {
    takeOut(objects, kBat);
    return;
  }
  thisWorld->createParticle("particleEyes", bat->x() + 42, bat->y() + 96, true, "fadeOut");
}

void wereld10_6::clickBat(rt::Clip* bat) {
  if (busy(bat)) return;
  // Two clicks per wall: the first puts the bat on frame 2, the second sends it up out of view and
  // lowers the counter, which moves it to the next wall in kBatWalls.
  if (bat->currentFrame() == 2) {
    tween(bat, 1, {{"y", bat->y() - 150}}, {.ease = rt::Ease::BackIn});
    setCell(kBatCounter, cell(kBatCounter) - 1);
    Sounds::playSound("bat1", 1);
  } else {
    thisWorld->setFrame(bat, 2);
  }
  flutter(bat);
}

// ---------------------------------------------------------------- the bellboy

void wereld10_6::clickPiccolo(rt::Clip* bellboy) {
  // Frames 2, 3 and 4 are a one-way sequence begun by endBatChase. The last step returns him to
  // frame 1 and opens the recipe book, so the find is not handed out again; on frame 1 a click
  // just plays one of two idle animations.
  switch (bellboy->currentFrame()) {
    case 2:
      thisWorld->setFrame(bellboy, 3);
      return;
    case 3:
      thisWorld->setFrame(bellboy, 4);
      riseInto(bellboy->child("potatoes"), 30, 0.5);
      return;
    case 4:
      thisWorld->setFrame(bellboy, 1);
      openMenu(recipeBook, shell::guest::pigeon, shell::ingredient::second);
      return;
    default:
      break;
  }
  rt::Clip* head = bellboy->childAs<rt::Clip>("hoofd");
  if (!head) return;
  rt::Clip* left = head->childAs<rt::Clip>("oogL");
  // Without a left eye the head animation plays in both cases.
  if (rt::random() < 0.5 && left) {
    left->play();
    if (rt::Clip* right = head->childAs<rt::Clip>("oogR")) right->play();
  } else {
    head->play();
    Sounds::playSound("bat2", 1);
  }
}

// ---------------------------------------------------------------- the key cabinet

void wereld10_6::makeSleutelKast(rt::Clip* cabinet) {
  // Key k hangs here once guest k is gone and until it is taken. The clip's frame is k + 1, so key
  // 4 shows frame 5, while the cell list counts from 0.
  for (int k = 1; k <= 5; ++k) {
    rt::Clip* key = cabinet->childAs<rt::Clip>(numbered("sleutel", k));
    if (!key) continue;
    const bool taken = cell(kKeysTaken.at(k - 1)) >= 1;
    key->setVisible(!taken && progress().gone(k));
    key->gotoAndStop(k + 1);
  }
}

void wereld10_6::clickSleutelKast(const engine::Click& click) {
  if (!click.released) return;
  for (int k = 1; k <= 5; ++k) {
    rt::DisplayObject* key = click.object->child(numbered("sleutel", k));
    // Keys that are not available are hidden, not removed, so visibility has to be tested along
    // with the hit.
    if (!key || !key->visible() || !clickedOn(key)) continue;
    key->setVisible(false);
    setCell(kKeysTaken.at(k - 1), 1);
    thisWorld->setInventory(engine::item::roomKey(k), true);
  }
}

// ---------------------------------------------------------------- the safe

void wereld10_6::makeKluis(rt::Clip* safe) {
  for (int k = 1; k <= 5; ++k) {
    const int frame = wholeCell(kSafeSlots.at(k - 1));
    // 0 means the slot was never touched, 1 that it was emptied again, 2 to 6 that it holds key 1
    // to 5.
    if (frame <= 0) continue;
    if (rt::Clip* slot = safe->childAs<rt::Clip>(numbered("sleutel", k))) slot->gotoAndStop(frame);
  }
}

// The safe's frame is its state: 1 locked, 2 unlocked, 3 open. Slots can still be changed on frame
// 2, but nothing responds on frame 3.
void wereld10_6::clickKluis(rt::Clip* safe, int item) {
  const int frame = safe->currentFrame();
  rt::DisplayObject* door = safe->child("vlak");
  if (frame == 2 && clickedOn(door)) {
    setCopied(safe, 3);
    openMenu(recipeBook, shell::guest::special, shell::ingredient::main);
    auto& stars = *thisStage->tables().stars;
    // The list may be shorter than this star's index, so it is grown with zeros before the write.
    if (stars.size() <= shell::stars::special) stars.resize(shell::stars::special + 1, 0);
    stars[shell::stars::special] = 1;
    return;
  }
  if (frame == 3) return;
  auto slot = [&](int k) { return safe->childAs<rt::Clip>(numbered("sleutel", k)); };
  if (clickedOn(door)) {
    bool right = true;
    // An empty slot shows frame 1, which is not in the combination, so all five keys must be in
    // place. Slot 1 wants frame 4, which is key 3.
    for (int k = 1; k <= 5; ++k) right = right && slot(k) && slot(k)->currentFrame() == kSafeCombination[k - 1];
    if (right) {
      Sounds::playSound("unlockDoor", 1);
      setCopied(safe, 2);
      return;
    }
    Sounds::playSound("lockedDoor", 1);
    if (rt::Clip* handle = safe->childAs<rt::Clip>("klink")) handle->play();
  }
  for (int k = 1; k <= 5; ++k) {
    rt::Clip* s = slot(k);
    if (!s || !clickedOn(s)) continue;
    const int shown = s->currentFrame();
    // Tested before the held item, so a filled slot gives its key back and is never overwritten.
    // Frame 4 returns key 3.
    if (shown >= 2) {
      thisWorld->setInventory(engine::item::roomKey(shown - 1), true);
      setCell(kSafeSlots.at(k - 1), 1);
      s->gotoAndStop(1);
      return;
    }
    // The reverse of the step above: key 3 becomes frame 4. The cell is what makeKluis reads to
    // show the key both here and on the wall.
    if (item >= engine::item::roomKey(0)) {
      s->gotoAndStop(item - engine::item::roomKey(0) + 1);
      setCell(kSafeSlots.at(k - 1), item - engine::item::roomKey(0) + 1);
      Sounds::playSound("tokWood2", 0.6);
      thisWorld->useItem();
      return;
    }
  }
}

// ---------------------------------------------------------------- the desk lamp

void wereld10_6::clickLampje(rt::Clip* lamp) {
  const int next = lamp->currentFrame() == 1 ? 2 : 1;
  // The lamp is in kCopies, so the wall's lamp follows the one in the close-up.
  setCopied(lamp, next);
  Sounds::playSound("tokWood3", 0.3);
}
