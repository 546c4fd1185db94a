// The lobby in the real game: where its clicks lead by day and by night, what
// each view shows when it is built, the doors and the lift.
#include "tests/lobby/lobby_fixture.h"
#include "tests/support/routes.h"

namespace {

using lobby_test::Lobby;
using lobby_test::kLobby;

// The table covers both halves of the routing, the clicks that lead somewhere and the ones that
// must leave the player in place, such as the boar's chair at night.
TEST_F(Lobby, ClicksLeadWhereTheRoutingSays) {
  using test_support::ClickRoute;
  // These setups ignore the player they are handed and set the day flag through the captured
  // fixture, so a row names its time of day without a test of its own.
  auto byDay = [this](test_support::Player&) { setDay(true); };
  auto byNight = [this](test_support::Player&) { setDay(false); };
  // A row reads: label, starting position, clicked object, expected position, expected screen,
  // expected menu, setup. A click that leaves for another screen or puts up a menu keeps its
  // starting position: the kitchen door is 1, 4, 1 with the kitchen as its screen, and the lift by
  // day is 2, 1, 2 with liftMenu.
  const ClickRoute routes[] = {
      {"the desk", 1, 2, 21, shell::screen::level, "", byDay},
      {"the crow from afar", 1, 1, 21, shell::screen::level, "", byDay},
      {"the phone from afar", 1, 7, 21, shell::screen::level, "", byNight},
      {"a cocktail on the desk", 1, 18, 21, shell::screen::level, "", byDay},
      {"the key cabinet from afar", 1, 5, 21, shell::screen::level, "", byDay},
      {"the safe's alcove", 2, 3, 22, shell::screen::level, "", byDay},
      {"the safe's sign", 2, 7, 22, shell::screen::level, "", byNight},
      {"the safe from the wall", 2, 8, 22, shell::screen::level, "", byDay},
      {"the owl's portrait", 2, 9, 32, shell::screen::level, "", byNight},
      {"the bellboy by day: the lift notice", 2, 11, 2, shell::screen::level, "liftMenu", byDay},
      {"the bellboy by night", 2, 11, 12, shell::screen::level, "", byNight},
      {"the boar by day", 3, 3, 13, shell::screen::level, "", byDay},
      {"the pheasant by day", 3, 1, 23, shell::screen::level, "", byDay},
      {"the deer by day", 3, 2, 33, shell::screen::level, "", byDay},
      {"the rabbit by day", 4, 2, 14, shell::screen::level, "", byDay},
      {"the pigeon by day", 4, 3, 24, shell::screen::level, "", byDay},
      {"the boar by night: nobody there", 3, 3, 3, shell::screen::level, "", byNight},
      {"the pigeon by night: nobody there", 4, 3, 4, shell::screen::level, "", byNight},
      {"the key cabinet at the desk, not back to wall 1", 21, 6, 31, shell::screen::level, "", byDay},
      {"the lift by day: the lift notice", 2, 1, 2, shell::screen::level, "liftMenu", byDay},
      {"the kitchen door", 1, 4, 1, shell::screen::kitchen, "", byDay},
      {"the dining room by night", 4, 5, 4, shell::screen::diningRoom, "", byNight},
      {"the dining room by day with nothing cooked", 4, 5, 4, shell::screen::diningRoom, "", byDay},
  };
  test_support::expectRoutes(*this, kLobby, routes);
}

// A gone guest's object goes through two stages: frame 4 while something is left behind, which
// still opens the close-up, and frame 5 once that was taken, which leads nowhere.
TEST_F(Lobby, AGuestGoneByDayStillLeadsToItsCloseUpButNotOnceNothingIsLeft) {
  setDay(true);
  // Set before the view opens, since the frames are checked straight after open. Guest 2 stands on
  // wall 3 as object 3, with close-up 13.
  setGone(2);  // the boar
  open(3);
  EXPECT_EQ(object(3)->currentFrame(), 4);
  EXPECT_EQ(storedFrame(3, 3), 4);
  EXPECT_EQ(storedFrame(13, 1), 4) << "the close-up shows what the boar left too";
  EXPECT_EQ(object(2)->currentFrame(), 1) << "the deer is still here";
  clickObject(3);
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 13);
  EXPECT_EQ(object(1)->currentFrame(), 4);

  // Written straight into the stored frames for position 3, object 3, in place of playing the
  // pick-up. The shown clip changes with the moveTo that follows, which builds the wall again from
  // what is stored.
  room().setItemArray()[3][3] = 5;  // the leftover was taken
  moveTo(3);
  EXPECT_EQ(object(3)->currentFrame(), 5);
  clickObject(3);
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 3);
}

TEST_F(Lobby, DayAndNightShowTheirOwnLobby) {
  struct Case {
    bool day;
    const char* music;
    int window;
    bool shade;
    int guestFrame;
  };
  // Night runs second on the same game, so its round also proves that nothing the day round
  // stored, such as window frame 2, sticks.
  for (const Case& c : {Case{true, "music6", 2, false, 1}, Case{false, "music6b", 1, true, 5}}) {
    SCOPED_TRACE(c.day ? "day" : "night");
    setDay(c.day);
    // Without this the second round could be satisfied by sounds recorded in the first.
    d.audio.calls.clear();
    open(3);
    EXPECT_TRUE(played(c.music));
    for (int w : {4, 5}) {
      EXPECT_EQ(object(w)->currentFrame(), c.window);
      EXPECT_EQ(storedFrame(3, w), c.window);
    }
    EXPECT_EQ(room().level()->child("donker")->visible(), c.shade);
    for (int g : {1, 2, 3}) EXPECT_EQ(object(g)->currentFrame(), c.guestFrame);
    // At night the chair shows frame 5 while the stored frame stays 1. Storing 5 would mix up an
    // absence for the night with the frame 5 of a guest whose leftover was taken.
    EXPECT_EQ(storedFrame(3, 1), 1) << "an empty chair at night is not stored";
    moveTo(23);
    for (int w : {4, 5}) EXPECT_EQ(object(w)->currentFrame(), c.window);
    moveTo(4);
    EXPECT_EQ(object(5)->childAs<rt::Clip>("muur")->currentFrame(), c.day ? 2 : 1);
    for (int g : {2, 3}) EXPECT_EQ(object(g)->currentFrame(), c.guestFrame);
  }
}

// Three conditions must hold together for the menu: dish result 2, dinner not yet served, and day.
// The second and third cases each break one of them, and the door then leads straight into the
// dining room.
TEST_F(Lobby, TheDiningRoomDoorOffersDinnerOnlyWhileADishWaits) {
  struct Case {
    const char* what;
    int dish;    // guest 3's dish result
    int served;  // and whether its dinner was served
    bool day;
    const char* menu;
  };
  const Case cases[] = {
      {"a dish waits", 2, 0, true, "dinnerMenu"},
      {"the dinner was served", 2, 1, true, ""},
      {"a dish waits but it is night", 2, 0, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    setDay(c.day);
    // Slot 11 of the progress holds the dish results and slot 12 the served flags, both indexed by
    // guest. ensureArray comes first because a fresh game need not have arrays there yet.
    shell::ensureArray(main().progress(), 11, 6)[3] = c.dish;
    shell::ensureArray(main().progress(), 12, 6)[3] = c.served;
    open(4);
    clickObject(5);
    d.advanceSeconds(1.5);
    EXPECT_EQ(menuName(), c.menu);
    // The expected menu name doubles as the switch: an empty string starts with a zero character,
    // so those cases expect screen 7, while dinnerMenu keeps the player on screen 2.
    EXPECT_EQ(main().screenNum(), *c.menu ? 2 : 7);
    // An open menu must not carry over into the next case, which opens the wall again and clicks
    // the same door.
    if (main().runningMenu()) main().closeMenu(true);
  }
}

// The night ride takes three effective clicks: one calls the cabin, one opens the gate, one rides.
// A click while the cabin is moving must count for nothing.
TEST_F(Lobby, AtNightTheLiftComesDownOpensAndRidesToTheCorridor) {
  setDay(false);
  open(2);
  rt::Clip* cabin = object(1)->childAs<rt::Clip>("bak");
  const double rest = 36;  // where the art places the cabin
  EXPECT_EQ(cabin->y(), -700) << "the cabin waits upstairs";

  clickObject(1);
  EXPECT_TRUE(played("cogs"));
  // The lift is stored as down from the click itself, not from the arrival, so the stored state is
  // ahead of the moving cabin.
  EXPECT_EQ(storedFrame(2, 1), 2);
  EXPECT_EQ(object(1)->childAs<rt::Clip>("kabels")->currentFrame(), 2);
  d.advanceSeconds(2);
  // The early click has to be judged by its own sounds, so the record is emptied first. Had it
  // opened the gate, rattle would show up within the next half second.
  d.audio.calls.clear();
  clickObject(1);  // while it still comes down
  d.advanceSeconds(0.5);
  EXPECT_FALSE(played("rattle"));
  EXPECT_EQ(main().screenNum(), 2);
  d.advanceSeconds(3);
  // By now 5.5 seconds have passed since the first click (2 + 0.5 + 3), so the cabin is at rest
  // and the cables are back on frame 1.
  EXPECT_DOUBLE_EQ(cabin->y(), rest);
  EXPECT_EQ(object(1)->childAs<rt::Clip>("kabels")->currentFrame(), 1);

  clickObject(1);
  EXPECT_TRUE(played("rattle"));
  d.advanceSeconds(1.2);
  // Opening squeezes the gate to a tenth of its width and moves its edge along with it. The screen
  // must not change yet, since riding takes a further click.
  EXPECT_NEAR(cabin->child("deur")->scaleX(), 0.1, 1e-9);
  EXPECT_NEAR(cabin->child("deurRand")->x(), 25, 1e-9);
  EXPECT_EQ(main().screenNum(), 2);

  clickObject(1);
  d.advanceSeconds(1.5);
  EXPECT_EQ(main().screenNum(), 11);
}

TEST_F(Lobby, ALiftLeftDownstairsStaysDownAtNightAndIsSentBackByDay) {
  setDay(false);
  open(2);
  // Stores the lift as down without playing the descent; moving to the same wall then rebuilds the
  // view from that.
  room().setItemArray()[2][1] = 2;
  moveTo(2);
  EXPECT_EQ(object(1)->childAs<rt::Clip>("bak")->y(), 36);
  EXPECT_DOUBLE_EQ(object(1)->childAs<rt::Clip>("bak")->child("deur")->scaleX(), 1) << "the gate is not stored";

  setDay(true);
  moveTo(2);
  // By day the rebuilt view overwrites the stored 2 with 1, so the lift does not stay down into a
  // later night.
  EXPECT_EQ(storedFrame(2, 1), 1);
  EXPECT_EQ(object(1)->currentFrame(), 1);
}

TEST_F(Lobby, APickedCocktailStaysGoneFromTheDesk) {
  setDay(true);
  open(21);
  clickObject(44);
  d.advanceSeconds(1);
  // The same glass exists twice, as object 44 at the desk and object 18 on wall 1. Taking the one
  // must mark both as gone, with a negative stored frame.
  EXPECT_LT(storedFrame(21, 44), 0);
  moveTo(1);
  EXPECT_EQ(object(18), nullptr);
  EXPECT_EQ(room().level()->child("d18"), nullptr);
  EXPECT_EQ(storedFrame(1, 18), -1);
  // The neighbouring glass must survive, which shows that one cocktail went and not the whole row.
  EXPECT_NE(object(17), nullptr);
}

TEST_F(Lobby, TheDeskLampIsHiddenUntilAGuestIsGone) {
  setDay(true);
  open(1);
  EXPECT_FALSE(object(9)->visible());
  moveTo(21);
  EXPECT_FALSE(object(9)->visible());
  setGone(1);
  // The move to the position already on show is needed: the lamp's visibility is checked in a view
  // built after the guest went.
  moveTo(21);
  EXPECT_TRUE(object(9)->visible());
}

TEST_F(Lobby, TheBellboyStepsAsideByDayAndHidesDuringTheBatChase) {
  setDay(false);
  open(2);
  double nightX = object(11)->x();
  setDay(true);
  moveTo(2);
  EXPECT_DOUBLE_EQ(object(11)->x(), nightX - 100);
  setDay(false);
  // The arguments are index, value, position, so this sets the bat counter, index 0 at position 5,
  // to 8. The bellboy on wall 2 must hide although the bat is on another wall.
  room().saveWorldInfo(0, 8, 5);  // the bat waits on wall 1
  moveTo(2);
  EXPECT_FALSE(object(11)->visible());
  moveTo(1);
  EXPECT_FALSE(object(1)->visible()) << "no crow at the desk either";
}

TEST_F(Lobby, SafeSlotsShowTheirKeysFromTheWallAndUpClose) {
  setDay(false);
  open(2);
  // A slot's stored value is the frame it shows, and 1 is an empty slot. Slot 2 gets 4 and slot 5
  // gets 3, while the untouched slot 1 must come out as 1.
  room().saveWorldInfo(2, 4, 22);
  room().saveWorldInfo(5, 3, 22);
  for (int position : {2, 22}) {
    moveTo(position);
    rt::Clip* safe = object(position == 2 ? 8 : 1);
    EXPECT_EQ(safe->childAs<rt::Clip>("sleutel2")->currentFrame(), 4);
    EXPECT_EQ(safe->childAs<rt::Clip>("sleutel5")->currentFrame(), 3);
    EXPECT_EQ(safe->childAs<rt::Clip>("sleutel1")->currentFrame(), 1);
  }
}

TEST_F(Lobby, ARingingPhoneAndABeckoningCrowKeepTheirOwnBeat) {
  setDay(false);
  open(21);
  auto count = [&](const std::string& sound) {
    int n = 0;
    // A sound is recorded under its name with MC appended, so phoneRing is counted as phoneRingMC.
    for (const auto& c : d.audio.calls) n += c.op == "play" && c.asset == sound + "MC";
    return n;
  };
  // Each visit builds a new view, whose count starts again.
  for (int visit = 0; visit < 2; ++visit) {
    SCOPED_TRACE(visit);
    // A weak pointer watches the old view without keeping it alive. Its expiry tells when the old
    // view is gone, and stepping frame by frame keeps the start of the new count known to within a
    // few frames.
    std::weak_ptr<engine::Level> before = room().level()->self<engine::Level>();
    room().moveRoom(21, -1, true);
    for (int i = 0; i < 60 && !before.expired(); ++i) d.advanceFrames(1);
    ASSERT_TRUE(before.expired());
    object(3)->gotoAndStop(2);  // ringing and beckoning, as the characters would show them
    object(1)->gotoAndStop(2);
    d.audio.calls.clear();
    // The phone rings about every 150 frames and the crow calls about every 200. The checks fall
    // at frames 148 and 151 for the first ring, 198 and 201 for the first call, and 301 for the
    // second ring, which leaves a few frames of slack around each beat.
    d.advanceFrames(148);
    EXPECT_EQ(count("phoneRing"), 0);
    d.advanceFrames(3);
    EXPECT_EQ(count("phoneRing"), 1);
    EXPECT_EQ(count("crow"), 0);
    d.advanceFrames(47);
    EXPECT_EQ(count("crow"), 0);
    d.advanceFrames(3);
    EXPECT_EQ(count("crow"), 1);
    d.advanceFrames(100);
    EXPECT_EQ(count("phoneRing"), 2);
  }
}

TEST_F(Lobby, EveryViewRoundTripsWithoutComplaint) {
  for (bool day : {true, false}) {
    setDay(day);
    open(1);
    // Drops the lines logged so far, so the check at the end covers the moves alone.
    newLines();
    for (int position : {1, 2, 3, 4, 12, 13, 14, 21, 22, 23, 24, 31, 32, 33, 4, 3, 2, 1}) {
      moveTo(position);
      EXPECT_EQ(room().currentPos, position);
      EXPECT_EQ(main().progress()[kLobby], position) << "the lobby remembers where it was";
    }
    EXPECT_EQ(newLines(), std::vector<std::string>{}) << (day ? "day" : "night");
  }
}

}  // namespace
