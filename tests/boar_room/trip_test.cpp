// The opium trip: the mist, the trees and their crows, the knife and the
// music; the winch, the chandelier and the axe that end the boar.
#include "tests/boar_room/boar_room.h"

namespace boar_room {
namespace {

TEST_F(BoarRoom, TheTripStartsOnlyThroughViewsThatShowTheMist) {
  storeInfo(5, 0, 1);  // the pipe was just lit
  open(21);
  d.advanceSeconds(60);
  EXPECT_EQ(info(5, 1), 0) << "staying in one view never starts it";
  const double first = info(5, 0);
  moveTo(5);  // a position with nothing in it, no mist either
  EXPECT_EQ(info(5, 0), first);
  for (int view = 0; info(5, 1) == 0 && view < 20; ++view) {
    moveTo(view % 2 ? 21 : 1);
    EXPECT_NEAR(object(9)->alpha(), std::min(1.0, (info(5, 0) - 1) * 0.1), 1e-9) << "the mist thickens";
  }
  EXPECT_EQ(info(5, 1), 1);
  EXPECT_EQ(info(5, 0), 13) << "the twelfth view after lighting";
  d.advanceSeconds(2);
  EXPECT_EQ(music(), "forestMC");
}

TEST_F(BoarRoom, TheCrowsLeadFromWallToWallToTheKnife) {
  onTrip(1);
  open(1);
  EXPECT_LT(object(11)->scaleX(), 0) << "walls 1 and 3 see the trees mirrored";
  struct Leg {
    int wall, crow;
  };
  for (Leg leg : {Leg{2, 1}, {4, 2}, {1, 3}, {3, 4}}) {
    SCOPED_TRACE(leg.crow);
    goToWall(leg.wall);
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(shown(11, "kraai" + std::to_string(n)), n == leg.crow) << n;
    EXPECT_FALSE(shown(11, "kraai"));
    quiet();
    clickPart(11, "kraai" + std::to_string(leg.crow));
    EXPECT_TRUE(played("crow"));
    EXPECT_EQ(info(5, 1), leg.crow + 1);
    d.advanceSeconds(1);
    EXPECT_NEAR(part(11, "kraai" + std::to_string(leg.crow))->scaleX(), 0, 1e-9) << "it flew off";
  }
  goToWall(4);
  ASSERT_TRUE(shown(11, "kraai"));
  const double x = rt::childIn(d.runtime().library().makeClip("denBomen").get(), "kraai")->x();  // where the art puts it
  d.advanceSeconds(10);
  EXPECT_NEAR(part(11, "kraai")->x(), x - 80, 1e-6) << "the large crow walks its branch";
  clickPart(11, "kraai");
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 24);
  clickObject(10);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 34);

  clickObject(10);
  EXPECT_EQ(object(10)->currentFrame(), 2);
  clickObject(10);
  EXPECT_EQ(object(10)->currentFrame(), 3);
  EXPECT_TRUE(holds(3));
  clickObject(10);
  EXPECT_EQ(said(), "Mr Crow: You know what to do");
  EXPECT_EQ(object(10)->currentFrame(), 4);
  EXPECT_EQ(slotOf(3), 1) << "one knife";

  clickObject(10);
  d.advanceSeconds(2.5);
  EXPECT_EQ(room().currentPos, 4) << "the trip is over";
  EXPECT_EQ(info(5, 0), 0);
  EXPECT_EQ(info(5, 1), 0);
  EXPECT_EQ(storedFrame(1, 1), 1);
  EXPECT_EQ(storedFrame(21, 1), 1);
  EXPECT_EQ(music(), "music2MC");
  EXPECT_EQ(object(11), nullptr) << "the trees are gone";

  moveTo(34);  // the crow has nothing more to give
  EXPECT_EQ(object(10)->currentFrame(), 4);
  storeInfo(5, 1, 5);
  clickObject(10);
  d.advanceSeconds(1);
  EXPECT_EQ(std::count(slots().begin(), slots().end(), 3), 1);
}

TEST_F(BoarRoom, WhileTheTreesStandOnlyTheCrowsAnswer) {
  onTrip(2);
  open(2);
  clickObject(1);  // the toilet, behind the trees
  d.advanceSeconds(1.2);
  EXPECT_EQ(object(1)->currentFrame(), 1);
  goToWall(1);
  clickObject(1);  // the boar
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 1);
  clickObject(3);  // the winch
  EXPECT_FALSE(played("rattle"));
  // A close-up has no trees: it answers as ever.
  moveTo(21);
  clickObject(1);
  EXPECT_EQ(said(), "Mr Boar: Bring me a sandwich!");
}

// The shell starts the room's own music; opened mid-trip, the room keeps the trip's.
TEST_F(BoarRoom, OpenedMidTripTheRoomPlaysTheTripsMusic) {
  open(3);
  EXPECT_EQ(music(), "music2MC");
  onTrip(3);
  main().openScreenNow(shell::screen::start);
  d.advanceSeconds(1);
  open(3);
  EXPECT_EQ(music(), "forestMC");
  moveTo(4);
  EXPECT_EQ(playCount("forest"), 1) << "it plays on, not again with every view";
}

// ---------------------------------------------------------------- the winch and the axe

class Winch : public BoarRoom {
 protected:
  // Turns the crank and says how many steps the chandelier stands below its start.
  int turn() {
    clickPart(3, "hendel");
    d.advanceSeconds(1.1);
    return static_cast<int>(std::lround((object(4)->y() - start) / 70));
  }
  void openAt(int boar, int lamp) {
    storeFrame(1, 1, boar);
    storeFrame(1, 4, lamp);
    open(1);
    start = object(4)->y();
  }
  double start = 0;
};

TEST_F(Winch, TheChandelierRidesWithinWhatTheBoarAndItsLoadAllow) {
  struct Case {
    const char* what;
    int boar, lamp;
    std::vector<int> stands;
  };
  const Case cases[] = {
      {"over the boar, with its candle", 1, 1, {1, 0, -1, 0, 1, 0}},
      {"over the boar, without it", 1, 2, {1, 2, 1, 0, -1, 0, 1, 2}},
      {"the boar away", 10, 2, {1, 2, 3, 4, 5, 4, 3}},
      {"with the axe it only rises", 1, 3, {-1, -2, -3, -2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openAt(c.boar, c.lamp);
    for (int stand : c.stands) EXPECT_EQ(turn(), stand);
    EXPECT_TRUE(played("rattle"));
  }
  EXPECT_EQ(object(3)->currentFrame(), 2) << "locked at the top";
  quiet();
  EXPECT_EQ(turn(), -2);
  EXPECT_TRUE(played("tokWood3"));
  EXPECT_FALSE(played("rattle"));
}

TEST_F(Winch, TheAxeHangsOnlyFromAChandelierLoweredWithoutItsCandle) {
  storeFrame(1, 7, 2);  // the axe lies on the floor
  for (int lamp : {1, 2}) {
    SCOPED_TRACE(lamp);
    openAt(10, lamp);
    for (int k = 0; k < 3; ++k) turn();
    clickObject(7);  // three steps down: not low enough
    EXPECT_EQ(object(7)->currentFrame(), 2);
    EXPECT_TRUE(played("rustle"));
    d.advanceSeconds(0.5);
    turn();
    clickObject(7);
    EXPECT_EQ(object(7)->currentFrame(), lamp == 2 ? 3 : 2);
    EXPECT_EQ(object(4)->currentFrame(), lamp == 2 ? 3 : 1);
  }
  EXPECT_TRUE(played("woosh4"));
  EXPECT_EQ(storedFrame(1, 4), 3);
}

TEST_F(Winch, TheKnotCutWithTheKnifeKillsOnlyTheBoarInHisChair) {
  openAt(10, 3);
  give(3);
  use(3, 3, "knop");  // he is away: the crank turns instead
  EXPECT_TRUE(played("rattle"));
  EXPECT_EQ(object(3)->currentFrame(), 1);

  openAt(1, 3);
  give(3);
  quiet();
  use(3, 3, "knop");
  EXPECT_EQ(object(1)->currentFrame(), 5);
  EXPECT_EQ(object(3)->currentFrame(), 5);
  EXPECT_EQ(object(4)->currentFrame(), 5);
  EXPECT_EQ(storedFrame(21, 1), 5);
  EXPECT_TRUE(played("slime") && played("woosh2"));
  EXPECT_TRUE(holds(3)) << "the knife stays";
  d.advanceSeconds(1);
  EXPECT_GT(partClip(1, "bloed")->currentFrame(), 1);
  EXPECT_NEAR(object(4)->y(), start, 1e-9) << "the chandelier lies where it fell";

  deselect();
  moveTo(21);
  clickObject(1);
  d.advanceSeconds(1.5);
  EXPECT_EQ(menuName(), "receptMenu");
  EXPECT_EQ(found(2, 1), 1) << "Boar Ribs";
}

}  // namespace
}  // namespace boar_room
