// The lobby's night puzzles in the real game: the comet, the bat chase and the
// bellboy's potatoes, the key cabinet, the safe and the desk lamp.
#include "tests/lobby/lobby_fixture.h"

namespace {

using lobby_test::kLobby;
using lobby_test::Lobby;

// Adds handles on the night state the puzzles share. The bat counter runs from 9 down to 6 while
// the bat sits on a wall, reaches 5 when it has been driven off the last one, and is settled to 0
// by the next view.
class Night : public Lobby {
 protected:
  void goneUpTo(int last) {
    // Replacing the whole list with 0 forgets guests gone in an earlier case; setGone then builds
    // the array anew. With last at 0 the loop does not run and nobody is gone.
    main().progress()[10] = 0;
    for (int g = 1; g <= last; ++g) setGone(g);
  }
  double batCounter() { return info(5, 0); }
  // The bat wakes with the comet's landing.
  void setBatCounter(double value) {
    room().saveWorldInfo(0, value, 5);
    // Index 0 at position 6 records that the comet has landed. Setting it along with the counter
    // keeps a night with two gone guests from starting the comet again in the middle of a chase.
    room().saveWorldInfo(0, value > 0 ? 1 : 0, 6);
  }
  double darkness() {
    rt::Clip* dark = object(13);
    // A view without the dark layer gives -1, which no expected alpha matches, so a missing layer
    // fails a check instead of crashing the test.
    return dark ? dark->alpha() : -1;
  }
  // A bat reacts to the press; the release inside the same second does nothing more.
  void clickBat() {
    clickObject(12);
    // Waiting just over a second lets the flutter end, so the next click counts.
    d.advanceSeconds(1.1);
  }
};

TEST_F(Night, TheCometFallsOnlyOnTheNightOfTwoGoneGuests) {
  struct Case {
    bool day;
    int gone;
    bool falls;
  };
  // Only night with exactly two gone lets the comet fall. One and three gone guard both sides of
  // that count, and the last row shows that two gone by day is not enough.
  const Case cases[] = {{false, 0, false}, {false, 1, false}, {false, 2, true}, {false, 3, false},
                        {false, 5, false}, {true, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.day ? "day, " : "night, ") + std::to_string(c.gone) + " gone");
    setDay(c.day);
    goneUpTo(c.gone);
    open(3);
    // The windows have three looks: 1 for night, 2 for day, 3 for the comet's fall.
    EXPECT_EQ(object(4)->currentFrame(), c.falls ? 3 : c.day ? 2 : 1);
    EXPECT_EQ(object(5)->currentFrame(), c.falls ? 3 : c.day ? 2 : 1);
    EXPECT_EQ(object(13) != nullptr, c.falls) << "the darkness comes only with the comet";
    // The landing needs five seconds of watching; the extra 0.2 puts the check safely past it.
    d.advanceSeconds(5.2);
    EXPECT_EQ(info(6, 0), c.falls ? 1 : 0);
    EXPECT_EQ(batCounter(), c.falls ? 9 : 0);
    if (!c.falls) continue;
    EXPECT_NEAR(darkness(), 0.8, 1e-9);
    EXPECT_FALSE(object(5)->child("komeet")->visible());
    // Once landed it falls no more; the bat now waits on this wall in the dark.
    moveTo(4);
    moveTo(3);
    EXPECT_EQ(object(4)->currentFrame(), 1);
    ASSERT_NE(object(12), nullptr);
    // The fall itself ends at 0.8, but a view built afterwards takes its darkness from the
    // counter: 9 times 0.1 is 0.9.
    EXPECT_NEAR(darkness(), 0.9, 1e-9);
    // Forgets the landing and the bat. Otherwise the next case, with three gone, would find the
    // counter at 9 where it expects 0.
    room().worldInfoArray().clear();
  }
}

// Watching time does not add up across views: three seconds on wall 3 and three on wall 4 make
// six, yet nothing lands, and coming back starts the fall from the beginning.
TEST_F(Night, ACometWatchedForLessThanFiveSecondsFallsAgain) {
  setDay(false);
  goneUpTo(2);
  open(4);
  moveTo(3);
  d.advanceSeconds(3);
  moveTo(4);
  d.advanceSeconds(3);
  EXPECT_EQ(info(6, 0), 0);
  EXPECT_EQ(batCounter(), 0);
  EXPECT_EQ(object(13), nullptr) << "no darkness without the bat";
  moveTo(3);
  EXPECT_EQ(object(4)->currentFrame(), 3);
  d.advanceSeconds(5.2);
  EXPECT_EQ(batCounter(), 9);
}

TEST_F(Night, TheBatIsChasedFromWallToWallAndFreesTheBellboy) {
  setDay(false);
  goneUpTo(2);
  open(1);
  setBatCounter(9);
  // The bat's wall follows from the counter: 9 is wall 3, 8 is wall 1, 7 is wall 4 and 6 is wall
  // 2.
  const int chase[] = {3, 1, 4, 2};
  for (int step = 0; step < 4; ++step) {
    const int counter = 9 - step;
    SCOPED_TRACE("counter " + std::to_string(counter));
    for (int wall : {1, 2, 3, 4}) {
      moveTo(wall);
      EXPECT_EQ(object(12) != nullptr, wall == chase[step]) << "wall " << wall;
      // The darkness is the same on all four walls and fades by 0.1 with every chase, from 0.9
      // down to 0.6 on the last wall.
      EXPECT_NEAR(darkness(), counter * 0.1, 1e-9);
      if (wall == 2) {
        EXPECT_FALSE(object(11)->visible()) << "no bellboy during the chase";
      }
      if (wall == 1) {
        EXPECT_FALSE(object(1)->visible()) << "no crow during the chase";
      }
    }
    // The round above ends on wall 4, so the bat's own wall has to be built again before its clip
    // can be clicked.
    moveTo(chase[step]);
    quiet();
    clickBat();
    EXPECT_EQ(object(12)->currentFrame(), 2) << "awake";
    EXPECT_TRUE(played("bat2", 1));
    EXPECT_FALSE(played("bat1"));
    // The first click merely wakes the bat. The counter drops on the second, which also sends the
    // clip 150 up.
    EXPECT_EQ(batCounter(), counter);
    double y = object(12)->y();
    clickBat();
    EXPECT_TRUE(played("bat1", 1));
    EXPECT_EQ(batCounter(), counter - 1);
    EXPECT_NEAR(object(12)->y(), y - 150, 1e-9) << "off it flies";
  }
  EXPECT_EQ(batCounter(), 5);
  // Building this view turns the counter from 5 into 0 and sets the bellboy's close-up to frame 2.
  // The view still draws the darkness of 5, so alpha is 0.5 while the counter already reads 0.
  moveTo(2);
  EXPECT_EQ(batCounter(), 0) << "settled at the next view";
  EXPECT_EQ(storedFrame(12, 1), 2);
  EXPECT_NEAR(darkness(), 0.5, 1e-9) << "the last of the dark, until the view is built again";
  EXPECT_EQ(object(12), nullptr);
  ASSERT_TRUE(object(11)->visible()) << "the bellboy is back, and the dark lets the click through";

  clickObject(11);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 12);
  rt::Clip* bellboy = object(1);
  ASSERT_EQ(bellboy->currentFrame(), 2);
  clickObject(1);
  EXPECT_EQ(bellboy->currentFrame(), 3);
  clickObject(1);
  EXPECT_EQ(bellboy->currentFrame(), 4);
  d.advanceSeconds(0.6);
  // Two clicks have taken the bellboy from frame 2 to 4 and nothing is found yet. The third puts
  // him back on frame 1, stored as well, and brings the find.
  EXPECT_EQ(found(5, 2), 0);
  clickObject(1);
  EXPECT_EQ(bellboy->currentFrame(), 1);
  EXPECT_EQ(storedFrame(12, 1), 1);
  d.advanceSeconds(1);
  EXPECT_EQ(bookPage(), 5) << "the book opens at the page of the find";
  EXPECT_EQ(found(5, 2), 1) << "the pigeon's potatoes";
}

TEST_F(Night, ABatStillFlutteringTakesNoSecondClickButALongPressReactsOnRelease) {
  setDay(false);
  goneUpTo(2);
  open(1);
  setBatCounter(9);
  moveTo(3);
  rt::Clip* bat = object(12);
  auto p = d.pointOn(*bat);
  ASSERT_TRUE(p);
  d.click(*p);  // wakes it
  d.advanceSeconds(0.5);
  d.click(*p);  // still fluttering
  // Counted from the first click this is 1.5 seconds. The click halfway must neither chase the bat
  // nor be saved up for when the flutter ends.
  d.advanceSeconds(1);
  EXPECT_EQ(batCounter(), 9);
  EXPECT_EQ(bat->currentFrame(), 2);

  d.click(*p);  // chases it off
  d.advanceSeconds(1.1);
  EXPECT_EQ(batCounter(), 8);

  moveTo(1);
  // The move built a new view, so both the clip and the point on it have to be fetched again.
  bat = object(12);
  p = d.pointOn(*bat);
  ASSERT_TRUE(p);
  d.press(*p);  // wakes it
  d.advanceSeconds(1.3);
  // Holding the button past the second does not chase the bat by itself; the counter stays at 8
  // until the release.
  EXPECT_EQ(batCounter(), 8);
  d.release(*p);  // held past the second: it flies on the release
  d.advanceFrames(1);
  EXPECT_EQ(batCounter(), 7);
}

// Key k hangs in the cabinet when guest k is gone and the key was not yet taken. In the inventory
// it is item 100 + k, so guest 3's key is 103.
TEST_F(Night, TheKeyCabinetHoldsTheKeysOfTheGoneGuests) {
  setDay(false);
  setGone(1);
  setGone(3);
  open(31);
  rt::Clip* cabinet = object(1);
  for (int k = 1; k <= 5; ++k) {
    auto* key = cabinet->childAs<rt::Clip>("sleutel" + std::to_string(k));
    EXPECT_EQ(key->visible(), k == 1 || k == 3) << "key " << k;
    EXPECT_EQ(key->currentFrame(), k + 1);
  }
  auto p = d.pointOn(*cabinet->child("sleutel3"));
  ASSERT_TRUE(p);
  d.press(*p);
  d.advanceFrames(2);
  EXPECT_TRUE(cabinet->child("sleutel3")->visible()) << "a press takes nothing";
  d.release(*p);
  d.advanceSeconds(0.5);
  EXPECT_FALSE(cabinet->child("sleutel3")->visible());
  // The taken key is remembered as 1 at index 3 of position 31, and the cabinet's other two views
  // must follow it.
  EXPECT_EQ(info(31, 3), 1);
  EXPECT_TRUE(holds(103));
  EXPECT_FALSE(holds(101));

  // The same cabinet appears three times: object 1 in its close-up, object 6 at the desk, object 5
  // on wall 1.
  for (auto [position, n] : {std::pair{31, 1}, {21, 6}, {1, 5}}) {
    SCOPED_TRACE(position);
    moveTo(position);
    rt::Clip* shown = object(n);
    EXPECT_TRUE(shown->child("sleutel1")->visible());
    EXPECT_FALSE(shown->child("sleutel3")->visible()) << "taken for good";
    EXPECT_FALSE(shown->child("sleutel2")->visible()) << "the boar is still here";
  }
  // The lobby's inventory is the dining room's too.
  room().saveGame();
  const auto& row = *(*main().tables().invent)[7];
  EXPECT_NE(std::find(row.begin(), row.end(), 103), row.end());
}

// Starts at the safe's close-up at night with all five keys in hand, taken by real clicks in the
// cabinet, which leaves its key places empty as in play.
class Safe : public Night {
 protected:
  void SetUp() override {
    Night::SetUp();
    setDay(false);
    // A key can be taken once its guest is gone, so all five have to go before the cabinet opens.
    goneUpTo(5);
    open(31);
    for (int k = 1; k <= 5; ++k) {
      clickPart(1, "sleutel" + std::to_string(k));
      d.advanceSeconds(0.3);
    }
    moveTo(22);
  }
  rt::Clip* safe() { return object(1); }
  int slotFrame(int k) { return safe()->childAs<rt::Clip>("sleutel" + std::to_string(k))->currentFrame(); }
  // Works on an empty slot. On a full one the same click would hand back the key inside and leave
  // the selected key in hand.
  void putKey(int key, int k) {
    select(key);
    clickPart(1, "sleutel" + std::to_string(k));
  }
};

TEST_F(Safe, TheRightKeysInTheRightSlotsOpenItForTheOwnersSpecial) {
  for (int key = 101; key <= 105; ++key) ASSERT_TRUE(holds(key));
  // A wrong order first: the handle rattles, no slot changes.
  const int wrong[] = {101, 102, 103, 104, 105};
  for (int k = 1; k <= 5; ++k) putKey(wrong[k - 1], k);
  EXPECT_TRUE(played("tokWood2", 0.6));
  // A slot stores the key's number less 99, so key 101 gives 2. That keeps 1 free to mean empty.
  EXPECT_EQ(info(22, 1), 2);
  quiet();
  clickPart(1, "vlak");
  EXPECT_TRUE(played("lockedDoor", 1));
  EXPECT_GT(safe()->childAs<rt::Clip>("klink")->currentFrame(), 1) << "the handle rattles";
  EXPECT_EQ(safe()->currentFrame(), 1);
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(slotFrame(k), wrong[k - 1] - 99);

  // Every key back out, then pheasant, pigeon, rabbit, deer, boar.
  for (int k = 1; k <= 5; ++k) clickPart(1, "sleutel" + std::to_string(k));
  for (int key = 101; key <= 105; ++key) EXPECT_TRUE(holds(key));
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(info(22, k), 1);
  // Listed by slot, so slot 1 takes 103 and slot 2 takes 105, which shows as frame 6 (105 - 99).
  const int right[] = {103, 105, 104, 101, 102};
  for (int k = 1; k <= 5; ++k) putKey(right[k - 1], k);
  quiet();
  // Opening takes two clicks on the same part: the first unlocks, frame 2, and the second opens
  // the door and gives the find, frame 3. The safe seen from wall 2, object 8, is stored along
  // with both steps.
  clickPart(1, "vlak");
  EXPECT_TRUE(played("unlockDoor", 1));
  EXPECT_EQ(safe()->currentFrame(), 2);
  EXPECT_EQ(storedFrame(2, 8), 2);

  clickPart(1, "vlak");
  EXPECT_EQ(safe()->currentFrame(), 3);
  EXPECT_EQ(storedFrame(22, 1), 3);
  EXPECT_EQ(storedFrame(2, 8), 3);
  d.advanceSeconds(1);
  EXPECT_EQ(bookPage(), 6) << "the book opens at the page of the find";
  EXPECT_EQ(found(6, 1), 1);
  EXPECT_EQ((*main().tables().stars)[8], 1);
  closeMenu();
  EXPECT_EQ(main().screenNum(), 2) << "no change of day";
  EXPECT_FALSE(isDayNow());

  quiet();
  clickPart(1, "vlak");
  d.advanceSeconds(1);
  EXPECT_EQ(menuName(), "") << "an open safe gives nothing more";
  moveTo(2);
  EXPECT_EQ(object(8)->currentFrame(), 3);
  EXPECT_EQ(object(8)->childAs<rt::Clip>("sleutel2")->currentFrame(), 6) << "the keys stay in their slots";
}

TEST_F(Safe, AFullSlotGivesItsKeyBackAndTheSelectedKeyStaysSelected) {
  putKey(104, 3);
  EXPECT_EQ(slotFrame(3), 5);
  EXPECT_FALSE(holds(104));
  // Slot 3 is full, so this click returns 104 and keeps 101 selected. The next click puts 101 in,
  // frame 2, and uses up the selection, which is why slot 4 then stays at 1.
  select(101);
  clickPart(1, "sleutel3");
  EXPECT_EQ(slotFrame(3), 1);
  EXPECT_TRUE(holds(104));
  EXPECT_EQ(room().inventory().selectedNum(), 101);
  EXPECT_TRUE(holds(101));
  // An empty slot with nothing selected stays empty.
  clickPart(1, "sleutel3");  // the selected key goes in
  EXPECT_EQ(slotFrame(3), 2);
  clickPart(1, "sleutel4");
  EXPECT_EQ(slotFrame(4), 1);
}

TEST_F(Night, TheDeskLampSwitchesAndShowsFromAfar) {
  setDay(false);
  setGone(1);
  open(21);
  rt::Clip* lamp = object(9);
  ASSERT_TRUE(lamp->visible());
  clickObject(9);
  EXPECT_EQ(lamp->currentFrame(), 2);
  EXPECT_TRUE(played("tokWood3", 0.3));
  EXPECT_EQ(storedFrame(21, 9), 2);
  // One switch stores the frame for both copies of the lamp, at the desk and on wall 1, so the two
  // views cannot disagree.
  EXPECT_EQ(storedFrame(1, 9), 2);
  moveTo(1);
  EXPECT_EQ(object(9)->currentFrame(), 2);
  moveTo(21);
  clickObject(9);
  EXPECT_EQ(object(9)->currentFrame(), 1);
  EXPECT_EQ(storedFrame(1, 9), 1);
}

// Every position by day and by night, at every dead count and every stage of
// the bat chase, builds without a log line.
TEST_F(Night, EveryPositionAtEveryDeadCountBuildsWithoutComplaint) {
  const int positions[] = {1, 2, 3, 4, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33};
  for (bool day : {true, false}) {
    for (int gone = 0; gone <= 5; ++gone) {
      SCOPED_TRACE(std::string(day ? "day, " : "night, ") + std::to_string(gone) + " gone");
      setDay(day);
      goneUpTo(gone);
      open(1);
      newLines();
      // Starting with 0 clears the counter and the landing that the previous night round left
      // behind at 6, so the comet gets its chance at two gone guests.
      for (int bat : {0, 9, 8, 7, 6}) {
        // The chase belongs to the night, so a day round visits the positions once, with the
        // counter at 0.
        if (day && bat) continue;
        setBatCounter(bat);
        for (int position : positions) moveTo(position);
      }
      d.advanceSeconds(6);  // a comet lands, eyes fade
      EXPECT_EQ(newLines(), std::vector<std::string>{});
    }
  }
}

}  // namespace
