// The rabbit and his tricks: the card, the hat and the head; the flowers in
// the hat; the cups and ball; the hall of doors.
#include <algorithm>
#include <array>
#include <cmath>

#include "engine/items.h"
#include "engine/room_engine.h"
#include "levels/wereld10_4/tables.h"
#include "levels/wereld10_4/wereld10_4.h"
#include "runtime/runtime.h"

using namespace rabbit;
using rt::clipIn;
using rt::frameOf;

namespace {

// The rabbit's moving parts: his head, the far arm with its deck, the near
// arm whose hand holds a second head (or, with the hat, the flowers).
struct Rabbit {
  rt::Clip* head;
  rt::Clip* armR;
  rt::Clip* deck;
  rt::Clip* arm;
  rt::Clip* hand;
  rt::Clip* handHead;
};

Rabbit partsOf(const rt::Clip* rabbit) {
  Rabbit r{clipIn(rabbit, "head"), clipIn(rabbit, "armR"), nullptr, clipIn(rabbit, "arm"), nullptr, nullptr};
  r.deck = clipIn(r.armR, "binnen");
  r.hand = clipIn(r.arm, "hand");
  r.handHead = clipIn(r.hand, "head");
  return r;
}

constexpr double kBackUnder = 100;  // how far a head sinks away, and rises from

}  // namespace

// ---------------------------------------------------------------- the rabbit

void wereld10_4::makeKonijn(rt::Clip* rabbit) {
  if (rabbit->currentFrame() >= 10) return;
  Rabbit r = partsOf(rabbit);
  if (r.head) r.head->gotoAndStop(wholeCell(kHeadFrame));
  if (r.arm) r.arm->gotoAndStop(wholeCell(kArmFrame));
  r = partsOf(rabbit);  // the hand changes with the arm's frame
  const int arm = frameOf(r.arm);
  if (r.handHead && (arm == 2 || arm == 4)) r.handHead->setVisible(false);
  for (rt::Clip* part : {r.head, r.handHead, r.arm, r.hand})
    if (part) view.noteRest(*part);
  if (r.head && !headScale) headScale = r.head->scaleX();
}

void wereld10_4::clickKonijn(rt::Clip* rabbit, int item) {
  if (rabbit->currentFrame() >= 10) return;
  Rabbit r = partsOf(rabbit);
  if (item == engine::item::hat61 && r.head && clickedOn(r.head)) {
    setCell(kHeadFrame, 2);
    thisWorld->useItem();
    play("woosh2");
    makeKonijn(rabbit);
  } else if (frameOf(r.armR) == 2 && frameOf(r.deck) == 1) {
    r.deck->play();  // the card trick
  } else if (r.deck && frameOf(r.deck) == r.deck->totalFrames()) {
    r.armR->gotoAndStop(1);
    thisWorld->setInventory(engine::item::fiveOfClubs, true);
    setCell(kCardTrickDone, 1);
    play("woosh");
  } else if (cell(kCardTrickDone) == 0 && frameOf(r.head) != 2 && r.head && clickedOn(r.head)) {
    r.armR->gotoAndStop(2);
    play("woosh3");
  } else if (frameOf(r.head) == 2) {
    // The hat trick: the hat goes from his head into his hand.
    thisWorld->setFrame(rabbit, 2);
    setCell(kHeadFrame, 3);
    setCell(kArmFrame, 4);
    makeKonijn(rabbit);
    r = partsOf(rabbit);
    for (auto [part, back] : {std::pair{r.arm, 60.0}, {r.hand, 20.0}}) {
      if (!part) continue;
      const double rest = part->rotation();
      part->setRotation(rest - back);
      tween(part, 1, {{"rotation", rest}}, {.ease = rt::Ease::BackOut});
    }
    play("woosh4");
  } else if (!trickOnArm(rabbit)) {
    return;
  }
  copyFrame(rabbit);
}

// The tricks played on the near arm; false when the click ends there (the
// wall's rabbit is not told).
bool wereld10_4::trickOnArm(rt::Clip* rabbit) {
  Rabbit r = partsOf(rabbit);
  const int arm = frameOf(r.arm);
  const bool onArm = r.arm && clickedOn(r.arm);
  const double scale = headScale.value_or(1);
  if (arm == 2 && onArm) {
    // The head trick: his head sinks away while the one in his hand rises into it.
    r.arm->gotoAndStop(3);
    r = partsOf(rabbit);
    if (r.head) tween(r.head, 1, {{"y", view.restY(*r.head) + kBackUnder}, {"scaleX", 0.3 * scale}, {"scaleY", 0.3 * scale}});
    if (r.handHead) {
      r.handHead->setVisible(true);
      r.handHead->setY(view.restY(*r.handHead) + kBackUnder);
      tween(r.handHead, 1, {{"y", view.restY(*r.handHead)}});
    }
    play("woosh2");
  } else if (arm == 3 && onArm) {
    rabbitClicks = rabbitClicks ? *rabbitClicks + 1 : 0;
    if (frameOf(r.handHead) >= 10) {
      r.handHead->gotoAndStop(1);
      thisWorld->setInventory(engine::item::key89, true);
      rabbitClicks = 0;
      setCell(kHeadTrickDone, 1);
      play("woosh1");
      return false;
    }
    if (*rabbitClicks >= 2 && cell(kHeadTrickDone) == 0) {
      if (r.handHead) r.handHead->gotoAndStop(10);  // the key between its teeth
      return false;
    }
    r.arm->gotoAndStop(2);
    play("woosh3");
    if (r.head) tween(r.head, 1, {{"y", view.restY(*r.head)}, {"scaleX", scale}, {"scaleY", scale}});
    if (rt::Clip* held = r.handHead) {
      tween(held, 1, {{"y", view.restY(*held) + kBackUnder}}, {.onComplete = [held] { held->setVisible(false); }});
    }
  } else if (arm == 4 && onArm) {
    r.arm->gotoAndStop(5);
    r = partsOf(rabbit);  // now the bouquet rising out of the hat
    if (r.handHead) {
      view.noteRest(*r.handHead);
      r.handHead->setVisible(true);
      r.handHead->setY(view.restY(*r.handHead) + kBackUnder);
      tween(r.handHead, 1, {{"y", view.restY(*r.handHead)}});
    }
    play("twinkle", 0.5);
  } else if (arm == 5 && onArm) {
    goTo(32, true);
    return false;
  } else if (arm == 2 || arm == 4) {
    return false;
  } else if (rt::Clip* ear = clipIn(r.head, "oor")) {
    ear->play();
    say("Mr Rabbit: Watch closely!");
    play("rabbit1", 0.5);
  }
  return true;
}

// ---------------------------------------------------------------- the flowers in the hat

namespace {

// bloem1 to bloem4; null where the hat lacks one.
std::array<rt::DisplayObject*, 4> flowersOf(const rt::Clip* hat) {
  std::array<rt::DisplayObject*, 4> flowers{};
  for (size_t k = 0; k < flowers.size(); ++k) flowers[k] = rt::childIn(hat, "bloem" + std::to_string(k + 1));
  return flowers;
}

}  // namespace

// The flowers' places are where the view shows them first; fallen, they lie
// inside the hat where they fell.
void wereld10_4::makeHoed(rt::Clip* hat) {
  const auto flowers = flowersOf(hat);
  const bool fallen = hat->currentFrame() >= 3;
  for (size_t k = 0; k < flowers.size(); ++k) {
    if (!flowers[k]) continue;
    flowerHomes[k] = {flowers[k]->x(), flowers[k]->y()};
    if (fallen) flowers[k]->setPosition(50, flowers[k]->y() + 150);
  }
  if (rt::DisplayObject* rim = hat->child("hoed"); rim && fallen) hat->bringToFront(rim);
}

void wereld10_4::clickBloemen(const engine::Click& click) {
  rt::Clip* hat = click.object;
  const auto flowers = flowersOf(hat);
  const int frame = hat->currentFrame();
  if (frame == 2 && click.released) {
    thisWorld->setFrame(hat, 3);
    if (rt::DisplayObject* rim = hat->child("hoed")) hat->bringToFront(rim);
    for (size_t k = 0; k < flowers.size(); ++k) {
      if (flowers[k]) tween(flowers[k], kFallSeconds[k], {{"y", flowers[k]->y() + 150}, {"x", 50}});
    }
    setCell(kArmFrame, 2);
  } else if (frame == 3 && click.released) {
    goTo(22, true);
    setCell(kArmFrame, 2);
  } else if (frame >= 2) {
    return;
  } else if (!click.released) {
    for (rt::DisplayObject* flower : flowers) {
      if (!flower || !clickedOn(flower)) continue;
      rt::tweens().killTweensOf(flower);
      dragThing.pick(flower);
      hat->bringToFront(flower);
      return;
    }
  } else {
    releaseBloemen(hat);
  }
}

// Every release over the hat, dragging or not, puts the flowers at their
// places from the left and tests their order when the last one is there.
void wereld10_4::releaseBloemen(rt::Clip* hat) {
  if (rt::DisplayObject* flower = dragThing.drop()) {
    flower->setPosition(std::round(flower->x()), std::round(flower->y()));
    play("woosh2");
  }
  const auto flowers = flowersOf(hat);
  if (std::find(flowers.begin(), flowers.end(), nullptr) != flowers.end()) return;
  // The flowers by number, from the left; two at the same x keep their
  // numbers' order, so that each gets a place of its own.
  std::array<int, 4> byX{1, 2, 3, 4};
  std::stable_sort(byX.begin(), byX.end(), [&](int a, int b) {
    return flowers[static_cast<size_t>(a - 1)]->x() < flowers[static_cast<size_t>(b - 1)]->x();
  });
  for (size_t rank = 0; rank < byX.size(); ++rank) {
    rt::TweenOptions snap{.ease = rt::Ease::BackOut};
    if (rank + 1 == byX.size()) {
      snap.onComplete = [this, hat, byX] {
        if (byX == kFlowerOrder && hat->currentFrame() == 1) thisWorld->setFrame(hat, 2);
      };
    }
    tween(flowers[static_cast<size_t>(byX[rank] - 1)], 0.3, {{"x", flowerHomes[rank].x}, {"y", flowerHomes[rank].y}}, snap);
  }
}

// ---------------------------------------------------------------- cups and ball

namespace {

rt::Clip* cupOf(const rt::Clip* game, int k) { return clipIn(game, "cup" + std::to_string(k)); }
// A kind of swap, drawn with equal chances.
int drawSwap() { return 1 + rt::Runtime::current().random().below(3); }

}  // namespace

// A cup rises to show what lies under it, its shadow staying on the table.
void wereld10_4::liftCup(rt::Clip* game, int k) {
  rt::Clip* cup = cupOf(game, k);
  if (!cup) return;
  tween(cup, 1, {{"y", cups.homes[static_cast<size_t>(k - 1)].y - 50}}, {.ease = rt::Ease::BackOut});
  tween(cup->child("shadow"), 1, {{"y", 50}}, {.ease = rt::Ease::BackOut});
}

void wereld10_4::dropCup(rt::Clip* game, int k) {
  rt::Clip* cup = cupOf(game, k);
  if (!cup) return;
  tween(cup, 0.5, {{"y", cups.homes[static_cast<size_t>(k - 1)].y}}, {.ease = rt::Ease::BounceOut});
  tween(cup->child("shadow"), 0.5, {{"y", 0}}, {.ease = rt::Ease::BounceOut});
}

bool wereld10_4::cupRaised(rt::Clip* game, int k) const {
  const rt::Clip* cup = cupOf(game, k);
  return cup && cup->y() < cups.homes[static_cast<size_t>(k - 1)].y - 0.5;
}

void wereld10_4::clickBalletje(rt::Clip* game) {
  if (game->currentFrame() >= 2) return;
  if (!cups.recorded) {
    for (int k = 1; k <= 3; ++k)
      if (rt::Clip* cup = cupOf(game, k)) cups.homes[static_cast<size_t>(k - 1)] = {cup->x(), cup->y()};
    cups.recorded = true;
  }
  rt::Clip* ball = clipIn(game, "balletje");
  if (frameOf(ball) >= kLastStage) {
    if (!clickedOn(ball)) return;
    ball->setVisible(false);
    thisWorld->setFrame(game, 2);  // the ball goes with the frame
    ball = nullptr;
    thisWorld->setInventory(engine::item::eye, true);
  }
  if (cups.shuffling) return;
  if (!cups.started) {
    liftCup(game, 1);
    cups.started = true;
  } else if (cups.wrong) {
    liftCup(game, cups.place);
    cups.wrong = false;
    if (ball) ball->gotoAndStop(1);
  } else if (!cups.waiting) {
    startMove(game);
  } else {
    for (int k = 1; k <= 3; ++k) {
      rt::Clip* cup = cupOf(game, k);
      if (!cup || !clickedOn(cup)) continue;
      if (cupRaised(game, k)) {
        dropCup(game, k);
        return;
      }
      liftCup(game, k);
      if (k == cups.place) {
        if (ball) ball->gotoAndStop(ball->currentFrame() + 1);
        play("boxD", 0.3);
      } else {
        cups.wrong = true;
        play("boxA", 0.3);
      }
      cups.waiting = false;
      return;
    }
  }
}

// A shuffle of ten swaps, faster with every stage.
void wereld10_4::startMove(rt::Clip* game) {
  const double step = 0.25 - 0.03 * std::max(1, frameOf(clipIn(game, "balletje")));
  nextMove(game, drawSwap(), step, 0);
}

void wereld10_4::nextMove(rt::Clip* game, int kind, double step, int count) {
  if (!game->stage()) return;
  play("woosh2");
  bool dropped = false;
  for (int k = 1; k <= 3; ++k) {
    if (!cupRaised(game, k)) continue;
    dropCup(game, k);
    dropped = true;
  }
  if (dropped) return;  // the next click shuffles
  rt::Clip* ball = clipIn(game, "balletje");
  if (ball) ball->setVisible(false);
  ++count;
  cups.shuffling = true;
  if (count == kSwaps + 1) {
    cups.waiting = true;
    cups.shuffling = false;
    if (ball) ball->setVisible(true);
    return;
  }
  const Swap swap = kSwapKinds[static_cast<size_t>(kind)];
  const int low = swap.low, high = swap.high;
  if (cups.place == low || cups.place == high) cups.place = cups.place == low ? high : low;
  const rt::Point lowHome = cups.homes[static_cast<size_t>(low - 1)];
  const rt::Point highHome = cups.homes[static_cast<size_t>(high - 1)];
  rt::Clip* lower = cupOf(game, low);
  rt::Clip* higher = cupOf(game, high);
  const rt::TweenOptions linear{.ease = rt::Ease::Linear};
  tween(lower, 2 * step, {{"x", highHome.x}, {"y", highHome.y}}, linear);
  if (higher) {
    tween(higher, step, {{"x", highHome.x + swap.asideX}, {"y", highHome.y + swap.asideY}},
          {.ease = rt::Ease::Linear, .onComplete = [this, higher, lowHome, step] {
             tween(higher, step, {{"x", lowHome.x}, {"y", lowHome.y}}, {.ease = rt::Ease::Linear});
           }});
  }
  later(2 * step, [this, game, step, count] { endMove(game, step, count); });
}

void wereld10_4::endMove(rt::Clip* game, double step, int count) {
  for (int k = 1; k <= 3; ++k) {
    rt::Clip* cup = cupOf(game, k);
    if (!cup) continue;
    rt::tweens().killTweensOf(cup);
    const rt::Point home = cups.homes[static_cast<size_t>(k - 1)];
    cup->setPosition(home.x, home.y);
  }
  if (rt::Clip* ball = clipIn(game, "balletje")) {
    const rt::Point home = cups.homes[static_cast<size_t>(cups.place - 1)];
    ball->setVisible(true);
    ball->setPosition(home.x, home.y);
  }
  nextMove(game, drawSwap(), step, count);
}

// ---------------------------------------------------------------- the hall of doors

void wereld10_4::makeWeirdHall(rt::Clip* hall) {
  for (int k = 1; k <= 15; ++k) {
    rt::Clip* door = clipIn(hall, "d" + std::to_string(k));
    if (!door) continue;
    if (rt::Clip* inside = clipIn(door, "binnen")) inside->gotoAndStop(k % 2 == 0 ? 2 : 1);
    hall->setChildIndex(door, 0);
  }
}

void wereld10_4::clickWeirdHall(rt::Clip* hall) {
  for (int k = 1; k <= 15; ++k) {
    rt::Clip* door = clipIn(hall, "d" + std::to_string(k));
    if (door && clickedOn(door)) {
      moveKonijn(door);
      return;
    }
  }
}

// A door opens on a rabbit who leans out and waves, or he ducks away and it shuts.
void wereld10_4::moveKonijn(rt::Clip* door) {
  rt::Clip* leaf = clipIn(door, "deur");
  rt::Clip* rabbit = clipIn(leaf, "konijn");
  rt::DisplayObject* arm = rabbit ? rabbit->child("arm") : nullptr;
  if (!leaf || !rabbit) return;
  view.noteRest(*rabbit);
  const double rotation = view.restRotation(*rabbit);
  const double x = restX.try_emplace(rabbit, rabbit->x()).first->second;
  const rt::TweenOptions spring{.ease = rt::Ease::BackOut};
  if (leaf->currentFrame() == 1) {
    leaf->gotoAndStop(2);
    rabbit->setRotation(rotation - 50);
    rabbit->setX(x - 50);
    if (arm) arm->setRotation(arm->rotation() - 80);
    tween(rabbit, 2, {{"rotation", rotation}, {"x", x}}, spring);
    tween(arm, 2, {{"rotation", 0}}, spring);
  } else {
    tween(rabbit, 2, {{"rotation", rotation - 50}, {"x", x - 50}},
          {.ease = rt::Ease::BackOut, .onComplete = [leaf] { leaf->gotoAndStop(1); }});
    tween(arm, 2, {{"rotation", -80}}, spring);
  }
}
