// The trap board, the peep box, the radio and the bird cage.
#include <cmath>

#include "platform/cairo/cairo_canvas.h"
#include "runtime/render.h"
#include "tests/pigeon_room/pigeon_room.h"
#include "tests/pigeon_room/trap_board.h"

namespace pigeon_room {
namespace {

// Each test opens a close-up by its position number, works it through clicks on named parts, and
// reads back the frame on show, the saved info and stored frames, and the logged sounds. Tests
// that need a later state write it into the save and call moveTo on the same position, which
// builds the view again from what was written. Moves take time, so the waits between clicks belong
// to the rules tested: a click during a jump or a spin has another effect than one after it.
constexpr std::pair<int, int> kStones[] = {{5, 1}, {1, 5}, {1, 3}, {5, 4}, {2, 1}, {4, 7}, {7, 3}};

class Puzzles : public PigeonRoom {
 protected:
  // What the radio channel loops now: the last looping sound other than the room's music.
  std::string radio() {
    // The newest looping play decides. If its channel has gone silent the answer is empty, and
    // older loops are not looked at, so a station that was replaced cannot show up as the present
    // one.
    for (auto it = d.audio.calls.rbegin(); it != d.audio.calls.rend(); ++it)
      if (it->op == "play" && it->loops > 1 && it->asset != "music5MC")
        return d.audio.playing(it->channel) ? it->asset : "";
    return "";
  }
  std::vector<double> segments() {
    // Entry k of the result is the picture in segment k of the disc; 10 is what an empty segment
    // holds.
    std::vector<double> s;
    for (int k = 0; k < 8; ++k) s.push_back(info(24, k));
    return s;
  }
  // The disc's turn over a while, summed frame by frame.
  double turnOver(double seconds) {
    rt::DisplayObject* disc = part(1, "schijf");
    double total = 0, last = disc->rotation();
    // Thirty frames count as one second, so turnOver(2) takes 60 samples.
    for (int f = 0; f < seconds * 30; ++f) {
      d.advanceFrames(1);
      double step = disc->rotation() - last;
      // Takes out the jump where the rotation wraps. From 170 to -170 the raw step is -340, which
      // rounds to -1 turn and becomes 20. This holds while the disc turns less than 180 degrees in
      // a frame.
      step -= 360 * std::round(step / 360);
      total += step;
      last = disc->rotation();
    }
    return total;
  }
  // The wait lets the needle reach its new place, so callers can compare its position exactly and
  // turn the next knob at once.
  void turnKnob(int k) {
    clickPart(1, "knop" + std::to_string(k));
    d.advanceSeconds(0.6);
  }
};

// ---------------------------------------------------------------- the trap board

TEST_F(Puzzles, TheBoardIsLaidWithSevenStonesAndTheRunnerInTheMiddle) {
  open(14);
  for (int row = 0; row < kBoard; ++row)
    for (int col = 0; col < kBoard; ++col) {
      rt::Clip* t = tileAt(*this, col, row);
      ASSERT_NE(t, nullptr);
      const bool edge = row == 0 || col == 0 || row == 8 || col == 8;
      // The pairs are column first, then row. None of the seven lies on the edge, so the order of
      // the two tests in the next line does not matter.
      const bool stone = std::find(std::begin(kStones), std::end(kStones), std::pair{col, row}) != std::end(kStones);
      EXPECT_EQ(t->currentFrame(), stone ? 2 : edge ? 3 : 1) << col << "," << row;
      // Even rows lie half a tile to the right: tile (4,4) is at 260 + 70 + 32.5 = 362.5.
      // BoardView::around depends on the same shift when it picks the diagonal neighbours.
      EXPECT_DOUBLE_EQ(t->x(), 65.0 * col + 70 + (row % 2 == 0 ? 32.5 : 0));
      EXPECT_DOUBLE_EQ(t->y(), 48.0 * row);
    }
  EXPECT_EQ(info(14, 0), 4);
  EXPECT_EQ(info(14, 1), 4);
  rt::DisplayObject* runner = part(1, "rabbit");
  rt::Clip* centre = tileAt(*this, 4, 4);
  // A tile's position is relative to its holder, so the holder's own offset is added before it is
  // compared with the runner's.
  EXPECT_DOUBLE_EQ(runner->x(), centre->x() + part(1, "tiles")->x());
  EXPECT_DOUBLE_EQ(runner->y(), centre->y() + part(1, "tiles")->y());
}

TEST_F(Puzzles, EdgesStonesAndTheRunnersOwnTileTakeNoStone) {
  open(14);
  rt::DisplayObject* runner = part(1, "rabbit");
  const double x = runner->x(), y = runner->y();
  quiet();
  // In order: the left edge, the bottom edge, a stone laid at the start, and the tile the runner
  // stands on.
  for (auto [col, row] : {std::pair{0, 4}, {4, 8}, {5, 1}, {4, 4}}) {
    SCOPED_TRACE(std::to_string(col) + "," + std::to_string(row));
    const int before = tileAt(*this, col, row)->currentFrame();
    clickTile(*this, col, row);
    // Long enough for a jump to finish, so a click that was wrongly accepted would show in the
    // runner's position below.
    d.advanceSeconds(0.7);
    EXPECT_EQ(tileAt(*this, col, row)->currentFrame(), before);
  }
  EXPECT_FALSE(played("rustle")) << "the runner stays";
  EXPECT_DOUBLE_EQ(runner->x(), x);
  EXPECT_DOUBLE_EQ(runner->y(), y);
}

TEST_F(Puzzles, AStoneMakesTheRunnerJumpToANeighbour) {
  open(14);
  quiet();
  clickTile(*this, 2, 6);
  EXPECT_EQ(tileAt(*this, 2, 6)->currentFrame(), 2);
  EXPECT_TRUE(played("rustle"));
  EXPECT_EQ(partFrame(1, "rabbit/binnen"), 2) << "jumping";
  // Tile (6,6) is free, so the jump in progress is the reason why it takes no stone.
  clickTile(*this, 6, 6);
  EXPECT_EQ(tileAt(*this, 6, 6)->currentFrame(), 1) << "no stone while it jumps";
  d.advanceSeconds(0.7);
  EXPECT_EQ(partFrame(1, "rabbit/binnen"), 1);
  const Spot at{static_cast<int>(info(14, 0)), static_cast<int>(info(14, 1))};
  // On an even row the six neighbours of (4,4) are (5,4), (3,4), (4,3), (4,5), (5,3) and (5,5).
  // The list includes the stone at (5,4), so this checks the length of the step and not whether
  // the tile was free.
  const std::vector<Spot> next = BoardView::around({4, 4});
  EXPECT_NE(std::find(next.begin(), next.end(), at), next.end()) << "one step";
  rt::Clip* tile = tileAt(*this, at.col, at.row);
  EXPECT_NEAR(part(1, "rabbit")->x(), tile->x() + part(1, "tiles")->x(), 1e-6);
}

// A stone's fall and the runner's jump move over the board's picture: the 81
// tiles are not drawn again on every frame of them.
TEST_F(Puzzles, AStoneAndTheJumpMoveWithoutRedrawingTheBoardEachFrame) {
  open(14);
  quiet();
  platform::CairoCanvas canvas(1000, 600);
  rt::Renderer renderer;
  const rt::Matrix toDevice = rt::Matrix::scale(1.25, 1.25);
  // Rendered once before the click, so that the first drawing of the board is not counted among
  // the frames below.
  renderer.render(canvas, d.stage(), toDevice);
  rt::DisplayObject* stone = tileAt(*this, 2, 6)->child("binnen");
  ASSERT_NE(stone, nullptr);
  const double rest = stone->y();
  clickTile(*this, 2, 6);
  int tilesDrawn = 0;  // frames that drew the tiles again, not from the board's picture
  // 21 frames are the 0.7 s that the other tests allow for a jump.
  for (int frame = 0; frame < 21; ++frame) {
    d.advanceFrames(1);
    renderer.render(canvas, d.stage(), toDevice);
    // Drawing the tiles one by one takes the count above 81; a frame that reuses the board's
    // picture stays at or below it. The comparison adds 1 for each frame that drew them again.
    tilesDrawn += renderer.stats.objectsDrawn > kBoard * kBoard;
  }
  EXPECT_LE(tilesDrawn, 2) << "the click's frame and the landing's";
  EXPECT_DOUBLE_EQ(stone->y(), rest);
  EXPECT_FALSE(stone->aboveCache()) << "back in the board's picture";
  EXPECT_FALSE(part(1, "rabbit")->aboveCache());
  EXPECT_EQ(partFrame(1, "rabbit/binnen"), 1) << "landed";
}

TEST_F(Puzzles, ARunnerThatReachesTheEdgeEscapesAndTheNextClickStartsAgain) {
  open(14);
  // The board is read afresh each turn, because both the stones and the runner have changed. Ten
  // turns bound the loop, and the ASSERT after it tells an escape from running out of turns.
  for (int turn = 0; turn < 10 && !BoardView::edge(readBoard(*this).runner); ++turn) {
    // Stones far from the runner's way.
    for (Spot s : readBoard(*this).candidates()) {
      // Skips tiles fewer than four columns and rows away in sum. With the runner at (4,4) the
      // first candidate, (1,1), is 3 + 3 = 6 away and gets the first stone.
      if (std::abs(s.col - readBoard(*this).runner.col) + std::abs(s.row - readBoard(*this).runner.row) < 4) continue;
      clickTile(*this, s.col, s.row);
      break;
    }
    d.advanceSeconds(0.7);
  }
  ASSERT_TRUE(BoardView::edge(readBoard(*this).runner));
  EXPECT_TRUE(played("rustle2")) << "off it runs";
  EXPECT_EQ(partFrame(1, "rabbit/binnen"), 2);
  // The runner needs this time to leave the board; the click that follows starts the new game and
  // can land anywhere on it.
  d.advanceSeconds(3.2);
  releaseAt({300, 240});
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 14);
  EXPECT_EQ(info(14, 0), 4);
  EXPECT_EQ(info(14, 1), 4);
  int stones = 0;
  for (int row = 0; row < kBoard; ++row)
    for (int col = 0; col < kBoard; ++col) stones += tileAt(*this, col, row)->currentFrame() == 2;
  EXPECT_EQ(stones, 7) << "a new game";
}

TEST_F(Puzzles, AWalledInRunnerIsCaughtWithoutMovingAndBecomesTheStagBeetle) {
  open(14);
  // Fixes the random draws, so that the game takes the same course on each run.
  d.runtime().random().seed(5);
  catchTheRunner(*this);
  // An ASSERT inside catchTheRunner returns from that helper alone, so its failure has to be
  // checked here to end the test.
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(frameOf(1), 2);
  EXPECT_EQ(storedFrame(14, 1), 2);
  EXPECT_FALSE(part(1, "rabbit")->visible());
  moveTo(14);
  EXPECT_FALSE(part(1, "rabbit")->visible()) << "done for good";
  quiet();
  clickTile(*this, 3, 3);
  EXPECT_EQ(tileAt(*this, 3, 3)->currentFrame(), 1);
}

// ---------------------------------------------------------------- the peep box

TEST_F(Puzzles, TheDiscHasTwoEmptySegmentsAndPullsOutWithoutBeingStored) {
  open(24);
  // A filled segment holds its index plus one. The two gaps therefore lack 2 and 5, which are the
  // pictures on papers 91 and 92.
  EXPECT_EQ(segments(), (std::vector<double>{1, 10, 3, 4, 10, 6, 7, 8}));
  for (int k = 0; k < 8; ++k) EXPECT_EQ(partFrame(1, "schijf/part" + std::to_string(k)), segments()[k]);
  clickPart(1, "schijf");
  EXPECT_EQ(frameOf(1), 2);
  EXPECT_TRUE(played("woosh1"));
  // Pulling the disc out changes the frame on show but not the stored one, which is why the next
  // build has it back in.
  EXPECT_EQ(storedFrame(24, 1), 1);
  moveTo(24);
  EXPECT_EQ(frameOf(1), 1) << "back in at the next build";
}

TEST_F(Puzzles, PapersGoInTheSlotsAndComeBack) {
  open(24);
  give(91);
  give(92);
  clickPart(1, "schijf");
  struct Case {
    int item;
    const char* slot;
    int segment;
    double picture;
    const char* sound;
  };
  // The papers go in the wrong way round on purpose: either slot takes either paper, and the
  // segment records which picture it got.
  for (Case c : {Case{92, "schijf/vlak1", 1, 5, "woosh3"}, Case{91, "schijf/vlak2", 4, 2, "woosh"}}) {
    SCOPED_TRACE(c.slot);
    quiet();
    use(c.item, 1, c.slot);
    EXPECT_EQ(info(24, c.segment), c.picture);
    EXPECT_FALSE(holds(c.item));
    EXPECT_TRUE(played(c.sound));
    EXPECT_EQ(partFrame(1, "schijf/part" + std::to_string(c.segment)), c.picture);
  }
  quiet();
  // With no paper in hand, a click on a filled slot gives its paper back and sets the segment to
  // 10 again.
  clickPart(1, "schijf/vlak1");
  EXPECT_TRUE(holds(92)) << "taken back";
  EXPECT_EQ(info(24, 1), 10);
  EXPECT_TRUE(played("woosh4"));
  clickPart(1, "schijf/vlak2");
  EXPECT_TRUE(holds(91));
  EXPECT_TRUE(played("woosh3"));
  EXPECT_EQ(segments(), (std::vector<double>{1, 10, 3, 4, 10, 6, 7, 8}));
  moveTo(24);
  EXPECT_EQ(segments(), (std::vector<double>{1, 10, 3, 4, 10, 6, 7, 8})) << "kept in the save";
}

TEST_F(Puzzles, CrankingWithTheWrongPicturesSpinsTheDiscAndReturnsTheCrank) {
  open(24);
  // The same two pictures as the papers give, swapped between the gaps and written straight into
  // the save.
  setInfo(24, 1, 5);
  setInfo(24, 4, 2);
  moveTo(24);
  rt::DisplayObject* crank = part(1, "hendel");
  const double rest = crank->rotation();
  clickPart(1, "hendel");
  EXPECT_LT(turnOver(1), -300) << "spinning";
  // By now 3.5 s have passed since the crank was turned, and a spin with wrong pictures is over.
  d.advanceSeconds(2.5);
  // The remainder ignores whole turns, so a crank that went all the way round counts as back at
  // rest.
  EXPECT_NEAR(std::remainder(crank->rotation() - rest, 360), 0, 1e-6) << "the crank is back";
  EXPECT_NEAR(turnOver(1), 0, 1e-6) << "the disc is still";
  EXPECT_EQ(frameOf(1), 1);
  EXPECT_EQ(info(2, 3), 0) << "no lamp";

  clickPart(1, "hendel");
  d.advanceSeconds(0.5);
  // A click on the box while it spins cuts the spin short; 1.4 s later the disc must be still.
  clickObject(1);  // asked to stop
  d.advanceSeconds(0.3);
  d.advanceSeconds(1.1);
  EXPECT_NEAR(turnOver(1), 0, 1e-6) << "stopped early";
}

TEST_F(Puzzles, TheRightPicturesSolveTheBoxWhichSpinsOnceAndForGood) {
  open(24);
  // Segments 1 and 4 now hold index plus one like the other six, which is the solution.
  setInfo(24, 1, 2);
  setInfo(24, 4, 5);
  moveTo(24);
  quiet();
  clickPart(1, "hendel");
  EXPECT_EQ(frameOf(1), 3);
  // Solving writes to three places: the close-up, the box on wall 4 and the lamp's entry for wall
  // 2. Each view reads its own copy, so all of them are checked.
  EXPECT_EQ(storedFrame(24, 1), 3);
  EXPECT_EQ(storedFrame(4, 1), 3) << "on the wall too";
  EXPECT_EQ(info(2, 3), 2) << "the third lamp";
  EXPECT_TRUE(played("rattle"));
  // One spin: a segment a tenth of a second.
  EXPECT_NEAR(turnOver(2), -900, 50);
  // Eight segments of 45 degrees at a tenth of a second each make 450 degrees a second, hence -900
  // above and -450 below. This wait outlasts a wrong spin, and the click after it is the kind that
  // would stop one.
  d.advanceSeconds(5);
  clickObject(1);
  EXPECT_NEAR(turnOver(1), -450, 50) << "it never stops";
  moveTo(24);
  // Two spins running together after the rebuild would give about -900 here.
  EXPECT_NEAR(turnOver(1), -450, 50) << "built again, it spins once";
  goToWall(4);
  rt::DisplayObject* disc = part(1, "schijf");
  const double r = disc->rotation();
  // At the pace of the close-up a full turn takes 0.8 s, so after 0.55 s the disc cannot have come
  // round to its old rotation.
  d.advanceSeconds(0.55);
  EXPECT_NE(disc->rotation(), r) << "spinning on the wall";
}

// ---------------------------------------------------------------- the radio

TEST_F(Puzzles, EightTurnsOfTheKnobsOpenTheRadioAndItsKey) {
  open(44);
  rt::DisplayObject* needle = part(1, "schuif");
  const double begin = part(1, "beginSchuif")->x(), end = part(1, "endSchuif")->x();
  // The places run 1, 2, 3, 2, 3, 2, 1, 0, and the stations at places 0 to 3 are music1MC,
  // music2MC, music3MC and music6MC.
  const std::pair<int, const char*> turns[] = {{2, "music2MC"}, {2, "music3MC"}, {2, "music6MC"}, {1, "music3MC"},
                                               {2, "music6MC"}, {1, "music3MC"}, {1, "music2MC"}, {1, "music1MC"}};
  int place = 0;
  for (auto [knob, station] : turns) {
    EXPECT_EQ(frameOf(1), 1);
    quiet();
    turnKnob(knob);
    // Knob 2 moves the needle up one place and knob 1 moves it down. Three steps span the scale,
    // so place 2 lies two thirds of the way from begin to end.
    place += knob == 2 ? 1 : -1;
    EXPECT_NEAR(needle->x(), begin + place * (end - begin) / 3, 1e-6);
    EXPECT_EQ(radio(), station);
    EXPECT_TRUE(played("radioNoise"));
  }
  EXPECT_EQ(frameOf(1), 3);
  EXPECT_EQ(storedFrame(44, 1), 3);
  // The sequence ended at place 0. A knob that still worked would move the needle a third of the
  // scale from there.
  turnKnob(2);
  EXPECT_NEAR(needle->x(), begin, 1e-6) << "solved, the knobs are still";
  d.advanceSeconds(1);
  clickPart(1, "binnen");
  EXPECT_TRUE(holds(94));
  EXPECT_EQ(frameOf(1), 4);
  EXPECT_EQ(storedFrame(4, 6), 4) << "the wall's radio shows the key taken";
  goToWall(4);
  EXPECT_EQ(frameOf(6), 4);
  EXPECT_EQ(radio(), "") << "a wall view stops the radio";
}

TEST_F(Puzzles, AClickOnTheRadiosBodySpoilsTheTuning) {
  open(44);
  // The first seven of the eight right turns, so that the next turn would open the radio if
  // nothing came between.
  for (int knob : {2, 2, 2, 1, 2, 1, 1}) turnKnob(knob);
  clickPart(1, "binnen");  // the place again, not a turn
  turnKnob(1);
  EXPECT_EQ(frameOf(1), 1);
  // The spoilt run came back to place 0, so the full sequence can start again without a reset.
  for (int knob : {2, 2, 2, 1, 2, 1, 1, 1}) turnKnob(knob);
  EXPECT_EQ(frameOf(1), 3) << "a clean sequence still works";
}

TEST_F(Puzzles, AtTheEndsOfTheScaleTheNeedleStaysButThePlaceCounts) {
  open(44);
  rt::DisplayObject* needle = part(1, "schuif");
  const double x = needle->x();
  quiet();
  turnKnob(1);
  EXPECT_DOUBLE_EQ(needle->x(), x);
  EXPECT_EQ(radio(), "music1MC") << "the station still plays";
  // A turn past the far end counts a 3 twice, which is not the tuning.
  for (int knob : {2, 2, 2, 2, 1, 2, 1, 1, 1}) turnKnob(knob);
  // The places counted were 1, 2, 3, 3, 2, 3, 2, 1, 0. The needle ends where the solution ends,
  // but the doubled 3 breaks the sequence.
  EXPECT_EQ(frameOf(1), 1);
}

// ---------------------------------------------------------------- the bird cage

TEST_F(Puzzles, TheOpenedChestLetsTheDoorsSlideOpen) {
  open(23);
  // Stored frame 2 is the cage once its chest has been opened: the doors are free but still shut.
  setStored(23, 1, 2);
  moveTo(23);
  rt::DisplayObject* left = part(1, "doorL");
  const double shut = left->x();
  quiet();
  clickPart(1, "doorL");
  EXPECT_EQ(frameOf(1), 3);
  EXPECT_EQ(storedFrame(3, 5), 3);
  EXPECT_TRUE(played("metalDoor"));
  // The frame and the save change at once while the door is still on its way, so both bounds are
  // strict here and the exact end is checked after the slide.
  EXPECT_LT(left->x(), shut) << "sliding open";
  EXPECT_GT(left->x(), shut - 50);
  d.advanceSeconds(1.1);
  EXPECT_DOUBLE_EQ(left->x(), shut - 50);
}

TEST_F(Puzzles, EachLockTakesItsOwnKeyAndTheFreedBirdLeavesItsWing) {
  open(23);
  // Stored frame 3 is the cage with its doors open, where the locks can be reached.
  setStored(23, 1, 3);
  moveTo(23);
  give(93);
  give(94);
  quiet();
  clickPart(1, "slot1");
  EXPECT_TRUE(played("metal"));
  EXPECT_EQ(partFrame(1, "slot1"), 1);
  use(94, 1, "slot1");
  EXPECT_EQ(partFrame(1, "slot1"), 1) << "the other key";
  EXPECT_TRUE(holds(94));
  // A lock goes from 1 to 2 when its key is put in and from 2 to 3 when it is clicked again. The
  // cage moves on when both are at 3.
  for (auto [lock, key] : {std::pair{1, 93}, {2, 94}}) {
    const std::string n = std::to_string(lock);
    quiet();
    use(key, 1, "slot" + n);
    EXPECT_FALSE(holds(key));
    EXPECT_EQ(info(23, lock), 2);
    EXPECT_EQ(partFrame(1, "slot" + n), 2);
    EXPECT_EQ(partFrame(1, "vogel/riem" + n), 2);
    EXPECT_TRUE(played("unlockLock"));
    clickPart(1, "slot" + n);
    EXPECT_EQ(info(23, lock), 3);
    EXPECT_EQ(partFrame(1, "slot" + n), 3);
  }
  EXPECT_EQ(frameOf(1), 4) << "the bird is free";
  EXPECT_EQ(storedFrame(3, 5), 4);
  EXPECT_EQ(partFrame(1, "vogel"), 4);
  EXPECT_LT(storedFrame(2, 3), 2) << "its wing is not in the panel yet";
  // The click on the freed bird leads back to wall 3, and that step is what empties the cage and
  // puts the wing in the panel of wall 2.
  clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 3);
  EXPECT_EQ(frameOf(5), 5) << "gone";
  EXPECT_EQ(partFrame(5, "vogel"), 5);
  EXPECT_EQ(storedFrame(2, 3), 2) << "the wing is the panel's grip";
  goToWall(2);
  EXPECT_NE(part(3, "vleugel"), nullptr);
}

TEST_F(Puzzles, TheLeverShocksTheBirdAndTheSixthPullBringsUpItsBerries) {
  open(23);
  setStored(23, 1, 3);
  moveTo(23);
  // Each round pulls the lever down and puts it back up, so six pulls take eleven clicks.
  for (int pull = 1; pull <= 6; ++pull) {
    SCOPED_TRACE(pull);
    quiet();
    clickPart(1, "hendel");
    d.advanceSeconds(0.6);
    EXPECT_EQ(partFrame(1, "vogel"), 2) << "under current";
    EXPECT_TRUE(played("parrot"));
    EXPECT_EQ(radio(), "teslaMC");
    EXPECT_EQ(partFrame(1, "vogel/berries"), pull < 6 ? 1 : 2);
    // The lever stays down after the sixth pull, and the berries are picked under current.
    if (pull == 6) break;
    clickPart(1, "hendel");
    d.advanceSeconds(0.6);
    EXPECT_EQ(partFrame(1, "vogel"), 1);
    EXPECT_TRUE(played("tokWood3"));
    EXPECT_EQ(radio(), "");
  }
  rt::DisplayObject* sprig = part(1, "vogel/berries");
  ASSERT_NE(sprig, nullptr);
  // Two clicks are needed: the first brings the sprig to frame 3, and the second, once it has had
  // time to move, takes it and sets info(23, 10).
  clickPart(1, "vogel/berries");
  EXPECT_EQ(partFrame(1, "vogel/berries"), 3);
  d.advanceSeconds(1.1);
  clickPart(1, "vogel/berries");
  EXPECT_EQ(info(23, 10), 1);
  d.advanceSeconds(1);
  EXPECT_EQ(menuName(), "receptMenu");
  EXPECT_EQ(shell::entry(main().progress(), {10, 5, 3}), 1) << "Blackberries";
  main().closeMenu(true);
  d.advanceSeconds(1);

  // The same six pulls on a freshly built cage; the taken flag in the save must keep the berries
  // from coming up again.
  moveTo(23);
  for (int pull = 1; pull <= 6; ++pull) {
    clickPart(1, "hendel");
    d.advanceSeconds(0.6);
    if (pull < 6) {
      clickPart(1, "hendel");
      d.advanceSeconds(0.6);
    }
  }
  EXPECT_EQ(partFrame(1, "vogel/berries"), 1) << "taken once only";
}

TEST_F(Puzzles, LeavingTheCageWithTheLeverPulledStopsTheShock) {
  open(23);
  setStored(23, 1, 3);
  moveTo(23);
  clickPart(1, "hendel");
  d.advanceSeconds(0.6);
  ASSERT_EQ(radio(), "teslaMC");
  // The lever is left down here, so leaving the view must itself stop the loop.
  back();
  EXPECT_EQ(room().currentPos, 3);
  EXPECT_EQ(radio(), "");
}

}  // namespace
}  // namespace pigeon_room
