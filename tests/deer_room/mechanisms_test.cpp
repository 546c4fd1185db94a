// The deer's room mechanisms, driven through the real game: the bottle
// cabinet's pouring game, the bell jar, the mill, the lab, the bucket window,
// the butterfly window and the moth case.
#include "tests/deer_room/deer_room.h"

namespace deer_room {
namespace {

// Drives one mechanism per test by clicks, used items and elapsed time, and checks both what is
// drawn and the info slots and stored frames behind it. Those values outlive a view: moving away
// and back builds it again from them, which several tests use to check what is kept, and others to
// start in the middle by setting values before moveTo. The helpers serve the cabinet's pouring
// game, where a pour is two clicks and a wait. Items tie the mechanisms together, such as the
// mill's powder and the cabinet's water, which go into the lab.
class Mechanisms : public DeerRoom {
 protected:
  // The cabinet at close-up 22, open with its bottles filled from the bucket.
  void openFilledCabinet() {
    open(22);
    // Frame 3 is the open, empty cabinet, set directly so that the pouring tests need no key. The
    // value has to be there before moveTo builds the view.
    setStored(22, 1, 3);
    moveTo(22);
    give(53);
    use(53, 1);
    d.advanceSeconds(1.2);
    ASSERT_EQ(object(1)->currentFrame(), 4);
  }
  // Bottle k keeps its contents in slot k + 1, in decilitres.
  std::vector<double> contents() { return {info(22, 2), info(22, 3), info(22, 4)}; }
  void clickBottle(int k) {
    clickPart(1, "fles" + std::to_string(k));
    d.advanceSeconds(0.3);
  }
  // The next pour waits for the last one's stream to end.
  void pour(int from, int to) {
    // The first click selects the source and the second pours into the target. With something
    // already selected the first click would itself be a pour or a deselection, so callers start
    // with no bottle selected.
    clickBottle(from);
    clickBottle(to);
    d.advanceSeconds(1);
  }
  // The mask's vertical scale is the filled share of the bottle. The bottles hold 10, 5 and 6, so
  // 5 in the first reads 0.5 and 6 in the third reads 1.
  double maskLevel(int k) { return part(1, "fles" + std::to_string(k) + "/maskVlak")->scaleY(); }
};

// The frames are 1 locked, 2 unlocked and 3 open, and wall 2 shows each of these changes through
// its object 8.
TEST_F(Mechanisms, TheCabinetIsLockedUntilTheKeyAndThenOpens) {
  open(22);
  give(52);
  for (int round = 0; round < 3; ++round) {
    quiet();
    if (round == 1) select(52);  // the wrong item is no key either
    clickObject(1);
    EXPECT_TRUE(played("lockedDoor"));
    EXPECT_EQ(speech(), "locked");
    EXPECT_EQ(object(1)->currentFrame(), 1);
    closeSpeech();
  }
  give(56);
  use(56, 1);
  EXPECT_TRUE(played("unlockDoor"));
  EXPECT_FALSE(holds(56)) << "the key stays in the lock";
  EXPECT_EQ(storedFrame(22, 1), 2);
  EXPECT_EQ(storedFrame(2, 8), 2) << "the wall shows it unlocked too";
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 3);
  EXPECT_EQ(storedFrame(2, 8), 3);
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 3) << "an empty open cabinet waits for water";
}

TEST_F(Mechanisms, TheBucketFillsTheBottlesOnceAndStays) {
  openFilledCabinet();
  EXPECT_EQ(contents(), (std::vector<double>{5, 0, 6}));
  EXPECT_TRUE(holds(53)) << "the bucket is never used up";
  EXPECT_NE(storedFrame(2, 8), 4) << "the wall does not show the filled bottles";
  EXPECT_NEAR(maskLevel(1), 0.5, 1e-6);
  EXPECT_NEAR(maskLevel(2), 0, 1e-6);
  EXPECT_NEAR(maskLevel(3), 1, 1e-6);
  quiet();
  // Bottle 2 is empty and has room, so it is the cabinet's frame that refuses the water, not a
  // full bottle.
  use(53, 1, "fles2");
  EXPECT_FALSE(played("pour"));
  EXPECT_EQ(contents(), (std::vector<double>{5, 0, 6})) << "frame 4 takes no more water";
}

// A pour runs until the source is empty or the target is full, and the total stays 11. From 5, 0,
// 6 the first pour, 3 into 1, moves the 5 that fit and leaves 10, 0, 1. The last, 2 into 1, adds 5
// to 3 and gives the 8 wanted.
TEST_F(Mechanisms, NinePoursMeasureEightDecilitres) {
  openFilledCabinet();
  deselect();
  const std::pair<int, int> solution[] = {{3, 1}, {3, 2}, {1, 3}, {3, 2}, {2, 1}, {3, 2}, {1, 3}, {3, 2}, {2, 1}};
  const std::vector<double> after[] = {{10, 0, 1}, {10, 1, 0}, {4, 1, 6}, {4, 5, 2}, {9, 0, 2},
                                       {9, 2, 0},  {3, 2, 6},  {3, 5, 3}, {8, 0, 3}};
  for (size_t i = 0; i < std::size(solution); ++i) {
    SCOPED_TRACE(i + 1);
    quiet();
    // Still frame 4 before each pour, so no earlier step may count as the solution.
    EXPECT_EQ(object(1)->currentFrame(), 4);
    pour(solution[i].first, solution[i].second);
    EXPECT_EQ(contents(), after[i]);
    EXPECT_TRUE(played("pour"));
  }
  // The change to frame 5 comes some time after the last pour, so it needs a wait beyond the one
  // inside pour.
  d.advanceSeconds(1.2);
  EXPECT_EQ(object(1)->currentFrame(), 5);
  EXPECT_NE(storedFrame(2, 8), 5) << "the solved state is not copied to the wall";
  EXPECT_NEAR(maskLevel(1), 0.8, 1e-6);
  // Taking the water gives item 10 and goes on to frame 6, which the wall does show, so its copy
  // skips 4 and 5.
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 6);
  EXPECT_EQ(storedFrame(2, 8), 6);
  EXPECT_TRUE(holds(10));
  // The bottle may be absent or merely hidden in this frame; both count as emptied.
  rt::DisplayObject* first = part(1, "fles1");
  EXPECT_TRUE(!first || !first->visible()) << "bottle 1 is emptied into the water taken";
  quiet();
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 6);
  EXPECT_FALSE(played("ting") || played("tong"));
}

TEST_F(Mechanisms, EmptyAndFullBottlesAndTheSelection) {
  openFilledCabinet();
  deselect();
  struct Case {
    const char* what;
    int from, to;
    std::vector<double> after;
    bool sounds;
  };
  // The cases run on one cabinet, each starting from the contents the last one left. They also
  // check the selection: if the third case left bottle 1 selected, the first click of the fourth
  // would deselect it and nothing would be poured.
  const Case cases[] = {
      {"from the empty bottle", 2, 1, {5, 0, 6}, false},
      {"into the full bottle", 1, 3, {5, 0, 6}, false},
      {"clicking the selected bottle deselects it", 1, 1, {5, 0, 6}, false},
      {"a pour that fits", 1, 2, {0, 5, 6}, true},
      {"a pour that spills back", 3, 2, {0, 5, 6}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    quiet();
    pour(c.from, c.to);
    EXPECT_EQ(contents(), c.after);
    EXPECT_EQ(played("pour"), c.sounds);
  }
  // The first click of a deselected bottle selects it again: it pours.
  pour(3, 1);
  // Had the refused pour before this left bottle 3 selected, clicking 3 would have deselected it
  // and the water would have stayed. Instead all 6 go into the empty bottle 1.
  EXPECT_EQ(contents(), (std::vector<double>{6, 5, 0}));
}

TEST_F(Mechanisms, BottleContentsOutliveTheViewButTheSelectionDoesNot) {
  openFilledCabinet();
  deselect();
  // The resting height is taken before any click, as the reference for a bottle that is not
  // selected.
  const double rest = part(1, "fles3")->y();
  pour(1, 2);
  clickBottle(3);  // selected, then the view is left
  moveTo(2);
  moveTo(22);
  EXPECT_EQ(contents(), (std::vector<double>{0, 5, 6}));
  EXPECT_NEAR(maskLevel(1), 0, 1e-6);
  EXPECT_NEAR(maskLevel(2), 1, 1e-6);
  EXPECT_NEAR(maskLevel(3), 1, 1e-6);
  EXPECT_NEAR(part(1, "fles3")->y(), rest, 1e-6) << "back at rest";
  // Were bottle 3 still selected, this would pour it into bottle 1.
  pour(1, 3);
  // Bottle 1 is empty, so clicking 1 and then 3 moves nothing, while a kept selection would have
  // given 6, 5, 0.
  EXPECT_EQ(contents(), (std::vector<double>{0, 5, 6}));
}

// Water is info 11, 1, the seed info 11, 2 and the light frame 2 of object 12. Info 11, 3 counts
// the plant's stages: 0 not started, 1 grown to frame 50, 2 grown to the end, 3 picked. The test
// withholds one condition at a time before it meets them all.
TEST_F(Mechanisms, TheBellJarGrowsOnlyWhenDownWateredSeededAndLit) {
  open(11);
  give(53);
  give(1);
  auto bell = [&] { return part(1, "stolp"); };
  auto plant = [&] { return partClip(1, "plant"); };
  // The wait lets the bell finish its travel of 100, so that its height can be compared exactly.
  // Up is the smaller y.
  auto toggleBell = [&] {
    clickPart(1, "stolp");
    d.advanceSeconds(1.2);
  };
  const double down = bell()->y();

  toggleBell();
  EXPECT_NEAR(bell()->y(), down - 100, 1e-6);
  use(53, 1, "pot");
  EXPECT_EQ(info(11, 1), 1);
  EXPECT_TRUE(played("pour"));
  EXPECT_TRUE(holds(53)) << "the bucket stays";
  use(1, 1, "pot");
  EXPECT_EQ(info(11, 2), 1);
  EXPECT_FALSE(holds(1));
  d.advanceSeconds(1.1);
  EXPECT_TRUE(part(1, "pot/zaadje")->visible());

  // The click must land on the pot and not on the raised bell, which would lower it.
  clickPartAvoiding(1, "pot", "stolp");  // watered and seeded, but the bell is up
  d.advanceSeconds(2);
  EXPECT_EQ(plant()->currentFrame(), 1);
  EXPECT_EQ(info(11, 3), 0);
  toggleBell();
  EXPECT_NEAR(bell()->y(), down, 1e-6);

  toggleBell();  // down, but the lamp is out: the click only lifts the bell
  EXPECT_NEAR(bell()->y(), down - 100, 1e-6);
  EXPECT_EQ(plant()->currentFrame(), 1);
  // Puts the bell down again, so that the light is the one condition left.
  toggleBell();

  give(8);
  use(8, 12);
  EXPECT_EQ(object(12)->currentFrame(), 2);
  EXPECT_EQ(storedFrame(1, 12), 2);
  EXPECT_TRUE(played("matches"));
  EXPECT_TRUE(holds(8)) << "the matches stay";
  // The matches are kept and could still be selected, and the next click on the bell has to be a
  // plain one.
  deselect();

  quiet();
  // The same click that lifted the bell before now starts the plant, since all four conditions
  // hold.
  toggleBell();
  EXPECT_NEAR(bell()->y(), down, 1e-6) << "growing, the bell stays down";
  EXPECT_TRUE(played("rustle2"));
  EXPECT_EQ(info(11, 3), 1);
  // The first stage stops at frame 50 and waits there; the next click runs the clip to its end,
  // and the one after that picks item 7.
  d.advanceSeconds(2);
  EXPECT_EQ(plant()->currentFrame(), 50);
  clickObject(1);
  EXPECT_EQ(info(11, 3), 2);
  EXPECT_TRUE(played("rustle"));
  d.advanceSeconds(plant()->totalFrames() / 30.0);
  EXPECT_EQ(plant()->currentFrame(), plant()->totalFrames());
  clickObject(1);
  EXPECT_EQ(info(11, 3), 3);
  EXPECT_TRUE(holds(7));
  EXPECT_FALSE(part(1, "plant/zaadjes")->visible());

  // Built again from the info slots, the plant stands at its last frame at once instead of growing
  // anew, and the picked seeds stay gone.
  moveTo(1);
  moveTo(11);
  EXPECT_EQ(plant()->currentFrame(), plant()->totalFrames());
  EXPECT_FALSE(part(1, "plant/zaadjes")->visible());
  EXPECT_TRUE(part(1, "pot/water")->visible());
  EXPECT_TRUE(part(1, "pot/zaadje")->visible());
  EXPECT_EQ(object(12)->currentFrame(), 2);
}

// Info 33, 0 is the glass: 0 empty under the mill, 1 taken away, 2 filled. The object's frame is
// the mill itself: 3 with seeds, 4 after grinding. Grinding needs frame 3 and glass 0 together,
// and since it leaves frame 4 behind, a second glass stays empty.
TEST_F(Mechanisms, TheMillsGlassComesAndGoesAndIsFilledOnlyOnce) {
  open(33);
  auto glassShown = [&] { return part(1, "bakje")->visible(); };
  EXPECT_TRUE(glassShown());
  quiet();
  clickPart(1, "hendel");
  EXPECT_TRUE(played("rattle"));
  EXPECT_EQ(info(33, 0), 0) << "no seeds: only the crank turns";

  clickPart(1, "bakje");
  EXPECT_TRUE(holds(5));
  EXPECT_EQ(info(33, 0), 1);
  EXPECT_FALSE(glassShown());

  give(7);
  use(7, 1, "hendel");
  EXPECT_EQ(object(1)->currentFrame(), 3);
  EXPECT_EQ(storedFrame(33, 1), 3);
  EXPECT_FALSE(holds(7));
  d.advanceSeconds(1.2);
  clickPart(1, "hendel");  // seeds but no glass under the mill
  EXPECT_EQ(object(1)->currentFrame(), 3);

  use(5, 1, "hendel");
  EXPECT_EQ(info(33, 0), 0);
  EXPECT_TRUE(glassShown());
  // Seeds and glass are both in place, so this turn grinds. The powder's mask then takes up to 3.2
  // seconds to reach its end at 30.
  clickPart(1, "hendel");
  EXPECT_EQ(info(33, 0), 2);
  EXPECT_EQ(object(1)->currentFrame(), 4);
  d.advanceSeconds(3.2);
  EXPECT_NEAR(part(1, "bakje/masker")->y(), 30, 1e-6);

  // The filled glass is taken as item 6, the powder for the lab, whereas the empty one came as 5.
  clickPart(1, "bakje");
  EXPECT_TRUE(holds(6));
  EXPECT_EQ(info(33, 0), 1);
  EXPECT_EQ(object(1)->currentFrame(), 4) << "the mill stays ground, with no glass";
  give(5);
  use(5, 1, "hendel");
  clickPart(1, "hendel");
  EXPECT_EQ(info(33, 0), 0) << "a second empty glass is never filled";

  // Sets a full glass directly to check that a newly built view shows the powder at its end
  // position with no wait.
  setInfo(33, 0, 2);
  moveTo(3);
  moveTo(33);
  EXPECT_TRUE(glassShown());
  EXPECT_NEAR(part(1, "bakje/masker")->y(), 30, 1e-6);
}

TEST_F(Mechanisms, TheLabMakesPoisonInAnyOrder) {
  // 'm' lights the burner, 'p' puts the powder in, 'w' the water.
  for (const char* order : {"mpw", "pwm", "wmp", "pmw"}) {
    SCOPED_TRACE(order);
    // Opening the view and handing out matches, powder and water again gives each order the same
    // start.
    open(32);
    for (int item : {8, 6, 10}) give(item);
    for (const char* step = order; *step; ++step) {
      // Checked before each step, so boiling after one or two ingredients would fail here, while
      // the state after the third is checked below the loop.
      EXPECT_NE(info(32, 2), 3) << "nothing boils before all three are in";
      if (*step == 'm') use(8, 1);
      if (*step == 'p') use(6, 1, "zaad");
      if (*step == 'w') use(10, 1, "vocht");
    }
    EXPECT_EQ(info(32, 1), 2);
    EXPECT_EQ(info(32, 2), 3) << "the last ingredient sets it boiling";
    EXPECT_EQ(object(1)->currentFrame(), 3);
    EXPECT_EQ(storedFrame(2, 4), 3);
    EXPECT_TRUE(holds(5)) << "the powder's glass comes back";
    EXPECT_FALSE(holds(9));
    // The poison is taken with a plain click, so the ingredient used last must not be selected.
    deselect();
    clickObject(1);
    EXPECT_TRUE(holds(9));
    EXPECT_EQ(info(32, 2), 4);
    EXPECT_EQ(object(1)->currentFrame(), 2);
    EXPECT_EQ(storedFrame(2, 4), 2);
    // Entering the view again checks that the emptied lab is built from its stored state.
    moveTo(32);
    EXPECT_EQ(partClip(1, "vocht")->currentFrame(), 4);
    EXPECT_EQ(partClip(1, "zaad")->currentFrame(), 2);
    // A fresh lab for the next order.
    setStored(32, 1, 1);
    // The wall's copy is reset with the close-up's, or the next order would start with a used lab
    // on wall 2.
    setStored(2, 4, 1);
    setInfo(32, 1, 0);
    setInfo(32, 2, 0);
    clearInventory();
  }
}

// Info 44, 1 is the rope, 0 up and 1 down. Info 44, 2 is what hangs on it: 0 nothing, 2 the empty
// bucket, 3 the full one. Raising the lowered rope fills a bucket that hangs there, and a click
// with the full one up takes it as item 53.
TEST_F(Mechanisms, TheBucketWindowFillsTheBucketAndIgnoresClicksWhileThePulleyTurns) {
  open(44);
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 2);
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 3);
  EXPECT_EQ(storedFrame(4, 4), 3);

  // Lowering and raising without a bucket changes only the rope's slot.
  clickObject(1);
  EXPECT_EQ(info(44, 1), 1);
  d.advanceSeconds(2.2);
  clickObject(1);
  EXPECT_EQ(info(44, 1), 0);
  EXPECT_EQ(info(44, 2), 0);
  d.advanceSeconds(2.2);

  give(52);
  use(52, 1);
  EXPECT_EQ(partClip(1, "emmer")->currentFrame(), 2);
  EXPECT_EQ(info(44, 2), 2);
  clickObject(1);
  EXPECT_EQ(info(44, 1), 1);
  EXPECT_EQ(partClip(1, "rol")->currentFrame(), 2);
  // These clicks fall 0.5, 1 and 1.5 seconds into the turn. The 0.6 seconds after the loop bring
  // it to 2.1, by when the pulley is at rest.
  for (int i = 0; i < 3; ++i) {
    d.advanceSeconds(0.5);
    quiet();
    clickObject(1);
    EXPECT_EQ(info(44, 1), 1) << "ignored while the pulley turns";
    EXPECT_FALSE(played("rattle"));
  }
  d.advanceSeconds(0.6);
  EXPECT_EQ(partClip(1, "rol")->currentFrame(), 1);

  moveTo(4);  // the lowered rope is kept
  moveTo(44);
  clickObject(1);
  EXPECT_EQ(info(44, 1), 0);
  EXPECT_EQ(info(44, 2), 3) << "the bucket comes up full";
  EXPECT_EQ(partClip(1, "emmer")->currentFrame(), 3);
  // The bucket is already full and up, but the pulley still turns, so the click must not take it
  // yet.
  clickObject(1);
  EXPECT_FALSE(holds(53)) << "still turning";
  d.advanceSeconds(2.2);
  clickObject(1);
  EXPECT_TRUE(holds(53));
  EXPECT_EQ(info(44, 2), 0);
  EXPECT_EQ(partClip(1, "emmer")->currentFrame(), 1);
}

// Building the view moves the visit on by one, from 2 back to 0, so a case sets the phase before
// the one it wants: 1 gives phase 2. In phase 2 the butterfly rests, in 1 it flies in and can be
// caught once landed, and in 0 it leaves.
TEST_F(Mechanisms, TheButterflyIsCaughtByItsVisitPhase) {
  struct Case {
    const char* what;
    double phaseBefore;  // the visit before this build
    double wait;         // seconds before the catch
    bool caught;
  };
  const Case cases[] = {
      {"phase 2: resting at once", 1, 0, true},
      {"phase 1: not while it flies in", 0, 2, false},
      {"phase 1: once it has landed", 0, 9.5, true},
      {"phase 0: it flies off", 2, 0, false},
      {"phase 0: and stays away", 2, 9.5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(54);
    setStored(54, 1, 3);
    setStored(4, 5, 3);
    // Opening the view has already advanced the visit, so the value is set after open and just
    // before the moveTo that counts.
    setInfo(54, 0, c.phaseBefore);
    moveTo(54);
    clearInventory();
    give(5);
    d.advanceSeconds(c.wait);
    select(5);
    // There may be no point on the butterfly to click while it is away. The click is then left out
    // and the frame stays 3, as a case without a catch expects.
    if (auto p = d.pointOn(*part(1, "mot"))) releaseAt(*p);
    EXPECT_EQ(object(1)->currentFrame() == 4, c.caught);
    if (c.caught) {
      EXPECT_FALSE(holds(5));
      EXPECT_EQ(storedFrame(4, 5), 4);
      // A plain click takes the catch: the glass comes back as 5 together with the butterfly, item
      // 2, which the moth case needs.
      clickObject(1);
      EXPECT_TRUE(holds(5));
      EXPECT_TRUE(holds(2));
      EXPECT_EQ(object(1)->currentFrame(), 5);
      EXPECT_EQ(storedFrame(4, 5), 5);
    }
  }
}

// Phase 1 is set so that the build gives phase 2, with the butterfly at rest and its height a
// fixed starting point.
TEST_F(Mechanisms, AButterflyClickedWithoutTheGlassFliesOff) {
  open(54);
  setStored(54, 1, 3);
  setInfo(54, 0, 1);
  moveTo(54);
  rt::Clip* moth = partClip(1, "mot");
  double y = moth->y();
  clickPart(1, "mot");
  EXPECT_EQ(moth->currentFrame(), 2);
  d.advanceSeconds(10.5);
  EXPECT_NEAR(moth->y(), y - 300, 1e-6);
  EXPECT_NEAR(moth->rotation(), 180, 1e-6) << "upside down (angles read within -180 to 180)";
}

TEST_F(Mechanisms, OpeningTheWindowAndEveryBuildAdvanceTheVisit) {
  open(4);
  // Building the wall advances the close-up's visit value too, although position 54 has not been
  // entered.
  EXPECT_EQ(info(54, 0), 1) << "a fresh room's first build of wall 4";
  moveTo(54);
  EXPECT_EQ(info(54, 0), 2);
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 2);
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 3);
  EXPECT_EQ(storedFrame(4, 5), 3);
  moveTo(3);
  moveTo(4);
  // The visit is back at 0 after 2, so the value goes round and does not grow with the number of
  // builds.
  EXPECT_EQ(info(54, 0), 0);
}

// The last six taps are what count: 2, 2, 1, 2, 3, 3, 1, 1 ends in 1, 2, 3, 3, 1, 1. Item 2 has to
// be in the case before the run can give anything.
TEST_F(Mechanisms, TheMothCaseWakesToItsSequence) {
  open(23);
  give(2);
  use(2, 1);
  EXPECT_EQ(object(1)->currentFrame(), 2);
  EXPECT_EQ(storedFrame(3, 9), 2);
  EXPECT_TRUE(played("slime"));
  rt::Clip* first = partClip(1, "mot1");
  // Half a second between taps keeps each one clear of the flutter, during which clicks are
  // ignored.
  auto tap = [&](int moth) {
    clickPart(1, "mot" + std::to_string(moth));
    d.advanceSeconds(0.5);
  };
  // A wrong start, then the right six at the end of the run.
  for (int moth : {2, 2, 1, 2, 3, 3, 1}) tap(moth);
  // Seven taps are in and the run lacks its last 1, so the clip must still be at rest.
  EXPECT_EQ(first->currentFrame(), 1);
  tap(1);
  EXPECT_FALSE(holds(1)) << "the click that completes the run only flutters";
  EXPECT_TRUE(first->isPlaying() || first->currentFrame() > 1);
  d.advanceSeconds(first->totalFrames() / 30.0 + 0.5);
  EXPECT_EQ(first->currentFrame(), first->totalFrames());
  clickPart(1, "mot1");
  EXPECT_TRUE(holds(1));
  EXPECT_EQ(object(1)->currentFrame(), 4);
  EXPECT_EQ(storedFrame(3, 9), 4);
}

TEST_F(Mechanisms, ClicksWhileAMothFluttersDoNotCount) {
  open(23);
  for (int moth : {1, 2, 3, 3, 1}) {
    clickPart(1, "mot" + std::to_string(moth));
    d.advanceSeconds(0.5);
  }
  clickPart(1, "mot1");
  // Had this click counted, the last six would be 2, 3, 3, 1, 1, 2 and the run would be broken.
  clickPart(1, "mot2");  // within 0.4 s of the last: ignored
  d.advanceSeconds(0.5);
  rt::Clip* first = partClip(1, "mot1");
  EXPECT_TRUE(first->isPlaying() || first->currentFrame() > 1) << "the run stood before the ignored click";
  d.advanceSeconds(first->totalFrames() / 30.0 + 0.5);
  clickPart(1, "mot1");
  EXPECT_FALSE(holds(1)) << "the seed is given only once the butterfly is in the case";
}

// Each weight changes the beam by its count times 3 degrees. Weights 4, 1 and 3 give 5 - 1 + 3 =
// 7, so the beam turns to 21 and the pan to -21, which keeps it level. Taking weight 4 off leaves
// 2, or 6 degrees.
TEST_F(Mechanisms, TheScaleWeighsWhateverIsOnItsPans) {
  open(12);
  // Indexed by weight number less one. A negative count tips the beam the other way: weight 1 lies
  // on schaal1, while weight 4 lies on schaal2.
  const double counts[] = {-1, -4, 3, 5, 1};
  double balance = 0;
  for (int k : {4, 1, 3}) {
    clickPart(1, "g" + std::to_string(k));
    balance += counts[k - 1];
    EXPECT_EQ(info(12, k), 1);
    EXPECT_FALSE(part(1, "g" + std::to_string(k))->visible());
  }
  d.advanceSeconds(2.2);
  EXPECT_NEAR(part(1, "balk")->rotation(), balance * 3, 1e-6);
  EXPECT_NEAR(part(1, "balk/schaal2")->rotation(), -balance * 3, 1e-6);
  // Once on the scale, a weight is clicked at its place on the pan, and that click puts it back
  // beside the scale.
  clickPart(1, "balk/schaal2/g4");
  EXPECT_EQ(info(12, 4), 0);
  moveTo(2);
  moveTo(12);
  EXPECT_NEAR(part(1, "balk")->rotation(), (balance - 5) * 3, 1e-6) << "set at once when the view is built";
  EXPECT_TRUE(part(1, "g4")->visible());
  EXPECT_TRUE(part(1, "balk/schaal1/g1")->visible());
}

}  // namespace
}  // namespace deer_room
