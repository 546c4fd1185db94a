// The deer, the mixing glass on the bar and the antler trophy.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/cube_test.h"
#include "levels/wereld10/wereld10.h"
#include "runtime/runtime.h"
#include "shell/main.h"

namespace {

constexpr int kDeerGuest = 1;
constexpr int kRecipeBook = 10;

// The deer's moving parts: the arm holds the forearm, which holds the hand.
struct Deer {
  rt::Clip* hoofd;
  rt::Clip* arm;
  rt::Clip* binnen;
  rt::Clip* hand;
  rt::DisplayObject* drink;
};

Deer partsOf(rt::Clip* deer) {
  Deer d{deer->childAs<rt::Clip>("hoofd"), deer->childAs<rt::Clip>("arm"), nullptr, nullptr, nullptr};
  if (d.arm) d.binnen = d.arm->childAs<rt::Clip>("binnen");
  if (d.binnen) d.hand = d.binnen->childAs<rt::Clip>("hand");
  if (d.hand) d.drink = d.hand->child("drink");
  return d;
}

int frameOf(const rt::Clip* c) { return c ? c->currentFrame() : 0; }

}  // namespace

// ---------------------------------------------------------------- the deer

void wereld10::clickHert(rt::Clip* deer, int item) {
  Deer d = partsOf(deer);
  if (deer->currentFrame() == 10) {
    thisStage->openMenu(kRecipeBook, kDeerGuest, 1);
    return;
  }
  if (deer->currentFrame() == 5) {
    thisWorld->setOtherFrame(1, 10, 21);
    thisWorld->setOtherFrame(1, 10, 1);
    thisWorld->moveRoom(1);
    return;
  }
  if (item == 3 && clickedOn(d.hoofd) && frameOf(d.hoofd) == 1) {
    d.hoofd->gotoAndStop(2);
    play("slime");
    setInfo(21, 1, 2);
    return;
  }
  if ((item == 5 || item == 49) && clickedOn(d.hoofd) && frameOf(d.hoofd) == 2) {
    thisWorld->useItem();
    thisWorld->setInventory(item == 5 ? 55 : 51, true);
    d.hoofd->gotoAndStop(3);
    setInfo(21, 1, 3);
    return;
  }
  if (item == 54) {
    setInfo(21, 0, 3);
    thisWorld->useItem();
    makeHert(deer);
    return;
  }
  deerGesture(deer);
}

void wereld10::deerGesture(rt::Clip* deer) {
  Deer d = partsOf(deer);
  if (!restRecorded) {
    restRecorded = true;
    for (rt::DisplayObject* part : {static_cast<rt::DisplayObject*>(d.hoofd), static_cast<rt::DisplayObject*>(d.arm),
                                    static_cast<rt::DisplayObject*>(d.binnen), static_cast<rt::DisplayObject*>(d.hand)})
      if (part) restRotation[part] = part->rotation();
  }
  if (deerMoving || frameOf(d.hoofd) == 2) return;
  deerMoving = true;
  auto rest = [this](rt::DisplayObject* part) { return restRotation[part]; };
  bool armAtRest = !d.arm || std::abs(d.arm->rotation() - rest(d.arm)) < 1e-9;
  if (armAtRest && info(21, 0) <= 2) {
    thisStage->openTalking("Mr Deer: Bring me a Bloody Mary!");
    play("deer1");
    tween(d.hoofd, 1, {{"rotation", rest(d.hoofd) + 10}});
    tween(d.arm, 1, {{"rotation", rest(d.arm) - 5}});
    tween(d.binnen, 1, {{"rotation", rest(d.binnen) - 40}});
    tween(d.hand, 1, {{"rotation", rest(d.hand) + 20}});
    later(1, [this, deer] { returnGesture(deer); });
  } else if (armAtRest) {
    setInfo(21, 0, 4);
    tween(d.hoofd, 2, {{"rotation", rest(d.hoofd) - 20}});
    tween(d.arm, 2, {{"rotation", rest(d.arm) - 16}});
    tween(d.binnen, 2, {{"rotation", rest(d.binnen) - 65}});
    tween(d.hand, 2, {{"rotation", rest(d.hand) + 20}});
    tween(d.drink, 2, {{"rotation", 50}});
    later(2, [this] {
      play("slurp", 0.3);
      deerMoving = false;
    });
  } else {
    returnGesture(deer);
  }
}

void wereld10::returnGesture(rt::Clip* deer) {
  Deer d = partsOf(deer);
  for (rt::Clip* part : {d.hoofd, d.arm, d.binnen, d.hand})
    if (part) tween(part, 2, {{"rotation", restRotation[part]}});
  tween(d.drink, 2, {{"rotation", 0}});
  later(2, [this] { deerMoving = false; });
}

void wereld10::makeHert(rt::Clip* deer) {
  if (deer->currentFrame() == 10) return;
  Deer d = partsOf(deer);
  // The poison works the first time the player looks at the deer from the wall.
  if (info(21, 0) >= 4 && deer->currentFrame() < 5 && thisWorld->currentPos == 1) {
    thisWorld->setFrame(deer, 5);
    thisWorld->setOtherFrame(1, 5, 21);
    d = partsOf(deer);
  }
  if (deer->currentFrame() == 5) {
    if (d.hoofd) d.hoofd->gotoAndStop(5);
    if (d.arm) d.arm->setRotation(-10);
    if (d.binnen) d.binnen->setRotation(40);
    const double headRest = d.hoofd ? d.hoofd->rotation() : 0;
    if (d.hoofd) restRotation[d.hoofd] = headRest;
    rt::TweenOptions shake{.repeat = 45, .yoyo = true};
    tween(d.binnen, 0.1, {{"rotation", 25}}, shake);
    tween(d.hoofd, 0.1, {{"rotation", headRest - 5}}, shake);
    tween(d.hand, 0.1, {{"rotation", -30}}, shake);
    play("gurgle");
    return;
  }
  if (info(21, 0) >= 1 && d.hand) d.hand->gotoAndStop(shell::storedFrame(info(21, 0)));
  if (info(21, 1) >= 1 && d.hoofd) d.hoofd->gotoAndStop(shell::storedFrame(info(21, 1)));
}

// ---------------------------------------------------------------- the mixing glass

void wereld10::clickCocktail(rt::Clip* glass, int item) {
  const int frame = glass->currentFrame();
  // Tabasco or poison falls into the glass and fades.
  auto dropInto = [this, glass](const char* name) {
    rt::DisplayObject* part = glass->child(name);
    if (!part) return false;
    part->setAlpha(1);
    drop(part, rt::Ease::BackOut);
    tween(part, 1, {{"alpha", 0}}, {.delay = 1});
    return true;
  };
  // Pours that change the glass's frame, and the container each gives back.
  struct Pour {
    int item, from, to, back;
  };
  static constexpr Pour kPours[] = {{55, 1, 2, 5}, {55, 3, 4, 5}, {51, 1, 2, 49},
                                    {51, 3, 4, 49}, {50, 1, 3, 49}, {50, 2, 4, 49}};

  if (item == 48 || item == 4) {
    dropInto("tabasco");
    setInfo(41, 1, 1);
    thisWorld->useItem();
    thisWorld->setInventory(item == 48 ? 49 : 5, true);
    play("drip");
  } else if (auto p = std::find_if(std::begin(kPours), std::end(kPours),
                                   [&](const Pour& p) { return p.item == item && p.from == frame; });
             p != std::end(kPours)) {
    thisWorld->setFrame(glass, p->to);
    thisWorld->useItem();
    thisWorld->setInventory(p->back, true);
    play("pour");
  } else if (frame == 4 && item == 9) {
    thisWorld->useItem();
    thisWorld->setFrame(glass, 8);
    if (dropInto("gif")) play("drip");
  } else if (frame == 8 && info(41, 1) >= 1) {
    thisWorld->setFrame(glass, 10);
    thisWorld->setInventory(54, true);
  } else {
    thisWorld->makeTxt("This drink is not complete");
  }
  thisWorld->setOtherFrame(7, glass->currentFrame(), 1);
}

// ---------------------------------------------------------------- the antler trophy

void wereld10::rock(rt::DisplayObject* part, double degrees, std::function<void()> done) {
  if (!part) {
    if (done) done();
    return;
  }
  tween(part, 0.2, {{"rotation", part->rotation() + degrees}}, {.repeat = 1, .yoyo = true, .onComplete = std::move(done)});
}

void wereld10::clickGewei(rt::Clip* trophy, int item) {
  rt::Clip* rechts = trophy->childAs<rt::Clip>("rechts");
  rt::Clip* links = trophy->childAs<rt::Clip>("links");
  rt::Clip* neus1 = trophy->childAs<rt::Clip>("neus1");
  rt::Clip* neus2 = trophy->childAs<rt::Clip>("neus2");
  rt::Clip* takje = links ? links->childAs<rt::Clip>("takje") : nullptr;

  // A container held under a dripping nose catches the tabasco.
  const bool dripping = frameOf(neus1) > 1 || frameOf(neus2) > 1;
  if (dripping && (item == 49 || item == 5)) {
    thisWorld->useItem();
    thisWorld->setInventory(item == 49 ? 48 : 4, true);
    return;
  }
  const int frame = trophy->currentFrame();
  if (frame >= 3 && takje && clickedOn(takje)) {
    if (takje->currentFrame() == takje->totalFrames()) {
      thisStage->openMenu(kRecipeBook, kDeerGuest, 3);
      setCopied(trophy, 4, 3, 1);
    } else {
      playTo(takje);
    }
    return;
  }
  if (frame >= 3 && !trophyMoving) {
    auto drip = [this](rt::Clip* antler, rt::Clip* nose, double degrees) {
      play("pour");
      trophyMoving = true;
      if (nose) {
        nose->addFrameScript(1, [nose] { nose->stop(); });
        nose->gotoAndPlay(2);
      }
      rock(antler, degrees, [this] { trophyMoving = false; });
    };
    if (clickedOn(links)) {
      drip(links, neus1, -10);
    } else if (clickedOn(rechts)) {
      drip(rechts, neus2, 10);
    }
    return;
  }
  if (!clickedOn(rechts)) return;
  if (frame == 1 && rechts->currentFrame() == 1) {
    playTo(rechts);
    play("rustle2");
  } else if (frame == 1 && rechts->currentFrame() >= 70) {
    setCopied(trophy, 2, 3, 1);
    play("tokWood1");
  }
  if (trophy->currentFrame() != 2 || trophyMoving) return;
  rechts = trophy->childAs<rt::Clip>("rechts");  // the opened antler is a new instance
  if (!rechts) return;
  static constexpr const char* kSounds[] = {"tokWood2", "tokWood3", "rustle", "rustle2"};
  play(kSounds[rt::Runtime::current().random().below(4)]);
  for (const char* name : {"tap1", "tap2", "tap3"}) {
    rt::DisplayObject* tap = rechts->child(name);
    if (!clickedOn(tap)) continue;
    trophyMoving = true;
    rock(tap, 20, [this] { trophyMoving = false; });
    advanceLinks(trophy);
    break;
  }
}

// One stepper moves the left antler; a new tap moves its target on instead of
// starting a second one.
void wereld10::advanceLinks(rt::Clip* trophy) {
  rt::Clip* links = trophy->childAs<rt::Clip>("links");
  if (!links) return;
  linksTarget = links->currentFrame() + 15;
  if (linksStepping) return;
  linksStepping = true;
  later(0.01, [this, trophy] { stepLinks(trophy); });
}

void wereld10::stepLinks(rt::Clip* trophy) {
  rt::Clip* links = trophy->onStage() ? trophy->childAs<rt::Clip>("links") : nullptr;
  if (!links) {
    linksStepping = false;
    return;
  }
  links->gotoAndStop(links->currentFrame() + 1);
  if (links->currentFrame() == links->totalFrames() && trophy->currentFrame() == 2) {
    setCopied(trophy, 3, 3, 1);
    linksStepping = false;
    return;
  }
  if (links->currentFrame() >= linksTarget || links->currentFrame() == links->totalFrames()) {
    linksStepping = false;
    return;
  }
  later(0.01, [this, trophy] { stepLinks(trophy); });
}
