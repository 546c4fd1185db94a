// The lobby's characters in the real game: the crow's lines and pocket, the
// cocktail evening from a fresh game to the sunset, the guests' lines and
// leftovers, the owl's call and the portrait's mushrooms.
#include "tests/lobby/lobby_fixture.h"

namespace {

using lobby_test::kGuestCloseUp;
using lobby_test::kGuestObject;
using lobby_test::kGuestWall;
using lobby_test::kLobby;
using lobby_test::Lobby;

TEST_F(Lobby, TheCrowSaysWhatTheDayOrNightAsks) {
  struct Case {
    const char* what;
    bool day;
    int gone;  // guests 1 to `gone` are gone
    std::vector<std::string> lines;
  };
  // Each line answers one click, in order and within one visit. An empty string means the sound
  // comes without any text, as on the third click of the first day.
  const Case cases[] = {
      {"the first day: the task in two lines, then only a croak", true, 0,
       {"Mr Crow: Welcome the guests to our hotel", "Mr Crow: Serve them the local delicacy", ""}},
      {"a later day", true, 2, {"Mr Crow: We have to prepare today\"s dinner"}},
      {"the first night", false, 0, {"Mr Crow: Go and see if you can help the guests in their room"}},
      {"three gone", false, 3, {"Mr Crow: Go and see if you can help the guests in their room"}},
      {"four gone", false, 4, {"Mr Crow: Go and see if you can help the guest in the room"}},
      {"all gone", false, 5, {"Mr Crow: Go and see mr Owl in his room"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setDay(c.day);
    // Guests go in number order here, so gone = 3 means guests 1, 2 and 3. The text changes from
    // "guests" to "guest" at four, when one is left.
    for (int g = 1; g <= c.gone; ++g) setGone(g);
    open(21);
    EXPECT_EQ(object(1)->currentFrame(), 1);
    for (const std::string& line : c.lines) {
      quiet();
      clickObject(1);
      EXPECT_TRUE(played("crow", 0.5));
      EXPECT_EQ(said(), line);
    }
    // Leaving and coming back starts the welcome again.
    if (c.day && c.gone == 0) {
      // The welcome's place in its lines belongs to the visit: after the croak, a trip to wall 1
      // and back must bring the first line again.
      moveTo(1);
      moveTo(21);
      quiet();
      clickObject(1);
      EXPECT_EQ(said(), c.lines.front());
    }
    // Clears the gone guests. setGone only adds to them, so without this the first night would
    // still have the two from the later day.
    main().progress()[10] = 0;
  }
}

TEST_F(Lobby, TheCrowsPocketGivesTheCarrotOnTheNightAfterTheFirstGuestIsGone) {
  setDay(false);
  setGone(1);
  open(1);
  EXPECT_EQ(object(1)->currentFrame(), 2) << "the crow beckons from afar";
  // The beckoning frame is worked out from the night and the guests when the view opens, so the
  // stored frame stays 1 and nothing has to be undone later.
  EXPECT_EQ(storedFrame(1, 1), 1) << "beckoning is not stored";
  moveTo(21);
  ASSERT_EQ(object(1)->currentFrame(), 2);

  clickPart(1, "hoofd");  // not on the pocket
  EXPECT_EQ(said(), "Mr Crow: Psst, have a look in my pocket!");
  EXPECT_EQ(object(1)->currentFrame(), 2);

  // The pocket goes one frame per click: 2 to 3 and 3 to 4 on "vlak", then 4 to 5 and 5 to 6 on
  // "wortel". A click on another part, as above, only repeats the hint.
  clickPart(1, "vlak");
  EXPECT_EQ(object(1)->currentFrame(), 3);
  EXPECT_TRUE(played("woosh2", 1));
  clickPart(1, "vlak");
  EXPECT_EQ(object(1)->currentFrame(), 4);
  EXPECT_TRUE(played("woosh3", 1));
  d.advanceSeconds(1);
  clickPart(1, "wortel");
  EXPECT_EQ(object(1)->currentFrame(), 5);
  // The second click on the carrot has to wait for this movement; until that click no menu may
  // open.
  d.advanceSeconds(1.2);  // the carrot rises out of the pocket
  EXPECT_EQ(menuName(), "");
  clickPart(1, "wortel");
  EXPECT_EQ(object(1)->currentFrame(), 6);
  // The emptied pocket is stored for the close view 21 alone, which is why wall 1 goes on showing
  // frame 2 further down.
  EXPECT_EQ(storedFrame(21, 1), 6);
  d.advanceSeconds(1);
  EXPECT_EQ(bookPage(), 4) << "the book opens at the page of the find";
  EXPECT_EQ(found(4, 2), 1) << "the rabbit's carrot";
  closeMenu();

  // The emptied pocket stays emptied; from afar the crow still beckons.
  moveTo(1);
  EXPECT_EQ(object(1)->currentFrame(), 2);
  moveTo(21);
  EXPECT_EQ(object(1)->currentFrame(), 6);
  quiet();
  clickObject(1);
  EXPECT_EQ(said(), "Mr Crow: Go and see if you can help the guests in their room");
}

TEST_F(Lobby, TheCrowBeckonsOnlyOnTheNightWithOneGuestGone) {
  struct Case {
    bool day;
    int gone;
  };
  // Each case misses the condition on one side: the right number of guests by day, then a night
  // with one too few and a night with one too many.
  for (Case c : {Case{true, 1}, Case{false, 0}, Case{false, 2}}) {
    SCOPED_TRACE(std::to_string(c.day) + " " + std::to_string(c.gone));
    setDay(c.day);
    main().progress()[10] = 0;
    for (int g = 1; g <= c.gone; ++g) setGone(g);
    open(21);
    EXPECT_EQ(object(1)->currentFrame(), 1);
  }
}

// A fresh game, through the start screen and the intro, to the sunset: every
// cocktail picked up at the desk and served by selecting it in the inventory.
TEST_F(Lobby, TheCocktailEveningFromAFreshGameToTheSunset) {
  ASSERT_EQ(main().screenNum(), 0);
  ASSERT_TRUE(d.clickOn("main/startMenu/continueBut"));
  // Steps frame by frame until the room screen is reached, so the intro's length is not fixed
  // here. After 1800 frames the loop gives up and the assertion below fails.
  for (int i = 0; i < 30 * 60 && main().screenNum() != 2; ++i) d.advanceFrames(1);
  ASSERT_EQ(main().screenNum(), 2);
  ASSERT_EQ(main().runningLevelNum(), kLobby);
  // Waits out the room's intro card before anything is clicked.
  d.advanceSeconds(4.5);
  ASSERT_EQ(room().currentPos, 1);
  ASSERT_TRUE(isDayNow());

  clickObject(2);  // the desk
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 21);
  // 42 to 46 are both the objects on the desk and the items in the inventory, so the same numbers
  // serve for picking up, holding and selecting.
  for (int cocktail = 42; cocktail <= 46; ++cocktail) {
    clickObject(cocktail);
    d.advanceSeconds(0.5);
  }
  for (int cocktail = 42; cocktail <= 46; ++cocktail) EXPECT_TRUE(holds(cocktail));

  // Served in an order of our own: pigeon, deer, rabbit, boar, pheasant.
  struct Serving {
    int guest;
    const char* line;
    const char* sound;
    double volume;
  };
  const Serving servings[] = {
      {5, "Mrs Pigeon: I\"m sorry, I don\"t eat pink food with eyes", "pigeon1", 1},
      {1, "Mr Deer: Thank you, but I am more a meat person", "deer1", 0.5},
      {4, "Mr Rabbit: Funny looking food", "rabbit1", 1},
      {2, "Mr Boar: Blurp", "boar", 0.5},
      {3, "Ms Pheasant: This smells a bit fishy", "pheasant1", 0.2},
  };
  // Counts down while the guests follow their own order: the pigeon gets 46, the deer 45, the
  // rabbit 44, the boar 43 and the pheasant 42. No cocktail is tied to a guest.
  int cocktail = 46;
  for (const Serving& s : servings) {
    SCOPED_TRACE(s.line);
    goToGuest(s.guest);
    quiet();
    select(cocktail);
    clickObject(1);
    EXPECT_EQ(said(), s.line);
    EXPECT_TRUE(played(s.sound, s.volume));
    EXPECT_FALSE(holds(cocktail)) << "the cocktail is used up";
    EXPECT_EQ(object(1)->currentFrame(), 2);
    // Lowered before the pigeon's extra check, so that check offers her 45. She must leave it in
    // the inventory, because the deer is served with it next.
    --cocktail;
    if (s.guest == 5) {
      // Holding a cocktail, the pigeon says nothing until all five are served,
      // and a second cocktail is not taken.
      quiet();
      select(cocktail);
      clickObject(1);
      EXPECT_EQ(said(), "");
      EXPECT_FALSE(played(s.sound));
      EXPECT_TRUE(holds(cocktail));
      // The count of served guests stays at 1 after the refused cocktail. If it rose here, the
      // evening could end with a guest unserved.
      EXPECT_EQ(info(9, 0), 1);
    }
    back();
    // Serving in the close-up must store frame 2 for the wall view as well, since the two views
    // keep separate frames for the same guest.
    EXPECT_EQ(storedFrame(kGuestWall[s.guest], kGuestObject[s.guest]), 2) << "the wall shows the cocktail too";
  }
  EXPECT_EQ(info(9, 0), 5);

  goToGuest(3);
  quiet();
  clickObject(1);
  EXPECT_EQ(said(), "Ms Pheasant: I am looking forward to our first dinner tomorrow");
  // With all five served, the pheasant needs three clicks: two lines, then the one that leaves.
  // The screen is checked after the second to show that the line alone does not end the day.
  clickObject(1);
  EXPECT_EQ(said(), "Ms Pheasant: Now it is time to go to my room");
  EXPECT_EQ(main().screenNum(), 2);
  clickObject(1);
  d.advanceSeconds(1.5);
  EXPECT_EQ(main().screenNum(), 15) << "the sunset";
  EXPECT_EQ(shell::entry(main().progress(), {9}), 0) << "night has fallen";
  EXPECT_EQ(shell::entry(main().progress(), {kLobby}), 1) << "the lobby opens next at wall 1";
  // The lobby is no longer the running screen, so its frames and its count are read straight from
  // the stored tables.
  const shell::LevelRows& frames = *(*main().tables().levels)[kLobby];
  const shell::LevelRows& extra = *(*main().tables().extra)[kLobby];
  EXPECT_EQ(shell::entry(extra, 9, 0), 0) << "the cocktail count starts again";
  // Both of a guest's views must return from frame 2 to 1, or the cocktail would still be standing
  // there on the next visit.
  for (int g = 1; g <= 5; ++g) {
    EXPECT_EQ(shell::entry(frames, kGuestWall[g], kGuestObject[g]), 1) << "guest " << g;
    EXPECT_EQ(shell::entry(frames, kGuestCloseUp[g], 1), 1) << "guest " << g;
  }
}

TEST_F(Lobby, GuestsSayTheirHintWithAnyOtherItemOrNone) {
  setDay(true);
  open(21);
  // A cocktail is picked up but not selected. Merely holding it must not serve anyone, and it must
  // still be there after every case.
  clickObject(42);
  d.advanceSeconds(0.5);
  room().setInventory(48, true);  // a tabasco from elsewhere
  d.advanceSeconds(0.5);
  struct Case {
    int guest;
    int item;  // 0: nothing selected
    const char* line;
  };
  const Case cases[] = {
      {2, 0, "Mr Boar: I am so hungry!"},
      {2, 48, "Mr Boar: I am so hungry!"},
      {4, 0, "Mr Rabbit: Do you believe in magic? Come see me tonight"},
      {1, 48, "Mr Deer: Bring me a bloody mary tonight!"},
      {3, 0, "Ms Pheasant: Are you ready for my photoshoot?"},
      {5, 48, "Mrs Pigeon: I need you to run my bath tonight!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    moveTo(kGuestCloseUp[c.guest]);
    quiet();
    if (c.item) select(c.item);
    clickObject(1);
    EXPECT_EQ(said(), c.line);
    EXPECT_EQ(object(1)->currentFrame(), 1);
    EXPECT_TRUE(holds(42));
  }
}

TEST_F(Lobby, GoneGuestsLeaveTheirSideIngredientsByDay) {
  struct Case {
    int guest;
    int page;
    int slot;
  };
  // The first guest is not brought back for the second case, so the pigeon is tested with the
  // pheasant gone too.
  for (Case c : {Case{3, 2, 3}, Case{5, 3, 2}}) {  // the pheasant's red wine, the pigeon's white wine
    SCOPED_TRACE(c.guest);
    setDay(true);
    setGone(c.guest);
    open(kGuestWall[c.guest]);
    // On a gone guest, frame 4 shows something left to fetch and frame 5 shows it taken. Both
    // views must agree before the click and after it.
    ASSERT_EQ(object(kGuestObject[c.guest])->currentFrame(), 4);
    moveTo(kGuestCloseUp[c.guest]);
    ASSERT_EQ(object(1)->currentFrame(), 4);
    EXPECT_EQ(found(c.page, c.slot), 0);
    quiet();
    clickObject(1);
    d.advanceSeconds(1);
    EXPECT_EQ(bookPage(), c.page) << "the book opens at the page of the find";
    EXPECT_EQ(found(c.page, c.slot), 1);
    EXPECT_EQ(object(1)->currentFrame(), 5);
    EXPECT_EQ(storedFrame(kGuestCloseUp[c.guest], 1), 5);
    // The click happens in the close-up, but the wall's frame is stored with it; otherwise the
    // wall would offer the ingredient again.
    EXPECT_EQ(storedFrame(kGuestWall[c.guest], kGuestObject[c.guest]), 5);
    closeMenu();
    moveTo(kGuestWall[c.guest]);
    EXPECT_EQ(object(kGuestObject[c.guest])->currentFrame(), 5) << "nothing left to fetch";
  }
  // A gone deer leaves nothing for the book.
  setGone(1);
  open(3);
  moveTo(33);
  ASSERT_EQ(object(1)->currentFrame(), 4);
  quiet();
  clickObject(1);
  d.advanceSeconds(1);
  EXPECT_EQ(menuName(), "");
  // The deer's view also stands on frame 4, so the frame alone does not decide whether the book
  // gets something.
  EXPECT_EQ(object(1)->currentFrame(), 4);
}

TEST_F(Lobby, TheOwlCallsOnTheFirstNightAndPointsToHisPortrait) {
  setDay(false);
  open(21);
  rt::Clip* phone = object(3);
  EXPECT_EQ(phone->currentFrame(), 2) << "ringing";
  // As with the crow, ringing is derived when the view opens. A stored 1 is what lets the phone
  // ring again after an answer that was not heard out.
  EXPECT_EQ(storedFrame(21, 3), 1) << "ringing is not stored";

  clickObject(3);
  EXPECT_EQ(phone->currentFrame(), 4);
  EXPECT_EQ(said(), "Mr Owl: Hello?");
  EXPECT_TRUE(played("phoneHello", 0.3));
  // Walking away before listening: the phone rings again.
  moveTo(1);
  // Object 7 on wall 1 is the same phone seen from afar, so it has to ring there as well.
  EXPECT_EQ(object(7)->currentFrame(), 2);
  moveTo(21);
  // The clip is looked up again because the view was left and entered anew; the earlier pointer
  // belongs to the previous visit.
  phone = object(3);
  EXPECT_EQ(phone->currentFrame(), 2);

  clickObject(3);
  quiet();
  clickObject(3);
  EXPECT_EQ(said(), "Mr Owl: Have a look at my portrait");
  EXPECT_TRUE(played("phonePortrait", 0.3));
  EXPECT_EQ(phone->currentFrame(), 6);
  // Hearing the second line settles four stored frames at once: the phone's two views go to 6,
  // which ends the ringing, and the portrait's two views go to 2, which lets the mushrooms be
  // reached.
  EXPECT_EQ(storedFrame(21, 3), 6);
  EXPECT_EQ(storedFrame(1, 7), 6);
  EXPECT_EQ(storedFrame(2, 9), 2);
  EXPECT_EQ(storedFrame(32, 1), 2);

  // Rung no more: the receiver toggles the dial tone.
  moveTo(21);
  EXPECT_EQ(object(3)->currentFrame(), 6);
  // Emptied before each click, so the searches below find only the calls that click caused: first
  // a looping play, then a stop.
  d.audio.calls.clear();
  clickObject(3);
  d.advanceSeconds(1);
  ASSERT_FALSE(d.audio.calls.empty());
  EXPECT_TRUE(std::any_of(d.audio.calls.begin(), d.audio.calls.end(), [](const auto& c) {
    return c.op == "play" && c.asset == "phoneBeepMC" && c.loops > 1;
  })) << "the dial tone loops";
  d.audio.calls.clear();
  clickObject(3);
  d.advanceSeconds(1);
  EXPECT_TRUE(std::any_of(d.audio.calls.begin(), d.audio.calls.end(), [](const auto& c) { return c.op == "stop"; }));

  // The portrait has turned: the mushrooms rise and go to the book.
  moveTo(2);
  EXPECT_EQ(object(9)->currentFrame(), 2);
  moveTo(32);
  rt::Clip* portrait = object(1);
  ASSERT_EQ(portrait->currentFrame(), 2);
  // The same part is clicked twice: the first click raises the mushrooms and stores frame 3, the
  // second, after the rise, puts them in the book.
  clickPart(1, "paddestoelen");
  EXPECT_EQ(portrait->currentFrame(), 3);
  EXPECT_EQ(storedFrame(32, 1), 3);
  d.advanceSeconds(1.2);
  EXPECT_EQ(menuName(), "");
  clickPart(1, "paddestoelen");
  d.advanceSeconds(1);
  EXPECT_EQ(bookPage(), 1) << "the book opens at the page of the find";
  EXPECT_EQ(found(1, 2), 1) << "the deer's mushrooms";
  EXPECT_FALSE(portrait->child("paddestoelen")->visible());
  EXPECT_EQ(portrait->currentFrame(), 3) << "the view keeps the raised portrait";
  // The stored frames go back to 1 while the open view stays on 3. The change shows on the next
  // visit, where the plain portrait has nothing more to give.
  EXPECT_EQ(storedFrame(32, 1), 1);
  EXPECT_EQ(storedFrame(2, 9), 1);
  closeMenu();
  moveTo(32);
  EXPECT_EQ(object(1)->currentFrame(), 1);
}

TEST_F(Lobby, ThePhoneIsSilentOnOtherNightsAndByDay) {
  // One case has the right number of guests but is by day, the other is a night with a guest
  // already gone; either is enough to keep the phone on frame 1.
  for (auto [day, gone] : {std::pair{true, 0}, std::pair{false, 1}}) {
    setDay(day);
    main().progress()[10] = 0;
    for (int g = 1; g <= gone; ++g) setGone(g);
    open(21);
    EXPECT_EQ(object(3)->currentFrame(), 1);
  }
}

}  // namespace
