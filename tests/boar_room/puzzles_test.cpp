// The puzzles that give the boar's room its tools: the disc puzzle, the
// cymbal monkeys, the poppy, the cupboard, the axe mount, the candle and the
// drawers, in the real game.
#include "tests/boar_room/boar_room.h"

namespace boar_room {
namespace {

constexpr int kTop = 0, kMiddle = 1, kBottom = 2;
// The fewest presses that open each hatch from the start, and hatch 2 after hatch 1.
const std::vector<int> kHatch1{kTop, kBottom, kBottom, kMiddle, kMiddle, kMiddle, kTop, kTop,
                               kBottom, kBottom, kMiddle, kTop, kMiddle, kTop, kMiddle};
const std::vector<int> kHatch2{kTop, kBottom, kBottom, kBottom, kMiddle, kMiddle, kBottom, kMiddle,
                               kMiddle, kTop, kMiddle, kMiddle, kTop, kTop, kTop};
const std::vector<int> kHatch2AfterHatch1{kMiddle, kTop, kMiddle, kTop, kMiddle, kTop, kBottom, kMiddle, kBottom};

class Discs : public BoarRoom {
 protected:
  void press(int knob) {
    clickPart(1, "knop" + std::to_string(knob));
    d.advanceSeconds(0.6);
  }
  // Where each piece stands: its y and rotation as the puzzle shows them.
  std::vector<std::pair<double, double>> pieces() {
    std::vector<std::pair<double, double>> at;
    for (int n = 0; n < 16; ++n) {
      rt::DisplayObject* p = part(1, "d" + std::to_string(n));
      at.emplace_back(p->y(), std::lround(p->rotation()));
    }
    return at;
  }
  int hatch(int n) { return partClip(1, "luik" + std::to_string(n))->currentFrame(); }
  // A disc's pieces as stored: a count, then the piece numbers.
  std::vector<double> discList(int disc) {
    std::vector<double> l;
    for (int k = 0; k < 7; ++k) l.push_back(info(23, 20 + 7 * disc + k));
    return l;
  }
};

// Judged by the top disc's own pieces the example would fail: its last piece,
// 12, stands in the place the top disc shares with the middle one.
TEST_F(Discs, TheExampleSequenceOpensHatchOneByThePlacesThePiecesStandIn) {
  open(23);
  for (size_t k = 0; k < kHatch1.size(); ++k) {
    EXPECT_EQ(info(23, 51), 0) << "after " << k << " presses";
    clickPart(1, "knop" + std::to_string(kHatch1[k]));
    if (k + 1 == kHatch1.size()) EXPECT_EQ(info(23, 51), 0) << "not before the turn ends";
    d.advanceSeconds(0.6);
  }
  EXPECT_EQ(info(23, 51), 2);
  EXPECT_EQ(hatch(1), 2);
  EXPECT_EQ(hatch(2), 1);
  EXPECT_TRUE(played("creak"));
  std::vector<double> top = discList(kTop);
  std::sort(top.begin() + 1, top.begin() + 6);
  EXPECT_EQ(top, (std::vector<double>{5, 1, 3, 6, 7, 14, 0})) << "piece 12 is the middle disc's";

  give(5);
  use(5, 1, "luik2");  // a shut hatch gives nothing, whatever one holds
  EXPECT_EQ(hatch(2), 1);
  deselect();
  clickPart(1, "luik1");
  EXPECT_EQ(hatch(1), 3);
  EXPECT_TRUE(holds(12));
  EXPECT_EQ(info(23, 51), 3);
}

TEST_F(Discs, HatchTwoOpensFromTheStartOrAfterHatchOneAndThenTheKnobsAreDead) {
  open(23);
  for (int knob : kHatch2) {
    press(knob);
    EXPECT_EQ(info(23, 51), 0);
  }
  EXPECT_EQ(info(23, 52), 2);
  EXPECT_EQ(hatch(2), 2);
  clickPart(1, "luik2");
  EXPECT_TRUE(holds(17));

  // Afresh: hatch 1, then hatch 2 while hatch 1 stays open.
  for (int index : {20, 27, 34, 51, 52, 19}) storeInfo(23, index, 0);
  moveTo(23);
  for (int knob : kHatch1) press(knob);
  ASSERT_EQ(hatch(1), 2);
  for (int knob : kHatch2AfterHatch1) press(knob);
  EXPECT_EQ(hatch(1), 2) << "an open hatch stays open";
  EXPECT_EQ(hatch(2), 2);
  const auto before = pieces();
  quiet();
  press(kTop);
  EXPECT_EQ(pieces(), before) << "both hatches open: the knobs are dead";
  EXPECT_FALSE(played("woosh2") || played("woosh3"));
}

TEST_F(Discs, TheBoardComesBackFromTheSaveWholeAndAHalfTurnLeavesNoTrace) {
  open(23);
  const auto start = pieces();
  press(kBottom);  // takes the middle disc's piece 8
  press(kMiddle);
  const auto turned = pieces();
  ASSERT_NE(turned, start);
  moveTo(3);
  moveTo(23);
  EXPECT_EQ(pieces(), turned);

  // Left mid-turn, the board is as the last whole turn left it.
  clickPart(1, "knop0");
  d.advanceSeconds(0.2);
  moveTo(3);
  moveTo(23);
  EXPECT_EQ(pieces(), turned);
  press(kMiddle);  // it plays on from there
  EXPECT_NE(pieces(), turned);
  const auto played = pieces();

  // Written to disk mid-turn and the game started again: the last whole turn, on the wall too.
  clickPart(1, "knop2");
  d.advanceSeconds(0.1);
  main().saveToDisk();
  headless::Driver again{{.soundsDir = OWL_SOUNDS_DIR}};
  again.store.stores = d.store.stores;
  auto restarted = test_support::startGame(again);
  ASSERT_TRUE(restarted->faults().empty());
  again.advanceSeconds(1);
  test_support::Player resumed(again, restarted);
  resumed.open(kBoarRoom, 23);
  for (int n = 0; n < 16; ++n) {
    rt::DisplayObject* p = resumed.part(1, "d" + std::to_string(n));
    EXPECT_EQ(std::make_pair(p->y(), static_cast<double>(std::lround(p->rotation()))), played[static_cast<size_t>(n)]) << n;
  }
  resumed.moveTo(3);
  rt::DisplayObject* onWall = resumed.part(7, "d8");
  EXPECT_EQ(onWall->y(), played[8].first);
}

TEST_F(Discs, ASaveThatHoldsNoWholeBoardGivesTheStart) {
  open(23);
  const auto start = pieces();
  press(kBottom);
  storeInfo(23, 20, 7);  // a count no disc can have
  moveTo(23);
  EXPECT_EQ(pieces(), start);
  press(kBottom);
  storeInfo(23, 58 + 3 * 8 + 1, 0);  // piece 8 said to stand on the middle disc, listed on the bottom one
  moveTo(23);
  EXPECT_EQ(pieces(), start);
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

// ---------------------------------------------------------------- the monkeys

TEST_F(BoarRoom, TheMonkeysPlayInOrderAndTheirIdolGivesTheKey) {
  open(13);
  auto playMonkey = [&](int n) {
    clickPart(1, "aap" + std::to_string(n));
    d.advanceSeconds(1.1);
  };
  // Monkey 1 claps twice: monkey 2 comes next.
  quiet();
  playMonkey(1);
  EXPECT_EQ(playCount("bekken"), 2);
  EXPECT_TRUE(played("klepel"));
  playMonkey(3);  // wrong: he shrugs, the order starts over
  EXPECT_TRUE(played("woosh"));
  // A monkey busy clapping ignores clicks.
  clickPart(1, "aap1");
  d.advanceSeconds(0.2);
  quiet();
  clickPart(1, "aap1");
  EXPECT_FALSE(played("klepel"));
  d.advanceSeconds(1);
  for (int n : {2, 3, 2, 1, 3, 3, 1, 2}) playMonkey(n);
  EXPECT_EQ(object(1)->currentFrame(), 1);
  quiet();
  playMonkey(3);
  EXPECT_EQ(object(1)->currentFrame(), 2) << "solved";
  EXPECT_EQ(playCount("klepel"), 3) << "all three clap";
  d.advanceSeconds(3);

  const double down = part(1, "hoofd")->y();
  clickObject(1);
  d.advanceSeconds(0.6);
  EXPECT_EQ(object(1)->currentFrame(), 3);
  EXPECT_NEAR(part(1, "hoofd")->y(), down - 100, 1e-6) << "the idol's head lifts";
  clickPart(1, "sleutel");
  d.advanceSeconds(0.6);
  EXPECT_EQ(object(1)->currentFrame(), 4);
  EXPECT_TRUE(holds(16));
  EXPECT_NEAR(part(1, "hoofd")->y(), down, 1e-6);
  moveTo(13);
  clickObject(1);
  EXPECT_EQ(slotOf(16), 1) << "one key";
}

// ---------------------------------------------------------------- the poppy and the cupboard

TEST_F(BoarRoom, ThePoppyLosesItsPetalsAndGivesItsOpium) {
  open(14);
  quiet();
  for (int petal = 1; petal <= 8; ++petal) clickObject(1);
  EXPECT_EQ(playCount("boxC") + playCount("boxD") + playCount("boxE"), 8);
  EXPECT_EQ(object(1)->currentFrame(), 1);
  moveTo(14);  // blown-off petals grow back
  for (int petal = 1; petal <= 8; ++petal) clickObject(1);
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 3);
  EXPECT_EQ(storedFrame(4, 1), 3) << "the wall's poppy is bare too";
  const double below = part(1, "opium")->y();
  clickObject(1);
  d.advanceSeconds(1.1);
  EXPECT_NEAR(part(1, "opium")->y(), below - 30, 1e-6) << "the opium wells up";
  clickObject(1);
  EXPECT_TRUE(holds(15));
  EXPECT_EQ(object(1)->currentFrame(), 5);
  EXPECT_EQ(storedFrame(4, 1), 5);
  moveTo(4);
  for (int n = 1; n <= 8; ++n) EXPECT_FALSE(shown(1, "blad" + std::to_string(n)));
}

TEST_F(BoarRoom, TheCupboardOpensWithTheKeyAndShowsItsPaintingByCandleLight) {
  open(54);
  for (int k = 0; k < 2; ++k) {
    clickObject(1);
    EXPECT_EQ(speech(), "locked");
    closeSpeech();
  }
  EXPECT_TRUE(played("lockedDoor"));
  give(16);
  use(16, 1);
  EXPECT_FALSE(holds(16));
  EXPECT_EQ(object(1)->currentFrame(), 2);
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 3);
  EXPECT_EQ(storedFrame(4, 7), 3);
  clickObject(1);
  EXPECT_EQ(speech(), "too dark");
  closeSpeech();
  give(14);
  for (int lit = 0; lit < 2; ++lit) {
    use(14, 1);
    d.advanceSeconds(1);
    EXPECT_NEAR(part(1, "light")->alpha(), 1, 0.02);
    d.advanceSeconds(1.1);
    EXPECT_NEAR(part(1, "light")->alpha(), 0, 0.02);
  }
  EXPECT_TRUE(holds(14)) << "the candle stays";
}

// ---------------------------------------------------------------- the axe mount, the candle, the drawers

TEST_F(BoarRoom, TheHammerKnocksOutOneBoardThenTheOtherAndTheAxeFalls) {
  struct Case {
    const char* first;
    const char* second;
    int between, fallen;
  };
  for (const Case& c : {Case{"vlak1", "vlak2", 2, 5}, Case{"vlak2", "vlak1", 3, 4}}) {
    SCOPED_TRACE(c.first);
    storeFrame(11, 1, 1);
    storeFrame(1, 5, 1);
    storeFrame(1, 7, 1);
    open(11);
    clickPart(1, c.first);  // without the hammer nothing gives
    EXPECT_EQ(object(1)->currentFrame(), 1);
    give(17);
    use(17, 1, c.first);
    EXPECT_EQ(object(1)->currentFrame(), c.between);
    EXPECT_TRUE(shown(1, "bijl")) << "one board holds it";
    use(17, 1, c.second);
    EXPECT_EQ(object(1)->currentFrame(), c.fallen);
    EXPECT_EQ(storedFrame(1, 5), c.fallen) << "the wall's mount too";
    EXPECT_EQ(storedFrame(1, 7), 2) << "the axe lies on the floor";
    quiet();
    d.advanceSeconds(1.1);
    EXPECT_TRUE(played("klepel") && played("metal") && played("ting"));
    EXPECT_TRUE(holds(17)) << "the hammer stays";
    clearInventory();
  }
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

TEST_F(BoarRoom, TheCandleIsTakenOnceAtAnyHeight) {
  open(1);
  clickPart(3, "hendel");
  d.advanceSeconds(1.1);
  clickObject(4);
  EXPECT_TRUE(holds(14));
  EXPECT_EQ(object(4)->currentFrame(), 2);
  clickObject(4);
  EXPECT_EQ(slotOf(14), 1);
  EXPECT_EQ(slots()[2], 0);
}

TEST_F(BoarRoom, TheDrawersHoldTheLettuceAndTheMatches) {
  open(12);
  for (int n : {1, 4}) {
    clickObject(n);
    d.advanceSeconds(0.8);
    clickPart(n, "onderLa");
    EXPECT_EQ(object(n)->currentFrame(), 3);
  }
  EXPECT_TRUE(holds(13));
  EXPECT_TRUE(holds(8));
  EXPECT_EQ(part(2, "onderLa"), nullptr) << "the middle drawers are empty";
  EXPECT_EQ(part(3, "onderLa"), nullptr);
}

}  // namespace
}  // namespace boar_room
