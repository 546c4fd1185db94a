// The room's puzzles that give the tools: the disc puzzle, the cymbal monkeys,
// the poppy, the cupboard, the axe mount and the chandelier's candle.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/items.h"
#include "engine/room_engine.h"
#include "levels/wereld10_2/tables.h"
#include "levels/wereld10_2/wereld10_2.h"
#include "runtime/runtime.h"
#include "shell/main.h"

using namespace boar;
using namespace engine::item;
using rt::clipIn;
using rt::frameOf;

namespace {

// An angle as the display list reads it back: within (-180, 180].
double readBack(double degrees) {
  // fmod keeps the sign and leaves a value between -360 and 360, so one correction is enough: 300
  // becomes -60, -180 becomes 180, and 180 stays.
  double a = std::fmod(degrees, 360);
  if (a <= -180) a += 360;
  if (a > 180) a -= 360;
  return a;
}

// An angle as a place on a disc: 0, 60 ... 300.
double placeAngle(double degrees) {
  // Rounding to a whole step first removes drift from tweens or saves, so places can be compared
  // with == elsewhere. For example -60 becomes 300, and 360 becomes 0.
  double a = std::fmod(std::round(degrees / kStep) * kStep, 360);
  return a < 0 ? a + 360 : a;
}

bool isMarked(int piece) { return std::find(kMarked.begin(), kMarked.end(), piece) != kMarked.end(); }

std::string pieceName(int n) { return "d" + std::to_string(n); }

}  // namespace

// ---------------------------------------------------------------- the disc puzzle

wereld10_2::Board wereld10_2::startBoard() {
  Board b;
  for (int n = 0; n < kPieceCount; ++n) {
    // Disc 0 gets pieces 0 to 5 at 0 to 300 degrees. The other two begin at 60, since their first
    // piece is counted from one lower: piece 6 stands at (6 - 5) * 60. Their place at 0 is the one
    // shared with the disc before, whose piece at 180 already fills it.
    const int disc = n <= 5 ? 0 : n <= 10 ? 1 : 2;
    const int first = disc == 0 ? 0 : disc == 1 ? 5 : 10;
    b.discs[static_cast<size_t>(disc)].push_back(n);
    b.places[static_cast<size_t>(n)] = {disc, kStep * (n - first)};
  }
  return b;
}

// The arrangement of the last finished turn; a save that does not hold a
// whole, consistent one gives the start.
wereld10_2::Board wereld10_2::storedBoard() const {
  if (wholeCell(kDiscsStored) != 1) return startBoard();
  Board b;
  // Records which disc claimed each piece; -1 means none has, which lets the loops below catch
  // both duplicates and pieces left out.
  std::array<int, kPieceCount> owner;
  owner.fill(-1);
  for (int disc = 0; disc < kDiscCount; ++disc) {
    const std::vector<double> l = list(kDiscLists[static_cast<size_t>(disc)]);
    const int count = shell::wholeIn(l[0], 0, kMostOnADisc, -1);
    if (count < 0) return startBoard();
    for (int k = 1; k <= count; ++k) {
      const int n = shell::wholeIn(l[static_cast<size_t>(k)], 0, kPieceCount - 1, -1);
      // A number out of range or a piece listed twice rejects the whole save, not just this entry.
      if (n < 0 || owner[static_cast<size_t>(n)] >= 0) return startBoard();
      owner[static_cast<size_t>(n)] = disc;
      b.discs[static_cast<size_t>(disc)].push_back(n);
    }
  }
  const std::vector<double> triples = list(kPiecePlaces);
  for (int n = 0; n < kPieceCount; ++n) {
    // Each piece has three numbers, x, y and rotation. The x is skipped because pieces turn about
    // their disc's centre and it is written as 0.
    const double y = triples[static_cast<size_t>(3 * n + 1)], rotation = triples[static_cast<size_t>(3 * n + 2)];
    const int disc = owner[static_cast<size_t>(n)];
    // The y must agree with the disc that claimed the piece, so the lists and the places cannot
    // tell different stories.
    if (disc < 0 || y != kDiscY[static_cast<size_t>(disc)] || !std::isfinite(rotation)) return startBoard();
    b.places[static_cast<size_t>(n)] = {disc, placeAngle(rotation)};
  }
  return b;
}

// The whole arrangement at once, so that a save never holds half a turn.
void wereld10_2::storeBoard(const Board& b) {
  for (int disc = 0; disc < kDiscCount; ++disc) {
    const std::vector<int>& pieces = b.discs[static_cast<size_t>(disc)];
    // The count goes first and the piece numbers follow, so the starting disc 0 is stored as 6, 0,
    // 1, 2, 3, 4, 5.
    std::vector<double> l{static_cast<double>(pieces.size())};
    l.insert(l.end(), pieces.begin(), pieces.end());
    setList(kDiscLists[static_cast<size_t>(disc)], l);
  }
  std::vector<double> triples;
  // Triples go in piece order, which is what lets storedBoard find piece n at 3 * n. Angles are
  // written in display form: 300 is stored as -60.
  for (const Place& p : b.places) triples.insert(triples.end(), {0, kDiscY[static_cast<size_t>(p.disc)], readBack(p.angle)});
  setList(kPiecePlaces, triples);
  setCell(kDiscsStored, 1);
}

// Hatch 1: the top flower's six places (one of them shared with the middle
// disc) hold the six marked pieces, whichever disc each belongs to.
bool wereld10_2::topFlowerMarked(const Board& b) {
  for (int n = 0; n < kPieceCount; ++n) {
    const Place& p = b.places[static_cast<size_t>(n)];
    // The place at 0 on disc 1 is the same spot as 180 on disc 0. The piece there may belong to
    // either disc, so both cases count as the top.
    const bool onTop = p.disc == 0 || (p.disc == 1 && p.angle == 0);
    // Comparing both ways fails on an unmarked piece in the flower as well as on a marked one
    // outside it.
    if (onTop != isMarked(n)) return false;
  }
  return true;
}

// Hatch 2: every marked piece stands at 60 or 120 degrees on its disc.
bool wereld10_2::sidesMarked(const Board& b) {
  return std::all_of(kMarked.begin(), kMarked.end(), [&](int n) {
    // Two angles on three discs make six places for the six marked pieces, so the pattern needs
    // every one of them filled.
    const double a = b.places[static_cast<size_t>(n)].angle;
    return a == 60 || a == 120;
  });
}

void wereld10_2::makeSchijfpuzzle(rt::Clip* puzzle) {
  int k = 1;
  for (engine::Cell hatch : {kHatch1, kHatch2}) {
    const int frame = wholeCell(hatch);
    // The number advances even when the clip is absent, which keeps luik1 paired with the first
    // cell and luik2 with the second.
    if (rt::Clip* luik = clipIn(puzzle, "luik" + std::to_string(k++)); luik && frame >= 2) luik->gotoAndStop(frame);
  }
  // Clicks and turns work on board_ alone, so it must be loaded here before the first knob is
  // used.
  board_ = storedBoard();
  for (int n = 0; n < kPieceCount; ++n) {
    rt::Clip* piece = clipIn(puzzle, pieceName(n));
    if (!piece) continue;
    if (isMarked(n)) piece->gotoAndStop(2);
    const Place& p = board_.places[static_cast<size_t>(n)];
    piece->setPosition(0, kDiscY[static_cast<size_t>(p.disc)]);
    piece->setRotation(readBack(p.angle));
  }
}

void wereld10_2::clickSchijfpuzzle(rt::Clip* puzzle, int) {
  rt::Clip* luik1 = clipIn(puzzle, "luik1");
  rt::Clip* luik2 = clipIn(puzzle, "luik2");
  // Frame 2 is an open hatch with its tool still inside. Moving to 3, in the clip and in the cell,
  // makes sure the tool is given once, also after the view is rebuilt.
  if (frameOf(luik1) == 2 && clickedOn(luik1)) {
    luik1->gotoAndStop(3);
    thisWorld->setInventory(opiumPipe, true);
    setCell(kHatch1, 3);
  }
  if (frameOf(luik2) == 2 && clickedOn(luik2)) {
    luik2->gotoAndStop(3);
    thisWorld->setInventory(hammer, true);
    setCell(kHatch2, 3);
  }
  // With both hatches open the puzzle is finished and the knobs stop answering.
  if (frameOf(luik1) >= 2 && frameOf(luik2) >= 2) return;
  for (int disc = 0; disc < kDiscCount; ++disc) {
    if (!turning_ && clickedOn(puzzle->child("knop" + std::to_string(disc)))) {
      turnDisc(puzzle, disc);
      return;
    }
  }
}

void wereld10_2::turnDisc(rt::Clip* puzzle, int disc) {
  auto& discs = board_.discs;
  // A disc short of a piece first takes the one standing in a place it shares.
  auto takeOver = [&](int from, double at, double becomes) {
    // Moves the piece at angle `at` from its list to the turning disc and renames its angle, since
    // a shared spot is 180 on the upper disc and 0 on the lower. If nobody stands there, nothing
    // changes.
    std::vector<int>& theirs = discs[static_cast<size_t>(from)];
    auto it = std::find_if(theirs.begin(), theirs.end(), [&](int n) { return board_.places[static_cast<size_t>(n)].angle == at; });
    if (it == theirs.end()) return;
    const int n = *it;
    theirs.erase(it);
    discs[static_cast<size_t>(disc)].push_back(n);
    board_.places[static_cast<size_t>(n)] = {disc, becomes};
    if (rt::Clip* piece = clipIn(puzzle, pieceName(n))) {
      piece->setY(kDiscY[static_cast<size_t>(disc)]);
      piece->setRotation(readBack(becomes));
    }
  };
  auto shortOfOne = [&] { return discs[static_cast<size_t>(disc)].size() < kMostOnADisc; };
  if (shortOfOne()) {
    if (disc == 0) takeOver(1, 0, 180);
    if (disc == 1) {
      takeOver(2, 0, 180);
      // The middle disc shares a spot with each neighbour and can lack both pieces, so it may take
      // two. On the starting board disc 2 has nothing at 0, so piece 3 comes from disc 0 at 180,
      // becomes 0 here and then turns to 60.
      if (shortOfOne()) takeOver(0, 180, 0);
    }
    if (disc == 2) takeOver(1, 180, 0);
  }
  for (int n : discs[static_cast<size_t>(disc)]) {
    Place& p = board_.places[static_cast<size_t>(n)];
    // The tween runs on from the clip's own rotation without wrapping, so a piece at 180 heads for
    // 240 and does not spin backwards to -120; endTurn wraps it later.
    if (rt::Clip* piece = clipIn(puzzle, pieceName(n))) tween(piece, kTurnSeconds, {{"rotation", piece->rotation() + kStep}});
    p.angle = placeAngle(p.angle + kStep);
  }
  if (rt::DisplayObject* knob = puzzle->child("knop" + std::to_string(disc)))
    tween(knob, kTurnSeconds, {{"rotation", knob->rotation() + kStep}});
  play(discs[static_cast<size_t>(disc)].size() % 2 == 0 ? "woosh2" : "woosh3");
  // board_ already holds the new angles while the clips are still moving. The flag blocks another
  // turn until endTurn has stored the result.
  turning_ = true;
  later(kTurnSeconds, [this, puzzle] { endTurn(puzzle); });
}

// The turn is over: the pieces stand in their new places, the whole board is
// stored, and a hatch whose pattern the discs now show opens.
void wereld10_2::endTurn(rt::Clip* puzzle) {
  for (int n = 0; n < kPieceCount; ++n)
    if (rt::Clip* piece = clipIn(puzzle, pieceName(n))) piece->setRotation(readBack(board_.places[static_cast<size_t>(n)].angle));
  storeBoard(board_);
  // A cell of 0 means the hatch is still shut, so a pattern made again later does not reset a
  // hatch already emptied. The two patterns exclude each other: the flower needs marked pieces at
  // other angles than 60 and 120.
  if (wholeCell(kHatch1) == 0 && topFlowerMarked(board_)) {
    openHatch(puzzle, 1);
  } else if (wholeCell(kHatch2) == 0 && sidesMarked(board_)) {
    openHatch(puzzle, 2);
  }
  turning_ = false;
}

void wereld10_2::openHatch(rt::Clip* puzzle, int hatch) {
  // The cell is set before the clip is looked up, so the hatch counts as open even if there is no
  // clip to animate.
  setCell(hatch == 1 ? kHatch1 : kHatch2, 2);
  rt::Clip* luik = clipIn(puzzle, "luik" + std::to_string(hatch));
  if (!luik) return;
  luik->gotoAndStop(2);
  if (rt::DisplayObject* binnen = luik->child("binnen")) tweenFrom(binnen, 1, {{"y", binnen->y() + 78}});
  play("creak");
}

// ---------------------------------------------------------------- the cymbal monkeys

void wereld10_2::clickMonkey(rt::Clip* monkeys, int) {
  // Frame 1 is the puzzle, 2 solved, 3 the head raised with the key in reach, 4 the key taken.
  // Frame 4 has no branch, so the key is given once.
  const int frame = monkeys->currentFrame();
  if (frame == 2) {
    play("woosh3");
    thisWorld->setFrame(monkeys, 3);
    // The head lifts off the idol (frame 3 shows it raised).
    if (rt::DisplayObject* head = monkeys->child("hoofd")) tweenFrom(head, 0.5, {{"y", head->y() + 100}}, {.ease = rt::Ease::BackOut});
  } else if (frame == 3 && clickedOn(monkeys->child("sleutel"))) {
    thisWorld->setFrame(monkeys, 4);
    thisWorld->setInventory(key16, true);
    if (rt::DisplayObject* head = monkeys->child("hoofd")) tweenFrom(head, 0.5, {{"y", head->y() - 100}}, {.ease = rt::Ease::BackOut});
  } else if (frame == 1) {
    for (int n = 1; n <= 3; ++n) {
      if (clickedOn(monkeys->child("aap" + std::to_string(n)))) {
        playMonkey(monkeys, n);
        return;
      }
    }
  }
}

// A monkey in the order claps as often as the number of the next one.
void wereld10_2::playMonkey(rt::Clip* monkeys, int n) {
  rt::Clip* monkey = clipIn(monkeys, "aap" + std::to_string(n));
  // Frame 2 marks a monkey that is still clapping; clicks on it are ignored and cost the player no
  // progress.
  if (!monkey || monkey->currentFrame() == 2) return;
  const int last = static_cast<int>(kMonkeyOrder.size()) - 1;
  // A wrong monkey sets the order back to its start, and that click does not count as a first step
  // even if this monkey opens the order.
  if (n != kMonkeyOrder[static_cast<size_t>(monkeyStep_)]) {
    shrug(monkey);
    monkeyStep_ = 0;
    play("woosh");
    return;
  }
  monkey->gotoAndStop(2);
  if (monkeyStep_ == last) {
    // Leaving frame 1 also ends the puzzle for clickMonkey, so monkeyStep_ needs no reset here.
    thisWorld->setFrame(monkeys, 2);
    for (int k = 1; k <= 3; ++k) clap(clipIn(monkeys, "aap" + std::to_string(k)), kFinalClaps);
    later(4, [monkey] { monkey->gotoAndStop(1); });
    return;
  }
  // The last step has returned above, so reading one place further stays inside the order.
  clap(monkey, kMonkeyOrder[static_cast<size_t>(monkeyStep_ + 1)]);
  later(1, [monkey] { monkey->gotoAndStop(1); });
  ++monkeyStep_;
}

void wereld10_2::clap(rt::Clip* monkey, int times) {
  if (!monkey) return;
  rt::DisplayObject* left = monkey->child("armL");
  rt::DisplayObject* right = monkey->child("armR");
  view.noteRest(*monkey);
  play("klepel");
  // With yoyo each clap takes two passes, out and back. Two claps give repeat 3, which is four
  // passes, and the arm ends where it began.
  const rt::TweenOptions swings{.repeat = 2 * times - 1, .yoyo = true};
  // Targets are measured from the rest pose and not from the present angle, so a new movement
  // started during another does not shift the arms for good.
  if (left) tween(left, 0.1, {{"rotation", view.restRotation(*left) - 45}}, swings);
  if (right) tween(right, 0.1, {{"rotation", view.restRotation(*right) + 45}}, swings);
  tween(monkey, 0.1, {{"y", view.restY(*monkey) - 5}}, {.repeat = 2 * (times + 1) - 1, .yoyo = true});
  // An arm pass takes 0.1 seconds, so the arms reach their far point at 0.1, 0.3, 0.5 and so on,
  // and the cymbals sound then. More than five claps still give five sounds.
  static constexpr double kCymbals[] = {0.1, 0.3, 0.5, 0.7, 0.9};
  for (int k = 0; k < times && k < 5; ++k) later(kCymbals[k], [] { play("bekken"); });
}

void wereld10_2::shrug(rt::Clip* monkey) {
  rt::DisplayObject* left = monkey->child("armL");
  rt::DisplayObject* right = monkey->child("armR");
  view.noteRest(*monkey);
  const rt::TweenOptions back{.repeat = 1, .yoyo = true};
  // The arms go the opposite way to a clap, out and back once, so a refusal looks different from a
  // hit.
  if (left) tween(left, 0.2, {{"rotation", view.restRotation(*left) + 25}}, back);
  if (right) tween(right, 0.2, {{"rotation", view.restRotation(*right) - 25}}, back);
  tween(monkey, 0.2, {{"y", view.restY(*monkey) - 5}}, back);
}

// ---------------------------------------------------------------- the poppy

void wereld10_2::clickRoos(rt::Clip* poppy, int) {
  const int frame = poppy->currentFrame();
  // Petals are numbered from 1 and leave one per click. When no child with the next number is
  // found, the poppy is bare and the next click moves it on to frame 3.
  rt::DisplayObject* petal = poppy->child("blad" + std::to_string(petal_));
  if (frame == 1 && petal) {
    tween(petal, 10, {{"y", -300}, {"x", -200 + rt::random() * 400}, {"rotation", 600}});
    // The count goes up before the note is picked, so the first petal plays kNotes[2], boxE,
    // followed by boxC and boxD.
    ++petal_;
    static constexpr const char* kNotes[] = {"boxC", "boxD", "boxE"};
    play(kNotes[petal_ % 3], 0.3);
  } else if (frame == 1) {
    setCopied(poppy, 3);
    play("woosh2");
  } else if (frame == 3) {
    setCopied(poppy, 4);
    // The opium wells up out of the cut capsule (frame 4 shows it raised).
    if (rt::DisplayObject* resin = poppy->child("opium")) tweenFrom(resin, 1, {{"y", resin->y() + 30}}, {.ease = rt::Ease::BackOut});
    play("woosh4");
  } else if (frame == 4) {
    // Frame 5 has no branch in this handler, so the opium can be taken only once per poppy.
    thisWorld->setInventory(opium, true);
    setCopied(poppy, 5);
    play("woosh3");
  }
}

void wereld10_2::makeRoos(rt::Clip* poppy) {
  // Petals plucked on frame 1 are counted only within the view, so that frame keeps them all. From
  // the later frames on they must be hidden again in each rebuilt view.
  if (poppy->currentFrame() <= 1) return;
  for (int n = 0; n <= 15; ++n) rt::showChild(poppy, "blad" + std::to_string(n), false);
}

// ---------------------------------------------------------------- the cupboard

void wereld10_2::clickKastje(rt::Clip* cupboard, int item) {
  // Frame 1 is locked, 2 unlocked but shut, and 3 open.
  const int frame = cupboard->currentFrame();
  if (item == key16) {
    thisWorld->useItem();
    setCopied(cupboard, 2);
    play("unlockDoor");
  } else if (frame == 1) {
    play("lockedDoor");
    thisWorld->makeTxt("locked");
  } else if (frame == 2) {
    setCopied(cupboard, 3);
    play("tokWood3");
  } else if (frame == 3 && item == candle && !busy(cupboard)) {
    // The two seconds match the light's one second up and one back. While they last, neither the
    // candle nor the darkness message answers a click.
    busyFor(cupboard, 2);
    play("matches");
    if (rt::DisplayObject* light = cupboard->child("light")) tween(light, 1, {{"alpha", 1}}, {.repeat = 1, .yoyo = true});
  } else if (frame == 3 && !busy(cupboard)) {
    thisWorld->makeTxt("too dark");
  }
}

// ---------------------------------------------------------------- the axe mount and the chandelier

void wereld10_2::clickBijl(rt::Clip* mount, int item) {
  if (item != hammer) return;
  // Each frame tests only the boards it still has.
  const int frame = mount->currentFrame();
  auto hits = [&](const char* board) { return clickedOn(mount->child(board)); };
  if (frame == 1 && hits("vlak1")) {
    setCopied(mount, 2);
    play("tokWood1");
  } else if (frame == 1 && hits("vlak2")) {
    setCopied(mount, 3);
    play("tokWood2");
  } else if (frame == 2 && hits("vlak2")) {
    setCopied(mount, 5);
    axeFalls(mount);
    play("tokWood3");
  } else if (frame == 3 && hits("vlak1")) {
    setCopied(mount, 4);
    axeFalls(mount);
    play("tokWood2");
  }
}

void wereld10_2::axeFalls(rt::Clip* mount) {
  // The floor axe is switched on before the falling clip is looked up, so it can be used on the
  // boar's wall even if no fall is shown. clickGrondBijl ignores it while it is on frame 1.
  thisWorld->setOtherFrame(kFloorAxe, 2, kBoarWall);
  rt::DisplayObject* axe = mount->child("bijl");
  if (!axe) return;
  axe->setVisible(true);
  tween(axe, 1, {{"y", axe->y() + 500}}, {.onComplete = [] {
                                             play("klepel");
                                             play("metal");
                                             play("ting");
                                           }});
}

void wereld10_2::clickLamp(rt::Clip* chandelier, int) {
  if (chandelier->currentFrame() != 1) return;
  // Frame 2 is the chandelier without its candle, and clickGrondBijl hangs the axe only on that
  // frame, so the candle has to be taken first. It also changes how far turnWinch lets the
  // chandelier down.
  thisWorld->setFrame(chandelier, 2);
  thisWorld->setInventory(candle, true);
}
