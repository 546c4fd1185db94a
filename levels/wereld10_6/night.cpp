// The lobby at night: the comet, the bat chase through the darkness, the
// bellboy's potatoes, the key cabinet, the safe and the desk lamp.
#include "engine/cube_test.h"
#include "levels/wereld10_6/tables.h"
#include "levels/wereld10_6/wereld10_6.h"
#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/sounds.h"

using namespace lobby;
using shell::Sounds;

namespace {

constexpr int kDarkness = 13;
constexpr int kBat = 12;
constexpr int kBellboyCloseUp = 12;
constexpr int kSpecialStar = 8;  // the stars table's entry for the owner's special
constexpr double kCometSeconds = 5;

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
  if (doden == 2 && !isDay() && position == 3 && info(kCometEntry, 0) <= 0) {
    if (darkness) {
      darkness->setAlpha(0);
      tween(darkness, kCometSeconds, {{"alpha", 0.8}});
    }
    for (int n : {4, 5}) {
      rt::Clip* window = at(objects, n);
      if (!window) continue;
      window->gotoAndStop(3);  // the comet night; not stored
      if (rt::DisplayObject* glow = window->child("licht")) {
        glow->setAlpha(0);
        tween(glow, kCometSeconds, {{"alpha", 0.3}});
      }
      rt::DisplayObject* comet = window->child("komeet");
      if (!comet) continue;
      if (n == 5) {
        comet->setVisible(false);
        continue;
      }
      // The tween dies with the view, so a comet that has not arrived lands on no later night.
      tween(comet, kCometSeconds, {{"x", comet->x() - 160}, {"y", comet->y() + 300}},
            {.ease = rt::Ease::Linear, .onComplete = [this] { komeetInslag(); }});
    }
  } else if (darkness && info(kBatEntry, 0) <= 0) {
    takeOut(objects, kDarkness);
  } else if (darkness) {
    darkness->setAlpha(info(kBatEntry, 0) * 0.1);
  }
}

void wereld10_6::komeetInslag() {
  thisWorld->saveWorldInfo(0, 1, kCometEntry);
  thisWorld->saveWorldInfo(0, kBatWalls.front().first, kBatEntry);
}

// ---------------------------------------------------------------- the bat

void wereld10_6::endBatChase() {
  const double counter = info(kBatEntry, 0);
  if (counter < 1 || counter > 5) return;
  thisWorld->saveWorldInfo(0, 0, kBatEntry);
  thisWorld->setOtherFrame(1, 2, kBellboyCloseUp);
}

void wereld10_6::makeBat(int position, engine::ObjectList& objects) {
  rt::Clip* bat = at(objects, kBat);
  if (!bat) return;
  const double counter = info(kBatEntry, 0);
  bool here = counter > 0;
  for (auto [value, wall] : kBatWalls)
    if (wall == position && counter != value) here = false;
  if (!here) {
    takeOut(objects, kBat);
    return;
  }
  thisWorld->createParticle("particleEyes", bat->x() + 42, bat->y() + 96, true, "fadeOut");
}

void wereld10_6::clickBat(rt::Clip* bat) {
  if (batMoving) return;
  if (bat->currentFrame() == 2) {
    tween(bat, 1, {{"y", bat->y() - 150}}, {.ease = rt::Ease::BackIn});
    thisWorld->saveWorldInfo(0, info(kBatEntry, 0) - 1, kBatEntry);
    Sounds::playSound("bat1", 1);
  } else {
    thisWorld->setFrame(bat, 2);
  }
  Sounds::playSound("bat2", 1);
  const rt::TweenOptions andBack{.repeat = 1, .yoyo = true};
  tween(bat->child("eyes"), 0.5, {{"alpha", 1}}, andBack);
  if (rt::DisplayObject* wing = bat->child("wing1")) tween(wing, 0.5, {{"rotation", wing->rotation() + 10}}, andBack);
  if (rt::DisplayObject* wing = bat->child("wing2")) tween(wing, 0.5, {{"rotation", wing->rotation() - 10}}, andBack);
  batMoving = true;
  later(1, [this] { batMoving = false; });
}

// ---------------------------------------------------------------- the bellboy

void wereld10_6::clickPiccolo(rt::Clip* bellboy) {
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
      thisStage->openMenu(kRecipeBook, 5, 2);
      return;
    default:
      break;
  }
  rt::Clip* head = bellboy->childAs<rt::Clip>("hoofd");
  if (!head) return;
  rt::Clip* left = head->childAs<rt::Clip>("oogL");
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
  for (int k = 1; k <= 5; ++k) {
    rt::Clip* key = cabinet->childAs<rt::Clip>(numbered("sleutel", k));
    if (!key) continue;
    const bool taken = info(kCabinetEntry, k) >= 1;
    key->setVisible(!taken && shell::entry(thisStage->progress(), {kMainIngredientSlot, k, 1}) > 0);
    key->gotoAndStop(k + 1);
  }
}

void wereld10_6::clickSleutelKast(rt::Clip* cabinet, bool released) {
  if (!released) return;
  for (int k = 1; k <= 5; ++k) {
    rt::DisplayObject* key = cabinet->child(numbered("sleutel", k));
    if (!key || !key->visible() || !clickedOn(key)) continue;
    key->setVisible(false);
    thisWorld->saveWorldInfo(k, 1, kCabinetEntry);
    thisWorld->setInventory(kFirstKey + k, true);
  }
}

// ---------------------------------------------------------------- the safe

void wereld10_6::makeKluis(rt::Clip* safe) {
  for (int k = 1; k <= 5; ++k) {
    const double frame = info(kSafeEntry, k);
    if (frame <= 0) continue;
    if (rt::Clip* slot = safe->childAs<rt::Clip>(numbered("sleutel", k))) slot->gotoAndStop(shell::storedFrame(frame));
  }
}

void wereld10_6::clickKluis(rt::Clip* safe, int item) {
  const int frame = safe->currentFrame();
  rt::DisplayObject* door = safe->child("vlak");
  if (frame == 2 && clickedOn(door)) {
    thisWorld->setFrame(safe, 3);
    thisWorld->setOtherFrame(8, 3, 2);
    thisStage->openMenu(kRecipeBook, 6, 1);
    auto& stars = *thisStage->tables().stars;
    if (stars.size() <= kSpecialStar) stars.resize(kSpecialStar + 1, 0);
    stars[kSpecialStar] = 1;
    return;
  }
  if (frame == 3) return;
  auto slot = [&](int k) { return safe->childAs<rt::Clip>(numbered("sleutel", k)); };
  if (clickedOn(door)) {
    bool right = true;
    for (int k = 1; k <= 5; ++k) right = right && slot(k) && slot(k)->currentFrame() == kSafeCombination[k - 1];
    if (right) {
      Sounds::playSound("unlockDoor", 1);
      thisWorld->setFrame(safe, 2);
      thisWorld->setOtherFrame(8, 2, 2);
      return;
    }
    Sounds::playSound("lockedDoor", 1);
    if (rt::Clip* handle = safe->childAs<rt::Clip>("klink")) handle->play();
  }
  for (int k = 1; k <= 5; ++k) {
    rt::Clip* s = slot(k);
    if (!s || !clickedOn(s)) continue;
    const int shown = s->currentFrame();
    if (shown >= 2) {
      thisWorld->setInventory(kFirstKey - 1 + shown, true);
      thisWorld->saveWorldInfo(k, 1, kSafeEntry);
      s->gotoAndStop(1);
      return;
    }
    if (item >= kFirstKey) {
      s->gotoAndStop(item - (kFirstKey - 1));
      thisWorld->saveWorldInfo(k, item - (kFirstKey - 1), kSafeEntry);
      Sounds::playSound("tokWood2", 0.6);
      thisWorld->useItem();
      return;
    }
  }
}

// ---------------------------------------------------------------- the desk lamp

void wereld10_6::clickLampje(rt::Clip* lamp) {
  const int next = lamp->currentFrame() == 1 ? 2 : 1;
  thisWorld->setFrame(lamp, next);
  thisWorld->setOtherFrame(9, next, 1);
  Sounds::playSound("tokWood3", 0.3);
}
