// A new game from the start screen through the intro and the cocktail evening,
// then five nights and five days: each guest's room solved by its own
// walkthrough, the lobby's finds of each night, the kitchen, the dinner and its
// result (the fifth dinner goes straight to the sunset), ending in the lobby the
// night after the fifth dinner with five dishes in the stars table.
#include <functional>
#include <string>

#include "tests/boar_room/walkthrough.h"
#include "tests/deer_room/walkthrough.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/pheasant_room/walkthrough.h"
#include "tests/pigeon_room/walkthrough.h"
#include "tests/rabbit_room/walkthrough.h"
#include "tests/support/corridor.h"

namespace {

using lobby_test::kLobby;
using Solve = std::function<void(test_support::Player&, const std::function<void(const std::string&)>&)>;

// Each guest's room as its walkthrough solves it, from its wall 1 to the recipe
// book with the guest found. A room whose walkthrough is not written yet is empty.
Solve roomSolver(int guest) {
  switch (guest) {
    case shell::guest::deer: return deer_room::solveFromTheStart;
    case shell::guest::boar: return boar_room::solveFromTheStart;
    case shell::guest::pheasant: return pheasant_room::solveFromTheStart;
    case shell::guest::rabbit: return rabbit_room::solveFromTheStart;
    case shell::guest::pigeon: return pigeon_room::solveFromTheStart;
    default: return {};
  }
}

class FiveNights : public lobby_test::Lobby {
 protected:
  void backToTheLobby() {
    for (int i = 0; i < 30 * 5 && !inLevel(kLobby); ++i) d.advanceFrames(1);
    ASSERT_TRUE(inLevel(kLobby));
    d.advanceSeconds(4.5);
  }

  // The first night: the owl calls, and his portrait holds the deer's mushrooms.
  void owlsCall() {
    goToWall(1);
    clickObject(2);
    d.advanceSeconds(1.2);
    ASSERT_EQ(room().currentPos, 21);
    for (int click = 0; click < 3; ++click) {
      clickObject(3);
      d.advanceSeconds(1);
    }
    closeSpeech();
    goToWall(2);
    clickObject(9);
    d.advanceSeconds(1.2);
    ASSERT_EQ(room().currentPos, 32);
    clickPart(1, "paddestoelen");
    d.advanceSeconds(1.2);
    clickPart(1, "paddestoelen");
    d.advanceSeconds(1);
    ASSERT_EQ(found(1, 2), 1) << "the deer's mushrooms";
    closeMenu();
  }
  // The night after the first guest is gone: the crow's pocket holds the rabbit's carrot.
  void crowsPocket() {
    goToWall(1);
    clickObject(2);
    d.advanceSeconds(1.2);
    ASSERT_EQ(room().currentPos, 21);
    clickPart(1, "vlak");
    clickPart(1, "vlak");
    d.advanceSeconds(1);
    clickPart(1, "wortel");
    d.advanceSeconds(1.2);
    clickPart(1, "wortel");
    d.advanceSeconds(1);
    ASSERT_EQ(found(4, 2), 1) << "the rabbit's carrot";
    closeMenu();
  }
  // The night with two guests gone: the comet wakes the bat, chased from wall
  // to wall it frees the bellboy, who hands over the pigeon's potatoes.
  void cometAndBat() {
    goToWall(3);
    d.advanceSeconds(5.5);
    turnRight();  // the bat shows at the next build of its wall
    for (int wall : {3, 1, 4, 2}) {
      goToWall(wall);
      for (int click = 0; click < 2; ++click) {
        clickObject(12);
        d.advanceSeconds(1.1);
      }
    }
    turnRight();
    goToWall(2);
    clickObject(11);
    d.advanceSeconds(1);
    ASSERT_EQ(room().currentPos, 12);
    for (int click = 0; click < 3; ++click) {
      clickObject(1);
      d.advanceSeconds(0.6);
    }
    d.advanceSeconds(1);
    ASSERT_EQ(found(5, 2), 1) << "the pigeon's potatoes";
    closeMenu();
  }

  // By day: the kitchen cooks the guest, and the dinner is served.
  void dinner(int guest) {
    goToWall(1);
    clickObject(4);
    waitForScreen(shell::screen::kitchen, 3);
    d.advanceSeconds(1);
    d.click({300, 300});
    d.advanceSeconds(1.5);
    ASSERT_EQ(menuName(), "cookMenu");
    clickOn("main/cookMenu/yesBut");
    waitForScreen(shell::screen::diningRoom, 20);
    if (guest < shell::guest::count) {
      for (int i = 0; i < 30 * 30 && menuName() != "starMenu"; ++i) d.advanceFrames(1);
      ASSERT_EQ(menuName(), "starMenu");
      d.advanceSeconds(1);
      clickOn("main/starMenu/continueBut");
    }
    waitForScreen(shell::screen::cutScene, 40);
    EXPECT_EQ(menuName(), "") << "the last dinner has no result menu";
    EXPECT_GE(shell::entry(main().progress(), {shell::slot::dish, guest}), 1);
    EXPECT_EQ(shell::entry(main().progress(), {shell::slot::served, guest}), 1);
    continueCutScene();
  }
};

TEST_F(FiveNights, ANewGameThroughAllFiveGuestsAndTheirDinners) {
  std::string missing;
  for (int g = 1; g <= shell::guest::count; ++g)
    if (!roomSolver(g)) missing += " " + std::to_string(g);
  if (!missing.empty()) GTEST_SKIP() << "no walkthrough yet for the rooms of guests" << missing;

  // The start screen, the intro and the cocktail evening.
  ASSERT_EQ(main().screenNum(), shell::screen::start);
  clickOn("main/startMenu/continueBut");
  waitForScreen(shell::screen::intro, 3);
  for (int i = 0; i < 30 * 60 && !inLevel(kLobby); ++i) d.advanceFrames(1);
  ASSERT_TRUE(inLevel(kLobby));
  d.advanceSeconds(4.5);
  playCocktailEvening();
  waitForScreen(shell::screen::cutScene, 2);
  continueCutScene();
  backToTheLobby();

  for (int guest = 1; guest <= shell::guest::count; ++guest) {
    SCOPED_TRACE("night " + std::to_string(guest));
    ASSERT_FALSE(isDayNow());
    if (guest == 1) owlsCall();
    if (guest == 2) crowsPocket();
    if (guest == 3) cometAndBat();
    ASSERT_FALSE(HasFatalFailure());
    test_support::walkToGuestRoom(*this, guest);
    ASSERT_FALSE(HasFatalFailure());
    roomSolver(guest)(*this, [](const std::string&) {});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(menuName(), "receptMenu");
    EXPECT_EQ(found(guest, shell::ingredient::main), 1);
    closeMenu();
    waitForScreen(shell::screen::cutScene, 2);
    EXPECT_TRUE(isDayNow()) << "the sunrise";
    continueCutScene();
    backToTheLobby();
    dinner(guest);
    ASSERT_FALSE(HasFatalFailure());
    backToTheLobby();
  }

  EXPECT_FALSE(isDayNow()) << "the night after the fifth dinner";
  turnRight();  // a save of the level merges the dishes into the stars table
  for (int g = 1; g <= shell::guest::count; ++g) EXPECT_GE((*main().tables().stars)[g], 1) << "guest " << g;
  EXPECT_EQ(log.newLines(), std::vector<std::string>{});
}

}  // namespace
