// The boar in his chair, his sandwich on the board, his toilet and its bowl,
// the opium trip with its mist, trees and crows, and his end under the axe.
#include <algorithm>
#include <string>

#include "engine/items.h"
#include "engine/room_engine.h"
#include "levels/wereld10_2/tables.h"
#include "levels/wereld10_2/wereld10_2.h"
#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/sounds.h"

using namespace boar;
using namespace engine::item;
using rt::clipIn;
using rt::frameOf;
using shell::menu::recipeBook;

namespace {

constexpr int kGuest = shell::guest::boar;
constexpr int kKilled = 5;
constexpr int kAway = 10;
// The boar's frames: in his chair, with the pipe, eating; 5 killed, 10 away on the toilet.
constexpr int kInChair = 1, kSmoking = 2, kEating = 3;
// The last frame the boar's arm shows while he eats: the sandwich is gone.
constexpr int kEaten = 4;

}  // namespace

// ---------------------------------------------------------------- the boar

// Both of the boar's entries, from wherever the player stands.
void wereld10_2::setBoarFrame(int frame) {
  thisWorld->setOtherFrame(kBoarObject, frame, kBoarWall);
  thisWorld->setOtherFrame(kBoarObject, frame, kBoarCloseUp);
}

void wereld10_2::clickBoar(rt::Clip* boar, int item) {
  const int frame = boar->currentFrame();
  rt::Clip* arm = clipIn(boar, "armL");
  // Killed; away on the toilet (frame 10) he is not here to be taken.
  if (frame >= kKilled && frame < kAway) {
    openMenu(recipeBook, kGuest, shell::ingredient::main);
  } else if (item == opiumPipe && frame == kInChair) {
    thisWorld->useItem();
    setCopied(boar, kSmoking);
    play("rustle");
  } else if (item == opium && frame == kSmoking && clickedOn(arm)) {
    thisWorld->useItem();
    setCell(kPipe, 2);
    arm->gotoAndStop(2);
    play("rustle2");
  } else if (item == matches && frame == kSmoking && frameOf(arm) == 2 && clickedOn(arm)) {
    setCell(kPipe, 3);
    arm->gotoAndStop(3);
    play("matches");
    setCell(kMistViews, 1);
  } else if (item == sandwich && frame == kInChair) {
    thisWorld->useItem();
    setCopied(boar, kEating);
    say("Mr Boar: Finally!");
    play("boar", 0.5);
  } else if (frame == kEating) {
    if (busy(boar)) return;
    if (frameOf(arm) == kEaten) {
      setCopied(boar, kAway);
      setCell(kBites, 0);
      setCell(kOnToilet, 1);
      goTo(kBoarWall);
    } else {
      bite(boar);
    }
  } else if (frame == kInChair) {
    say("Mr Boar: Bring me a sandwich!");
    play("boar", 0.5);
    if (rt::Clip* oog = clipIn(clipIn(boar, "hoofd"), "oog")) oog->play();
    if (rt::DisplayObject* wave = boar->child("armR")) {
      const double rest = view.restRotation(*wave);
      tween(wave, 0.3, {{"rotation", rest + 10}}, {.repeat = 1, .yoyo = true});
    }
  }
}

// One bite: the arm brings the sandwich up, and back down a bite smaller.
void wereld10_2::bite(rt::Clip* boar) {
  rt::Clip* arm = clipIn(boar, "armL");
  if (!arm) return;
  setBusy(boar, true);
  const double rest = view.restRotation(*arm);
  tween(arm, 0.5, {{"rotation", rest - 20}});
  later(0.6, [this, boar, arm, rest] {
    const int next = arm->currentFrame() + 1;
    arm->gotoAndStop(next);
    setCell(kBites, next);
    tween(arm, 0.5, {{"rotation", rest}}, {.onComplete = [this, boar] { setBusy(boar, false); }});
  });
  if (rt::Clip* hoofd = clipIn(boar, "hoofd")) {
    hoofd->play();
    if (rt::Clip* oog = clipIn(hoofd, "oog")) oog->play();
  }
  play("chewing");
}

void wereld10_2::makeBoar(rt::Clip* boar) {
  rt::Clip* arm = clipIn(boar, "armL");
  if (!arm) return;
  if (boar->currentFrame() == kEating && wholeCell(kBites) >= 1) arm->gotoAndStop(wholeCell(kBites));
  if (boar->currentFrame() == kSmoking && wholeCell(kPipe) >= 1) arm->gotoAndStop(wholeCell(kPipe));
}

// ---------------------------------------------------------------- the toilet

void wereld10_2::drawCurtains(rt::Clip* toilet, double from, double to, double delay) {
  for (const char* name : {"gordijn1", "gordijn2"}) {
    rt::DisplayObject* curtain = toilet->child(name);
    if (!curtain) continue;
    curtain->setScaleX(from);
    tween(curtain, 1, {{"scaleX", to}}, {.delay = delay});
  }
}

void wereld10_2::clickToilet(rt::Clip* toilet, int item) {
  rt::Clip* zwijn = clipIn(toilet, "zwijn");
  const bool seated = zwijn && zwijn->visible();
  if (item == toiletPaper && seated && toilet->currentFrame() == 2) {
    thisWorld->useItem();
    zwijn->gotoAndStop(3);
    thisWorld->setFrame(toilet, 1);
    drawCurtains(toilet, 0.5, 1, 0.5);
    play("woosh3");
    setCell(kOnToilet, 0);
    setBoarFrame(kInChair);
    // A fresh dropping under a closed lid, and the paper back on its holder.
    thisWorld->setOtherFrame(kBowlObject, 0, kBowl);
    thisWorld->setOtherFrame(kPaper, 0, kPaperWall);
    return;
  }
  if (seated) play(rt::random() < 0.5 ? "fart1" : "fart2", 0.1);
  if (toilet->currentFrame() == 1) {
    if (seated && zwijn->currentFrame() == 3) return;
    thisWorld->setFrame(toilet, 2);
    play("woosh2");
    drawCurtains(toilet, 1, 0.5);
  } else if (toilet->currentFrame() == 2) {
    if (!seated) {
      goTo(kBowl);
      return;
    }
    thisWorld->setFrame(toilet, 1);
    drawCurtains(toilet, 0.5, 1);
    play("woosh");
  }
}

void wereld10_2::makeToilet(rt::Clip* toilet) {
  // Just arrived, he has drawn the curtains; they stay drawn until someone opens them.
  if (wholeCell(kOnToilet) == 1) {
    thisWorld->setFrame(toilet, 1);
    setCell(kOnToilet, 2);
  }
  if (rt::Clip* zwijn = clipIn(toilet, "zwijn")) {
    const int on = wholeCell(kOnToilet);
    zwijn->setVisible(on >= 1);
    if (on >= 1) zwijn->gotoAndStop(on);
  }
  if (toilet->currentFrame() == 2)
    for (const char* name : {"gordijn1", "gordijn2"})
      if (rt::DisplayObject* curtain = toilet->child(name)) curtain->setScaleX(0.5);
}

// The bowl: a dropping under the lid each visit; after the third, its
// contents churn, click by click, up to the tomatoes.
void wereld10_2::clickWc(rt::Clip* bowl, int item) {
  rt::Clip* bloed = clipIn(bowl, "bloed");
  const int last = bloed ? bloed->totalFrames() : 0;
  const int at = frameOf(bloed);
  if (bloed && at == 1 && wholeCell(kDroppings) == 3) {
    bloed->play();
    play("waterBubbles");
  } else if (bloed && at > 1 && at < last - 10) {
    bloed->play();
    play("slime");
  } else if (bloed && at == last - 1) {
    bloed->gotoAndStop(last);
    openMenu(recipeBook, kGuest, shell::ingredient::second);
    setCell(kDroppings, 10);
  } else if (bloed && at == last) {
    goTo(kBowl, true);
  } else if (bowl->currentFrame() == 1 && clickedOn(bowl->child("vlak"))) {
    thisWorld->setFrame(bowl, 2);
    if (rt::DisplayObject* poep = bowl->child("poep")) {
      const double place = poep->y();
      poep->setY(300);
      tween(poep, 1, {{"y", place}}, {.ease = rt::Ease::BackOut});
    }
    play("woosh2");
  } else if (bowl->currentFrame() == 2 && clickedOn(bowl->child("poep"))) {
    if (wholeCell(kDroppings) < 3) setCell(kDroppings, wholeCell(kDroppings) + 1);
    play("woosh3");
    thisWorld->setFrame(bowl, 3);
    thisWorld->setInventory(boarShit, true);
  }
}

// ---------------------------------------------------------------- the cutting board

void wereld10_2::clickPlank(rt::Clip* board, int item) {
  const std::vector<double> on = list(kSandwich);  // first slice, second slice, lettuce, droppings
  const bool snee1 = on[0] >= 1, snee2 = on[1] >= 1, sla = on[2] >= 1, shit = on[3] >= 1;
  const bool cut = clickedOn(board->child("brood")) && board->currentFrame() < 4;
  const bool onBoard = clickedOn(board->child("plank"));
  if (snee1 && snee2 && sla && shit) {
    setList(kSandwich, std::array<double, 4>{0, 0, 0, 0});
    thisWorld->setInventory(sandwich, true);
  } else if (cut && !snee1) {
    board->gotoAndStop(board->currentFrame() + 1);
    play("woosh2");
    setCell(kSandwich.at(0), 1);
  } else if (cut && !snee2 && snee1 && sla && shit) {
    board->gotoAndStop(board->currentFrame() + 1);
    play("woosh3");
    setCell(kSandwich.at(1), 1);
  } else if (onBoard && snee1 && item == lettuce) {
    play("woosh4");
    setCell(kSandwich.at(2), 1);
  } else if (onBoard && snee1 && item == boarShit) {
    thisWorld->useItem();
    play("woosh");
    setCell(kSandwich.at(3), 1);
  }
  makePlank(board);
}

void wereld10_2::makePlank(rt::Clip* board) {
  const std::vector<double> on = list(kSandwich);
  const char* names[] = {"snee1", "snee2", "sla", "shit"};
  for (size_t k = 0; k < on.size(); ++k) rt::showChild(board, names[k], on[k] >= 1);
}

// ---------------------------------------------------------------- the trip

// The mist thickens with every view built after the pipe is lit; the twelfth starts the trip.
void wereld10_2::makeMist(rt::Clip* mist) {
  const int views = wholeCell(kMistViews);
  mist->setAlpha(std::min(1.0, views * 0.1));
  if (views <= 0) return;
  setCell(kMistViews, views + 1);
  if (wholeCell(kTripPhase) == 0 && views + 1 > kMistForTrip) {
    setCell(kTripPhase, 1);
    shell::Sounds::playMusic("forest", 1);
  }
}

void wereld10_2::makeBomen(rt::Clip* trees) {
  const int phase = wholeCell(kTripPhase);
  const int wall = thisWorld->currentPos;
  if (phase <= 0) {
    takeOut(thisWorld->itemArray, kTrees);
    return;
  }
  if (rt::DisplayObject* big = trees->child("kraai")) {
    big->setVisible(phase == 5 && wall == 4);
    if (big->visible()) tween(big, 10, {{"x", big->x() - 80}}, {.ease = rt::Ease::Linear});
  }
  if (wall == 1 || wall == 3) trees->setScaleX(-trees->scaleX());
  // Each small crow waits on its wall: 1 on wall 2, 2 on wall 4, 3 on wall 1, 4 on wall 3.
  static constexpr int kWallOf[] = {0, 2, 4, 1, 3};
  for (int n = 1; n <= 4; ++n) rt::showChild(trees, "kraai" + std::to_string(n), phase == n && wall == kWallOf[n]);
}

void wereld10_2::clickBomen(rt::Clip* trees, int) {
  rt::DisplayObject* big = trees->child("kraai");
  if (big && big->visible() && clickedOn(big)) {
    goTo(kCrowBranch, true);
    return;
  }
  for (int n = 1; n <= 4; ++n) {
    rt::Clip* crow = clipIn(trees, "kraai" + std::to_string(n));
    if (!crow || !crow->visible() || !clickedOn(crow)) continue;
    play("crow");
    crow->play();
    tween(crow, 0.8, {{"scaleX", 0}, {"scaleY", 0}}, {.ease = rt::Ease::BackIn});
    setCell(kTripPhase, n + 1);
    return;
  }
}

// The crow at the end of the trip: a knife, a word, and back to the room.
void wereld10_2::clickKraai(rt::Clip* crow, int) {
  const int frame = crow->currentFrame();
  if (frame == 1) {
    thisWorld->setFrame(crow, 2);
    play("woosh2");
  } else if (frame == 2) {
    thisWorld->setFrame(crow, 3);
    thisWorld->setInventory(knife, true);
  } else if (frame == 3) {
    if (rt::Clip* head = clipIn(crow, "hoofd")) head->play();
    play("crow");
    say("Mr Crow: You know what to do");
    thisWorld->setFrame(crow, 4);
  } else {
    setCell(kMistViews, 0);
    setCell(kTripPhase, 0);
    setBoarFrame(kInChair);
    shell::Sounds::playMusic("music2", 1);
    goTo(4);
  }
}

// ---------------------------------------------------------------- the winch, the chandelier and the axe

void wereld10_2::clickHendel(rt::Clip* winch, int item) {
  rt::Clip* lamp = object(kChandelier);
  rt::Clip* boar = object(kBoarObject);
  if (frameOf(lamp) == 3 && item == knife && boar && boar->currentFrame() <= kKilled && clickedOn(winch->child("knop"))) {
    // The rope cut: the chandelier falls, with the axe, on the boar.
    if (lamp) {
      lampStartY_ = lampStartKnown_ ? lampStartY_ : lamp->y();
      thisWorld->setFrame(lamp, kKilled);
      tween(lamp, 0.2, {{"y", lampStartY_}}, {.ease = rt::Ease::QuadIn});
    }
    thisWorld->setFrame(winch, kKilled);
    setCopied(boar, kKilled);
    if (rt::Clip* blood = clipIn(boar, "bloed")) blood->gotoAndPlay(2);
    if (rt::DisplayObject* axe = boar->child("bijl")) {
      const double x = axe->x(), y = axe->y(), rest = axe->rotation();
      axe->setRotation(rest + 30);
      axe->setPosition(-117, -130);
      tween(axe, 0.2, {{"x", x}, {"y", y}});
      tween(axe, 0.5, {{"rotation", rest}}, {.delay = 0.2, .overwrite = false});
    }
    play("slime");
    play("woosh2");
    return;
  }
  if (winchMoving_) return;
  if (winch->currentFrame() > 1) {
    play("tokWood3");
    return;
  }
  turnWinch(winch);
}

// One turn of the crank: the chandelier goes a step up or down, within the
// heights its load and the boar's presence allow.
void wereld10_2::turnWinch(rt::Clip* winch) {
  rt::Clip* lamp = object(kChandelier);
  rt::Clip* boar = object(kBoarObject);
  const int load = frameOf(lamp);
  const bool away = frameOf(boar) >= kAway;
  const int s = winchStand_;
  winchMoving_ = true;
  if (s <= -1 && (load == 1 || load == 2)) {
    winchUp_ = false;
  } else if (s <= -3 && load >= 3) {
    winchUp_ = false;
    thisWorld->setFrame(winch, 2);
  } else if ((s >= 5 && away && load < 3) || (s >= 4 && away && load >= 3) || (s >= 1 && !away && load == 1) ||
             (s >= 2 && !away && load == 2) || (s >= -1 && load >= 3)) {
    winchUp_ = true;
  }
  if (rt::DisplayObject* handle = winch->child("hendel")) {
    handle->setRotation(0);
    tween(handle, 1, {{"rotation", winchUp_ ? -720.0 : 720.0}});
  }
  play("rattle");
  winchStand_ += winchUp_ ? -1 : 1;
  if (lamp) {
    if (!lampStartKnown_) lampStartY_ = lamp->y();
    lampStartKnown_ = true;
    tween(lamp, 1, {{"y", lampStartY_ + winchStand_ * kWinchStep}});
  }
  later(1, [this] { winchMoving_ = false; });
}

void wereld10_2::clickGrondBijl(rt::Clip* axe, int) {
  if (axe->currentFrame() == 1) return;
  rt::Clip* lamp = object(kChandelier);
  if (winchStand_ >= 4 && frameOf(lamp) == 2) {
    lamp->setY(lamp->y() - 150);
    winchStand_ = 3;
    thisWorld->setFrame(lamp, 3);
    thisWorld->setFrame(axe, 3);
    play("woosh4");
  } else if (!busy(axe)) {
    busyFor(axe, 0.4);
    tween(axe, 0.2, {{"y", axe->y() - 20}, {"rotation", axe->rotation() + 10}}, {.repeat = 1, .yoyo = true});
    play("rustle");
  }
}
