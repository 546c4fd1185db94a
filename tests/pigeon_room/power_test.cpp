// The pigeon and her corn, the cabinet, the machine, the switch panel, the
// coil and its strike, the storm in the window.
#include <algorithm>
#include <array>

#include "tests/pigeon_room/pigeon_room.h"

namespace pigeon_room {
namespace {

// Plays the pigeon's room from her corn to the strike that ends her. The cabinet at 34 yields
// corn, and seven pecks at 11 uncover a key. Separately, the machine at 12, the panel on wall 2
// and the lever at 24 each set one lamp cell of position 2 to 2, and when all three are lit the
// coil on wall 1 stores its charged frame. Firing it stores frame 5 for her on the wall and in
// close-up. Tests often write cells or stored frames directly, then call moveTo so the view is
// built from them.
int visibleGrains(Player& p) {
  int shown = 0;
  for (int k = 1; k <= 7; ++k) {
    rt::DisplayObject* grain = p.part(1, "arm/korrel" + std::to_string(k));
    if (grain && grain->visible()) ++shown;
  }
  return shown;
}

TEST_F(PigeonRoom, TheCabinetIsLockedUntilItsKeyAndHandsOutTheCorn) {
  open(34);
  clickObject(1);
  EXPECT_EQ(said(), "locked");
  EXPECT_TRUE(played("lockedDoor"));
  EXPECT_EQ(frameOf(1), 1);
  closeSpeech();

  give(97);
  use(97, 1);
  EXPECT_TRUE(played("unlockDoor"));
  EXPECT_FALSE(holds(97)) << "the key stays in the lock";
  // The key has already brought the cabinet to frame 2, so the first pass does not click; the next
  // two clicks reach 3 and then 4, where the corn is handed over. Each frame is stored for three
  // views, which keeps them in agreement.
  for (int frame : {2, 3, 4}) {
    if (frame > 2) clickObject(1);
    EXPECT_EQ(frameOf(1), frame);
    EXPECT_EQ(storedFrame(34, 1), frame);
    EXPECT_EQ(storedFrame(4, 5), frame) << "on the wall";
    EXPECT_EQ(storedFrame(44, 9), frame) << "seen from the radio";
  }
  EXPECT_TRUE(holds(90)) << "the corn";
  clickObject(1);
  EXPECT_EQ(frameOf(1), 4) << "emptied, it gives nothing more";
}

TEST_F(PigeonRoom, HungrySheAsksForCornAndBlinks) {
  open(11);
  quiet();
  clickPart(1, "hoofd");
  EXPECT_EQ(said(), "Mrs Pigeon: Get me some corn!");
  EXPECT_TRUE(played("pigeon1"));
  EXPECT_EQ(partFrame(1, "hoofd/binnen/oog"), 2);
  closeSpeech();
  clickPart(1, "hoofd");
  EXPECT_EQ(partFrame(1, "hoofd/binnen/oog"), 1) << "the eye opens again";
}

// Grains above the count left are gone: a full dish shows all seven, one left shows one.
TEST_F(PigeonRoom, TheDishShowsAsManyGrainsAsPecksAreLeft) {
  open(11);
  for (int left : {7, 6, 1, 0}) {
    setInfo(11, 0, left);
    setStored(11, 1, 2);
    moveTo(11);
    EXPECT_EQ(visibleGrains(*this), left) << left << " left";
    // The count alone would miss the wrong grain vanishing: with 6 left, it must be grain 7 that
    // is gone.
    for (int k = 1; k <= 7; ++k)
      EXPECT_EQ(part(1, "arm/korrel" + std::to_string(k))->visible(), k <= left) << "grain " << k << ", " << left << " left";
  }
}

TEST_F(PigeonRoom, SevenPecksOfCornUncoverTheKeyWhichIsRaisedAndTaken) {
  open(11);
  give(90);
  use(90, 1);
  EXPECT_FALSE(holds(90));
  ASSERT_EQ(frameOf(1), 2);
  EXPECT_EQ(info(11, 0), 7);
  EXPECT_EQ(visibleGrains(*this), 7);

  for (int left = 6; left >= 0; --left) {
    quiet();
    clickObject(1);
    EXPECT_TRUE(played("tokWood2"));
    EXPECT_EQ(info(11, 0), left);
    // Were this click counted, one round would use up two grains and the key would be uncovered
    // too early.
    clickObject(1);  // while she pecks, clicks do nothing
    EXPECT_EQ(info(11, 0), left);
    d.advanceSeconds(0.9);
    EXPECT_EQ(visibleGrains(*this), left);
    EXPECT_EQ(partFrame(1, "hoofd/binnen"), 1) << "the peck is over";
  }

  rt::DisplayObject* key = part(1, "arm/sleutel");
  ASSERT_NE(key, nullptr);
  const double y = key->y();
  // The key takes two clicks: the first lifts it 20 pixels, y shrinking upwards, and only the
  // second, once it has risen, puts it in the player's hands.
  clickPart(1, "arm/sleutel");
  d.advanceSeconds(1.2);
  EXPECT_NEAR(key->y(), y - 20, 0.5) << "raised";
  EXPECT_FALSE(holds(93));
  clickPart(1, "arm/sleutel");
  EXPECT_TRUE(holds(93));
  EXPECT_FALSE(key->visible());
  EXPECT_EQ(storedFrame(11, 1), 3);
  EXPECT_EQ(storedFrame(1, 1), 3);
  EXPECT_EQ(frameOf(1), 2) << "the key-taken frame shows only when the view is built again";
  closeSpeech();
  rt::DisplayObject* arm = part(1, "arm");
  const double armY = arm->y();
  clickObject(1);
  d.advanceSeconds(1.2);
  EXPECT_NEAR(arm->y(), armY + 30, 0.5) << "with the key gone she lets the dish down";
  moveTo(11);
  EXPECT_EQ(frameOf(1), 3);
}

TEST_F(PigeonRoom, TheMachineRunsOnAStagBeetle) {
  open(12);
  give(90);
  // The wrong item comes first, to show that it is neither used up nor able to start the machine.
  use(90, 1);
  EXPECT_EQ(frameOf(1), 1) << "corn does not drive it";
  EXPECT_TRUE(holds(90));
  give(41);
  quiet();
  use(41, 1);
  EXPECT_EQ(frameOf(1), 2);
  EXPECT_FALSE(holds(41));
  EXPECT_EQ(storedFrame(2, 1), 2) << "running on the wall too";
  EXPECT_EQ(info(2, 1), 2) << "the first lamp";
  EXPECT_TRUE(played("rattle") && played("beam1"));
}

TEST_F(PigeonRoom, WithoutItsWingTheLeverSpringsBackAndWithItThePanelIsThrown) {
  open(2);
  rt::DisplayObject* lever = part(3, "hendel");
  const double y = lever->y();
  quiet();
  clickPart(3, "hendel");
  d.advanceSeconds(1);
  EXPECT_NEAR(lever->y(), y + 40, 1) << "down";
  EXPECT_TRUE(part(3, "lamp2/light")->visible());
  // One second in, the lever is down and on its way back, so this click must be ignored; beam1
  // having played once since quiet() proves it. At about 2.1 seconds the lever is home and the
  // lamp's cell is still 0.
  clickPart(3, "hendel");
  EXPECT_EQ(playCount("beam1"), 1) << "busy while it springs back";
  d.advanceSeconds(1.1);
  EXPECT_NEAR(lever->y(), y, 0.5) << "and back";
  EXPECT_EQ(frameOf(3), 1);
  EXPECT_EQ(info(2, 2), 0);

  // Frame 2 is the panel with its wing fitted, written directly; a click then throws it to frame 3
  // for good.
  setStored(2, 3, 2);
  moveTo(2);
  ASSERT_NE(part(3, "vleugel"), nullptr) << "the wing is in place";
  clickObject(3);
  EXPECT_EQ(frameOf(3), 3);
  EXPECT_EQ(storedFrame(2, 3), 3);
  EXPECT_EQ(info(2, 2), 2) << "the second lamp";
  d.advanceSeconds(1.1);
  EXPECT_NEAR(part(3, "lamp2/light")->alpha(), 1, 1e-6);
  quiet();
  clickObject(3);
  EXPECT_FALSE(played("beam1")) << "thrown, it stays";
  // Builds the wall again to see that each lamp follows its own cell: the second is lit, the first
  // still dark.
  moveTo(2);
  EXPECT_EQ(partFrame(3, "lamp2"), 2);
  EXPECT_EQ(partFrame(3, "lamp1"), 1);
}

TEST_F(PigeonRoom, BeforeAllThreeLampsTheCoilOnlySparks) {
  open(1);
  for (int k = 1; k <= 2; ++k) {
    // The lamps add up, so the first pass has one lit and the second has two.
    setInfo(2, k, 2);
    moveTo(1);
    quiet();
    clickPart(3, "vlak");
    EXPECT_TRUE(played("tokWood1"));
    EXPECT_FALSE(played("tesla"));
    EXPECT_GT(partFrame(3, "spark"), 1) << "a spark";
    // Longer than the roughly three seconds of a real strike, so one begun by mistake would have
    // ended her by now.
    d.advanceSeconds(4);
    EXPECT_EQ(frameOf(3), 1);
    EXPECT_EQ(frameOf(1), 1) << "the pigeon is unharmed";
  }
}

// Whichever source lights the last lamp, the coil on wall 1 is charged.
TEST_F(PigeonRoom, TheCoilIsChargedWhicheverLampIsLitLast) {
  // Starts sorted because next_permutation stops after the last ordering; only from 1, 2, 3 does
  // the loop see all six.
  std::array<int, 3> order{1, 2, 3};
  open(1);
  do {
    SCOPED_TRACE(std::to_string(order[0]) + std::to_string(order[1]) + std::to_string(order[2]));
    // Each ordering needs everything undone, the coil's charge included. The panel alone goes back
    // to frame 2, wing in place, so that one click can throw it.
    for (int k = 1; k <= 3; ++k) setInfo(2, k, 0);
    for (auto [position, n, frame] : {std::array{1, 3, 1}, {12, 1, 1}, {2, 1, 1}, {2, 3, 2}, {24, 1, 1}, {4, 1, 1}})
      setStored(position, n, frame);
    for (int source : order) {
      SCOPED_TRACE(source);
      // Checked before each source, the last one too, so that two lamps are shown not to be
      // enough.
      EXPECT_EQ(storedFrame(1, 3), 1) << "not yet";
      if (source == 1) {
        moveTo(12);
        give(41);
        use(41, 1);
      } else if (source == 2) {
        moveTo(2);
        clickObject(3);
      } else {
        for (int k = 0; k < 8; ++k) setInfo(24, k, k + 1);  // every picture in its place
        moveTo(24);
        clickPart(1, "hendel");
      }
      EXPECT_EQ(info(2, source), 2);
    }
    EXPECT_EQ(storedFrame(1, 3), 2) << "charged";
    moveTo(1);
    EXPECT_EQ(frameOf(3), 2);
  } while (std::next_permutation(order.begin(), order.end()));
}

TEST_F(PigeonRoom, OneStrikeOfTheChargedCoilEndsThePigeon) {
  open(1);
  chargeCoil();
  ASSERT_EQ(frameOf(3), 2);
  clickPart(3, "vlak");
  EXPECT_EQ(frameOf(3), 3) << "firing";
  EXPECT_EQ(storedFrame(1, 3), 2) << "the firing frame is not stored";
  EXPECT_TRUE(played("tesla"));
  int flashes = 0;
  // Steps frame by frame for at most 99 frames, counting changes of her head's frame. At three
  // frames to a tenth of a second that allows about 33 changes, so the 30 asked for below leave a
  // little room. Frame 5 is tested again after the step, so the switch to her final state is not
  // counted as a flash.
  for (int f = 0, last = partFrame(1, "hoofd"); f < 30 * 3.3 && frameOf(1) < 5; ++f) {
    d.advanceFrames(1);
    if (frameOf(1) < 5 && partFrame(1, "hoofd") != last) ++flashes;
    last = partFrame(1, "hoofd");
  }
  EXPECT_GE(flashes, 30) << "the current through her head, a tenth of a second at a time";
  EXPECT_EQ(frameOf(1), 5);
  EXPECT_EQ(storedFrame(1, 1), 5);
  EXPECT_EQ(storedFrame(11, 1), 5);
  EXPECT_EQ(frameOf(3), 2) << "the coil keeps its charge";

  clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 11);
  clickObject(1);
  d.advanceSeconds(1);
  EXPECT_EQ(menuName(), "receptMenu");
  EXPECT_EQ(shell::entry(main().progress(), {10, 5, 1}), 1) << "Pigeon Wing";
}

TEST_F(PigeonRoom, LeavingDuringTheStrikeSparesThePigeonAndTheCoilStrikesAgain) {
  open(1);
  chargeCoil();
  clickPart(3, "vlak");
  d.advanceSeconds(1);
  turnRight();
  d.advanceSeconds(4);
  // The four seconds would have covered the rest of the strike, so leaving the wall must cancel it
  // rather than let it land unseen. The coil's firing frame was never stored, which is why it is
  // found charged on return.
  EXPECT_EQ(storedFrame(1, 1), 1);
  EXPECT_NE(storedFrame(11, 1), 5);
  EXPECT_EQ(storedFrame(1, 3), 2);
  goToWall(1);
  EXPECT_EQ(frameOf(3), 2);
  clickPart(3, "vlak");
  d.advanceSeconds(3.5);
  EXPECT_EQ(frameOf(1), 5);
}

TEST_F(PigeonRoom, LightningFlashesInTheWindowNowAndThen) {
  open(1);
  int flashes = 0;
  for (int build = 0; build < 12; ++build) {
    moveTo(1);
    rt::DisplayObject* lightning = part(9, "lightning");
    ASSERT_NE(lightning, nullptr);
    // A build without lightning is skipped at once, so only the stormy ones cost the 6.3 seconds.
    if (!lightning->visible()) continue;
    EXPECT_EQ(lightning->alpha(), 0);
    quiet();
    d.advanceSeconds(6.3);
    EXPECT_TRUE(played("thunder"));
    EXPECT_NEAR(lightning->alpha(), 0, 1e-6) << "the flash is over";
    ++flashes;
  }
  // Both bounds matter: flashing at every build or at none would be wrong, and twelve builds
  // should show some of each.
  EXPECT_GT(flashes, 0) << "some builds flash";
  EXPECT_LT(flashes, 12) << "not every build flashes";
}

}  // namespace
}  // namespace pigeon_room
