// The deer, the Bloody Mary on the bar, the antler trophy and where the
// room's clicks lead, in the real game.
#include "tests/deer_room/deer_room.h"
#include "tests/support/routes.h"

namespace deer_room {
namespace {

// Plays the room by clicking, using items and letting time pass, then reads the outcome back from
// clip frames, stored frames, info values, the inventory, speech and sounds. A state is stored as
// a frame under a position and an object, and many checks read it twice, once for the close-up and
// once for the wall that shows the same thing, as with 41, 1 and 1, 7 for the glass on the bar.
// The order of steps matters: a running animation needs its time before the next click, and the
// selected item decides what a click does.
constexpr const char* kNotComplete = "This drink is not complete";

// The glass is at frame 1 when empty, 2 with blood, 3 with vodka, 4 with both, 8 once poisoned and
// 10 when the drink has been taken. Blood, vodka, poison and two plain clicks thus go 1, 2, 4, 8
// and stay at 8, refused for want of tabasco. Tabasco leaves the frame alone and is recorded in
// info 41, 1.
TEST_F(DeerRoom, TheDrinkTakesItsIngredientsInTheirOrders) {
  struct Case {
    const char* what;
    std::vector<int> steps;  // items used on the glass in turn; 0 a click with none
    int frame;               // the glass afterwards
    bool refused;            // the last step says the drink is not complete
    // Presence alone is checked, so an item left out of this list need not be gone.
    std::vector<int> held;   // among what the player holds afterwards
  };
  // Used containers come back empty: 55 and 4 as 5, and 50, 51 and 48 as 49. A refused item stays
  // held, which is why the second vodka is still there as 50 beside the 49 of the first.
  const Case cases[] = {
      {"blood, then vodka", {55, 50}, 4, false, {5, 49}},
      {"vodka, then blood", {50, 55}, 4, false, {5, 49}},
      {"blood from the canteen, then vodka", {51, 50}, 4, false, {49}},
      {"vodka twice", {50, 50}, 3, true, {50, 49}},
      {"poison first", {9}, 1, true, {9}},
      {"poison after the blood alone", {55, 9}, 2, true, {9, 5}},
      {"poison after both", {55, 50, 9}, 8, false, {5, 49}},
      {"poisoned but no tabasco", {55, 50, 9, 0, 0}, 8, true, {}},
      {"tabasco first, taken with the next click", {4, 55, 50, 9, 0}, 10, false, {54, 5}},
      {"tabasco last, from the canteen", {55, 50, 9, 48, 0}, 10, false, {54, 49}},
      {"tabasco twice gives both containers back", {4, 48}, 1, false, {5, 49}},
      {"blood after the poison came too early", {9, 51, 50, 9}, 8, false, {49}},
      {"the drink is gone", {4, 55, 50, 9, 0, 0}, 10, true, {54}},
  };
  open(41);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one game, so the glass, the tabasco flag and the inventory are put back
    // before the view is entered again; otherwise a case would start from the previous one's
    // glass.
    setStored(41, 1, 1);
    setInfo(41, 1, 0);
    clearInventory();
    moveTo(41);
    for (int item : c.steps)
      if (item > 0) give(item);
    for (int item : c.steps) {
      // An earlier refusal must not be read as the last step's answer. In the case 9, 51, 50, 9
      // the first poison is refused and the last one accepted.
      closeSpeech();
      if (item > 0) {
        use(item, 1);
      } else {
        // Step 0 has to reach the glass with no item, or the click would count as another use.
        deselect();
        clickObject(1);
      }
    }
    EXPECT_EQ(object(1)->currentFrame(), c.frame);
    EXPECT_EQ(storedFrame(41, 1), c.frame);
    EXPECT_EQ(storedFrame(1, 7), c.frame) << "the bar on the wall shows the same glass";
    EXPECT_EQ(speech() == kNotComplete, c.refused) << speech();
    for (int item : c.held) EXPECT_TRUE(holds(item)) << "item " << item;
    // The flag depends on tabasco being among the steps, wherever it comes and whatever the glass
    // holds: 4 then 48 sets it while the glass is still at frame 1.
    bool tabasco = std::find(c.steps.begin(), c.steps.end(), 4) != c.steps.end() ||
                   std::find(c.steps.begin(), c.steps.end(), 48) != c.steps.end();
    EXPECT_EQ(info(41, 1), tabasco ? 1 : 0);
  }
}

// Two values drive the deer: info 21, 1 follows the head (2 cut, 3 blood taken) and info 21, 0 the
// drink (3 in his hand, 4 drunk). Once he is poisoned, the stored frames of wall and close-up take
// over, at 5 and then 10.
TEST_F(DeerRoom, TheDeerIsCutDrinksDiesAndIsCookedOnEveryLaterClick) {
  open(21);
  // Looked up again on each call, so no clip pointer is held across the clicks and uses below.
  auto head = [&] { return partClip(1, "hoofd"); };
  clickObject(1);
  EXPECT_EQ(speech(), "Mr Deer: Bring me a Bloody Mary!");
  EXPECT_TRUE(played("deer1"));
  d.advanceSeconds(3.2);

  give(5);
  use(5, 1, "hoofd");  // the head is not cut yet: only the gesture
  EXPECT_TRUE(holds(5));
  EXPECT_EQ(info(21, 1), 0);
  d.advanceSeconds(3.2);

  give(3);
  quiet();
  use(3, 1, "hoofd");
  EXPECT_EQ(head()->currentFrame(), 2);
  EXPECT_EQ(info(21, 1), 2);
  EXPECT_TRUE(played("slime"));
  EXPECT_TRUE(holds(3)) << "the knife is kept";
  closeSpeech();
  clickPart(1, "hoofd");  // the knife again: a click without an item, and the cut head ignores it
  EXPECT_EQ(head()->currentFrame(), 2);
  EXPECT_EQ(speech(), "");

  // The empty glass 5 becomes 55, the glass of blood that the drink at the bar takes.
  use(5, 1, "hoofd");
  EXPECT_EQ(head()->currentFrame(), 3);
  EXPECT_EQ(info(21, 1), 3);
  EXPECT_TRUE(holds(55));
  EXPECT_FALSE(holds(5));
  closeSpeech();
  deselect();
  clickObject(1);  // the cut does not keep the gesture from running again
  EXPECT_EQ(speech(), "Mr Deer: Bring me a Bloody Mary!");
  d.advanceSeconds(3.2);

  // 54 is what the finished drink at the bar gives the player.
  give(54);
  use(54, 1);
  EXPECT_EQ(info(21, 0), 3);
  EXPECT_FALSE(holds(54));
  EXPECT_EQ(partClip(1, "arm/binnen/hand")->currentFrame(), 3);
  quiet();
  clickObject(1);
  EXPECT_EQ(info(21, 0), 4) << "he drinks on the next click";
  d.advanceSeconds(2.2);
  EXPECT_TRUE(played("slurp"));

  moveTo(21);
  EXPECT_EQ(object(1)->currentFrame(), 1) << "the poison waits until he is seen from the wall";
  EXPECT_EQ(partClip(1, "arm/binnen/hand")->currentFrame(), 4);
  quiet();
  // Going to the wall is the step that turns the drunk poison into frame 5, for both positions at
  // once. Going to the close-up, just before, left him at frame 1.
  moveTo(1);
  EXPECT_EQ(object(1)->currentFrame(), 5);
  EXPECT_EQ(storedFrame(1, 1), 5);
  EXPECT_EQ(storedFrame(21, 1), 5);
  EXPECT_TRUE(played("gurgle"));

  clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 21);
  EXPECT_EQ(object(1)->currentFrame(), 5);
  // This click moves both frames from 5 to 10 and also takes the player back to wall 1 without a
  // further click.
  clickObject(1);
  EXPECT_EQ(storedFrame(21, 1), 10);
  EXPECT_EQ(storedFrame(1, 1), 10);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 1);
  EXPECT_EQ(object(1)->currentFrame(), 10);
  clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 21);
  // Repeated visits open the menu again while the entry stays at 1, so a later click does not
  // count it up.
  for (int visit = 0; visit < 3; ++visit) {
    SCOPED_TRACE(visit);
    clickObject(1);
    d.advanceSeconds(1);
    EXPECT_EQ(menuName(), "receptMenu");
    EXPECT_EQ(shell::entry(main().progress(), {10, 1, 1}), 1);
    main().closeMenu(true);
    d.advanceSeconds(1);
  }
}

// The trophy goes through frames 1 to 4: the right antler leads to 2, the taps to 3 and the twig
// to 4. Tabasco is collected during frame 3.
TEST_F(DeerRoom, TheAntlerTrophyGivesTabascoAndRosemary) {
  open(31);
  rt::Clip* right = partClip(1, "rechts");
  ASSERT_NE(right, nullptr);
  clickPart(1, "rechts");
  EXPECT_TRUE(played("rustle2"));
  // Clips are timed at 30 frames a second, with half a second to spare: 90 frames would wait 3.5
  // seconds.
  d.advanceSeconds(right->totalFrames() / 30.0 + 0.5);
  ASSERT_GE(right->currentFrame(), 70);
  clickPart(1, "rechts");
  EXPECT_EQ(object(1)->currentFrame(), 2);
  EXPECT_EQ(storedFrame(1, 3), 2);
  EXPECT_TRUE(played("tokWood1"));

  // Taps go round tap1, tap2, tap3 until the frame leaves 2. The limit of 20 ends the loop if it
  // does not, and the assertion after it then fails.
  for (int tap = 0; tap < 20 && object(1)->currentFrame() == 2; ++tap) {
    clickPart(1, "rechts/tap" + std::to_string(tap % 3 + 1));
    d.advanceSeconds(0.6);
  }
  ASSERT_EQ(object(1)->currentFrame(), 3) << "the left antler has grown";
  EXPECT_EQ(storedFrame(31, 1), 3);
  EXPECT_EQ(storedFrame(1, 3), 3);

  give(49);
  give(5);
  select(49);
  quiet();
  clickPartAvoiding(1, "links", "links/takje");  // nothing drips yet: the canteen does nothing, the antler drips
  EXPECT_TRUE(played("pour"));
  EXPECT_TRUE(holds(49));
  // This second click catches the tabasco and turns the empty canteen 49 into 48.
  clickPartAvoiding(1, "links", "links/takje");
  EXPECT_TRUE(holds(48));
  EXPECT_FALSE(holds(49));
  d.advanceSeconds(0.5);
  select(5);
  clickPartAvoiding(1, "links", "links/takje");
  // The glass may need one click to start the dripping and another to catch it, so either count is
  // accepted.
  if (!holds(4)) clickPartAvoiding(1, "links", "links/takje");
  EXPECT_TRUE(holds(4));
  EXPECT_FALSE(holds(5));

  deselect();
  d.advanceSeconds(1);
  rt::Clip* twig = partClip(1, "links/takje");
  ASSERT_NE(twig, nullptr);
  clickPart(1, "links/takje");
  EXPECT_EQ(menuName(), "") << "the twig first grows";
  d.advanceSeconds(twig->totalFrames() / 30.0 + 0.5);
  EXPECT_EQ(twig->currentFrame(), twig->totalFrames());
  clickPart(1, "links/takje");
  d.advanceSeconds(1);
  EXPECT_EQ(menuName(), "receptMenu");
  EXPECT_EQ(shell::entry(main().progress(), {10, 1, 3}), 1) << "Rosemary";
  EXPECT_EQ(storedFrame(31, 1), 4);
  EXPECT_EQ(storedFrame(1, 3), 4);
}

// A route reads as starting position, object clicked and position reached: 3, 7, 23 clicks object
// 7 on wall 3 and arrives at 23. The last digit of a close-up is its wall. The door adds a screen
// and a menu, and its position stays 3.
TEST_F(DeerRoom, ClicksLeadWhereTheRoutingSays) {
  const test_support::ClickRoute routes[] = {
      {"the moth case", 3, 7, 23},     {"the moth case's label", 3, 9, 23}, {"the bell jar", 1, 11, 11},
      {"the gas lamp", 1, 12, 11},     {"the deer", 1, 1, 21},              {"the antler trophy", 1, 3, 31},
      {"the bar", 1, 7, 41},           {"the bar's left end", 1, 14, 41},   {"the bar's right end", 1, 15, 41},
      {"the window seat", 1, 16, 61},  {"the scale", 2, 1, 12},             {"the bottle cabinet", 2, 8, 22},
      {"the lab", 2, 4, 32},           {"the shelf", 2, 9, 42},             {"the drawers", 3, 5, 13},
      {"the mill", 3, 3, 33},          {"the bucket window", 4, 4, 44},     {"the butterfly window", 4, 5, 54},
      {"the chest", 4, 3, 14},         {"behind the bar", 41, 4, 51},
      {"the door", 3, 2, 3, shell::screen::level, "doorMenu"},
  };
  test_support::expectRoutes(*this, kDeerRoom, routes);
  // From the close-up beyond the bar the back arrow leads to the wall.
  open(41);
  clickObject(4);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 51);
  releaseAt({room().placeX, 465});
  d.advanceSeconds(1);
  // The arrow skips the bar at 41, although that is where 51 was entered from.
  EXPECT_EQ(room().currentPos, 1);
}

// The second round shows that closing the menu leaves the door as it was.
TEST_F(DeerRoom, TheRoomDoorIsAlwaysLocked) {
  open(3);
  for (int i = 0; i < 2; ++i) {
    clickObject(2);
    d.advanceSeconds(1);
    EXPECT_EQ(menuName(), "doorMenu");
    EXPECT_EQ(room().currentPos, 3);
    main().closeMenu(true);
    d.advanceSeconds(1);
  }
  EXPECT_EQ(main().screenNum(), 2);
}

TEST_F(DeerRoom, PressesDoNothingAndSelectingNeverMoves) {
  open(33);
  rt::Clip* mill = object(1);
  const double scale = mill->scaleX();
  // The point is optional, so it is checked before it is dereferenced.
  auto p = pointFor(*mill);
  ASSERT_TRUE(p);
  quiet();
  d.press(*p);
  d.advanceSeconds(0.4);
  EXPECT_DOUBLE_EQ(mill->scaleX(), scale) << "no bump";
  EXPECT_DOUBLE_EQ(mill->scaleY(), scale);
  EXPECT_FALSE(played("rattle") || played("tokWood1")) << "nothing acts on the press";
  d.release(*p);
  d.advanceFrames(1);

  for (int item : {1, 5, 53, 54}) give(item);
  for (int item : {1, 5, 53, 54}) {
    select(item);
    d.advanceSeconds(1);
    EXPECT_EQ(room().currentPos, 33) << item;
  }
}

// The reels take 3, 5, 3 and 1 clicks from their starting places to open the chest at frame 2. Two
// more clicks bring it to frame 4 and give item 3, the knife that cuts the deer.
TEST_F(DeerRoom, TheChestOnTheWallShowsTheChestUpClose) {
  open(14);
  for (auto [reel, clicks] : {std::pair{0, 3}, {1, 5}, {2, 3}, {3, 1}}) {
    for (int i = 0; i < clicks; ++i) {
      clickPart(1, "cijfer" + std::to_string(reel));
      d.advanceSeconds(0.4);
    }
  }
  EXPECT_EQ(object(1)->currentFrame(), 2);
  clickObject(1);
  clickObject(1);
  EXPECT_TRUE(holds(3));
  EXPECT_EQ(object(1)->currentFrame(), 4);
  moveTo(4);
  EXPECT_EQ(object(3)->currentFrame(), 4);
}

TEST_F(DeerRoom, DrawerFourHoldsTheMatches) {
  open(13);
  // The first three drawers get two clicks each and must leave the matches, item 8, out of the
  // inventory.
  for (int n : {1, 2, 3}) {
    clickObject(n);
    d.advanceSeconds(0.8);
    clickObject(n);
    d.advanceSeconds(0.8);
  }
  EXPECT_EQ(slotOf(8), -1);
  clickObject(4);
  d.advanceSeconds(0.8);
  clickPart(4, "onderLa");
  EXPECT_TRUE(holds(8));
  EXPECT_EQ(storedFrame(13, 4), 3);
}

}  // namespace
}  // namespace deer_room
