// The owl's monologue, his tanks and his bell jar, in the real game.
#include <map>

#include "shell/owner_lines.h"
#include "tests/owner_room/owner_room.h"

namespace owner_room {
namespace {

class Owl : public OwnerRoom {
 protected:
  // The speech bar's words for each voiced line, as the owner's lines table gives them.
  std::string line(const std::string& sound) {
    // Reads the table afresh on each call. A sound without a line fails the test but lets it go on
    // with an empty text.
    for (const auto& l : shell::ownerLines(shell::ownerLinesFile(OWL_ASSET_DIR), "finale"))
      if (l.sound == sound) return l.text;
    ADD_FAILURE() << "no line for " << sound;
    return "";
  }
  // One accepted click: the line it says and the owl's frame after it.
  void expectLine(const std::string& sound, int frameAfter) {
    SCOPED_TRACE(sound);
    quiet();
    // clickOwl first waits 2.1 seconds, or the click could be ignored. The owl's frame is his step
    // in the monologue and must match the one stored for the room.
    clickOwl();
    EXPECT_TRUE(played(sound, 0.8));
    EXPECT_EQ(owlSays(), line(sound));
    EXPECT_EQ(object(1)->currentFrame(), frameAfter);
    EXPECT_EQ(storedFrame(11, 1), frameAfter);
  }
  void seeAllTanks() {
    for (const TankPlace& t : kTanks) {
      goToWall(t.wall);
      clickObject(t.object);
    }
    ASSERT_EQ(tanksSeen(*this), 5);
  }
  double lidY() { return part(3, "deksel")->y(); }
};

TEST_F(Owl, SpeaksStepByStepWaitsForTheFiveTanksThenOpensHisBellJar) {
  open(11);
  expectLine("ending1", 2);
  expectLine("ending3b", 3);  // no cigars: the thanks for the memories, and on
  expectLine("ending4", 4);
  expectLine("ending5", 5);
  EXPECT_EQ(speech(), "Mr owl: Take a look at the black cubes, will you?");

  // Until every tank was looked into, a click only turns his head.
  quiet();
  clickOwl();
  EXPECT_FALSE(played("ending6"));
  EXPECT_EQ(object(1)->currentFrame(), 5);
  EXPECT_NE(partClip(1, "hoofd")->rotation(), 0) << "his head turns";
  d.advanceSeconds(1);
  EXPECT_EQ(partClip(1, "hoofd")->rotation(), 0) << "and back";

  seeAllTanks();
  goToWall(1);
  clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 11);
  EXPECT_EQ(object(1)->currentFrame(), 5) << "his step is kept";
  expectLine("ending6", 6);
  expectLine("ending6b", 7);
  expectLine("ending7", 8);
  EXPECT_EQ(speech(), "Mr owl: Have a look");

  // The last click opens the bell jar: no line, the lid lifts.
  EXPECT_EQ(object(3)->currentFrame(), 1);
  const double shut = lidY();
  quiet();
  clickOwl();
  d.advanceSeconds(1.2);
  // Frame 2 marks the jar as opened, and it is stored so that the room keeps it.
  EXPECT_EQ(object(3)->currentFrame(), 2);
  EXPECT_EQ(storedFrame(11, 3), 2);
  EXPECT_NEAR(lidY(), shut - 60, 0.5);
  EXPECT_FALSE(played("ending7"));
  // The bar is emptied first, so words found in it after the click would be new ones.
  closeSpeech();
  clickOwl();
  EXPECT_EQ(said(), "") << "he has said all he had to say";
  EXPECT_EQ(object(1)->currentFrame(), 8);
}

TEST_F(Owl, IgnoresAClickWithinTwoSecondsOfTheLastOne) {
  open(11);
  clickOwl();
  EXPECT_EQ(object(1)->currentFrame(), 2);
  d.advanceSeconds(1.5);
  quiet();
  clickObject(1);
  EXPECT_FALSE(played("ending3b"));
  EXPECT_EQ(object(1)->currentFrame(), 2);
  // 1.5 and 0.6 seconds make 2.1 since the accepted click. The ignored one did not restart the
  // wait, or this click would come only 0.6 seconds after it.
  d.advanceSeconds(0.6);  // two seconds after the accepted click
  clickObject(1);
  EXPECT_TRUE(played("ending3b"));
  EXPECT_EQ(object(1)->currentFrame(), 3);
}

TEST_F(Owl, HoldsTheCigarsFromTheSafeAndThanksForThemWithTwoMoreLines) {
  // The find is written straight into the progress, before the view that shows it is built.
  findTheCigars();
  open(1);
  EXPECT_EQ(partClip(1, "arm")->currentFrame(), 2) << "the cigars on the wall too";
  clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 11);
  EXPECT_EQ(partClip(1, "arm")->currentFrame(), 2);
  expectLine("ending1", 2);
  // With the cigars the thanks take three clicks, and his frame stays at 2 until the last. Without
  // them ending3b alone moves him to 3.
  expectLine("ending3b", 2);
  expectLine("ending2", 2);
  expectLine("ending3", 3);
  expectLine("ending4", 4);
}

TEST_F(Owl, LeavingDuringTheThanksStartsThemAgainWithTheMemories) {
  findTheCigars();
  open(11);
  // Puts him at the thanks directly; the move builds the view again from the stored frame.
  setStored(11, 1, 2);
  moveTo(11);
  expectLine("ending3b", 2);
  expectLine("ending2", 2);
  // Frame 2 covers the whole of the thanks, so how far he got in them is not kept and they start
  // over on return.
  back();
  goToWall(1);
  clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 11);
  expectLine("ending3b", 2);
  expectLine("ending2", 2);
  expectLine("ending3", 3);
}

TEST_F(Owl, WithoutTheCigarsHisHandIsEmpty) {
  open(11);
  EXPECT_EQ(partClip(1, "arm")->currentFrame(), 1);
}

TEST_F(Owl, EachTankShowsItsDemonAndCountsOnce) {
  open(2);
  rt::DisplayObject* demon = part(1, "demon");
  rt::DisplayObject* cube = part(1, "cube");
  EXPECT_EQ(demon->alpha(), 0) << "the demon hides until the tank is looked into";
  EXPECT_EQ(object(1)->currentFrame(), 1);
  quiet();
  clickObject(1);
  // The demon takes the cube's place for a moment: fully shown after 0.6 seconds, hidden again a
  // second later.
  d.advanceSeconds(0.6);
  EXPECT_EQ(demon->alpha(), 1);
  EXPECT_EQ(cube->alpha(), 0);
  EXPECT_EQ(object(1)->currentFrame(), 2) << "its lamp is lit";
  EXPECT_EQ(storedFrame(2, 1), 2);
  EXPECT_EQ(tanksSeen(*this), 1);
  EXPECT_TRUE(played("scary1", 0.2) || played("scary2", 0.2) || played("scary3", 0.2) || played("scary4", 0.2));
  d.advanceSeconds(1);
  EXPECT_EQ(demon->alpha(), 0) << "and hides again";
  EXPECT_EQ(cube->alpha(), 1);

  clickObject(1);
  d.advanceSeconds(2);
  // The tank is clicked again on the same view and then on a rebuilt one; a count kept by the view
  // itself would go up here.
  moveTo(2);
  clickObject(1);
  EXPECT_EQ(tanksSeen(*this), 1) << "a tank seen twice counts once";
  clickObject(2);
  EXPECT_EQ(tanksSeen(*this), 2);
}

TEST_F(Owl, TheTanksWaterStirsAndItsBubblesRiseAgainEveryFourSeconds) {
  open(4);
  moveTo(4);  // built 0.4 s ago
  rt::DisplayObject* bubble = part(2, "bel3");
  rt::DisplayObject* water = part(2, "water");
  ASSERT_TRUE(bubble && water);
  // 3.9 seconds after the view was built, the bubble nears the end of its four-second round; 0.2
  // more starts the next. A larger y is lower down.
  d.advanceSeconds(3.5);
  const double risen = bubble->y();
  EXPECT_GE(water->alpha(), 0.1);
  EXPECT_LE(water->alpha(), 0.5);
  d.advanceSeconds(0.2);
  EXPECT_GT(bubble->y(), risen + 100) << "back near the bottom for the next round";
}

TEST_F(Owl, TheBellJarStaysShutUntilTheOwlOpensIt) {
  open(11);
  const double shut = lidY();
  clickObject(3);
  d.advanceSeconds(1.2);
  EXPECT_EQ(room().currentPos, 11);
  EXPECT_EQ(lidY(), shut);

  // Opened, its lid rises a step a click until the cube can be entered.
  setStored(11, 3, 2);
  moveTo(11);
  // A y over 40 means the lid is still too low: the first click only lifts it, the second enters
  // the cube.
  EXPECT_GT(lidY(), 40);
  clickObject(3);
  d.advanceSeconds(1.2);
  EXPECT_LE(lidY(), 40);
  EXPECT_EQ(room().currentPos, 11);
  clickObject(3);
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 21);
}

TEST_F(Owl, TheCubeOpensOntoTheWorldOutsideAndLeadsIntoIt) {
  open(21);
  rt::DisplayObject* through = part(1, "achter");
  ASSERT_NE(through, nullptr);
  EXPECT_LT(through->alpha(), 0.5);
  clickObject(1);
  // The first click only opens the cube, which is done after 2.1 seconds; the passage is recorded
  // when the second one leads out.
  d.advanceSeconds(2.1);
  EXPECT_EQ(through->alpha(), 1);
  EXPECT_EQ(room().currentPos, 21);
  EXPECT_EQ(throughTheCube(*this), 0);
  clickObject(1);
  d.advanceSeconds(1);
  EXPECT_EQ(throughTheCube(*this), 1);
  EXPECT_EQ(room().currentPos, 1);
  EXPECT_NE(object(12), nullptr) << "out in the world";
  EXPECT_NE(object(14), nullptr) << "and its mist";
}

TEST_F(Owl, TheBatStartlesOnceASecond) {
  open(3);
  rt::DisplayObject* eyes = part(4, "eyes");
  const double dim = eyes->alpha();
  quiet();
  clickObject(4);
  d.advanceSeconds(0.45);
  EXPECT_GT(eyes->alpha(), 0.9);
  clickObject(4);
  EXPECT_EQ(playCount("bat2"), 1) << "still fluttering";
  // 0.45 and 0.6 seconds make 1.05 since the first click, so the next one is accepted again.
  d.advanceSeconds(0.6);
  EXPECT_NEAR(eyes->alpha(), dim, 0.01);
  clickObject(4);
  EXPECT_EQ(playCount("bat2"), 2);
}

TEST_F(Owl, TheRoomSharesTheLobbysInventory) {
  open(1);
  give(17);
  main().openScreenNow(shell::screen::level, shell::level::lobby);
  d.advanceSeconds(4.5);
  EXPECT_TRUE(holds(17));
  give(25);
  // The second item is given in the lobby and looked for here, so the sharing is tested both ways.
  open(1);
  EXPECT_TRUE(holds(17));
  EXPECT_TRUE(holds(25));
}

}  // namespace
}  // namespace owner_room
