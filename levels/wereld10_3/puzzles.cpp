// The puzzles that yield the shoot's tools: the puppet theatre, the music box,
// the clock and the thyme, the window with the hand, and the gun box.
#include <cmath>
#include <string>

#include "engine/items.h"
#include "engine/room_engine.h"
#include "levels/wereld10_3/tables.h"
#include "levels/wereld10_3/wereld10_3.h"
#include "runtime/runtime.h"

using namespace pheasant;
using namespace engine::item;
using rt::childIn;
using rt::clipIn;
using rt::frameOf;
using shell::menu::recipeBook;

namespace {

// Puts `front` just above `behind` among their parent's children.
void putInFront(rt::Clip* parent, rt::DisplayObject* front, rt::DisplayObject* behind) {
  // Nothing moves when either is not a child of `parent` or when `front` is already the higher
  // one. With `front` at 2 and `behind` at 5, `front` takes slot 5 and `behind` slides down to 4.
  const auto f = parent->childIndex(front), b = parent->childIndex(behind);
  if (f && b && *f < *b) parent->setChildIndex(front, *b);
}

// A strip's holes are nested as lijn<line> and then p<column>, both counted from 0. The result can
// be null, so callers test it before use.
rt::Clip* hole(rt::Clip* strip, int line, int column) {
  return clipIn(clipIn(strip, "lijn" + std::to_string(line)), "p" + std::to_string(column));
}

}  // namespace

// ---------------------------------------------------------------- the puppet theatre

void wereld10_3::setPoppenkast(rt::Clip* theatre) {
  // The cell holds the puppet's frame. A value of 0 means none was stored yet, and the puppet
  // keeps the frame it has.
  if (rt::Clip* katrien = clipIn(theatre, "katrien"); katrien && wholeCell(kKatrien) > 0) katrien->gotoAndStop(wholeCell(kKatrien));
  if (rt::Clip* jan = clipIn(theatre, "jan"); jan && wholeCell(kJan) > 0) jan->gotoAndStop(wholeCell(kJan));
  // In frames 2 to 5 the show is on, so the curtains stand at the 0.3 width that the opening click
  // tweens them to. Frame 6 has them closed again.
  if (theatre->currentFrame() >= 2 && theatre->currentFrame() <= 5)
    for (const char* curtain : {"gordijn1", "gordijn2"})
      if (rt::DisplayObject* c = theatre->child(curtain)) c->setScaleX(0.3);
  // The axe starts out of sight. strikeJan brings it up, and clickPoppenkast hands it over only
  // while it is visible.
  rt::showChild(theatre, "bijl", false);
}

// The show is driven by three frames: the theatre's, Katrien's and Jan's. The rolling pin takes
// her from 1 to 2, blows take her on to 8, and the torch and matches to 11; he goes 1, 2 (axe), 3
// and 4 (burning), 6 (key). The branches are tried in order and the first that fits wins, so
// moving one changes which action a click gets.
void wereld10_3::clickPoppenkast(rt::Clip* theatre, int item) {
  rt::Clip* katrien = clipIn(theatre, "katrien");
  rt::Clip* jan = clipIn(theatre, "jan");
  rt::DisplayObject* axe = theatre->child("bijl");
  if (!katrien || !jan) return;
  const int frame = theatre->currentFrame();
  auto curtains = [&](double from, double to) {
    for (const char* name : {"gordijn1", "gordijn2"})
      if (rt::DisplayObject* c = theatre->child(name)) {
        // The starting width is set outright, so the tween begins from a known value whatever the
        // curtain was at.
        c->setScaleX(from);
        tween(c, 1, {{"scaleX", to}});
      }
  };
  if (frame == 1) {
    setCopied(theatre, 2);
    curtains(1, 0.3);
    for (rt::Clip* puppet : {katrien, jan}) {
      // The rest height has to be noted before the puppet sinks: the next click brings it back up
      // to restY, not to wherever it then is.
      view.noteRest(*puppet);
      tween(puppet, 1, {{"y", view.restY(*puppet) + 120}});
    }
    // Tells the click at frame 2 that the puppets were lowered and have to rise. Without it that
    // click still moves the theatre to frame 3, but with no rise and no sound.
    restsTaken = true;
    play("woosh4");
    return;
  }
  if (frame == 2) {
    setCopied(theatre, 3);
    if (restsTaken) {
      for (rt::Clip* puppet : {katrien, jan}) tween(puppet, 1, {{"y", view.restY(*puppet)}});
      play("rustle");
    }
    return;
  }
  const bool onKatrien = frame >= 3 && clickedOn(katrien);
  const bool onJan = frame >= 3 && clickedOn(jan);
  // Both frames are read once, before a branch changes them, so a click is judged by the state it
  // found and advances the show by one step.
  const int her = katrien->currentFrame(), his = jan->currentFrame();
  rt::Clip* herArm = clipIn(katrien, "armL");
  rt::Clip* hisArm = clipIn(jan, "armL");
  if (frame == 3 && axe && axe->visible() && clickedOn(axe)) {
    axe->setVisible(false);
    setCopied(theatre, 4);
    thisWorld->setInventory(smallAxe, true);
  } else if (frame == 3 && onKatrien && her == 1 && item == smallRollingPin) {
    setCell(kKatrien, 2);
    katrien->gotoAndStop(2);
    // Frame 8 has to be caught here, ahead of the striking branch further down, whose range also
    // includes 8. Here she gives up the torch instead of hitting him again.
    thisWorld->useItem();
  } else if (onKatrien && her == 8 && !theatreMoving) {
    thisWorld->setInventory(smallTorch, true);
    if (herArm) tween(herArm, 0.7, {{"rotation", herArm->rotation() + 150}});
    play("woosh2");
    setCell(kKatrien, 9);
    katrien->gotoAndStop(9);
  } else if (onKatrien && her == 9 && !theatreMoving && item == smallTorch) {
    thisWorld->useItem();
    setCell(kKatrien, 10);
    // Unlike the torch, the matches are not passed to useItem.
    katrien->gotoAndStop(10);
  } else if (onKatrien && her == 10 && !theatreMoving && item == matches) {
    setCell(kKatrien, 11);
    katrien->gotoAndStop(11);
    play("matches");
  } else if (onKatrien && her >= 11 && !theatreMoving && his < 3) {
    // She sets him alight; she is done for this view.
    if (herArm) {
      // The rest angle is read and then stored back, so a later swing that starts while the arm is
      // still turned returns to this same angle.
      const double rest = view.restRotation(*herArm);
      view.setRestRotation(*herArm, rest);
      tween(herArm, 1, {{"rotation", rest + 50}}, {.onComplete = [this, herArm, rest] { tween(herArm, 1, {{"rotation", rest}}); }});
    }
    putInFront(theatre, katrien, jan);
    // No step after this clears the flag, which shuts out further blows and bobs. The branches for
    // the burning Jan below do not test it, so that his part can go on.
    theatreMoving = true;
    setCell(kJan, 3);
    if (hisArm) tween(hisArm, 0.7, {{"rotation", hisArm->rotation() - 150}});
    jan->gotoAndStop(3);
    play("matches");
    smoke(theatre, jan);
  } else if (onJan && his == 3) {
    setCell(kJan, 4);
    jan->gotoAndStop(4);
    smoke(theatre, jan);
    play("rustle2");
  } else if (onJan && his == 4) {
    // The fire has to play to its last frame first. A click before that lands in this branch and
    // does nothing. Afterwards Jan goes to frame 6, the theatre to 5, and the key is given.
    rt::Clip* fire = clipIn(jan, "binnen");
    if (fire && fire->currentFrame() == fire->totalFrames()) {
      setCell(kJan, 6);
      jan->gotoAndStop(6);
      setCopied(theatre, 5);
      thisWorld->setInventory(key26, true);
    }
  } else if (onKatrien && her >= 2 && her <= 8 && !theatreMoving) {
    strikeJan(theatre, katrien, jan);
  } else if (frame == 4 && onJan && his == 1 && item == smallAxe) {
    setCell(kJan, 2);
    jan->gotoAndStop(2);
    thisWorld->useItem();
  } else if (frame >= 4 && onJan && his == 2 && !theatreMoving) {
    strikeKatrien(theatre, katrien, jan);
  } else if (frame == 5) {
    setCopied(theatre, 6);
    curtains(0.3, 1);
    play("woosh");
  } else if (!theatreMoving && onJan) {
    dip(jan, 0, 0.3, true);
  } else if (!theatreMoving && onKatrien) {
    dip(katrien, 0, 0.3, true);
  }
}

// A puppet bobs down 40 px and back; while it does, the show waits.
void wereld10_3::dip(rt::Clip* puppet, double delay, double each, bool clearsMoving) {
  // The flag goes up before the delay and comes down when the puppet is back at rest. For a blow
  // that is 0.1 + 0.2 + 0.2 = 0.5 seconds, and for a plain bob 0.3 + 0.3 = 0.6 seconds.
  const double rest = view.restY(*puppet);
  view.noteRest(*puppet);
  theatreMoving = true;
  tween(puppet, each, {{"y", rest + 40}}, {.delay = delay, .onComplete = [this, puppet, rest, each, clearsMoving] {
    tween(puppet, each, {{"y", rest}}, {.onComplete = [this, clearsMoving] {
      if (clearsMoving) theatreMoving = false;
    }});
  }});
}

void wereld10_3::strikeJan(rt::Clip* theatre, rt::Clip* katrien, rt::Clip* jan) {
  rt::Clip* arm = clipIn(katrien, "armL");
  if (arm) {
    const double rest = view.restRotation(*arm);
    view.setRestRotation(*arm, rest);
    tween(arm, 0.1, {{"rotation", rest + 50}}, {.onComplete = [this, arm, rest] { tween(arm, 0.1, {{"rotation", rest}}); }});
    if (rt::DisplayObject* pin = arm->child("roller")) {
      const double pinRest = view.restRotation(*pin);
      view.setRestRotation(*pin, pinRest);
      tween(pin, 0.15, {{"rotation", -20}}, {.onComplete = [this, pin, pinRest] { tween(pin, 0.15, {{"rotation", pinRest}}); }});
    }
  }
  dip(jan, 0.1, 0.2, true);
  play("woosh2");
  putInFront(theatre, katrien, jan);
  if (rt::DisplayObject* axe = theatre->child("bijl")) {
    // The axe's place is read before it is lifted 80 px, since the steps below are measured from
    // it.
    const double place = view.restY(*axe);
    view.noteRest(*axe);
    if (!axeShown) {
      axeShown = true;
      axe->setY(place - 80);
      axe->setVisible(true);
    }
    // Each blow lowers the axe 10 px and min stops it at its place. The first goes from 80 to 70
    // px above, so if each step finishes, the eighth blow brings it home.
    if (axe->y() < place) tween(axe, 0.5, {{"y", std::min(place, axe->y() + 10)}});
  }
}

// The counterpart of strikeJan: his arm swings 80 degrees the other way, the axe he holds turns to
// 60, and he is drawn in front of her.
void wereld10_3::strikeKatrien(rt::Clip* theatre, rt::Clip* katrien, rt::Clip* jan) {
  rt::Clip* arm = clipIn(jan, "armL");
  if (arm) {
    const double rest = view.restRotation(*arm);
    view.setRestRotation(*arm, rest);
    tween(arm, 0.1, {{"rotation", rest - 80}}, {.onComplete = [this, arm, rest] { tween(arm, 0.1, {{"rotation", rest}}); }});
    if (rt::DisplayObject* axe = arm->child("roller")) {
      const double axeRest = view.restRotation(*axe);
      view.setRestRotation(*axe, axeRest);
      tween(axe, 0.15, {{"rotation", 60}}, {.onComplete = [this, axe, axeRest] { tween(axe, 0.15, {{"rotation", axeRest}}); }});
    }
  }
  play("woosh3");
  dip(katrien, 0.1, 0.2, true);
  putInFront(theatre, jan, katrien);
  // Each blow moves her on one frame, stopping at 8, where clickPoppenkast lets the torch be
  // taken. Starting from 2 that is six blows.
  if (wholeCell(kKatrien) < 8) {
    setCell(kKatrien, wholeCell(kKatrien) + 1);
    katrien->gotoAndStop(wholeCell(kKatrien));
  }
}

// Puffs are placed by adding the theatre's position, Jan's position and an offset, so scale and
// rotation do not enter into it. With the theatre at x 200 and Jan at x 30, the first puff is at
// 280.
void wereld10_3::smoke(rt::Clip* theatre, rt::Clip* jan) {
  constexpr rt::Point kOffsets[] = {{50, 50}, {50, 70}, {50, 40}, {30, 50}, {70, 50}};
  for (rt::Point o : kOffsets)
    thisWorld->createParticle("particleBlackSmoke", theatre->x() + jan->x() + o.x, theatre->y() + jan->y() + o.y);
}

// ---------------------------------------------------------------- the music box

std::vector<double> wereld10_3::grid() const {
  // One flat list, line after line: cell z of line x is at x * kStripCells + z. The resize pads an
  // empty or short list with zeros, so code that indexes the grid can rely on its full size.
  std::vector<double> g = list(kMusicGrid);
  g.resize(kStripLines * kStripCells, 0);
  return g;
}

void wereld10_3::setMusicBox(rt::Clip* box) {
  if (rt::Clip* crank = clipIn(box, "hendel")) crank->stop();
  // In these frames the strips are not in play: 1 is still locked, 4 has the drawer open and 5 has
  // the key taken.
  const int frame = box->currentFrame();
  if (frame == 1 || frame == 4 || frame == 5) return;
  // An empty grid marks the first set-up. The start heights are taken only then, before a strip
  // has moved, because rewinding and playing both measure from them.
  if (boxGrid.empty()) {
    if (rt::DisplayObject* p = box->child("papier")) papierStart = p->y();
    if (rt::DisplayObject* p = box->child("papier2")) papier2Start = p->y();
    boxGrid = grid();
    turn = 0;
  }
  showHoles(box);
}

// Frame 1 is an unpunched hole; a punched one has its own frame on each strip. It reads the full
// grid, so setMusicBox must have filled boxGrid first.
void wereld10_3::showHoles(rt::Clip* box) {
  struct Strip {
    const char* name;
    int punched;
  };
  for (Strip s : {Strip{"papier", 2}, Strip{"papier2", 3}, Strip{"vulPapier", 3}}) {
    rt::Clip* strip = clipIn(box, s.name);
    for (int x = 0; x < kStripLines; ++x)
      for (int z = 0; z < kStripHoles; ++z)
        if (rt::Clip* h = hole(strip, x, z)) h->gotoAndStop(boxGrid[static_cast<size_t>(x * kStripCells + z)] > 0 ? s.punched : 1);
  }
}

void wereld10_3::clickMusicBox(rt::Clip* box, int) {
  if (boxMoving) return;
  const int frame = box->currentFrame();
  if (frame == 4) {
    thisWorld->setFrame(box, 5);
    thisWorld->setInventory(key29, true);
    return;
  }
  if (frame == 5) return;
  if (frame == 1) {
    play("unlockDoor");
    thisWorld->setFrame(box, 2);
    // The set-up returned early while the box was locked, so it has to run again now that frame 2
    // shows the strips.
    setMusicBox(box);
    return;
  }
  if (frame == 3) {
    punch(box);
    return;
  }
  rt::DisplayObject* papier = box->child("papier");
  rt::DisplayObject* papier2 = box->child("papier2");
  rt::DisplayObject* fill = box->child("vulPapier");
  if (!papier || !papier2) return;
  // Rounding lets a strip that ended a fraction of a pixel off count as rewound. After a tune the
  // strips have moved, so they must be wound back before punching or playing again.
  const bool rewound = std::round(papier->y()) == std::round(papierStart);
  if (clickedOn(papier) && papier->y() != papierStart) {
    tween(papier, 1, {{"y", papierStart}});
    tween(papier2, 1, {{"y", papier2Start}});
    play("rattle");
  } else if (clickedOn(papier2) && rewound) {
    box->gotoAndStop(3);  // punching is shown, never stored
    tween(papier, 1, {{"y", papier->y() + 500}});
    tween(papier2, 1, {{"y", papier2->y() - 500}});
    if (fill) {
      // The punching sheet waits out of the way for one second, while the two strips slide 500 px
      // apart, and then comes in.
      fill->setY(kPunchAway);
      tween(fill, 1, {{"y", kPunchStart}}, {.delay = 1});
    }
  } else if (hits(box, "hendel") && rewound) {
    boxMoving = true;
    turn = 0;
    playLine(box);
    if (rt::Clip* roller = clipIn(box, "rol")) roller->gotoAndStop(2);
    if (rt::Clip* crank = clipIn(box, "hendel")) crank->play();
  }
}

// Goes through the sheet's holes for the one clicked, then saves the grid. A click that meets no
// hole leaves punching.
void wereld10_3::punch(rt::Clip* box) {
  rt::Clip* fill = clipIn(box, "vulPapier");
  if (!fill) return;
  bool hit = false;
  for (int x = 0; x < kStripLines; ++x)
    for (int z = 0; z < kStripHoles; ++z) {
      rt::Clip* h = hole(fill, x, z);
      if (!h || !clickedOn(h)) continue;
      hit = true;
      // A hole that is already punched counts as hit, so clicking it neither clears it nor closes
      // the sheet.
      if (h->currentFrame() != 1) continue;
      // One hole a line: punching another moves it.
      for (int other = 0; other < kStripHoles; ++other) {
        if (rt::Clip* o = hole(fill, x, other)) o->gotoAndStop(1);
        boxGrid[static_cast<size_t>(x * kStripCells + other)] = 0;
      }
      h->gotoAndStop(3);
      boxGrid[static_cast<size_t>(x * kStripCells + z)] = 1;
    }
  // Leaving needs the sheet exactly at its punching height, so a stray click while it slides in or
  // out is ignored. The strips follow after 0.5 seconds, once the sheet has gone.
  if (!hit && fill->y() == kPunchStart) {
    box->gotoAndStop(2);
    showHoles(box);
    tween(fill, 0.5, {{"y", kPunchAway}});
    if (rt::DisplayObject* p = box->child("papier")) tween(p, 1, {{"y", papierStart}}, {.delay = 0.5});
    if (rt::DisplayObject* p = box->child("papier2")) tween(p, 1, {{"y", papier2Start}}, {.delay = 0.5});
  }
  setList(kMusicGrid, boxGrid);
}

// Plays the line numbered `turn`, then schedules itself one second later for the next. When all
// lines are played it stops the crank and compares the grid with the tune.
void wereld10_3::playLine(rt::Clip* box) {
  // Ends the chain of calls once the box is no longer on the stage.
  if (!box->onStage()) return;
  rt::Clip* crank = clipIn(box, "hendel");
  if (turn >= kStripLines) {
    boxMoving = false;
    if (rt::Clip* roller = clipIn(box, "rol")) roller->gotoAndStop(1);
    if (crank) crank->stop();
    // The right grid has a single 1 per line, in the column kTune names. The comparison covers
    // each cell, so one empty line or one misplaced hole keeps the drawer shut.
    std::vector<double> answer(kStripLines * kStripCells, 0);
    for (int x = 0; x < kStripLines; ++x) answer[static_cast<size_t>(x * kStripCells + kTune[static_cast<size_t>(x)])] = 1;
    if (boxGrid == answer) {
      thisWorld->setFrame(box, 4);
      if (rt::DisplayObject* drawer = box->child("lade")) {
        const double place = drawer->y();
        drawer->setY(166);
        tween(drawer, 2, {{"y", place}});
      }
    }
    return;
  }
  const double moved = (turn + 1) * kStripStep;
  if (rt::DisplayObject* p = box->child("papier")) tween(p, 2 * kStripPace, {{"y", papierStart - moved}}, {.ease = rt::Ease::Linear});
  if (rt::DisplayObject* p = box->child("papier2")) tween(p, 2 * kStripPace, {{"y", papier2Start + moved}}, {.ease = rt::Ease::Linear});
  play("rustle2");
  later(1, [this, box] { playLine(box); });
  if (crank) crank->play();
  for (int z = 0; z < kStripHoles; ++z) {
    if (boxGrid[static_cast<size_t>(turn * kStripCells + z)] <= 0) continue;
    if (rt::DisplayObject* tooth = box->child("toets" + std::to_string(z)))
      tween(tooth, 0.5, {{"scaleY", 1.1}}, {.onComplete = [this, tooth] { tween(tooth, 0.5, {{"scaleY", 1}}, {.ease = rt::Ease::ElasticOut}); }});
    const char* note = kNotes[static_cast<size_t>(z)];
    // The note sounds after 0.5 seconds, just as the tooth reaches its full stretch and springs
    // back.
    later(0.5, [note] { play(note, 0.3); });
    if (rt::Clip* bell = clipIn(box, "bel")) bell->gotoAndPlay(2);
  }
  // The call scheduled above reads `turn` when it runs, so it finds the next line.
  ++turn;
}

// ---------------------------------------------------------------- the clock and the thyme

void wereld10_3::makeClock(rt::Clip* clock) {
  // Twelve positions of 30 degrees each: a stored 4 puts the hand at 120.
  if (rt::DisplayObject* h = clock->child("wijzer1")) h->setRotation(wholeCell(kClockHand1) * 30);
  if (rt::DisplayObject* h = clock->child("wijzer2")) h->setRotation(wholeCell(kClockHand2) * 30);
}

void wereld10_3::clickClock(rt::Clip* clock, int) {
  if (clock->currentFrame() == 2) {
    rt::DisplayObject* pin = clock->child("roller");
    // The pin can be taken only when it lies exactly at rest, so not while it waits above or
    // bounces down.
    if (pin && pin->y() == view.restY(*pin) && clickedOn(pin)) {
      thisWorld->setInventory(smallRollingPin, true);
      setCopied(clock, 3);
    }
    return;
  }
  if (clock->currentFrame() == 3) return;
  auto turnHand = [&](engine::Cell hand, const char* name, const char* sound) {
    // The stored hour wraps from 11 to 0, but the drawn hand keeps adding 30 degrees. From 330 it
    // goes on to 360 and does not spin back.
    setCell(hand, (wholeCell(hand) + 1) % 12);
    play(sound);
    if (rt::DisplayObject* h = clock->child(name)) tween(h, 0.2, {{"rotation", h->rotation() + 30}});
    // Knobs stay dead for as long as the hand turns, since the next turn starts from the angle it
    // has then.
    busyFor(clock, 0.2);
  };
  bool knob = false;
  if (!busy(clock) && hits(clock, "knop2")) {
    turnHand(kClockHand2, "wijzer2", "woosh2");
    knob = true;
  } else if (!busy(clock) && hits(clock, "knop1")) {
    turnHand(kClockHand1, "wijzer1", "woosh3");
    knob = true;
  }
  // Only a click that turned a hand can open the clock, and both hands must be right at once.
  if (!knob || wholeCell(kClockHand1) != kClockOpen1 || wholeCell(kClockHand2) != kClockOpen2) return;
  setCopied(clock, 2);
  if (rt::DisplayObject* pin = clock->child("roller")) {
    // The rest height is noted before the pin is lifted 200 px; the frame 2 branch above compares
    // against it.
    view.noteRest(*pin);
    const double rest = view.restY(*pin);
    pin->setY(rest - 200);
    play("tokWood");
    tween(pin, 1, {{"y", rest}}, {.delay = 2, .ease = rt::Ease::BounceOut});
  }
  swingPendulum(clock, 25, false);
}

// The pendulum swings as long as the view is shown, sounding from its second swing on.
void wereld10_3::swingPendulum(rt::Clip* clock, double to, bool sound) {
  // Each finished swing starts the next with the angle reversed, so 25 is followed by -25. Without
  // a pendulum the chain ends.
  rt::DisplayObject* pendulum = clock->child("klepel");
  if (!pendulum) return;
  if (sound) play("klepel");
  tween(pendulum, 1, {{"rotation", to}}, {.ease = rt::Ease::SineInOut, .onComplete = [this, clock, to] { swingPendulum(clock, -to, true); }});
}

void wereld10_3::clickTijm(rt::Clip* thyme, int) {
  if (thyme->currentFrame() == 2) return;
  rt::Clip* growth = clipIn(thyme, "binnen");
  if (!growth) return;
  // Grown means the last frame but one or later: of 40 frames, 39 or 40. Before that a click only
  // sets the growth playing on.
  if (growth->currentFrame() >= growth->totalFrames() - 1) {
    thisWorld->setFrame(thyme, 2);
    openMenu(recipeBook, shell::guest::pheasant, shell::ingredient::third);
    return;
  }
  growth->play();
  play("woosh");
}

// ---------------------------------------------------------------- the window

void wereld10_3::clickWindow(rt::Clip* window, int item) {
  rt::DisplayObject* sash = window->child("raam");
  rt::Clip* hand = clipIn(window, "hand");
  if (item == brush && window->currentFrame() == 2 && hits(window, "bloed")) {
    thisWorld->useItem();
    thisWorld->setInventory(brushWithBlood, true);
    return;
  }
  if (!sash) return;
  view.noteRest(*sash);
  const double rest = view.restY(*sash);
  // The sash has three resting heights: closed, 80 px up, and 14 px up when it comes down on the
  // hand. Frame 10 of the hand means it is far enough in to be caught.
  const bool reachedIn = frameOf(hand) >= 10;
  if (sash->y() == rest) {
    tween(sash, 1, {{"y", rest - 80}}, {.ease = rt::Ease::BackOut});
    play("creak");
    // The hand comes 1.5 seconds after the click, when the sash has finished its one-second rise.
    if (window->currentFrame() == 1 && hand) later(1.5, [this, hand] { playTo(hand, 10); });
  } else if (sash->y() <= rest - 70) {
    tween(sash, 1, {{"y", reachedIn ? rest - 14 : rest}}, {.ease = rt::Ease::BounceOut});
    play("creak");
  } else if (reachedIn) {
    playTo(hand);
    play("slime");
    setCopied(window, 2);
    tween(sash, 0.5, {{"y", rest}}, {.delay = 0.5, .ease = rt::Ease::BounceOut});
  }
}

// ---------------------------------------------------------------- the gun box

void wereld10_3::clickGunBox(rt::Clip* box, int item) {
  // The key is the one from the music box's drawer. Frame 1 is locked, 2 unlocked, 3 open with the
  // pistol in reach, and taking it leads to 5.
  if (item == key29) {
    thisWorld->useItem();
    thisWorld->setFrame(box, 2);
    play("unlockDoor");
  } else if (box->currentFrame() == 1) {
    thisWorld->makeTxt("locked");
    play("lockedDoor");
  } else if (box->currentFrame() == 2) {
    play("woosh2");
    thisWorld->setFrame(box, 3);
  } else if (box->currentFrame() == 3) {
    thisWorld->setInventory(pistol, true);
    thisWorld->setFrame(box, 5);
  }
}
