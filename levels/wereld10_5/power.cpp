// The pigeon and her corn, the cabinet, and the power: the machine, the switch
// panel and the tesla coil with its strike; the storm outside the window.
#include "engine/items.h"
#include "engine/room_engine.h"
#include "levels/wereld10_5/tables.h"
#include "levels/wereld10_5/wereld10_5.h"
#include "runtime/runtime.h"
#include "shell/main.h"

using namespace pigeon;
using namespace pigeon::frames;
using rt::frameOf;

namespace {

// The pigeon's moving parts: the head with its eye, the wing holding her dish.
struct Pigeon {
  rt::Clip* hoofd;
  rt::Clip* binnen;
  rt::Clip* oog;
  rt::Clip* arm;
};

// A part that is not found stays null, and each inner part is looked up only once its parent
// exists, so callers must test a part before using it.
Pigeon partsOf(rt::Clip* pigeon) {
  Pigeon p{pigeon->childAs<rt::Clip>("hoofd"), nullptr, nullptr, pigeon->childAs<rt::Clip>("arm")};
  if (p.hoofd) p.binnen = p.hoofd->childAs<rt::Clip>("binnen");
  if (p.binnen) p.oog = p.binnen->childAs<rt::Clip>("oog");
  return p;
}

}  // namespace

// ---------------------------------------------------------------- the pigeon

// Grains above the count left are eaten; a full dish shows all seven.
void wereld10_5::makeDuif(rt::Clip* pigeon) {
  const int left = wholeCell(kGrainsLeft);
  // Grains are drawn in the fed frame alone, so the frame has to be set before this is called.
  // With 4 left, korrel1 to korrel4 show and korrel5 to korrel7 are hidden.
  if (left < 0 || pigeon->currentFrame() != fed) return;
  rt::Clip* arm = pigeon->childAs<rt::Clip>("arm");
  if (!arm) return;
  for (int k = 1; k <= kGrains; ++k)
    if (rt::DisplayObject* grain = arm->child("korrel" + std::to_string(k))) grain->setVisible(k <= left);
}

void wereld10_5::clickDuif(rt::Clip* pigeon, int item) {
  // Tested before the corn, so that offering corn to a struck pigeon does not use it up.
  if (pigeon->currentFrame() >= struck) {
    openMenu(shell::menu::recipeBook, shell::guest::pigeon, shell::ingredient::main);
    return;
  }
  if (item == engine::item::corn) {
    thisWorld->useItem();
    thisWorld->setFrame(pigeon, fed);
    // The count must be stored before makeDuif, which reads it back to decide which grains to
    // show.
    setCell(kGrainsLeft, kGrains);
    makeDuif(pigeon);
    return;
  }
  if (busy(pigeon)) return;
  Pigeon p = partsOf(pigeon);
  if (pigeon->currentFrame() == fed && frameOf(p.binnen) == 1 && p.arm) {
    rt::DisplayObject* key = p.arm->child("sleutel");
    view.noteRest(*p.arm);
    // Clicks on the fed pigeon go through stages. Seven grains take seven clicks; after that a
    // click on the key raises it, the next one on it takes it, and later clicks lower the wing.
    if (const int left = wholeCell(kGrainsLeft); left > 0) {
      setCell(kGrainsLeft, left - 1);
      p.binnen->play();
      play("tokWood2");
      tween(p.arm, 0.3, {{"y", view.restY(*p.arm) + 3}}, {.delay = 0.1, .repeat = 1, .yoyo = true});
      // The wing's dip lasts 0.1 + 2 * 0.3 = 0.7 s, so 0.8 s of ignored clicks lets it finish
      // before another peck.
      busyFor(pigeon, 0.8);
      makeDuif(pigeon);
    } else if (key && !keyRaised && clickedOn(key)) {
      // The flag lets the key rise once; the next click on it then falls through to the branch
      // that takes it.
      keyRaised = true;
      tween(key, 1, {{"y", key->y() - 20}}, {.ease = rt::Ease::BackOut});
    } else if (key && key->visible() && clickedOn(key)) {
      // Hiding the key is also what sends later clicks to the last branch.
      key->setVisible(false);
      thisWorld->setOtherFrame(1, keyTaken, 11);
      thisWorld->setOtherFrame(1, keyTaken, 1);
      thisWorld->setInventory(engine::item::key93, true);
    } else if (key && !key->visible()) {
      // Measured from the rest height, not from where the wing is now, so repeated clicks do not
      // push it further down.
      tween(p.arm, 1, {{"y", view.restY(*p.arm) + 30}});
    }
    return;
  }
  // An eye is found only through the head, so p.hoofd is not null here.
  if (p.oog && clickedOn(p.hoofd)) {
    if (p.oog->currentFrame() == 1) {
      p.oog->gotoAndStop(2);
      play("pigeon1");
      if (pigeon->currentFrame() == hungry) say("Mrs Pigeon: Get me some corn!");
    } else {
      p.oog->gotoAndStop(1);
    }
  }
}

// ---------------------------------------------------------------- the cabinet

void wereld10_5::clickKastje(rt::Clip* cabinet, int item) {
  // Each click moves the cabinet on by one frame at most. Once the corn is taken no case matches,
  // so it is given a single time.
  switch (cabinet->currentFrame()) {
    case cabinetLocked:
      if (item == engine::item::key97) {
        thisWorld->useItem();
        setCopied(cabinet, cabinetUnlocked);
        play("unlockDoor");
      } else {
        play("lockedDoor");
        thisWorld->makeTxt("locked");
      }
      break;
    case cabinetUnlocked:
      play("tokWood3");
      setCopied(cabinet, cabinetOpen);
      break;
    case cabinetOpen:
      thisWorld->setInventory(engine::item::corn, true);
      setCopied(cabinet, cornTaken);
      break;
    default:
      break;
  }
}

// ---------------------------------------------------------------- the power

void wereld10_5::lightLamp(engine::Cell lamp) {
  // The lamp's own cell is set before the loop, so whichever lamp comes last charges the coil, in
  // any order. Any value but 0 counts as lit.
  setCell(lamp, 2);
  for (engine::Cell c : kLamps)
    if (cell(c) == 0) return;
  thisWorld->setOtherFrame(3, charged, 1);
}

void wereld10_5::clickMachine(rt::Clip* machine, int item) {
  // The beetle is used up only on an idle machine; the frame set below then keeps a second one
  // from being accepted.
  if (machine->currentFrame() != idle || item != engine::item::stagBeetle) return;
  thisWorld->useItem();
  setCopied(machine, running);
  lightLamp(kMachineLamp);
  play("rattle");
  play("beam1");
}

void wereld10_5::makeSchakel(rt::Clip* panel) {
  bool all = true;
  for (size_t k = 0; k < kLamps.size(); ++k) {
    // What counts is the cell, not the clip: a lamp missing from the panel still takes part in the
    // test for all.
    const bool lit = cell(kLamps[k]) != 0;
    all = all && lit;
    if (rt::Clip* lamp = panel->childAs<rt::Clip>("lamp" + std::to_string(k + 1)); lamp && lit) lamp->gotoAndStop(2);
  }
  if (all) thisWorld->setOtherFrame(3, charged, 1);
}

void wereld10_5::clickSchakel(rt::Clip* panel) {
  if (busy(panel) || panel->currentFrame() >= thrown) return;
  rt::Clip* lamp = panel->childAs<rt::Clip>("lamp2");
  rt::DisplayObject* light = lamp ? lamp->child("light") : nullptr;
  if (panel->currentFrame() == noWing) {
    // Without its grip the lever only dips and springs back; the lamp flickers.
    rt::DisplayObject* lever = panel->child("hendel");
    if (!lever) return;
    // Held until the lever is back, about 2 s. The dip starts from the lever's current y, so a
    // click halfway down would otherwise send it lower and bring it back to the wrong height.
    setBusy(panel, true);
    tween(lever, 1, {{"y", lever->y() + 40}},
          {.repeat = 1, .yoyo = true, .onComplete = [this, panel] { setBusy(panel, false); }});
    if (light) {
      light->setVisible(true);
      light->setAlpha(0);
      tween(light, 1, {{"alpha", 1}}, {.repeat = 1, .yoyo = true});
    }
    play("beam1");
    return;
  }
  // The frame changes first because the wing and lever are looked up in the new one. Both tweens
  // start from an offset and end where that frame places them, the lever coming down from 40
  // higher.
  thisWorld->setFrame(panel, thrown);
  if (rt::DisplayObject* wing = panel->child("vleugel")) tweenFrom(wing, 1, {{"rotation", wing->rotation() + 80}});
  if (rt::DisplayObject* lever = panel->child("hendel")) tweenFrom(lever, 1, {{"y", lever->y() - 40}});
  if (light) {
    light->setVisible(true);
    light->setAlpha(0);
    tween(light, 1, {{"alpha", 1}});
  }
  // Reached only when the lever is really thrown; the dip without the wing returns earlier and
  // leaves the lamp's cell alone.
  lightLamp(kPanelLamp);
  play("beam1");
}

// ---------------------------------------------------------------- the coil

void wereld10_5::clickTesla(rt::Clip* coil) {
  if (!clickedOn(coil->child("vlak"))) return;
  if (coil->currentFrame() == dead) {
    if (rt::Clip* spark = coil->childAs<rt::Clip>("spark")) spark->play();
    play("tokWood1");
  } else if (coil->currentFrame() == charged) {
    // While the coil is at firing neither branch matches, so clicks during the strike cannot start
    // a second one.
    coil->gotoAndStop(firing);
    play("tesla");
    strike(coil);
  }
}

// Every 0.1 s the current flashes through the pigeon's head; after the last
// step she is struck and the coil keeps its charge.
void wereld10_5::strike(rt::Clip* coil) {
  std::vector<Step> steps;
  // The first flash has no delay and each later step waits 0.1 s, so the pigeon is struck
  // kStrikeSteps * 0.1 s after the click.
  for (int k = 0; k < kStrikeSteps; ++k)
    steps.push_back({k == 0 ? 0.0 : 0.1, [this] {
                       // The pigeon is looked up again at every step, and a step that finds none
                       // does nothing.
                       rt::Clip* pigeon = object(1);
                       if (rt::Clip* head = pigeon ? pigeon->childAs<rt::Clip>("hoofd") : nullptr)
                         head->gotoAndStop(head->currentFrame() == 1 ? 2 : 1);
                     }});
  steps.push_back({0.1, [this, coil] {
                     if (rt::Clip* pigeon = object(1)) thisWorld->setFrame(pigeon, struck);
                     thisWorld->setOtherFrame(1, struck, 11);
                     coil->gotoAndStop(charged);
                   }});
  chain(std::move(steps));
}

// ---------------------------------------------------------------- the window

// Now and then lightning: a flash in the window and the thunder with it.
void wereld10_5::makeWindow(rt::Clip* window) {
  rt::DisplayObject* lightning = window->child("lightning");
  if (!lightning) return;
  // Hidden first, so that a view without a storm shows no lightning.
  lightning->setVisible(false);
  // Goes on one time in three: a draw of 0.3 gives 0.9 and a storm, 0.5 gives 1.5 and none.
  if (rt::random() * 3 >= 1) return;
  lightning->setVisible(true);
  lightning->setAlpha(0);
  // The sum of two draws lies between 0 and 6 s and falls near 3 more often than at either end.
  // Until then the lightning is visible but fully transparent.
  const double wait = rt::random() * 3 + rt::random() * 3;
  later(wait, [this, lightning] {
    play("thunder");
    // One repeat with yoyo fades it in and out again, 0.2 s in all, and leaves it transparent.
    tween(lightning, 0.1, {{"alpha", 1}}, {.repeat = 1, .yoyo = true});
  });
}
