// The puzzles that yield the shoot's tools: the music box, the clock and the
// thyme, the puppet theatre, the window, the gun box and the chest.
#include <string>
#include <vector>

#include "engine/items.h"
#include "tests/pheasant_room/pheasant_room.h"

namespace pheasant_room {
namespace {

using namespace engine::item;

// The hole's column, counted from 0, for each of the strip's ten lines.
constexpr int kTune[] = {4, 3, 2, 1, 2, 3, 2, 1, 0, 2};

// Plays the puzzles by clicks and reads back frames, stored info and what the player holds. The
// two helpers serve the music box: one works it, the other reads its strip.
class Puzzles : public PheasantRoom {
 protected:
  // Opens the box, lays out a new strip, punches the holes of `strip` (one column a line, -1 none) and plays it.
  void punchAndPlay(const std::vector<int>& strip) {
    // Clicked only while shut, so the helper can be used again on an open box.
    if (object(1)->currentFrame() == 1) clickObject(1);
    clickPart(1, "papier2");
    d.advanceSeconds(2.2);
    ASSERT_EQ(object(1)->currentFrame(), 3) << "punching";
    for (size_t line = 0; line < strip.size(); ++line)
      if (strip[line] >= 0) clickPart(1, "vulPapier/lijn" + std::to_string(line) + "/p" + std::to_string(strip[line]));
    rt::DisplayObject* fill = part(1, "vulPapier");
    releaseAt(fill->localToGlobal({0, -12}));  // the strip's head, away from the holes
    d.advanceSeconds(1.6);
    ASSERT_EQ(object(1)->currentFrame(), 2);
    clickPart(1, "hendel");
    // Ten lines at one a second, and a second to spare.
    d.advanceSeconds(11);
  }
  std::vector<double> grid() {
    std::vector<double> g;
    for (int k = 1; k <= 60; ++k) g.push_back(info(32, k));
    return g;
  }
};

TEST_F(Puzzles, TheMusicBoxOpensOnlyToItsTune) {
  open(32);
  clickObject(1);
  EXPECT_TRUE(played("unlockDoor"));
  EXPECT_EQ(object(1)->currentFrame(), 2);

  std::vector<int> wrong(std::begin(kTune), std::end(kTune));
  // Column 3 in place of 2, so one line of ten is wrong.
  wrong[9] = 3;
  quiet();
  punchAndPlay(wrong);
  EXPECT_EQ(object(1)->currentFrame(), 2) << "a wrong strip plays and opens nothing";
  EXPECT_EQ(playCount("rustle2"), 10) << "ten lines, one a second";
  // Column 2 sounds E and column 3 sounds F. The wrong strip has three of each; the right one
  // would have four E and two F.
  EXPECT_EQ(playCount("boxE"), 3);
  EXPECT_EQ(playCount("boxF"), 3) << "the wrong last line sounds F";

  quiet();
  clickPart(1, "papier");
  EXPECT_TRUE(played("rattle")) << "played out, the strip is rewound first";
  d.advanceSeconds(1.2);
  // Just the last line is punched again. The other nine holes are still in the strip, and the new
  // hole takes the place of the wrong one, which completes the tune.
  punchAndPlay({-1, -1, -1, -1, -1, -1, -1, -1, -1, 2});
  EXPECT_EQ(object(1)->currentFrame(), 4);
  EXPECT_EQ(storedFrame(32, 1), 4);
  std::vector<double> expected(60, 0);
  for (int line = 0; line < 10; ++line) expected[static_cast<size_t>(line * 6 + kTune[line])] = 1;
  EXPECT_EQ(grid(), expected) << "the strip is kept hole by hole";
  clickObject(1);
  EXPECT_TRUE(holds(key29));
  EXPECT_EQ(object(1)->currentFrame(), 5);
}

TEST_F(Puzzles, ALineOfTheStripHoldsOneHoleAndLeavingKeepsThePunching) {
  open(32);
  clickObject(1);
  clickPart(1, "papier2");
  d.advanceSeconds(2.2);
  clickPart(1, "vulPapier/lijn0/p1");
  clickPart(1, "vulPapier/lijn0/p3");
  EXPECT_EQ(info(32, 1 + 1), 0);
  EXPECT_EQ(info(32, 1 + 3), 1) << "the second hole moved the first";
  EXPECT_EQ(partClip(1, "vulPapier/lijn0/p1")->currentFrame(), 1);
  // Going to the same position again builds the view from what was stored: the hole comes back,
  // the punching frame 3 does not.
  moveTo(32);
  EXPECT_EQ(object(1)->currentFrame(), 2) << "the punching is not stored";
  EXPECT_EQ(partClip(1, "papier/lijn0/p3")->currentFrame(), 2);
  EXPECT_EQ(partClip(1, "papier2/lijn0/p3")->currentFrame(), 3);
}

// A click turns a hand by one hour, 30 degrees. Knob 2 brings its hand to 3, knob 1 its hand to 6,
// and the clock opens on the click that makes both right, before that hand has finished turning.
TEST_F(Puzzles, TheClockOpensAtSixAndThreeAndGivesItsRollingPin) {
  open(42);
  for (int k = 0; k < 3; ++k) {
    clickPart(2, "knop2");
    d.advanceSeconds(0.3);
  }
  clickPart(2, "knop1");
  clickPart(2, "knop1");  // while hand 1 turns: ignored
  // Two clicks, but one hour counted.
  EXPECT_EQ(info(3, 1), 1);
  d.advanceSeconds(0.3);
  // Four more make 5, or 150 degrees: one hour short, so the clock must still be shut.
  for (int k = 0; k < 4; ++k) {
    clickPart(2, "knop1");
    d.advanceSeconds(0.3);
  }
  EXPECT_EQ(object(2)->currentFrame(), 1) << "hand 1 at 5";
  EXPECT_NEAR(part(2, "wijzer1")->rotation(), 150, 1e-6);
  quiet();
  clickPart(2, "knop1");
  EXPECT_EQ(object(2)->currentFrame(), 2);
  EXPECT_EQ(storedFrame(2, 7), 2) << "the clock on its wall";
  EXPECT_TRUE(played("tokWood"));
  d.advanceSeconds(3.5);
  EXPECT_GE(playCount("klepel"), 1) << "the pendulum swings";
  clickPart(2, "roller");
  EXPECT_TRUE(holds(smallRollingPin));
  EXPECT_EQ(object(2)->currentFrame(), 3);
  moveTo(42);
  // The hands are set again from the stored hours: 6 * 30 = 180 and 3 * 30 = 90.
  EXPECT_NEAR(part(2, "wijzer1")->rotation(), 180, 1e-6);
  EXPECT_NEAR(part(2, "wijzer2")->rotation(), 90, 1e-6);
}

TEST_F(Puzzles, TheThymeGrowsByClicksAndIsPickedOnce) {
  open(42);
  // Three clicks grow the plant without opening a menu; the fourth picks it and opens the recipe.
  for (int k = 0; k < 3; ++k) {
    clickObject(1);
    d.advanceSeconds(1);
    EXPECT_EQ(menuName(), "");
  }
  clickObject(1);
  d.advanceSeconds(1.5);
  EXPECT_EQ(menuName(), "receptMenu");
  EXPECT_EQ(shell::entry(main().progress(), {10, 3, 3}), 1) << "Thyme";
  closeMenu();
  ASSERT_EQ(menuName(), "");
  clickObject(1);
  d.advanceSeconds(1.5);
  EXPECT_EQ(menuName(), "") << "once only";
  EXPECT_EQ(object(1)->currentFrame(), 2);
}

TEST_F(Puzzles, TheSashCrushesTheHandOnlyOnceItHasReachedIn) {
  open(54);
  clickObject(1);
  d.advanceSeconds(0.5);
  clickObject(1);  // up not yet 70 px: nothing
  d.advanceSeconds(0.7);
  clickObject(1);  // down before the hand reached in
  d.advanceSeconds(1.2);
  // The shut sash stands at y 100. With the hand in the way it stops at 86, 14 short, and that is
  // what makes the next click crush it.
  EXPECT_EQ(part(1, "raam")->y(), 100) << "closed fully";
  EXPECT_EQ(object(1)->currentFrame(), 1);
  clickObject(1);
  // Long enough for the sash to rise and the hand's clip to reach frame 10.
  d.advanceSeconds(2.5);
  EXPECT_GE(partClip(1, "hand")->currentFrame(), 10);
  clickObject(1);
  d.advanceSeconds(1.2);
  EXPECT_EQ(part(1, "raam")->y(), 86) << "it lands on the hand";
  quiet();
  clickObject(1);
  EXPECT_TRUE(played("slime"));
  EXPECT_EQ(object(1)->currentFrame(), 2);
  EXPECT_EQ(storedFrame(4, 9), 2);
  d.advanceSeconds(1.5);
  give(brush);
  use(brush, 1, "bloed");
  EXPECT_TRUE(holds(brushWithBlood));
  EXPECT_FALSE(holds(brush));
}

TEST_F(Puzzles, TheGunBoxTakesItsKeyInAnyFrame) {
  open(14);
  clickObject(5);
  EXPECT_EQ(said(), "locked");
  EXPECT_TRUE(played("lockedDoor"));
  // The speech is closed before the key is tried.
  closeSpeech();
  give(key29);
  use(key29, 5);
  EXPECT_EQ(object(5)->currentFrame(), 2);
  // The key is used up, and the box then needs two more clicks: one to open it, one to take the
  // pistol.
  EXPECT_FALSE(holds(key29));
  clickObject(5);
  EXPECT_EQ(object(5)->currentFrame(), 3);
  clickObject(5);
  EXPECT_TRUE(holds(pistol));
  EXPECT_EQ(object(5)->currentFrame(), 5);
}

TEST_F(Puzzles, TheChestOpensToTwoZeroThree) {
  open(24);
  // Two clicks on the first digit and three on the last; the middle one is left at 0. The last
  // click opens the chest by itself.
  clickPart(1, "cijfer0");
  clickPart(1, "cijfer0");
  for (int k = 0; k < 3; ++k) clickPart(1, "cijfer2");
  EXPECT_EQ(object(1)->currentFrame(), 2);
  clickObject(1);
  clickObject(1);
  EXPECT_TRUE(holds(crowMask));
  moveTo(4);
  EXPECT_EQ(object(7)->currentFrame(), 4) << "the chest on its wall";
}

TEST_F(Puzzles, JanIsArmedOnlyAfterTheAxeAndKatrienIsBeatenToEightAtMost) {
  open(12);
  clickObject(1);
  d.advanceSeconds(1.2);
  clickObject(1);
  d.advanceSeconds(1.2);
  ASSERT_EQ(object(1)->currentFrame(), 3);
  give(smallAxe);
  use(smallAxe, 1, "jan");
  EXPECT_EQ(info(12, 2), 0) << "not before the axe has been taken from the theatre";
  // Puts the theatre by hand into the state after the axe was taken; moveTo then enters it again
  // so that the view picks this up.
  setInfo(12, 1, 2);
  setInfo(12, 2, 2);
  setStored(12, 1, 4);
  moveTo(12);
  // Starting from 2, nine blows would give 11, but the count and Katrien's frame both stop at 8.
  for (int k = 0; k < 9; ++k) {
    clickPart(1, "jan");
    d.advanceSeconds(0.7);
  }
  EXPECT_EQ(info(12, 1), 8);
  EXPECT_EQ(partClip(1, "katrien")->currentFrame(), 8);
}

}  // namespace
}  // namespace pheasant_room
