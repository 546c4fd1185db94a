// The rabbit's room's card board, bed lamp, useless box, ring box, slot
// cabinet, sword box and owl, in the real game.
#include <algorithm>
#include <optional>

#include "tests/rabbit_room/rabbit_room.h"

namespace rabbit_room {
namespace {

// ---------------------------------------------------------------- the card board

class Board : public RabbitRoom {
 protected:
  // Card k is the part p followed by k, and its mark is punt followed by k. The helpers look them
  // up on each call, so they still work after moveTo has built the board again.
  rt::Clip* board() { return object(1); }
  rt::DisplayObject* card(int k) { return part(1, "p" + std::to_string(k)); }
  rt::DisplayObject* mark(int k) { return part(1, "punt" + std::to_string(k)); }
  // A hidden card does not count, even if its part touches the mark. Overlap is enough; the card
  // need not lie exactly on it.
  bool onItsMark(int k) { return card(k)->visible() && card(k)->hitTestObject(*mark(k)); }
  // A card from the panel, laid so that its corner comes onto its mark.
  void lay(int item, int k) {
    select(item);
    const rt::Point at = originOf(*mark(k));
    // The pointer holds a card 24 pixels in from its corner on both axes, so releasing at this
    // offset puts the corner on the mark.
    releaseAt({at.x + 24, at.y + 24});
    d.advanceFrames(2);
  }
  void dragOntoMark(int k) {
    dragPartOnto(*this, 1, "p" + std::to_string(k), "punt" + std::to_string(k));
    d.advanceSeconds(0.3);
  }
  // The card's place as the save keeps it.
  rt::Point kept(int k) { return {info(13, 11 + 2 * (k - 1)), info(13, 12 + 2 * (k - 1))}; }
};

TEST_F(Board, CardsFromThePanelWaitForADragToSolveTheBoard) {
  open(13);
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(card(k)->visible()) << k;
  EXPECT_TRUE(card(5)->visible() && card(6)->visible()) << "two cards lie there from the start";
  // Entries 1 to 6 say whether a card lies on the board; cards 5 and 6 start there.
  EXPECT_EQ(info(13, 5), 1);
  // In this order the items become cards 1 to 4, as the calls below show.
  for (int item : {82, 83, 33, 84}) give(item);
  lay(82, 1);
  lay(83, 2);
  lay(33, 3);
  lay(84, 4);
  for (int item : {82, 83, 33, 84}) EXPECT_FALSE(holds(item)) << item;
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(onItsMark(k)) << k;
  EXPECT_EQ(kept(1).x, card(1)->x());

  dragOntoMark(6);
  EXPECT_EQ(board()->currentFrame(), 1) << "five of six";
  // Takes one good card away before the last one comes, so that the board is again one short and a
  // count that forgot to go down would show.
  dragPartBy(*this, 1, "p4", 200, 0);
  EXPECT_FALSE(onItsMark(4));
  dragOntoMark(5);
  EXPECT_EQ(board()->currentFrame(), 1) << "card 4 was dragged off its mark";
  quiet();
  dragOntoMark(4);
  EXPECT_EQ(board()->currentFrame(), 2) << "all six, in any order";
  EXPECT_EQ(storedFrame(13, 1), 2);
  EXPECT_TRUE(played("twinkle", 0.5));

  clickPart(1, "sleutel");
  EXPECT_TRUE(holds(88));
  EXPECT_EQ(board()->currentFrame(), 3);
  EXPECT_EQ(storedFrame(3, 4), 3) << "the wall's board too";

  // The cards stay where they were laid, on the wall and up close.
  const rt::Point four{card(4)->x(), card(4)->y()};
  // The wall draws the same six cards from the saved places, so both views must agree with where
  // the card was let go.
  moveTo(3);
  EXPECT_EQ(part(4, "p4")->x(), four.x);
  EXPECT_TRUE(part(4, "p1")->visible());
  moveTo(13);
  EXPECT_EQ(card(4)->x(), four.x);
  EXPECT_EQ(card(4)->y(), four.y);
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

TEST_F(Board, ADraggedCardStaysWithinTheBoard) {
  open(13);
  // Far more than the board's size, so the card stops at its bounds: x from -10 to 460 and y from
  // 240 to 520.
  dragPartBy(*this, 1, "p5", -900, -900);
  EXPECT_EQ(card(5)->x(), -10);
  EXPECT_EQ(card(5)->y(), 240);
  dragPartBy(*this, 1, "p5", 900, 900);
  EXPECT_EQ(card(5)->x(), 460);
  EXPECT_EQ(card(5)->y(), 520);
  EXPECT_EQ(kept(5).x, 460) << "kept where it was let go";
  EXPECT_EQ(kept(5).y, 520);
  // Within the bounds it goes where the pointer takes it.
  dragPartBy(*this, 1, "p5", -100, -60);
  // The board is shown at 0.8 of its size, so 100 pixels of pointer movement are 125 units on the
  // board: the card goes from 460 to 335, and from 520 to 445 in y.
  EXPECT_NEAR(card(5)->x(), 460 - 100 / 0.8, 1e-6);
  EXPECT_NEAR(card(5)->y(), 520 - 60 / 0.8, 1e-6);
}

TEST_F(Board, ACardOverTheKeyIsPickedUpFirst) {
  open(13);
  // Stored frame 2 is the solved board, where the key lies free and the cards can still be
  // dragged.
  setStored(13, 1, 2);
  moveTo(13);
  rt::DisplayObject* key = part(1, "sleutel");
  ASSERT_NE(key, nullptr);
  dragPartOnto(*this, 1, "p6", "sleutel", -20);
  // A point where the card lies over the key.
  std::optional<rt::Point> cardAt;
  const rt::Rect b = card(6)->boundsIn(nullptr);
  // Tries a grid of 19 by 19 points inside the card's box and keeps the first that hits both the
  // card and the key.
  for (int j = 1; j < 20 && !cardAt; ++j)
    for (int i = 1; i < 20 && !cardAt; ++i) {
      const rt::Point p{b.x + b.w * i / 20, b.y + b.h * j / 20};
      if (key->hitTestPoint(p) && card(6)->hitTestPoint(p)) cardAt = p;
    }
  ASSERT_TRUE(cardAt) << "the card covers the key";
  releaseAt(*cardAt);
  EXPECT_FALSE(holds(88)) << "the card took the click";
  // Moves the card out of the way, so that the same key can now be clicked.
  dragPartBy(*this, 1, "p6", -200, -100);
  clickPart(1, "sleutel");
  EXPECT_TRUE(holds(88));
}

TEST_F(Board, ACardLetGoBeyondTheStageOrOverTheSpeechBarIsLetGoThere) {
  open(13);
  dragPartBy(*this, 1, "p5", 0, -900);  // released above the stage, on nothing
  EXPECT_FALSE(room().level()->dragThing);
  EXPECT_EQ(kept(5).y, 240) << "kept where it was let go";
  // A card still held would follow this move within the next frames.
  d.move({300, 300});
  d.advanceFrames(3);
  EXPECT_EQ(card(5)->y(), 240) << "it does not follow the pointer any more";

  main().openTalking("Mr Rabbit: Watch closely!");
  d.advanceSeconds(1);
  rt::Clip* bar = main().runningTalking();
  ASSERT_NE(bar, nullptr);
  const auto over = d.pointOn(*bar);
  ASSERT_TRUE(over);
  const rt::Point from = *pointFor(*card(6));
  // The release lands on the speech bar and not on the room, yet the room must still let go of its
  // card.
  d.drag(from, *over, 10);
  d.advanceFrames(2);
  EXPECT_FALSE(room().level()->dragThing) << "the speech bar took the release";
  // 240 is the upper bound of the board, where the card stops when the pointer goes higher.
  EXPECT_EQ(kept(6).y, 240);
}

TEST_F(Board, AReleaseWhileTheRoomIsLockedStillLetsTheCardGoAndTestsTheBoard) {
  open(13);
  for (int k = 1; k <= 4; ++k) {
    setInfo(13, k, 1);
    // The save keeps places in the board's own units, so the mark's x and y are used here and not
    // its point on the stage.
    const rt::Point m{mark(k)->x(), mark(k)->y()};
    setInfo(13, 11 + 2 * (k - 1), m.x);
    setInfo(13, 12 + 2 * (k - 1), m.y);
  }
  moveTo(13);
  dragOntoMark(5);
  const rt::Point from = *pointFor(*card(6));
  const rt::Point to = originOf(*mark(6));
  const rt::Point start = originOf(*card(6));
  // Moves the pointer by the distance from card to mark and keeps the grip. With the grip at 200,
  // the corner at 180 and the mark at 400 the release is at 426, which puts the corner at 406. The
  // 6 extra pixels make sure that the two overlap.
  const rt::Point release{from.x + to.x - start.x + 6, from.y + to.y - start.y + 6};
  d.move(from);
  d.press(from);
  d.advanceFrames(1);
  d.move(release);
  d.advanceFrames(2);
  // The lock starts between press and release, which is why the drag is done in single steps here.
  room().startLock(3000);
  d.release(release);
  d.advanceFrames(2);
  EXPECT_FALSE(room().level()->dragThing) << "let go";
  EXPECT_EQ(board()->currentFrame(), 2) << "and tested";
  d.move({100, 100});
  d.advanceFrames(3);
  EXPECT_TRUE(onItsMark(6)) << "it does not follow the pointer any more";
}

// ---------------------------------------------------------------- the bed lamp, the useless box and the ring box

TEST_F(RabbitRoom, TheCardUnderTheLampIsPulledOutThenTaken) {
  open(41);
  rt::DisplayObject* ace = part(1, "lamp/card");
  ASSERT_NE(ace, nullptr);
  const double tucked = ace->y();
  clickPart(1, "lamp");
  d.advanceSeconds(1.1);
  EXPECT_EQ(ace->y(), 290);
  EXPECT_FALSE(holds(84));
  // Leaves without taking the card. The pulled-out place is not saved, so the next visit finds it
  // tucked in and needs both clicks again.
  moveTo(1);
  moveTo(41);
  EXPECT_EQ(part(1, "lamp/card")->y(), tucked) << "not kept: pulled out again";
  clickPart(1, "lamp");
  d.advanceSeconds(1.1);
  clickPart(1, "lamp");
  EXPECT_TRUE(holds(84));
  EXPECT_EQ(object(1)->currentFrame(), 3);
  EXPECT_EQ(part(1, "lamp/card"), nullptr);
  moveTo(41);
  EXPECT_EQ(part(1, "lamp/card"), nullptr) << "taken for good";
  clickPart(1, "lamp");
  EXPECT_EQ(slotOf(84), 1) << "given once";
}

class Useless : public RabbitRoom {
 protected:
  rt::Clip* hand() { return partClip(1, "hand"); }
  void switchOn() {
    clickPart(1, "schakel");
    d.advanceFrames(1);
  }
  // Waits until the box's hand shows its frame n.
  void waitForHand(int n) {
    // Goes one frame at a time so that the wanted frame is not passed over, and gives up after 120
    // frames so that a hand that stays away fails the test and does not hang it.
    for (int i = 0; i < 120 && hand()->currentFrame() != n; ++i) d.advanceFrames(1);
    ASSERT_EQ(hand()->currentFrame(), n);
  }
};

TEST_F(Useless, TheKnifeCutsTheHandOnlyWhileItIsOut) {
  open(23);
  give(3);
  select(3);
  closeSpeech();
  quiet();
  switchOn();
  EXPECT_TRUE(played("tokWood3"));
  // At frame 30 the hand is still on its way, and at 50 it is out. The same click with the same
  // knife is tried at both, so the hand's frame makes the difference.
  waitForHand(30);
  clickObject(1);
  EXPECT_TRUE(holds(3)) << "too early: the hand is not out yet";
  EXPECT_EQ(object(1)->currentFrame(), 1);
  // Lets the hand finish its round and the box become free, so that the switch works again below.
  d.advanceSeconds(3);
  EXPECT_EQ(hand()->currentFrame(), 1) << "the hand went back into its box";
  clickObject(1);
  EXPECT_TRUE(holds(3)) << "nor once it is gone";

  switchOn();
  waitForHand(50);
  clickObject(1);
  EXPECT_FALSE(holds(3)) << "the knife is used up";
  EXPECT_EQ(object(1)->currentFrame(), 2);
  EXPECT_TRUE(played("slime"));
  clickObject(1);
  EXPECT_TRUE(holds(86));
  EXPECT_EQ(object(1)->currentFrame(), 3);
  clickObject(1);
  EXPECT_EQ(slotOf(86), 1);
}

TEST_F(Useless, TheSwitchIgnoresClicksWhileTheBoxIsBusy) {
  open(23);
  switchOn();
  d.advanceSeconds(0.5);
  quiet();
  switchOn();
  EXPECT_FALSE(played("tokWood3"));
  // About 1.7 s have passed since the first click but little more than 1.2 s since the ignored
  // one, so this also shows that an ignored click does not start the 1.5 s afresh.
  d.advanceSeconds(1.2);
  switchOn();
  EXPECT_TRUE(played("tokWood3")) << "free again after 1.5 s";
}

TEST_F(RabbitRoom, TheRingInItsBoxRaisesTheKey) {
  open(52);
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 1) << "an empty box does nothing";
  give(86);
  use(86, 1);
  EXPECT_EQ(object(1)->currentFrame(), 2);
  EXPECT_FALSE(holds(86));
  EXPECT_TRUE(played("woosh3"));
  // The ring has to settle before the next click counts; from there one click raises the key and
  // another takes it.
  d.advanceSeconds(1.1);
  clickObject(1);
  EXPECT_EQ(object(1)->currentFrame(), 3);
  d.advanceSeconds(1.1);
  EXPECT_TRUE(part(1, "sleutel")->visible());
  clickObject(1);
  EXPECT_TRUE(holds(87));
  EXPECT_EQ(storedFrame(52, 1), 4);
  clickObject(1);
  EXPECT_EQ(slotOf(87), 1);
}

// ---------------------------------------------------------------- the slot cabinet

class Cabinet : public RabbitRoom {
 protected:
  rt::Clip* cabinet() { return object(1); }
  rt::Clip* lock(int k) { return partClip(1, "slot" + std::to_string(k)); }
  void clickDoor() { clickPart(1, "deur"); }
};

TEST_F(Cabinet, EachLockTakesItsOwnKeyAndTurnsOnTheNextClick) {
  open(42);
  for (int item : {87, 88, 89}) give(item);
  quiet();
  // Key 88 belongs to slot 2. A wrong key stays with the player and leaves the lock at frame 1.
  use(88, 1, "slot1");
  EXPECT_TRUE(played("metal")) << "the wrong key";
  EXPECT_TRUE(holds(88));
  EXPECT_EQ(lock(1)->currentFrame(), 1);
  for (int k = 1; k <= 3; ++k) {
    SCOPED_TRACE(k);
    quiet();
    // Keys 87, 88 and 89 fit slots 1, 2 and 3. Putting one in takes it from the panel, and a
    // second click turns it.
    use(86 + k, 1, "slot" + std::to_string(k));
    EXPECT_TRUE(played("unlockLock"));
    EXPECT_EQ(lock(k)->currentFrame(), 2);
    EXPECT_FALSE(holds(86 + k));
    clickPart(1, "slot" + std::to_string(k));
    EXPECT_EQ(lock(k)->currentFrame(), 3);
    EXPECT_EQ(info(42, k), 3);
    // Holds after the third key too: turning the last lock does not open the cabinet by itself.
    EXPECT_EQ(cabinet()->currentFrame(), 1);
  }
  quiet();
  clickObject(1);
  EXPECT_EQ(cabinet()->currentFrame(), 2) << "open on the click after the third key";
  EXPECT_TRUE(played("unlockDoor"));
  EXPECT_EQ(storedFrame(2, 4), 2) << "the wall's cabinet too";
  // Opening the cabinet also moves the rabbit on at position 22 and wall 2, so progress here
  // changes what the player finds there.
  EXPECT_EQ(storedFrame(22, 1), 10) << "the rabbit goes into his box";
  EXPECT_EQ(storedFrame(2, 2), 10);
}

TEST_F(Cabinet, TheInnerDoorsWantTheirRecessesFilled) {
  open(42);
  setStored(42, 1, 2);
  moveTo(42);
  give(60);
  give(37);
  quiet();
  // The door first swings to an in-between frame, and the next click settles it by the recess:
  // back to 2 while the triangle is missing, on to 4 once it is filled.
  clickDoor();
  EXPECT_EQ(cabinet()->currentFrame(), 3);
  EXPECT_TRUE(played("lockedDoor"));
  clickObject(1);
  EXPECT_EQ(cabinet()->currentFrame(), 2) << "no triangle: it falls shut";
  EXPECT_TRUE(played("unlockDoor"));

  use(60, 1, "driehoek");
  EXPECT_EQ(info(42, 11), 1);
  EXPECT_EQ(partClip(1, "driehoek")->currentFrame(), 2) << "the stone shows in its recess";
  EXPECT_FALSE(holds(60));
  clickDoor();
  clickObject(1);
  EXPECT_EQ(cabinet()->currentFrame(), 4);
  // The second door tests its own recess, so the triangle alone leaves the cabinet at 4.
  clickDoor();
  clickObject(1);
  EXPECT_EQ(cabinet()->currentFrame(), 4) << "no eye";
  use(37, 1, "oog");
  EXPECT_EQ(info(42, 12), 1);
  EXPECT_TRUE(played("slime"));
  // With both recesses filled the frames run 4, 5, 8, 10, a click on the door taking turns with a
  // click on the cabinet. At 10 the swords can be taken.
  clickDoor();
  EXPECT_EQ(cabinet()->currentFrame(), 5);
  clickObject(1);
  EXPECT_EQ(cabinet()->currentFrame(), 8);
  clickDoor();
  clickObject(1);
  EXPECT_EQ(cabinet()->currentFrame(), 10);
  EXPECT_EQ(storedFrame(4, 1), 2) << "the sword box is ready";
  EXPECT_EQ(storedFrame(14, 1), 2);

  for (int k = 1; k <= 3; ++k) {
    clickPart(1, "zwaard" + std::to_string(k));
    EXPECT_TRUE(holds(64 + k)) << k;
    EXPECT_FALSE(part(1, "zwaard" + std::to_string(k))->visible());
  }
  moveTo(2);
  EXPECT_EQ(object(4)->currentFrame(), 10);
  EXPECT_FALSE(part(4, "zwaard2")->visible()) << "taken on the wall as well";
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

// ---------------------------------------------------------------- the sword box

class SwordBox : public RabbitRoom {
 protected:
  rt::Clip* box() { return object(1); }
  rt::Clip* slot(int q) { return partClip(1, "sword" + std::to_string(q)); }
  void ready() {
    // The room is opened first so that its tables exist to store the frame in; moveTo then builds
    // the box from it.
    open(14);
    setStored(14, 1, 2);
    moveTo(14);
    for (int k = 1; k <= 3; ++k) give(64 + k);
  }
  // A point on slot q that no other slot covers.
  rt::Point onlyOn(int q) {
    rt::Point found{};
    bool ok = false;
    const rt::Rect b = slot(q)->boundsIn(nullptr);
    // Scans a grid of 31 by 31 points over the slot's box and skips those that another of the six
    // slots also covers. The slots cross each other, so the middle of one could hit its neighbour.
    for (int j = 0; j <= 30 && !ok; ++j) {
      for (int i = 0; i <= 30 && !ok; ++i) {
        const rt::Point p{b.x + b.w * i / 30, b.y + b.h * j / 30};
        if (!slot(q)->hitTestPoint(p)) continue;
        bool alone = true;
        for (int other = 1; other <= 6; ++other)
          if (other != q && slot(other)->hitTestPoint(p)) alone = false;
        if (alone && p.x > 60 && p.x < 640) {
          found = p;
          ok = true;
        }
      }
    }
    // If no point is free the test is marked as failed and the point returned is (0, 0).
    EXPECT_TRUE(ok) << "slot " << q;
    return found;
  }
  void put(int sword, int q) {
    select(sword);
    releaseAt(onlyOn(q));
    // Waits for the sword to slide in, so that the next select and release meet a box at rest.
    d.advanceSeconds(1.1);
  }
  // One entry for each slot in order, holding the item number of its sword or 0 when empty.
  std::vector<double> held() {
    std::vector<double> h;
    for (int q = 1; q <= 6; ++q) h.push_back(info(14, q));
    return h;
  }
  int swordsHeld() {
    int n = 0;
    for (int k = 1; k <= 3; ++k) n += holds(64 + k) ? 1 : 0;
    return n;
  }
};

TEST_F(SwordBox, ASwordWhereTwoSlotsCrossGoesIntoOneOfThemOnly) {
  ready();
  // Slots 1 and 2 cross in an X.
  const rt::Point cross = box()->localToGlobal({0, slot(1)->y()});
  ASSERT_TRUE(slot(1)->hitTestPoint(cross) && slot(2)->hitTestPoint(cross));
  select(65);
  releaseAt(cross);
  d.advanceSeconds(1.1);
  EXPECT_EQ(held(), (std::vector<double>{65, 0, 0, 0, 0, 0})) << "the first slot takes it, not both";
  EXPECT_EQ(slot(1)->currentFrame(), 2);
  EXPECT_EQ(slot(2)->currentFrame(), 1);
  // The count in the panel is checked along with the slots, so a sword that was used twice or
  // doubled would show.
  EXPECT_EQ(swordsHeld(), 2) << "one sword went in, none came out of nowhere";
  EXPECT_TRUE(played("woosh4"));
  // At the same place, a click pulls the sword out of slot 1 alone.
  releaseAt(cross);
  d.advanceSeconds(1.2);
  EXPECT_EQ(held(), (std::vector<double>{0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(swordsHeld(), 3);
  EXPECT_EQ(slot(1)->currentFrame(), 1);
  EXPECT_EQ(slot(1)->x(), 0) << "back in its place, empty";
}

TEST_F(SwordBox, ASwordPulledOutComesBackOnceHoweverOftenItIsClicked) {
  ready();
  put(66, 3);
  ASSERT_EQ(info(14, 3), 66);
  quiet();
  // The three clicks come 0.3 s apart, while the sword is still sliding out. Each one makes the
  // sound, but the sword may return to the panel once.
  for (int click = 0; click < 3; ++click) {
    releaseAt(onlyOn(3));
    d.advanceSeconds(0.3);
  }
  d.advanceSeconds(1.2);
  EXPECT_EQ(playCount("woosh"), 3);
  EXPECT_EQ(swordsHeld(), 3);
  EXPECT_EQ(std::count(slots().begin(), slots().end(), 66), 1) << "the sword is back once";
  EXPECT_EQ(info(14, 3), 0);
}

TEST_F(SwordBox, SwordsInSlotsOneFourAndFiveEndTheRabbit) {
  ready();
  // Three swords in three wrong slots, to show that a full set is not enough.
  put(65, 2);
  put(66, 3);
  put(67, 6);
  EXPECT_EQ(box()->currentFrame(), 2) << "wrong slots: nothing happens";
  // The box has to be emptied by hand, because wrong swords stay where they were put.
  for (int q : {2, 3, 6}) {
    releaseAt(onlyOn(q));
    d.advanceSeconds(1.2);
  }
  ASSERT_EQ(swordsHeld(), 3);
  put(65, 1);
  put(66, 4);
  EXPECT_EQ(box()->currentFrame(), 2);
  quiet();
  // The third right sword ends it without a further click, so this last wait inside put already
  // covers the change.
  put(67, 5);
  EXPECT_EQ(box()->currentFrame(), 3) << "at once";
  EXPECT_TRUE(played("rabbit2") && played("pour"));
  EXPECT_EQ(storedFrame(4, 1), 3) << "the wall's box too";
  clickObject(1);
  EXPECT_EQ(box()->currentFrame(), 4);
  EXPECT_TRUE(played("rabbit1"));
  clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(menuName(), "receptMenu");
  EXPECT_EQ(shell::entry(main().progress(), {10, 4, 1}), 1) << "Rabbit Leg";

  // Built again, the box shows the swords where they went.
  main().closeMenu();
  d.advanceSeconds(1);
  moveTo(4);
  // A slot with a sword is past frame 1 and an empty one is at 1. The wall reads this from the
  // save, since its parts were built after the swords went in.
  for (int q : {1, 4, 5}) EXPECT_GT(partClip(1, "sword" + std::to_string(q))->currentFrame(), 1) << q;
  EXPECT_EQ(partClip(1, "sword2")->currentFrame(), 1);
}

// ---------------------------------------------------------------- the owl

TEST_F(RabbitRoom, TheOwlNeedsFourCutsAndGivesItsBeansOnce) {
  open(33);
  clickPart(1, "vlak");
  EXPECT_EQ(object(1)->currentFrame(), 1) << "no blade, no cut";
  give(66);
  // Selected once: the blade stays in hand through all the cuts up to the menu.
  select(66);
  // The loop variable is the frame expected after the cut, so these are three cuts, and the fourth
  // one below opens the owl and brings up the menu.
  for (int cut = 2; cut <= 4; ++cut) {
    quiet();
    clickPart(1, "vlak");
    EXPECT_EQ(object(1)->currentFrame(), cut);
    EXPECT_TRUE(played("rip"));
    EXPECT_EQ(menuName(), "");
  }
  EXPECT_EQ(storedFrame(3, 5), 4) << "the wall's owl too";
  clickPart(1, "vlak");
  d.advanceSeconds(1);
  EXPECT_EQ(object(1)->currentFrame(), 5);
  ASSERT_EQ(menuName(), "receptMenu");
  EXPECT_EQ(shell::entry(main().progress(), {10, 4, 3}), 1) << "White Beans";
  EXPECT_TRUE(holds(66)) << "the blade is kept";
  main().closeMenu();
  d.advanceSeconds(1);
  // Taken in hand again, so that an empty hand cannot be the reason why no second menu opens.
  select(66);
  clickPart(1, "vlak");
  d.advanceSeconds(1);
  EXPECT_EQ(menuName(), "") << "once";
}

}  // namespace
}  // namespace rabbit_room
