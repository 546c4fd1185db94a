// The deer, the mixing glass on the bar and the antler trophy.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/items.h"
#include "engine/room_engine.h"
#include "levels/wereld10/tables.h"
#include "levels/wereld10/wereld10.h"
#include "runtime/runtime.h"
#include "shell/main.h"

using namespace deer;
using namespace engine::item;
using rt::frameOf;
using shell::menu::recipeBook;

namespace {

constexpr int kDeer = shell::guest::deer;

// The deer's moving parts: the arm holds the forearm, which holds the hand.
struct Deer {
  rt::Clip* hoofd;
  rt::Clip* arm;
  rt::Clip* binnen;
  rt::Clip* hand;
  rt::DisplayObject* drink;
};

// The parts are nested, so a missing one leaves everything inside it null too, and a part is
// tested before it is dereferenced.
Deer partsOf(rt::Clip* deer) {
  Deer d{deer->childAs<rt::Clip>("hoofd"), deer->childAs<rt::Clip>("arm"), nullptr, nullptr, nullptr};
  if (d.arm) d.binnen = d.arm->childAs<rt::Clip>("binnen");
  if (d.binnen) d.hand = d.binnen->childAs<rt::Clip>("hand");
  if (d.hand) d.drink = d.hand->child("drink");
  return d;
}

}  // namespace

// ---------------------------------------------------------------- the deer

void wereld10::clickHert(rt::Clip* deer, int item) {
  Deer d = partsOf(deer);
  if (deer->currentFrame() == 10) {
    openMenu(recipeBook, kDeer, shell::ingredient::main);
    return;
  }
  if (deer->currentFrame() == 5) {
    thisWorld->setOtherFrame(1, 10, 21);
    thisWorld->setOtherFrame(1, 10, 1);
    thisWorld->moveRoom(1);
    return;
  }
  // The head's frame is the state of the blood: the knife takes it from 1 to 2, a container from 2
  // to 3. Frame 3 passes neither test, so he can be bled once. The cell keeps the frame for
  // makeHert to restore.
  if (item == knife && clickedOn(d.hoofd) && frameOf(d.hoofd) == 1) {
    d.hoofd->gotoAndStop(2);
    play("slime");
    setCell(kDeerHead, 2);
    return;
  }
  if ((item == glass || item == emptyCanteen) && clickedOn(d.hoofd) && frameOf(d.hoofd) == 2) {
    thisWorld->useItem();
    thisWorld->setInventory(item == glass ? bloodInGlass : bloodInCanteen, true);
    d.hoofd->gotoAndStop(3);
    setCell(kDeerHead, 3);
    return;
  }
  // Stage 3 is also the hand's frame, which makeHert sets. He doesn't drink yet: a later click
  // reaches deerGesture, which drinks at stages above 2.
  if (item == bloodyMary) {
    setCell(kDrinkStage, 3);
    thisWorld->useItem();
    makeHert(deer);
    return;
  }
  deerGesture(deer);
}

// The arm's angle picks the gesture: at rest he asks or drinks, raised he lowers it. This relies
// on noteRest keeping the first pose it is given, because a click with the arm raised passes
// through the loop too.
void wereld10::deerGesture(rt::Clip* deer) {
  Deer d = partsOf(deer);
  for (rt::Clip* part : {d.hoofd, d.arm, d.binnen, d.hand})
    if (part) view.noteRest(*part);
  // A click during a gesture is dropped, and so is one between the cut and the catching of the
  // blood, when the head shows frame 2.
  if (busy(deer) || frameOf(d.hoofd) == 2) return;
  setBusy(deer, true);
  auto rest = [this](rt::DisplayObject* part) { return part ? view.restRotation(*part) : 0.0; };
  bool armAtRest = !d.arm || std::abs(d.arm->rotation() - rest(d.arm)) < 1e-9;
  if (armAtRest && cell(kDrinkStage) <= 2) {
    say("Mr Deer: Bring me a Bloody Mary!");
    play("deer1");
    tween(d.hoofd, 1, {{"rotation", rest(d.hoofd) + 10}});
    tween(d.arm, 1, {{"rotation", rest(d.arm) - 5}});
    tween(d.binnen, 1, {{"rotation", rest(d.binnen) - 40}});
    tween(d.hand, 1, {{"rotation", rest(d.hand) + 20}});
    later(1, [this, deer] { returnGesture(deer); });
  } else if (armAtRest) {
    // Stage 4 is what makeHert waits for to show the poisoned deer on the wall. The arm stays up
    // after the sip, so the next click goes to the last branch and lowers it.
    setCell(kDrinkStage, 4);
    tween(d.hoofd, 2, {{"rotation", rest(d.hoofd) - 20}});
    tween(d.arm, 2, {{"rotation", rest(d.arm) - 16}});
    tween(d.binnen, 2, {{"rotation", rest(d.binnen) - 65}});
    tween(d.hand, 2, {{"rotation", rest(d.hand) + 20}});
    tween(d.drink, 2, {{"rotation", 50}});
    later(2, [this, deer] {
      play("slurp", 0.3);
      setBusy(deer, false);
    });
  } else {
    returnGesture(deer);
  }
}

void wereld10::returnGesture(rt::Clip* deer) {
  Deer d = partsOf(deer);
  // Callers must have set the busy flag already. It is cleared after 2 seconds, as long as the
  // tweens last, so no new gesture starts from a half-returned pose.
  for (rt::Clip* part : {d.hoofd, d.arm, d.binnen, d.hand})
    if (part) tween(part, 2, {{"rotation", view.restRotation(*part)}});
  tween(d.drink, 2, {{"rotation", 0}});
  later(2, [this, deer] { setBusy(deer, false); });
}

void wereld10::makeHert(rt::Clip* deer) {
  if (deer->currentFrame() == 10) return;
  Deer d = partsOf(deer);
  // The poison works the first time the player looks at the deer from the wall.
  if (cell(kDrinkStage) >= 4 && deer->currentFrame() < 5 && thisWorld->currentPos == 1) {
    setCopied(deer, 5);
    d = partsOf(deer);
  }
  if (deer->currentFrame() == 5) {
    if (d.hoofd) d.hoofd->gotoAndStop(5);
    if (d.arm) d.arm->setRotation(-10);
    if (d.binnen) d.binnen->setRotation(40);
    const double headRest = d.hoofd ? d.hoofd->rotation() : 0;
    if (d.hoofd) view.setRestRotation(*d.hoofd, headRest);
    // 45 repeats after the first run make 46 runs of 0.1 seconds, about 4.6 seconds. The count is
    // even, so with yoyo each part ends at the angle it started from.
    rt::TweenOptions shake{.repeat = 45, .yoyo = true};
    tween(d.binnen, 0.1, {{"rotation", 25}}, shake);
    tween(d.hoofd, 0.1, {{"rotation", headRest - 5}}, shake);
    tween(d.hand, 0.1, {{"rotation", -30}}, shake);
    play("gurgle");
    return;
  }
  // Both cells hold frame numbers. At 0 there is no frame to restore, and the part keeps the one
  // it has.
  if (wholeCell(kDrinkStage) >= 1 && d.hand) d.hand->gotoAndStop(wholeCell(kDrinkStage));
  if (wholeCell(kDeerHead) >= 1 && d.hoofd) d.hoofd->gotoAndStop(wholeCell(kDeerHead));
}

// ---------------------------------------------------------------- the mixing glass

void wereld10::clickCocktail(rt::Clip* mixer, int item) {
  // The glass's frame is the recipe so far: 1 at the start, 2 with blood, 3 with vodka, 4 with
  // both, 8 with poison, 10 when the drink is handed over. Tabasco has its own cell, so it can go
  // in at any point.
  const int frame = mixer->currentFrame();
  // Tabasco or poison falls into the glass and fades.
  auto dropInto = [this, mixer](const char* name) {
    rt::DisplayObject* part = mixer->child(name);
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
  // Either order ends at frame 4: blood takes 1 to 2 and vodka 2 to 4, or vodka 1 to 3 and blood 3
  // to 4. A second helping of the same ingredient finds no row and ends in the message below.
  static constexpr Pour kPours[] = {{bloodInGlass, 1, 2, glass},          {bloodInGlass, 3, 4, glass},
                                    {bloodInCanteen, 1, 2, emptyCanteen}, {bloodInCanteen, 3, 4, emptyCanteen},
                                    {wodka, 1, 3, emptyCanteen},          {wodka, 2, 4, emptyCanteen}};

  if (item == tabascoInCanteen || item == tabascoInGlass) {
    dropInto("tabasco");
    setCell(kTabasco, 1);
    thisWorld->useItem();
    thisWorld->setInventory(item == tabascoInCanteen ? emptyCanteen : glass, true);
    play("drip");
  } else if (auto p = std::find_if(std::begin(kPours), std::end(kPours),
                                   [&](const Pour& p) { return p.item == item && p.from == frame; });
             p != std::end(kPours)) {
    setCopied(mixer, p->to);
    thisWorld->useItem();
    thisWorld->setInventory(p->back, true);
    play("pour");
  } else if (frame == 4 && item == poison) {
    thisWorld->useItem();
    setCopied(mixer, 8);
    if (dropInto("gif")) play("drip");
  } else if (frame == 8 && cell(kTabasco) >= 1) {
    // The frame was read before the poison went in, so finishing takes a further click.
    setCopied(mixer, 10);
    thisWorld->setInventory(bloodyMary, true);
  } else {
    thisWorld->makeTxt("This drink is not complete");
  }
  copyFrame(mixer);
}

// ---------------------------------------------------------------- the antler trophy

void wereld10::rock(rt::DisplayObject* part, double degrees, std::function<void()> done) {
  // The callback runs even without a part, so a busy flag that it clears can't stick. The swing
  // starts from the present angle, so callers use that flag to keep a second one from starting
  // midway.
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
  if (dripping && (item == emptyCanteen || item == glass)) {
    thisWorld->useItem();
    thisWorld->setInventory(item == emptyCanteen ? tabascoInCanteen : tabascoInGlass, true);
    return;
  }
  const int frame = trophy->currentFrame();
  // The twig is inside the left antler, so it is tested first. One click plays it to its end; a
  // click on its last frame opens the recipe.
  if (frame >= 3 && takje && clickedOn(takje)) {
    if (takje->currentFrame() == takje->totalFrames()) {
      openMenu(recipeBook, kDeer, shell::ingredient::third);
      setCopied(trophy, 4);
    } else {
      playTo(takje);
    }
    return;
  }
  if (frame >= 3 && !busy(trophy)) {
    auto drip = [this, trophy](rt::Clip* antler, rt::Clip* nose, double degrees) {
      play("pour");
      setBusy(trophy, true);
      if (nose) {
        // Playback wraps from the last frame to 1, where this script stops it. The nose is past
        // frame 1 for that single run, which is the time a container can catch the tabasco.
        nose->addFrameScript(1, [nose] { nose->stop(); });
        nose->gotoAndPlay(2);
      }
      rock(antler, degrees, [this, trophy] { setBusy(trophy, false); });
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
    setCopied(trophy, 2);
    play("tokWood1");
  }
  // The trophy's frame is read afresh, so the click that opened it carries on here and can already
  // hit a tap.
  if (trophy->currentFrame() != 2 || busy(trophy)) return;
  rechts = trophy->childAs<rt::Clip>("rechts");  // the opened antler is a new instance
  if (!rechts) return;
  static constexpr const char* kSounds[] = {"tokWood2", "tokWood3", "rustle", "rustle2"};
  play(kSounds[rt::Runtime::current().random().below(4)]);
  for (const char* name : {"tap1", "tap2", "tap3"}) {
    rt::DisplayObject* tap = rechts->child(name);
    if (!clickedOn(tap)) continue;
    setBusy(trophy, true);
    rock(tap, 20, [this, trophy] { setBusy(trophy, false); });
    advanceLinks(trophy);
    break;
  }
}

// One stepper moves the left antler; a new tap moves its target on instead of
// starting a second one.
void wereld10::advanceLinks(rt::Clip* trophy) {
  rt::Clip* links = trophy->childAs<rt::Clip>("links");
  if (!links) return;
  // Counted from the frame now shown, not from the old target: at frame 10 on the way to 16, a tap
  // makes it 25, not 31.
  linksTarget = links->currentFrame() + 15;
  if (linksStepping) return;
  linksStepping = true;
  later(0.01, [this, trophy] { stepLinks(trophy); });
}

void wereld10::stepLinks(rt::Clip* trophy) {
  rt::Clip* links = trophy->onStage() ? trophy->childAs<rt::Clip>("links") : nullptr;
  if (!links) {
    // The flag must be cleared on this way out too, or advanceLinks would take the stepper for
    // running and start no other.
    linksStepping = false;
    return;
  }
  links->gotoAndStop(links->currentFrame() + 1);
  // Tested before the target, so the trophy opens on the antler's last frame even when that is
  // also the target.
  if (links->currentFrame() == links->totalFrames() && trophy->currentFrame() == 2) {
    setCopied(trophy, 3);
    linksStepping = false;
    return;
  }
  if (links->currentFrame() >= linksTarget || links->currentFrame() == links->totalFrames()) {
    linksStepping = false;
    return;
  }
  later(0.01, [this, trophy] { stepLinks(trophy); });
}
