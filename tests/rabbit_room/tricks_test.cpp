// Where the rabbit's room's clicks lead, the rabbit's tricks, the flowers in
// his hat, the cups and ball, the hall of doors and the window, in the real game.
#include <algorithm>
#include <cmath>

#include "tests/rabbit_room/rabbit_room.h"
#include "tests/support/routes.h"

namespace rabbit_room {
namespace {

// Each row gives a label, the wall, the object clicked on it and the position the click leads to:
// the rabbit is object 2 on wall 2 and leads to 22. The door's row differs in that it ends at a
// screen of its own, not at a close-up.
TEST_F(RabbitRoom, ClicksLeadWhereTheRoutingSays) {
  const test_support::ClickRoute routes[] = {
      {"the sword box", 4, 1, 14},   {"the cups", 2, 3, 12},       {"the rabbit", 2, 2, 22},
      {"the cabinet", 2, 4, 42},     {"the card board", 3, 4, 13}, {"the useless box", 3, 6, 23},
      {"the hall of doors", 1, 4, 11}, {"the ring box", 2, 6, 52}, {"the drawers", 1, 6, 21},
      {"the poster", 1, 5, 31},      {"the trunk", 2, 5, 62},      {"the bookshelf", 2, 7, 72},
      {"the owl", 3, 5, 33},         {"the crystal ball", 4, 5, 34}, {"the sword poster", 4, 4, 24},
      {"the bed lamp", 1, 1, 41},
      {"the door", 3, 2, 3, shell::screen::level, "doorMenu"},
  };
  test_support::expectRoutes(*this, kRabbitRoom, routes);
  // Every close-up leads back to its wall.
  for (int closeUp : {11, 12, 13, 14, 21, 22, 23, 24, 31, 33, 34, 41, 42, 52, 62, 72}) {
    // The close-up is opened directly, with no click from a wall before it, so the way back has to
    // follow from the position itself. Its last digit is the wall: 42 % 10 = 2. Position 32, the
    // view into the hat, is not in the list; the flower test leaves it by a click and lands at 22.
    open(closeUp);
    back();
    EXPECT_EQ(room().currentPos, closeUp % 10) << closeUp;
  }
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

TEST_F(RabbitRoom, TheLevelSelectOpensThePlayableRoomWithItsMusic) {
  main().openScreenNow(shell::screen::levelSelect, -1);
  d.advanceSeconds(1);
  ASSERT_TRUE(d.clickOn("main/levelSelect/knop4"));
  d.advanceSeconds(5);
  ASSERT_TRUE(inRoom());
  EXPECT_EQ(room().levelNum(), kRabbitRoom);
  EXPECT_TRUE(played("music4"));
  turnRight();
  EXPECT_EQ(room().currentPos, 2);
  // The same click as the rabbit's row in the routes above, made here after entering through the
  // level select.
  clickObject(2);
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 22);
}

// ---------------------------------------------------------------- the rabbit

class Rabbit : public RabbitRoom {
 protected:
  rt::Clip* rabbit() { return object(1); }
  rt::Clip* head() { return partClip(1, "head"); }
  rt::Clip* arm() { return partClip(1, "arm"); }
  rt::Clip* handHead() { return partClip(1, "arm/hand/head"); }
  rt::Clip* deck() { return partClip(1, "armR/binnen"); }
  void clickHead() { clickPart(1, "head"); }
  // The wait lets the arm's movement run out, so callers can check frames and positions, or click
  // again, straight after.
  void clickArm() {
    clickPart(1, "arm");
    d.advanceSeconds(1.1);
  }
};

// A click on the head brings out the deck, a click on the rabbit starts it turning, and a click
// once it stands on its last frame hands over item 33.
TEST_F(Rabbit, TheCardTrickTakesThreeClicksAndGivesTheFiveOfClubs) {
  open(22);
  clickHead();
  EXPECT_EQ(partClip(1, "armR")->currentFrame(), 2) << "he shows his deck";
  EXPECT_TRUE(played("woosh3"));
  ASSERT_NE(deck(), nullptr);
  clickObject(1);
  // Long enough for the deck to leave frame 1, short enough that the next click still falls in the
  // middle of the trick.
  d.advanceSeconds(0.4);
  EXPECT_GT(deck()->currentFrame(), 1) << "the trick plays";
  clickObject(1);
  EXPECT_FALSE(holds(33)) << "a click while the card turns does nothing";
  // Turns the deck's length into seconds at 30 frames a second; a deck of 60 frames would get 2
  // seconds. With the 0.4 seconds already gone it must have reached its last frame and stopped
  // there.
  d.advanceSeconds(deck()->totalFrames() / 30.0);
  EXPECT_EQ(deck()->currentFrame(), deck()->totalFrames());
  clickObject(1);
  EXPECT_TRUE(holds(33));
  EXPECT_EQ(info(22, 10), 1);
  EXPECT_EQ(partClip(1, "armR")->currentFrame(), 1);
  // Empties the record of sounds, so that the rabbit1 line checked below can only come from the
  // click that follows.
  quiet();
  clickHead();
  EXPECT_EQ(partClip(1, "armR")->currentFrame(), 1) << "the trick is done once";
  EXPECT_EQ(said(), "Mr Rabbit: Watch closely!");
  EXPECT_TRUE(played("rabbit1", 0.5));
}

// Both tricks are driven by clicks on the same object, so this test pins down which one a click
// serves while the hat is on and the deck is still out.
TEST_F(Rabbit, TheHatGoesOnEvenWhileTheCardTrickWaitsThenLeavesHisHeadForHisHand) {
  open(22);
  clickObject(1);
  EXPECT_EQ(rabbit()->currentFrame(), 1) << "no hat trick without the hat";
  EXPECT_EQ(head()->currentFrame(), 1);
  clickHead();
  ASSERT_EQ(partClip(1, "armR")->currentFrame(), 2) << "the card trick waits";
  give(61);
  use(61, 1, "head");
  EXPECT_EQ(head()->currentFrame(), 2);
  EXPECT_FALSE(holds(61)) << "the hat is on his head";
  // info(22, 1) follows the frame of the head and info(22, 2) that of the arm; they read 3 and 4
  // once the hat has moved to his hand.
  EXPECT_EQ(info(22, 1), 2);

  // The card trick he began comes first.
  closeSpeech();
  // The rabbit staying on frame 1 shows that this click went to the deck and did not start the hat
  // trick.
  clickObject(1);
  EXPECT_EQ(rabbit()->currentFrame(), 1);
  d.advanceSeconds(deck()->totalFrames() / 30.0 + 0.2);
  clickObject(1);
  ASSERT_TRUE(holds(33));
  EXPECT_EQ(head()->currentFrame(), 2) << "the hat stays on";

  // The same click as before, but with the card given and the hat on his head it now starts the
  // hat trick.
  clickObject(1);
  EXPECT_EQ(rabbit()->currentFrame(), 2);
  EXPECT_EQ(storedFrame(22, 1), 2);
  EXPECT_EQ(storedFrame(2, 2), 2) << "the wall's rabbit shows it too";
  EXPECT_EQ(head()->currentFrame(), 3);
  EXPECT_EQ(arm()->currentFrame(), 4) << "the hat in his hand";
  EXPECT_EQ(info(22, 1), 3);
  EXPECT_EQ(info(22, 2), 4);
  d.advanceSeconds(1.2);

  clickArm();
  EXPECT_EQ(arm()->currentFrame(), 5);
  ASSERT_NE(handHead(), nullptr);
  EXPECT_TRUE(handHead()->visible()) << "the flowers rise out of the hat";
  EXPECT_TRUE(played("twinkle", 0.5));
  clickArm();
  EXPECT_EQ(room().currentPos, 32) << "into the hat";

  // Back again, the arm still holds the hat and shows no flowers until clicked.
  moveTo(22);
  // Frame 5, with the flowers up, does not outlast the view: the arm comes back on frame 4, so the
  // flowers need a new click.
  EXPECT_EQ(arm()->currentFrame(), 4);
  EXPECT_FALSE(handHead()->visible());
}

TEST_F(Rabbit, TheHeadTrickWaitsForTheFlowersAndGivesTheKeyOnTheThirdTime) {
  open(22);
  clickArm();
  EXPECT_EQ(arm()->currentFrame(), 1) << "before the flowers fall the arm only hangs";
  // Sets the state that the hat trick and the fallen flowers leave behind, without playing them.
  // It takes effect only when the view is entered again, hence the moveTo after it.
  setInfo(22, 1, 3);
  setInfo(22, 2, 2);
  moveTo(22);
  ASSERT_EQ(arm()->currentFrame(), 2) << "the empty hand held out";
  ASSERT_NE(handHead(), nullptr);
  EXPECT_FALSE(handHead()->visible());
  // The head's resting height, taken before the first click, is the measure for both the sinking
  // and the return.
  const double headY = head()->y();

  // Two full goes, out and back, take four clicks. The fifth click brings the head out a third
  // time, the sixth shows the key instead of putting the head back, and the seventh takes it.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    clickArm();
    ASSERT_EQ(arm()->currentFrame(), 3) << "his head in his hand";
    EXPECT_TRUE(handHead()->visible());
    EXPECT_NEAR(head()->y(), headY + 100, 1e-6) << "his own head sank away";
    EXPECT_NEAR(head()->scaleX(), 0.3, 1e-6);
    clickArm();
    ASSERT_EQ(arm()->currentFrame(), 2) << "and back";
    EXPECT_NEAR(head()->y(), headY, 1e-6);
    EXPECT_FALSE(handHead()->visible());
  }
  clickArm();
  ASSERT_EQ(arm()->currentFrame(), 3);
  clickArm();
  EXPECT_EQ(arm()->currentFrame(), 3) << "the third time he keeps it";
  EXPECT_EQ(handHead()->currentFrame(), 10) << "with the key in its teeth";
  EXPECT_FALSE(holds(89));
  clickArm();
  EXPECT_TRUE(holds(89));
  EXPECT_EQ(info(22, 7), 1);
  EXPECT_EQ(handHead()->currentFrame(), 1);
  EXPECT_TRUE(played("woosh1"));
  // Six clicks are as many as it took to bring up the key the first time, so a key that came round
  // again would have the chance to show.
  for (int click = 0; click < 6; ++click) clickArm();
  EXPECT_EQ(handHead()->currentFrame(), 1) << "the key is given once";
  EXPECT_EQ(slotOf(89), 1);
}

TEST_F(Rabbit, OnceHeIsInHisBoxTheRabbitDoesNothing) {
  open(2);
  // The stored frame has to be set before the view is entered, because the rabbit is put on it
  // when position 22 opens.
  setStored(22, 1, 10);
  moveTo(22);
  give(61);
  select(61);
  closeSpeech();
  quiet();
  // Clicked once with the hat selected and once with nothing selected, since using an item and a
  // plain click could each start a trick.
  clickObject(1);
  deselect();
  clickObject(1);
  EXPECT_TRUE(holds(61));
  EXPECT_FALSE(played("woosh2") || played("rabbit1")) << "no trick, no line";
  EXPECT_EQ(speech(), "");
  // The hat trick sets this stored frame to 2, so a 1 here shows that the wall's rabbit was left
  // alone.
  EXPECT_EQ(storedFrame(2, 2), 1) << "nothing copied to the wall";
}

// ---------------------------------------------------------------- the flowers in the hat

class Flowers : public RabbitRoom {
 protected:
  rt::DisplayObject* flower(int n) { return part(1, "bloem" + std::to_string(n)); }
  // The flowers from the left, by number.
  std::vector<int> order() {
    // Sorts the flower numbers by where they stand, so {2, 4, 1, 3} means flower 2 is leftmost and
    // flower 3 rightmost.
    std::vector<int> n{1, 2, 3, 4};
    std::sort(n.begin(), n.end(), [&](int a, int b) { return flower(a)->x() < flower(b)->x(); });
    return n;
  }
  // Drags flower n to just left of flower m.
  void putBefore(int n, int m) {
    const rt::Point from = originOf(*flower(n)), to = originOf(*flower(m));
    // The drop need only fall between flower m and its left neighbour, as the release then moves
    // each flower to an exact place. The 30 must therefore stay smaller than the gap between two
    // places. The -20 lifts the flower from its own height and does not depend on m's.
    dragPartBy(*this, 1, "bloem" + std::to_string(n), to.x - from.x - 30, -20);
    d.advanceSeconds(0.5);
  }
};

TEST_F(Flowers, DraggedIntoTheOrderOfThePosterTheyAreSolvedThenFall) {
  open(32);
  ASSERT_EQ(order(), (std::vector<int>{1, 2, 3, 4}));
  // Flower 1 starts leftmost, so its position is the first place, which flower 2 must take over
  // exactly.
  const rt::Point home1{flower(1)->x(), flower(1)->y()};
  putBefore(2, 1);  // 2 1 3 4
  EXPECT_EQ(order(), (std::vector<int>{2, 1, 3, 4}));
  EXPECT_EQ(flower(2)->x(), home1.x) << "each goes to its place from the left";
  EXPECT_EQ(flower(2)->y(), home1.y);
  EXPECT_TRUE(played("woosh2"));
  EXPECT_EQ(object(1)->currentFrame(), 1);
  putBefore(4, 1);  // 2 4 1 3
  ASSERT_EQ(order(), (std::vector<int>{2, 4, 1, 3}));
  EXPECT_EQ(object(1)->currentFrame(), 2) << "solved";
  EXPECT_EQ(storedFrame(32, 1), 2);

  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 3) << "the flowers fall into the hat";
  EXPECT_EQ(info(22, 2), 2) << "the hand is empty now";
  d.advanceSeconds(1.2);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(flower(n)->x(), 50) << n;
  clickObject(1);
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 22) << "back out to the rabbit";
  // The arm's frame comes from info(22, 2), which the falling flowers set to 2, so he now holds
  // out an empty hand.
  EXPECT_EQ(partClip(1, "arm")->currentFrame(), 2);
}

TEST_F(Flowers, AReleaseWithoutADragStillPutsThemInPlaceAndTestsTheOrder) {
  open(32);
  // The flowers stand in the right order but off their places.
  const double homes[] = {flower(1)->x(), flower(2)->x(), flower(3)->x(), flower(4)->x()};
  const int solved[] = {2, 4, 1, 3};
  // Every flower is moved by the same 14, so their order stays the solved one and only the places
  // are off. Rank 0 is flower 2, which goes to homes[0] + 14.
  for (int rank = 0; rank < 4; ++rank) flower(solved[rank])->setX(homes[rank] + 14);
  // The press lands on the hat and not on a flower, so nothing is dragged; the release alone must
  // set the flowers straight and test the order.
  clickPart(1, "hoed");
  d.advanceSeconds(0.5);
  EXPECT_EQ(flower(2)->x(), homes[0]);
  EXPECT_EQ(object(1)->currentFrame(), 2);
}

TEST_F(Flowers, TwoFlowersAtOneXEachGetAPlaceOfTheirOwn) {
  open(32);
  flower(3)->setX(flower(1)->x());
  clickPart(1, "hoed");
  d.advanceSeconds(0.5);
  std::vector<double> xs;
  for (int n = 1; n <= 4; ++n) xs.push_back(flower(n)->x());
  std::sort(xs.begin(), xs.end());
  // After sorting, equal values stand side by side, so adjacent_find reaching the end means that
  // all four differ.
  EXPECT_EQ(std::adjacent_find(xs.begin(), xs.end()), xs.end()) << "no two flowers share a place";
  // Whichever of the two tied flowers goes first, the order is 1 3 2 4 or 3 1 2 4, and neither is
  // the solution.
  EXPECT_EQ(object(1)->currentFrame(), 1);
}

TEST_F(Flowers, ADragLetGoOverThePanelOrWhileTheRoomIsLockedEndsThere) {
  open(32);
  // Let go over the inventory panel, where the release reaches no object.
  const rt::Point at = *pointFor(*flower(1));
  // Flower 1 is carried past all the others, so it counts as the last one from the left: 2 3 4 1.
  d.drag(at, {740, at.y}, 10);
  d.advanceSeconds(0.5);
  EXPECT_FALSE(room().level()->dragThing) << "the drag ended";
  EXPECT_EQ(order(), (std::vector<int>{2, 3, 4, 1})) << "and the flowers went to their places";
  const double x = flower(1)->x();
  d.move({100, 300});
  d.advanceFrames(3);
  EXPECT_EQ(flower(1)->x(), x) << "nothing follows the pointer";

  // The room locks in the middle of a drag; the release still ends it.
  const rt::Point from = *pointFor(*flower(2));
  // Pressed, moved and released by separate calls, because the lock has to come between the press
  // and the release.
  d.move(from);
  d.press(from);
  d.advanceFrames(1);
  // Moves flower 2 from the first place past 3 and 4 but not past 1, which gives 3 4 2 1.
  d.move({from.x + 230, from.y});
  d.advanceFrames(2);
  room().startLock(2000);
  d.release({from.x + 230, from.y});
  d.advanceFrames(2);
  EXPECT_FALSE(room().level()->dragThing);
  // A drag that was still running would take flower 2 along with the pointer and spoil the order
  // checked below.
  d.move({100, 100});
  d.advanceSeconds(0.5);
  EXPECT_EQ(order(), (std::vector<int>{3, 4, 2, 1})) << "let go where it was, then put in place";
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

// ---------------------------------------------------------------- cups and ball

class Cups : public RabbitRoom {
 protected:
  rt::Clip* cup(int k) { return partClip(1, "cup" + std::to_string(k)); }
  rt::Clip* ball() { return partClip(1, "balletje"); }
  // The cup the ball lies under, as its place shows once the shuffle is over.
  int ballCup() {
    // Compares places, yet the result is used as a cup number, which holds only while each cup
    // stands at its own home. Needs start() to have filled homes; 0 means the ball is at none of
    // them, as in the middle of a swap.
    for (int k = 1; k <= 3; ++k)
      if (std::abs(ball()->x() - homes[k]) < 1) return k;
    return 0;
  }
  // Two clicks: the raised cups drop, then the cups shuffle.
  void shuffle() {
    clickObject(1);
    d.advanceSeconds(0.6);
    clickObject(1);
    d.advanceSeconds(5);
  }
  // The wait covers the cup's rise, so the ball's new frame and the cup's height can be read
  // afterwards.
  void guess(int k) {
    clickPart(1, "cup" + std::to_string(k));
    d.advanceSeconds(1.1);
  }
  // The close-up afresh, the ball shown under cup 1.
  void start() {
    open(12);
    // Taken before any click, while the cups stand still at their places.
    for (int k = 1; k <= 3; ++k) homes[k] = cup(k)->x();
    clickObject(1);
    d.advanceSeconds(1.1);
  }
  // Indexed by cup number from 1 to 3; entry 0 is not used.
  double homes[4] = {};
};

TEST_F(Cups, FourRightGuessesInARowGiveTheEye) {
  start();
  EXPECT_LT(cup(1)->y(), cup(2)->y()) << "the first click shows the ball under cup 1";
  EXPECT_TRUE(ball()->visible());
  // The ball's frame is the stage of the game: each right guess raises it by one, so four of them
  // take it from 1 to 5.
  for (int stage = 1; stage <= 4; ++stage) {
    SCOPED_TRACE(stage);
    EXPECT_EQ(ball()->currentFrame(), stage);
    quiet();
    shuffle();
    EXPECT_EQ(playCount("woosh2"), 1 + 11) << "one as the cup drops, one for each of ten swaps and the end";
    const int k = ballCup();
    ASSERT_GT(k, 0);
    guess(k);
    EXPECT_TRUE(played("boxD", 0.3));
    // k % 3 + 1 picks one of the other cups: 1 gives 2, 2 gives 3 and 3 gives 1. A smaller y is
    // higher on the stage.
    EXPECT_LT(cup(k)->y(), cup(k % 3 + 1)->y()) << "the right cup rises";
  }
  EXPECT_EQ(ball()->currentFrame(), 5) << "the ball is an eye now";
  clickPart(1, "balletje");
  EXPECT_TRUE(holds(37));
  EXPECT_EQ(object(1)->currentFrame(), 2);
  EXPECT_EQ(storedFrame(12, 1), 2);
  d.advanceSeconds(1);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(cup(k)->y(), cup(1)->y(), 1e-6) << "every cup down again";
  quiet();
  clickObject(1);
  d.advanceSeconds(2);
  EXPECT_TRUE(d.audio.calls.empty()) << "the game is over";
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

TEST_F(Cups, AWrongGuessAndLeavingTheViewBothStartOverAtTheFirstStage) {
  start();
  // One right guess first takes the game to stage 2; at stage 1 a fall back could not be seen.
  shuffle();
  guess(ballCup());
  ASSERT_EQ(ball()->currentFrame(), 2);
  shuffle();
  const int k = ballCup();
  const int wrong = k % 3 + 1;
  quiet();
  guess(wrong);
  EXPECT_TRUE(played("boxA", 0.3));
  EXPECT_EQ(ball()->currentFrame(), 2) << "the stage falls back on the next click";
  clickObject(1);
  d.advanceSeconds(1.1);
  EXPECT_EQ(ball()->currentFrame(), 1);
  // The cup numbers add up to 6, so taking away two of them leaves the third: with k = 2 and wrong
  // = 3 it is cup 1.
  const int other = 6 - k - wrong;
  EXPECT_LT(cup(k)->y(), cup(other)->y() - 1) << "the ball's cup shows where it was";

  // A new view is a new game.
  moveTo(2);
  moveTo(12);
  EXPECT_EQ(ball()->currentFrame(), 1);
  EXPECT_EQ(object(1)->currentFrame(), 1);
}

TEST_F(Cups, AFixedSeedShufflesTheSameWay) {
  auto play = [&](uint64_t seed) {
    start();
    clickObject(1);
    d.advanceSeconds(0.6);
    // Seeded after the cups have dropped and just before the click that shuffles them, so that
    // nothing random in between can shift the sequence.
    d.runtime().random().seed(seed);
    std::vector<double> path;  // where cup 1 is at each frame of the shuffle
    clickObject(1);
    for (int frame = 0; frame < 100; ++frame) {
      d.advanceFrames(1);
      // Rounded, so that the runs are compared in whole units and not by the last bits of a
      // double.
      path.push_back(std::round(cup(1)->x()));
    }
    return std::pair{path, ballCup()};
  };
  const auto first = play(7);
  const auto again = play(7);
  EXPECT_EQ(first.first, again.first);
  EXPECT_EQ(first.second, again.second);
  const auto other = play(8);
  // Compares the paths and not the final cup, because with only three cups two different shuffles
  // can easily end at the same one.
  EXPECT_NE(first.first, other.first) << "another seed shuffles another way";
}

TEST_F(Cups, ClicksWhileTheCupsShuffleDoNothing) {
  start();
  clickObject(1);
  d.advanceSeconds(0.6);
  clickObject(1);
  // Half a second in, the cups are still on the move when the three clicks come.
  d.advanceSeconds(0.5);
  quiet();
  for (int k = 1; k <= 3; ++k) clickPart(1, "cup" + std::to_string(k));
  d.advanceSeconds(5);
  // boxD belongs to a right guess and boxA to a wrong one, so silence from both means that no
  // click was taken as a guess.
  EXPECT_FALSE(played("boxA") || played("boxD"));
  EXPECT_EQ(ball()->currentFrame(), 1);
  guess(ballCup());
  EXPECT_EQ(ball()->currentFrame(), 2) << "the guess after the shuffle counts";
}

// ---------------------------------------------------------------- the hall of doors and the window

TEST_F(RabbitRoom, EveryDoorOfTheHallHidesARabbitWhoWavesAndDucksBack) {
  open(11);
  rt::Container* hall = object(1);
  ASSERT_NE(hall, nullptr);
  // Children are drawn in the order of their index, so index 0 lies behind all the others and the
  // last index in front of them.
  EXPECT_EQ(*hall->childIndex(hall->child("d15")), 0u) << "the farthest door at the back";
  EXPECT_EQ(*hall->childIndex(hall->child("d1")), hall->numChildren() - 1) << "the nearest in front";
  // The insides alternate: odd doors such as d1 show frame 1, even ones such as d2 frame 2.
  for (int k = 1; k <= 15; ++k)
    EXPECT_EQ(partClip(1, "d" + std::to_string(k) + "/binnen")->currentFrame(), k % 2 == 0 ? 2 : 1) << k;

  rt::Clip* door = partClip(1, "d1/deur");
  rt::DisplayObject* rabbit = part(1, "d1/deur/konijn");
  // Where he rests once he has swung in, read while the door is still shut; the end of the swing
  // must match it.
  const double x = rabbit->x(), turn = rabbit->rotation();
  clickPart(1, "d1");
  EXPECT_EQ(door->currentFrame(), 2) << "it opens";
  // Checked early in the swing, while he is still to the left of his resting place.
  d.advanceSeconds(0.2);
  EXPECT_LT(rabbit->x(), x) << "he swings in from the side";
  d.advanceSeconds(2);
  EXPECT_NEAR(rabbit->x(), x, 1e-6);
  EXPECT_NEAR(rabbit->rotation(), turn, 1e-6);
  clickPart(1, "d1");
  // The door stays open on frame 2 until he is out of sight, so shutting takes a wait and not just
  // the click.
  EXPECT_EQ(door->currentFrame(), 2) << "he ducks away first";
  d.advanceSeconds(2.2);
  EXPECT_EQ(door->currentFrame(), 1) << "then it shuts";
  moveTo(1);
  moveTo(11);
  EXPECT_EQ(partClip(1, "d1/deur")->currentFrame(), 1) << "the hall keeps nothing";
}

TEST_F(RabbitRoom, OneWindowInThreeShowsARabbitCrossingTheNight) {
  open(4);
  int seen = 0;
  for (int visit = 0; visit < 60; ++visit) {
    // Odd visits go to wall 4 and even ones to close-up 14, so the wall is entered afresh each
    // time: 30 of the 60 visits count.
    moveTo(visit % 2 ? 4 : 14);
    if (room().currentPos != 4) continue;
    rt::DisplayObject* outside = part(6, "rabbit");
    ASSERT_NE(outside, nullptr);
    if (!outside->visible()) continue;
    ++seen;
    const double x = outside->x();
    d.advanceSeconds(5);
    EXPECT_GT(outside->x(), x) << "on his way across";
  }
  // At one in three, about 10 of the 30 visits would show him. The choice is left to chance, so
  // the bounds are wide and accept 4 to 19.
  EXPECT_GT(seen, 3);
  EXPECT_LT(seen, 20);
}

}  // namespace
}  // namespace rabbit_room
