// The trap board, the peep box, the radio, the chest and the bird cage.
#include <algorithm>
#include <cmath>

#include "engine/items.h"
#include "engine/room_engine.h"
#include "levels/wereld10_5/tables.h"
#include "levels/wereld10_5/wereld10_5.h"
#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/sounds.h"

using namespace pigeon;
using namespace pigeon::frames;
using rt::frameOf;

namespace {

struct Tile {
  int col, row;
};

bool onBoard(Tile t) { return t.col >= 0 && t.col < kBoardSize && t.row >= 0 && t.row < kBoardSize; }
bool onEdge(Tile t) { return t.col == 0 || t.row == 0 || t.col == kBoardSize - 1 || t.row == kBoardSize - 1; }

// Where a tile lies in the board's `tiles`: even rows are shifted half a tile.
rt::Point tilePlace(Tile t) { return {65.0 * t.col + 70 + (t.row % 2 == 0 ? 32.5 : 0), 48.0 * t.row}; }

// The six tiles around one, in a fixed order; rows alternate their shift.
std::array<Tile, 6> around(Tile t) {
  // Even rows sit half a tile to the right, so their diagonal neighbours share the column or lie
  // one to the right; in odd rows, one to the left. From column 4, row 4 these are columns 4 and
  // 5; from column 4, row 3 they are columns 3 and 4.
  const int side = t.row % 2 == 0 ? 1 : -1;
  return {{{t.col + 1, t.row},
           {t.col - 1, t.row},
           {t.col, t.row - 1},
           {t.col, t.row + 1},
           {t.col + side, t.row - 1},
           {t.col + side, t.row + 1}}};
}

// How the runner's body turns for a step on screen: it faces left at 0.
double headingFor(rt::Point from, rt::Point to) {
  // Neighbours differ by 65 across, or by 32.5 across and 48 up or down, so six angles cover every
  // step. Column 4, row 4 to column 4, row 3 is (-32.5, -48), which gives 60.
  const double dx = to.x - from.x, dy = to.y - from.y;
  if (std::abs(dy) < 1) return dx < 0 ? 0 : 180;
  if (dy < 0) return dx < 0 ? 60 : 120;
  return dx < 0 ? 300 : 240;
}

}  // namespace

// ---------------------------------------------------------------- the trap board

void wereld10_5::makeRabbit(rt::Clip* board) {
  // The board is laid from the constants alone, so stones from an earlier view are gone and the
  // runner is back at its start. A board already done gets its tiles too, but no runner.
  rt::Clip* holder = board->childAs<rt::Clip>("tiles");
  if (!holder) return;
  for (int row = 0; row < kBoardSize; ++row) {
    for (int col = 0; col < kBoardSize; ++col) {
      std::shared_ptr<rt::Clip> tile = rt::library().makeClip("rabbitVakMC");
      const rt::Point at = tilePlace({col, row});
      tile->setPosition(at.x, at.y);
      const int frame = onEdge({col, row}) ? edge : freeTile;
      tile->gotoAndStop(frame);
      holder->addChild(tile);
      // The local shared_ptr ends with this pass of the loop, so this raw pointer relies on the
      // holder keeping the tile alive.
      trap.tiles[row][col] = tile.get();
      trap.state[row][col] = frame;
    }
  }
  for (auto [col, row] : kStones) {
    trap.tiles[row][col]->gotoAndStop(blocked);
    trap.state[row][col] = blocked;
  }
  rt::DisplayObject* runner = board->child("rabbit");
  if (board->currentFrame() >= done) {
    if (runner) runner->setVisible(false);
    return;
  }
  const double start[] = {static_cast<double>(kRunnerStart.first), static_cast<double>(kRunnerStart.second)};
  setList(kRunnerTile, start);
  if (runner) {
    const rt::Point at = tilePlace({kRunnerStart.first, kRunnerStart.second});
    runner->setPosition(at.x + holder->x(), at.y + holder->y());
  }
}

void wereld10_5::clickRabbit(rt::Clip* board) {
  if (board->currentFrame() >= done) return;
  rt::Clip* runner = board->childAs<rt::Clip>("rabbit");
  // An escape or a catch ends the round, so both are tested before a stone can be laid. After an
  // escape a click anywhere on the board restarts it, even while the runner is still leaving.
  if (trap.escaped) {
    setList(kRunnerTile, std::array<double, 2>{0, 0});
    goTo(14, true);
    return;
  }
  if (trap.caught) {
    if (runner && clickedOn(runner)) {
      thisWorld->setInventory(engine::item::stagBeetle, true);
      runner->setVisible(false);
      thisWorld->setFrame(board, done);
    }
    return;
  }
  rt::Clip* body = runner ? runner->childAs<rt::Clip>("binnen") : nullptr;
  if (!body || body->currentFrame() != 1) return;
  const std::vector<int> at = wholeList(kRunnerTile);
  bool laid = false;
  // Rows and columns run from 1 to 7, so the edge stays open as the goal of the walks. The loop
  // goes on after a hit, but however many tiles the click covers, the runner answers once.
  for (int row = 1; row < kBoardSize - 1; ++row) {
    for (int col = 1; col < kBoardSize - 1; ++col) {
      rt::Clip* tile = trap.tiles[row][col];
      if (!tile || trap.state[row][col] != freeTile || (col == at[0] && row == at[1]) || !clickedOn(tile)) continue;
      trap.state[row][col] = blocked;
      tile->gotoAndStop(blocked);
      if (rt::DisplayObject* stone = tile->child("binnen")) {
        // Dropped in from above; it stays inside its tile, so it can fall over
        // the board's picture instead of redrawing all 81 tiles every frame.
        const double rest = stone->y();
        stone->setRotation(rt::random() * 360);
        stone->setY(rest - 20);
        tweenOverPicture(stone, 0.6, {{"y", rest}}, {.ease = rt::Ease::BounceOut});
      }
      laid = true;
    }
  }
  if (laid) moveRabbit(board);
}

// The runner tries random walks from its tile and takes the first step of the
// shortest one to the edge; with nowhere to step it is caught.
void wereld10_5::moveRabbit(rt::Clip* board) {
  rt::Clip* holder = board->childAs<rt::Clip>("tiles");
  rt::Clip* runner = board->childAs<rt::Clip>("rabbit");
  rt::Clip* body = runner ? runner->childAs<rt::Clip>("binnen") : nullptr;
  if (!holder || !body) return;
  const std::vector<int> at = wholeList(kRunnerTile);
  const Tile from{at[0], at[1]};
  const auto passable = [this](Tile t) { return onBoard(t) && trap.state[t.row][t.col] != blocked; };

  const int walks = trap.cornered ? kCorneredWalks : kWalks;
  int failed = 0;
  // One more than the 100 of a failed walk, so even a failed walk supplies a step. A runner shut
  // in a pocket keeps moving inside it; from an inner tile, bestStep stays empty only when no
  // neighbour is passable.
  int bestLength = kWalkLength + 1;
  std::optional<Tile> bestStep;
  for (int w = 0; w < walks; ++w) {
    Tile cur = from;
    std::optional<Tile> first;
    int length = kWalkLength;
    bool reached = false;
    for (int i = 0; i < kWalkLength; ++i) {
      if (onEdge(cur)) {
        // A runner beside the edge gets there at i = 1, which gives length 2. The test comes
        // before the step, so a walk that arrives with its hundredth step still counts as failed.
        length = i + 1;
        reached = true;
        break;
      }
      std::vector<Tile> choices;
      for (Tile n : around(cur))
        if (passable(n)) choices.push_back(n);
      // Only the starting tile can be shut in on all sides, because after a step the tile just
      // left is passable. The walk then idles to its end and first stays empty.
      if (choices.empty()) continue;
      const Tile next = choices[static_cast<size_t>(rt::random() * choices.size())];
      if (i == 0) first = next;
      cur = next;
    }
    if (!reached) ++failed;
    if (length < bestLength) {
      bestLength = length;
      bestStep = first;
    }
  }
  // When 499 or all of the 500 walks fail, later moves try just 10. Nothing here clears the flag,
  // so it lasts as long as the view's trap state.
  if (failed >= kWalks - 1) trap.cornered = true;
  if (!bestStep) {
    trap.caught = true;
    return;
  }

  const Tile to = *bestStep;
  setList(kRunnerTile, std::array<double, 2>{static_cast<double>(to.col), static_cast<double>(to.row)});
  const rt::Point a = tilePlace(from), b = tilePlace(to);
  body->setRotation(headingFor(a, b));
  body->gotoAndStop(2);
  play("rustle");
  // The runner is the board's top part: it moves over the board's picture.
  tweenOverPicture(runner, 0.6, {{"x", b.x + holder->x()}, {"y", b.y + holder->y()}},
    {.onComplete = [this, runner, body, to] {
      // Frame 1 lets clickRabbit take the next stone; during the move it was 2, which turns clicks
      // away. On an edge tile the body goes back to 2 and escaped takes over.
      body->gotoAndStop(1);
      if (!onEdge(to)) return;
      // Out it runs, away by its quarter of the board.
      trap.escaped = true;
      body->gotoAndStop(2);
      const bool left = runner->x() < 300, up = runner->y() < 200;
      body->setRotation(left ? (up ? 45 : 315) : (up ? 135 : 225));
      tweenOverPicture(runner, 3,
                       {{"x", runner->x() + (left ? -100 : 100)}, {"y", runner->y() + (up ? -100 : 100)}});
      play("rustle2");
    }});
}

// ---------------------------------------------------------------- the peep box

void wereld10_5::showSegments(rt::Clip* box, const std::vector<double>& segments) {
  rt::Clip* disc = box->childAs<rt::Clip>("schijf");
  if (!disc) return;
  for (size_t k = 0; k < segments.size(); ++k)
    if (rt::Clip* part = disc->childAs<rt::Clip>("part" + std::to_string(k)))
      part->gotoAndStop(shell::whole(segments[k]));
}

void wereld10_5::makeKijkdoos(rt::Clip* box) {
  std::vector<double> segments = list(kSegments);
  // Segment 0 starts as 1 and has no slot to change it, so a 0 there marks a list that was not
  // stored yet.
  if (segments.empty() || segments[0] == 0) segments.assign(kStartSegments.begin(), kStartSegments.end());
  showSegments(box, segments);
  setList(kSegments, segments);
  if (box->currentFrame() != solved) return;
  // Solved, it spins for good; solving started that spin already.
  play("rattle");
  // When clickKijkdoos has just solved the box, its own tween is turning the crank. On a later
  // build nothing moves yet, so the crank is put a quarter turn on at once.
  if (spinning) return;
  if (rt::DisplayObject* crank = box->child("hendel")) crank->setRotation(crank->rotation() + 90);
  startSpin(box);
}

void wereld10_5::clickKijkdoos(rt::Clip* box, int item) {
  std::vector<double> segments = list(kSegments);
  rt::Clip* disc = box->childAs<rt::Clip>("schijf");
  rt::DisplayObject* crank = box->child("hendel");
  if (!disc || segments.size() != kStartSegments.size()) return;
  const auto slide = [&](int frame, std::string_view sound) {
    box->gotoAndStop(frame);
    tweenFrom(disc, 1, {{"y", disc->y() + 40}});
    showSegments(box, segments);
    play(sound);
  };

  if (box->currentFrame() == discOut) {
    for (size_t s = 0; s < kSlotSegments.size(); ++s) {
      if (!clickedOn(disc->child(s == 0 ? "vlak1" : "vlak2"))) continue;
      double& entry = segments[static_cast<size_t>(kSlotSegments[s])];
      const bool first = s == 0;
      // Either paper fits either slot. Paper 91 in the first sets segment 1 to 2 and paper 92 in
      // the second sets segment 4 to 5, which turns 1, 10, 3, 4, 10, 6, 7, 8 into 1 to 8.
      if (entry >= kEmptySegment && (item == engine::item::pieceOfPaper91 || item == engine::item::pieceOfPaper92)) {
        thisWorld->useItem();
        const bool paper91 = item == engine::item::pieceOfPaper91;
        entry = paper91 ? kPaper91Picture : kPaper92Picture;
        play(first ? (paper91 ? "woosh2" : "woosh3") : (paper91 ? "woosh" : "woosh2"));
      } else if (entry == kPaper91Picture || entry == kPaper92Picture) {
        thisWorld->setInventory(entry == kPaper91Picture ? engine::item::pieceOfPaper91 : engine::item::pieceOfPaper92, true);
        entry = kEmptySegment;
        play(first ? "woosh4" : "woosh3");
      } else {
        continue;
      }
      setList(kSegments, segments);
      showSegments(box, segments);
      return;
    }
  }
  // During a spin a click is only a request: rotateSchijf acts on it at its next step, and ignores
  // it once the box is solved.
  if (spinning) {
    stopAsked = true;
    return;
  }
  if (box->currentFrame() == discIn && clickedOn(disc)) {
    slide(discOut, "woosh1");
    // Without this return the new frame, discOut, would pass the next test and the same click
    // would slide the disc back in.
    return;
  }
  if (box->currentFrame() == discOut && (clickedOn(disc) || clickedOn(crank))) {
    slide(discIn, "woosh2");
    return;
  }
  if (box->currentFrame() == discIn && crank && clickedOn(crank)) {
    view.noteRest(*crank);
    tween(crank, 1, {{"rotation", view.restRotation(*crank) + 90}});
    // The disc spins whatever the slots hold. The spin must start before the box is set to solved,
    // or makeKijkdoos below would find spinning unset and turn the crank another 90 degrees
    // itself.
    startSpin(box);
    if (segments[static_cast<size_t>(kSlotSegments[0])] == kPaper91Picture &&
        segments[static_cast<size_t>(kSlotSegments[1])] == kPaper92Picture) {
      setCopied(box, solved);
      lightLamp(kPeepLamp);
      makeKijkdoos(box);
    }
  }
}

void wereld10_5::startSpin(rt::Clip* box) {
  if (spinning) return;
  // Set before the first step, because rotateSchijf clears it when it cannot run. The other way
  // round it would stay set with nothing turning, and clicks would be taken as requests to stop.
  spinning = true;
  rotateSchijf(box);
}

// One step of the spin: the disc turns a segment on while the shutter blinks;
// unsolved, it stops when asked or after twenty steps and the crank returns.
void wereld10_5::rotateSchijf(rt::Clip* box) {
  rt::Clip* disc = box->childAs<rt::Clip>("schijf");
  if ((stopAsked || spinCount.value_or(0) >= kSpinSteps) && box->currentFrame() != solved) {
    // Reset to 0, not to empty: the first spin of a view counts from 0 and makes 21 turns of 45
    // degrees if nobody stops it, and later ones count from 1 and make 20.
    spinCount = 0;
    stopAsked = false;
    spinning = false;
    if (rt::DisplayObject* crank = box->child("hendel")) tween(crank, 1, {{"rotation", view.restRotation(*crank)}});
    return;
  }
  spinCount = spinCount ? *spinCount + 1 : 0;
  if (!disc || !box->stage()) {
    spinning = false;
    return;
  }
  if (rt::DisplayObject* shutter = box->child("luik")) {
    shutter->setAlpha(0);
    later(0.01, [shutter] { shutter->setAlpha(1); });
  }
  tween(disc, 0.1, {{"rotation", disc->rotation() - 45}},
        {.ease = rt::Ease::Linear, .onComplete = [this, box] { rotateSchijf(box); }});
}

// ---------------------------------------------------------------- the radio

void wereld10_5::clickRadio(rt::Clip* radio) {
  rt::Clip* compartment = radio->childAs<rt::Clip>("binnen");
  if (radio->currentFrame() == tuned) {
    if (compartment && clickedOn(compartment) && compartment->currentFrame() == compartment->totalFrames()) {
      thisWorld->setOtherFrame(6, radioKeyTaken, 4);
      thisWorld->setFrame(radio, radioKeyTaken);
      thisWorld->setInventory(engine::item::key94, true);
    }
    return;
  }
  if (radio->currentFrame() == radioKeyTaken || busy(radio)) return;
  rt::DisplayObject* begin = radio->child("beginSchuif");
  rt::DisplayObject* end = radio->child("endSchuif");
  rt::DisplayObject* needle = radio->child("schuif");
  if (!begin || !end || !needle) return;
  // Four places have three gaps between them: with the ends at 10 and 100 a step is 30, and place
  // 2 puts the needle at 70.
  const double step = (end->x() - begin->x()) / kLastPlace;
  bool onKnob = false;
  for (int k = 1; k <= 2; ++k) {
    rt::Clip* knob = radio->childAs<rt::Clip>("knop" + std::to_string(k));
    if (!knob || !clickedOn(knob)) continue;
    onKnob = true;
    const int by = k == 1 ? -1 : 1;
    // At either end of the scale the knob does not turn, but onKnob is already set, so the place
    // is noted again and its station replayed.
    if ((by < 0 && place == 0) || (by > 0 && place == kLastPlace)) break;
    place += by;
    setBusy(radio, true);
    tween(needle, 0.5, {{"x", begin->x() + place * step}});
    if (rt::DisplayObject* face = knob->child("binnen")) {
      face->setRotation(0);
      tween(face, 0.5, {{"rotation", 360.0 * by}},
            {.ease = rt::Ease::BackOut, .onComplete = [this, radio] { setBusy(radio, false); }});
    } else {
      setBusy(radio, false);
    }
    break;
  }
  // A click that misses the knobs also notes the place, and such a repeat breaks a run. From place
  // 0, knob 2 three times, knob 1, knob 2, then knob 1 three times gives the eight places of
  // kTuning.
  history.push_back(place);
  while (history.size() > kTuning.size()) history.pop_front();
  if (std::equal(history.begin(), history.end(), kTuning.begin(), kTuning.end())) thisWorld->setFrame(radio, tuned);
  if (onKnob) {
    shell::Sounds::playRadio(kStations[static_cast<size_t>(place)]);
    play("radioNoise");
  }
}

// ---------------------------------------------------------------- the chest and the bird cage

// The opened chest lets go of the cage's door.
void wereld10_5::clickChest(rt::Clip*) {
  // This runs in the chest's own view, 33, so the cage's frame is set by hand in both places that
  // show it: 23 and wall 3.
  thisWorld->setOtherFrame(1, chestOpened, 23);
  thisWorld->setOtherFrame(5, chestOpened, 3);
  goTo(23, true);
}

void wereld10_5::makeContainer(rt::Clip* cage) {
  const engine::Cell straps[] = {kStrap1, kStrap2};
  for (int k = 1; k <= 2; ++k) {
    const int frame = wholeCell(straps[k - 1]);
    if (frame <= 0) continue;
    const std::string n = std::to_string(k);
    rt::Clip* bird = cage->childAs<rt::Clip>("vogel");
    if (rt::Clip* strap = bird ? bird->childAs<rt::Clip>("riem" + n) : nullptr) strap->gotoAndStop(frame);
    if (rt::Clip* lock = cage->childAs<rt::Clip>("slot" + n)) lock->gotoAndStop(frame);
  }
  // Both straps open behind open doors free the bird. The next build finds birdFree and moves on
  // to birdGone, for example at wall 3, where clickContainer sends the player once the bird is
  // loose.
  if (wholeCell(kStrap1) >= opened && wholeCell(kStrap2) >= opened && cage->currentFrame() == doorsOpen) {
    setCopied(cage, birdFree);
  } else if (cage->currentFrame() == birdFree) {
    setCopied(cage, birdGone);
    // The bird's wing is the switch panel's missing grip.
    if (shell::entry(thisWorld->setItemArray(), 2, 3) < static_cast<double>(wingIn)) thisWorld->setOtherFrame(3, wingIn, 2);
  }
  rt::Clip* bird = cage->childAs<rt::Clip>("vogel");
  if (bird && cage->currentFrame() >= birdFree) bird->gotoAndStop(cage->currentFrame() == birdFree ? loose : flown);
}

bool wereld10_5::clickLock(rt::Clip* cage, int k, int item) {
  const std::string n = std::to_string(k);
  rt::Clip* lock = cage->childAs<rt::Clip>("slot" + n);
  // False lets clickContainer go on to the other lock, the doors and the lever. A lock that is
  // already open answers false as well, so it does not swallow the click.
  if (!lock || !clickedOn(lock)) return false;
  const engine::Cell strap = k == 1 ? kStrap1 : kStrap2;
  const int key = k == 1 ? engine::item::key93 : engine::item::key94;
  if (lock->currentFrame() == 1 && item == key) {
    thisWorld->useItem();
    // The cell is set first because makeContainer reads the frames from it. A lock takes two
    // clicks: the right key makes the cell 2, and the next click makes it 3.
    setCell(strap, keyIn);
    makeContainer(cage);
    play("unlockLock");
  } else if (lock->currentFrame() == keyIn) {
    setCell(strap, opened);
    play("metal");
    makeContainer(cage);
  } else if (lock->currentFrame() == 1) {
    play("metal");
    thisWorld->makeBump(lock);
  } else {
    return false;
  }
  return true;
}

void wereld10_5::clickContainer(rt::Clip* cage, int item) {
  rt::Clip* bird = cage->childAs<rt::Clip>("vogel");
  if (frameOf(bird) == loose) {
    goTo(3);
    return;
  }
  if (cage->currentFrame() == closed && clickedOn(cage->child("vlak"))) {
    goTo(33, true);
    return;
  }
  if (!clickLock(cage, 1, item) && !clickLock(cage, 2, item)) {
    rt::DisplayObject* lever = cage->child("hendel");
    if (cage->currentFrame() == chestOpened) {
      setCopied(cage, doorsOpen);
      if (rt::DisplayObject* door = cage->child("doorR")) tweenFrom(door, 1, {{"x", door->x() - 50}});
      if (rt::DisplayObject* door = cage->child("doorL")) tweenFrom(door, 1, {{"x", door->x() + 50}});
      play("metalDoor");
    } else if (cage->currentFrame() == doorsOpen && lever && clickedOn(lever)) {
      view.noteRest(*lever);
      if (!leverPulled) {
        // Current through the perch: the bird shakes, and after five pulls brings up its berries.
        leverPulled = true;
        tween(lever, 0.5, {{"rotation", view.restRotation(*lever) + 90}});
        if (bird) bird->gotoAndStop(underCurrent);
        play("parrot");
        shell::Sounds::playRadio("tesla");
        // The first pull counts as 0, so the test for 5 is met on the sixth pull within one view.
        pulls = pulls ? *pulls + 1 : 0;
        rt::Clip* berries = bird ? bird->childAs<rt::Clip>("berries") : nullptr;
        if (*pulls >= 5 && cell(kBerriesTaken) != 1 && berries) berries->gotoAndStop(shown);
      } else {
        leverPulled = false;
        shell::Sounds::stopRadio();
        tween(lever, 0.5, {{"rotation", view.restRotation(*lever)}});
        if (bird) bird->gotoAndStop(perched);
        play("tokWood3");
      }
    }
  }
  if (frameOf(bird) != underCurrent) return;
  rt::Clip* berries = bird->childAs<rt::Clip>("berries");
  if (!berries || !clickedOn(berries)) return;
  // One click pulls the sprig out and a second takes it. With kBerriesTaken at 1, later pulls of
  // the lever bring up no more berries.
  if (berries->currentFrame() == shown) {
    berries->gotoAndStop(pulled);
    if (rt::DisplayObject* sprig = berries->child("binnen"))
      tween(sprig, 1, {{"x", sprig->x() + 70}}, {.ease = rt::Ease::BackOut});
  } else if (berries->currentFrame() == pulled) {
    berries->gotoAndStop(taken);
    setCell(kBerriesTaken, 1);
    openMenu(shell::menu::recipeBook, shell::guest::pigeon, shell::ingredient::third);
  }
}
