// The owl's closing monologue, his bell jar, and the cube inside it.
#include <algorithm>

#include "engine/room_engine.h"
#include "levels/wereld10_7/tables.h"
#include "levels/wereld10_7/wereld10_7.h"
#include "runtime/log.h"
#include "shell/main.h"

using namespace owner;

// ---------------------------------------------------------------- the owl

// He holds the cigars from the lobby's safe once they were found.
void wereld10_7::makeOwl(rt::Clip* owl) {
  // clickOwl later reads this frame to choose between thanks and moving on, so the arm must be set
  // when the view is built.
  if (rt::Clip* arm = rt::clipIn(owl, "arm")) arm->gotoAndStop(progress().specialFound() ? kArmCigars : kArmEmpty);
}

void wereld10_7::clickOwl(rt::Clip* owl) {
  if (busy(owl)) return;
  busyFor(owl, kOwlBusy);
  if (rt::Clip* head = rt::clipIn(owl, "hoofd")) {
    head->play();
    // Measured from the rest rotation, not the current one, so repeated clicks cannot tilt the
    // head further and further.
    tween(head, 0.3, {{"rotation", view.restRotation(*head) + 2}}, {.repeat = 1, .yoyo = true});
  }
  rt::Clip* jar = object(kBellJar);
  // A reference into the view's own record, so assigning to thanks below carries over to the next
  // click.
  int& thanks = view.talkStep(owl);
  auto holds = [&](OwlWhen when) {
    switch (when) {
      case OwlWhen::always: return true;
      case OwlWhen::thanksStep1: return thanks == 1;
      case OwlWhen::thanksStep2: return thanks == 2;
      case OwlWhen::allTanksSeen: return wholeCell(kTanksSeen) >= kTanks;
      case OwlWhen::bellJarShut: return jar && jar->currentFrame() == kJarShut;
    }
    return false;
  };
  const int frame = owl->currentFrame();
  // The first row that fits the owl's frame and condition wins, so the order of kOwlSteps decides
  // between rows for the same frame.
  auto step = std::find_if(kOwlSteps.begin(), kOwlSteps.end(),
                           [&](const OwlStep& s) { return s.frame == frame && holds(s.when); });
  if (step == kOwlSteps.end()) return;  // waiting for the tanks: only his head moves
  if (!step->sound.empty()) speak(step->sound);
  switch (step->then) {
    case OwlThen::frame:
      thisWorld->setFrame(owl, step->value);
      break;
    case OwlThen::thanksStep:
      thanks = step->value;
      break;
    case OwlThen::cigarsOrFrame:
      // With cigars the owl keeps his frame and thanks becomes 1, which lets the thanksStep1 rows
      // match next. Without them he goes straight to the step's frame.
      if (rt::frameOf(rt::clipIn(owl, "arm")) == kArmCigars) {
        thanks = 1;
      } else {
        thisWorld->setFrame(owl, step->value);
      }
      break;
    case OwlThen::openBellJar:
      thisWorld->setFrame(jar, kJarOpened);
      raiseLid(jar);
      break;
  }
}

void wereld10_7::speak(std::string_view sound) {
  // Read on the first spoken line and kept for the later ones.
  if (lines.empty()) lines = shell::ownerLines(shell::ownerLinesFile(thisStage->settings().assetDir), "finale");
  auto line = std::find_if(lines.begin(), lines.end(), [&](const shell::OwnerLine& l) { return l.sound == sound; });
  if (line == lines.end()) {
    // A sound without a text is logged and still played.
    rt::log("NO OWNER LINE " + std::string(sound));
  } else {
    say(line->text);
  }
  play(sound, kOwlVolume);
}

// ---------------------------------------------------------------- the bell jar and the cube

void wereld10_7::clickStolp(rt::Clip* jar) {
  if (jar->currentFrame() < kJarOpened) return;
  rt::DisplayObject* lid = jar->child("deksel");
  // y grows downwards, so a larger y means the lid is still down. The click then raises it, and a
  // later one goes to the cube.
  if (lid && lid->y() > kLidUp) {
    raiseLid(jar);
  } else {
    goTo(kCubeCloseUp, true);
  }
}

void wereld10_7::raiseLid(rt::Clip* jar) {
  if (rt::DisplayObject* lid = jar->child("deksel")) tween(lid, 1, {{"y", lid->y() - kLidRise}}, {.ease = rt::Ease::BackOut});
}

// The cube's face opens onto the world outside; the next click goes through it.
void wereld10_7::clickCube(rt::Clip* cube) {
  rt::DisplayObject* through = cube->child("achter");
  // The first click starts the fade. Until it is half done further clicks only start it again;
  // from then on a click goes through.
  if (through && through->alpha() < 0.5) {
    tween(through, 2, {{"alpha", 1}});
    return;
  }
  // Set before the move, because makeBomen and makeMist read it while wall 1 is being built.
  setCell(kThroughTheCube, 1);
  goTo(1);
}
