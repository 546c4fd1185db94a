// The card board, the bed lamp, the useless box, the ring box, the slot
// cabinet with its locks, inner doors and swords, the sword box and the owl.
#include <algorithm>
#include <array>
#include <string>

#include "engine/items.h"
#include "engine/room_engine.h"
#include "levels/wereld10_4/tables.h"
#include "levels/wereld10_4/wereld10_4.h"
#include "runtime/stage.h"
#include "shell/main.h"

using namespace rabbit;
using rt::clipIn;
using rt::frameOf;

namespace {

rt::Clip* card(const rt::Clip* board, int k) { return clipIn(board, "p" + std::to_string(k)); }
rt::Clip* mark(const rt::Clip* board, int k) { return clipIn(board, "punt" + std::to_string(k)); }
int cardOfItem(int item) {
  const auto found = std::find(kCardItem.begin() + 1, kCardItem.end(), item);
  return found == kCardItem.end() ? 0 : static_cast<int>(found - kCardItem.begin());
}

}  // namespace

// ---------------------------------------------------------------- the card board

void wereld10_4::placeCard(int k, double x, double y) {
  std::vector<double> places = list(kCardPlaces);
  places[static_cast<size_t>(2 * (k - 1))] = x;
  places[static_cast<size_t>(2 * (k - 1) + 1)] = y;
  setList(kCardPlaces, places);
  setCell(onBoard(k), 1);
}

void wereld10_4::makeBord(rt::Clip* board) {
  // Cards 5 and 6 lie on the board from the start, where the art puts them.
  for (int k : {5, 6}) {
    rt::Clip* c = card(board, k);
    if (cell(onBoard(k)) == 0 && c) placeCard(k, c->x(), c->y());
  }
  const std::vector<double> places = list(kCardPlaces);
  for (int k = 1; k <= kCards; ++k) {
    rt::Clip* c = card(board, k);
    if (!c) continue;
    const bool laid = cell(onBoard(k)) != 0;
    c->setVisible(laid);
    // A place no card could have been dropped at (a damaged save) leaves the card where the art has it.
    if (laid)
      c->setPosition(shell::placeIn(places[static_cast<size_t>(2 * (k - 1))], -kFarthestPlace, kFarthestPlace, c->x()),
                     shell::placeIn(places[static_cast<size_t>(2 * (k - 1) + 1)], -kFarthestPlace, kFarthestPlace, c->y()));
  }
}

void wereld10_4::clickBord(const engine::Click& click) {
  rt::Clip* board = click.object;
  if (const int k = cardOfItem(click.item); click.released && k > 0) {
    thisWorld->useItem();
    if (rt::Clip* c = card(board, k)) board->bringToFront(c);
    if (const rt::Stage* st = board->stage()) {
      if (const auto at = board->globalToLocal(st->pointer())) placeCard(k, at->x - kLayOffset, at->y - kLayOffset);
    }
    makeBord(board);
  }
  if (!click.released) {
    for (int k = 1; k <= kCards; ++k) {
      rt::Clip* c = card(board, k);
      if (!c || !c->visible() || !clickedOn(c)) continue;
      dragThing.pick(c, engine::Bounds{kCardMinX, kCardMaxX, kCardMinY, kCardMaxY});
      board->bringToFront(c);
      play("woosh2");
      break;
    }
  }
  rt::Clip* key = clipIn(board, "sleutel");
  if (board->currentFrame() == 2 && key && clickedOn(key) && !dragThing) {
    thisWorld->setInventory(engine::item::key88, true);
    setCopied(board, 3);
  }
}

// A card let go: its place is kept, and the board is solved once all six lie on their marks.
void wereld10_4::checkBord(rt::Clip* board) {
  rt::DisplayObject* dropped = dragThing.drop();
  for (int k = 1; k <= kCards; ++k)
    if (card(board, k) == dropped) placeCard(k, dropped->x(), dropped->y());
  int onMarks = 0;
  for (int k = 1; k <= kCards; ++k) {
    rt::Clip* c = card(board, k);
    rt::Clip* m = mark(board, k);
    if (c && m && c->visible() && c->hitTestObject(*m)) ++onMarks;
  }
  if (onMarks == kCards && board->currentFrame() == 1) {
    setCopied(board, 2);
    thisWorld->makeBump(card(board, 3));
    play("twinkle", 0.5);
  }
}

// ---------------------------------------------------------------- the bed lamp

void wereld10_4::clickLamp(rt::Clip* bed, int) {
  rt::Clip* lamp = clipIn(bed, "lamp");
  if (bed->currentFrame() != 1 || !lamp || !clickedOn(lamp)) return;
  rt::DisplayObject* ace = lamp->child("card");
  if (ace && ace->y() < 280) {
    tween(ace, 1, {{"y", 290}}, {.ease = rt::Ease::BackOut});
    return;
  }
  thisWorld->setFrame(bed, 3);
  if (rt::Clip* bare = clipIn(bed, "lamp")) bare->gotoAndStop(3);
  thisWorld->setInventory(engine::item::aceOfClubs84, true);
}

// ---------------------------------------------------------------- the useless box

void wereld10_4::clickUseless(rt::Clip* box, int item) {
  rt::Clip* hand = clipIn(box, "hand");
  const int out = frameOf(hand);
  if (item == engine::item::knife && out >= kHandOutFrom && out <= kHandOutTo) {
    thisWorld->useItem();
    thisWorld->setFrame(box, 2);
    play("slime");
  } else if (box->currentFrame() == 2) {
    thisWorld->setFrame(box, 3);
    thisWorld->setInventory(engine::item::ring, true);
  } else if (box->currentFrame() == 3 || busy(box)) {
    return;
  } else if (rt::Clip* lever = clipIn(box, "schakel"); lever && clickedOn(lever)) {
    for (rt::Clip* part : {lever, clipIn(box, "deksel"), hand})
      if (part) part->play();
    play("tokWood3");
    busyFor(box, 1.5);
  }
}

// ---------------------------------------------------------------- the ring box

void wereld10_4::clickRingBox(rt::Clip* box, int item) {
  if (item == engine::item::ring) {
    thisWorld->useItem();
    thisWorld->setFrame(box, 2);
    if (rt::DisplayObject* ring = box->child("ring")) {
      const double placed = ring->y();
      ring->setY(-35);
      tween(ring, 1, {{"y", placed}}, {.ease = rt::Ease::BackIn});
    }
    play("woosh3");
  } else if (box->currentFrame() == 2) {
    thisWorld->setFrame(box, 3);
    if (rt::DisplayObject* key = box->child("sleutel")) {
      const double placed = key->y();
      key->setY(100);
      tween(key, 1, {{"y", placed - 20}}, {.ease = rt::Ease::BackOut});
    }
    play("woosh2");
  } else if (box->currentFrame() == 3) {
    thisWorld->setFrame(box, 4);
    thisWorld->setInventory(engine::item::key87, true);
  }
}

// ---------------------------------------------------------------- the slot cabinet

void wereld10_4::makeSlotKast(rt::Clip* cabinet) {
  for (int k = 1; k <= 3; ++k) {
    const int state = wholeCell(lockState(k));
    if (rt::Clip* lock = clipIn(cabinet, "slot" + std::to_string(k)); lock && state >= 1) lock->gotoAndStop(state);
    rt::showChild(cabinet, "zwaard" + std::to_string(k), cell(swordTaken(k)) == 0);
  }
  // An empty recess is drawn as one (frame 1), so that it still takes a click.
  if (rt::Clip* triangle = clipIn(cabinet, "driehoek")) triangle->gotoAndStop(cell(kTriangleSet) != 0 ? 2 : 1);
  if (rt::Clip* eye = clipIn(cabinet, "oog")) eye->gotoAndStop(cell(kEyeSet) != 0 ? 2 : 1);
}

void wereld10_4::clickSlotKast(rt::Clip* cabinet, int item) {
  if (!openSlotKast(cabinet, item)) {
    for (int k = 1; k <= 3; ++k) {
      rt::Clip* lock = clipIn(cabinet, "slot" + std::to_string(k));
      if (!lock || !clickedOn(lock)) continue;
      if (lock->currentFrame() == 1 && item == kLockKey[static_cast<size_t>(k)]) {
        thisWorld->useItem();
        setCell(lockState(k), 2);
        play("unlockLock");
      } else if (lock->currentFrame() == 2) {
        setCell(lockState(k), 3);
        play("metal");
      } else {
        play("metal");
        thisWorld->makeBump(lock->child("binnen"));
      }
      break;
    }
  }
  copyFrame(cabinet);
  makeSlotKast(cabinet);
}

// The cabinet's doors, recesses and swords; false when the click falls to the locks.
bool wereld10_4::openSlotKast(rt::Clip* cabinet, int item) {
  const int frame = cabinet->currentFrame();
  auto on = [&](const char* name) {
    rt::DisplayObject* part = cabinet->child(name);
    return part && clickedOn(part);
  };
  auto lockAt = [&](int k) { return frameOf(clipIn(cabinet, "slot" + std::to_string(k))); };
  auto to = [&](int next, const char* sound) {
    thisWorld->setFrame(cabinet, next);
    play(sound);
  };
  if (frame == 1 && lockAt(1) >= 3 && lockAt(2) >= 3 && lockAt(3) >= 3) {
    to(2, "unlockDoor");
    thisWorld->setOtherFrame(1, 10, 22);  // the rabbit goes into his box
    thisWorld->setOtherFrame(2, 10, 2);
  } else if (item == engine::item::eye && on("oog")) {
    thisWorld->useItem();
    setCell(kEyeSet, 1);
    play("slime");
  } else if (item == engine::item::triangleStone && on("driehoek")) {
    thisWorld->useItem();
    setCell(kTriangleSet, 1);
    play("tokWood3");
  } else if (frame == 2 && on("deur")) {
    to(3, "lockedDoor");
  } else if (frame == 3) {
    to(cell(kTriangleSet) != 0 ? 4 : 2, "unlockDoor");
  } else if (frame == 4 && on("deur")) {
    to(5, "lockedDoor");
  } else if (frame == 5) {
    to(cell(kEyeSet) != 0 ? 8 : 4, "unlockDoor");
  } else if (frame == 8 && on("deur")) {
    to(9, "lockedDoor");
  } else if (frame == 9) {
    to(10, "unlockDoor");
    thisWorld->setOtherFrame(1, 2, 4);  // the sword box, ready
    thisWorld->setOtherFrame(1, 2, 14);
  } else if (frame == 10) {
    for (int k = 1; k <= 3; ++k) {
      rt::DisplayObject* sword = cabinet->child("zwaard" + std::to_string(k));
      if (!sword || !sword->visible() || !clickedOn(sword)) continue;
      setCell(swordTaken(k), 1);
      thisWorld->setInventory(swordItem(k), true);
      break;
    }
  } else {
    return false;
  }
  return true;
}

// ---------------------------------------------------------------- the sword box

namespace {

rt::Clip* slotOf(const rt::Clip* box, int q) { return clipIn(box, "sword" + std::to_string(q)); }
// A sword comes in from the right into odd slots, from the left into even ones.
double outside(int q) { return q % 2 == 1 ? 100 : -100; }

}  // namespace

// The swords in the box's slots; anything else a save could hold there reads as an empty slot.
std::vector<int> wereld10_4::swordsInBox() const {
  std::vector<int> held = wholeList(kBoxSlots);
  for (int& sword : held)
    if (!isSword(sword)) sword = 0;
  return held;
}

void wereld10_4::makeBox(rt::Clip* box) {
  const std::vector<int> held = swordsInBox();
  for (int q = 1; q <= kSlots; ++q) {
    // An empty slot shows its slit (frame 1), so that a sword can still be put in it.
    const int sword = held[static_cast<size_t>(q - 1)];
    if (rt::Clip* slot = slotOf(box, q)) slot->gotoAndStop(sword != 0 ? sword - kFirstSword + 2 : 1);
  }
}

void wereld10_4::clickBox(rt::Clip* box, int item) {
  if (box->currentFrame() == 3) {
    play("rabbit1");
    setCopied(box, 4);
    return;
  }
  if (box->currentFrame() == 4) {
    openMenu(shell::menu::recipeBook, shell::guest::rabbit, shell::ingredient::main);
    return;
  }
  std::vector<int> held = swordsInBox();
  // Only the first slot under the pointer takes the click: a sword put in goes
  // into one slot, never into every slot that overlaps there.
  for (int q = 1; q <= kSlots; ++q) {
    rt::Clip* slot = slotOf(box, q);
    if (!slot || !clickedOn(slot)) continue;
    if (held[static_cast<size_t>(q - 1)] == 0 && isSword(item)) {
      thisWorld->useItem();
      held[static_cast<size_t>(q - 1)] = item;
      setList(kBoxSlots, std::vector<double>(held.begin(), held.end()));
      slot->gotoAndStop(item - kFirstSword + 2);
      slot->setX(outside(q));
      tween(slot, 1, {{"x", 0}}, {.ease = rt::Ease::BackIn});
      play("woosh4");
      if (rt::Clip* head = clipIn(box, "head")) {
        for (const char* part : {"oor", "oog"})
          if (rt::Clip* p = clipIn(head, part)) p->gotoAndPlay(2);
      }
    } else if (held[static_cast<size_t>(q - 1)] != 0) {
      removeSword(box, q);
    }
    break;
  }
  held = swordsInBox();
  const bool done = std::all_of(kDeadlySlots.begin(), kDeadlySlots.end(),
                                [&](int q) { return held[static_cast<size_t>(q - 1)] != 0; });
  if (!done) return;
  play("rabbit2");
  play("pour");
  setCopied(box, 3);
  if (rt::DisplayObject* head = box->child("hoofd")) {
    tween(head, 0.1, {{"rotation", head->rotation() - 5}}, {.repeat = 20, .yoyo = true});
  }
}

// A sword pulled out slides clear of the box and goes back into the inventory.
void wereld10_4::removeSword(rt::Clip* box, int q) {
  rt::Clip* slot = slotOf(box, q);
  play("woosh");
  tween(slot, 1, {{"x", outside(q)}}, {.ease = rt::Ease::BackOut, .onComplete = [this, slot, q] {
          std::vector<int> held = swordsInBox();
          if (held[static_cast<size_t>(q - 1)] != 0) thisWorld->setInventory(held[static_cast<size_t>(q - 1)], true);
          held[static_cast<size_t>(q - 1)] = 0;
          setList(kBoxSlots, std::vector<double>(held.begin(), held.end()));
          slot->gotoAndStop(1);
          slot->setX(0);
        }});
}

// ---------------------------------------------------------------- the owl

void wereld10_4::clickOwl(rt::Clip* owl, int item) {
  rt::DisplayObject* belly = owl->child("vlak");
  const bool blade = item == engine::item::knife || isSword(item);
  if (!belly || !clickedOn(belly) || owl->currentFrame() >= 5 || !blade) return;
  setCopied(owl, owl->currentFrame() + 1);
  if (owl->currentFrame() == 5) {
    openMenu(shell::menu::recipeBook, shell::guest::rabbit, shell::ingredient::third);
  } else {
    play("rip");
  }
}
