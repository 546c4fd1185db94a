// The hotel's nights and days as a player plays them: the lobby's finds of
// the first three nights, each guest's room solved by its walkthrough, the
// sunrise, the kitchen, the dinner and its result, the sunset. The five nights
// and the whole game are made of these.
#pragma once

#include <functional>
#include <string>

#include "tests/boar_room/walkthrough.h"
#include "tests/deer_room/walkthrough.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/pheasant_room/walkthrough.h"
#include "tests/pigeon_room/walkthrough.h"
#include "tests/rabbit_room/walkthrough.h"
#include "tests/support/corridor.h"

namespace nights {

using lobby_test::kLobby;
using Solve = void (*)(test_support::Player&, const std::function<void(const std::string&)>&);

// Each guest's room as its walkthrough solves it, from its wall 1 to the recipe
// book with the guest found; by guest.
constexpr Solve kRoomSolvers[] = {nullptr,
                                  deer_room::solveFromTheStart,
                                  boar_room::solveFromTheStart,
                                  pheasant_room::solveFromTheStart,
                                  rabbit_room::solveFromTheStart,
                                  pigeon_room::solveFromTheStart};

class Nights : public lobby_test::Lobby {
 protected:
  void backToTheLobby() {
    for (int i = 0; i < 30 * 5 && !inLevel(kLobby); ++i) d.advanceFrames(1);
    ASSERT_TRUE(inLevel(kLobby));
    d.advanceSeconds(4.5);  // the intro card
  }

  // From the start screen: a new game begins with the intro.
  void startANewGame() {
    ASSERT_EQ(main().screenNum(), shell::screen::start);
    clickOn("main/startMenu/continueBut");
    waitForScreen(shell::screen::intro, 3);
  }
  // The intro and the cocktail evening, to the lobby on the first night.
  void introAndCocktailEvening() {
    for (int i = 0; i < 30 * 60 && !inLevel(kLobby); ++i) d.advanceFrames(1);
    ASSERT_TRUE(inLevel(kLobby));
    d.advanceSeconds(4.5);
    playCocktailEvening();
    waitForScreen(shell::screen::cutScene, 2);
    continueCutScene();
    backToTheLobby();
  }

  // What the lobby holds on the given night, found before the lift is taken.
  void lobbyFinds(int night) {
    if (night == 1) owlsCall();
    if (night == 2) crowsPocket();
    if (night == 3) cometAndBat();
  }

  // The first night: the owl calls, and his portrait holds the deer's mushrooms.
  void owlsCall() {
    enterCloseUp(1, 2, 21);
    for (int click = 0; click < 3; ++click) {
      clickObject(3);
      d.advanceSeconds(1);
    }
    closeSpeech();
    enterCloseUp(2, 9, 32);
    clickPart(1, "paddestoelen");
    d.advanceSeconds(1.2);
    clickPart(1, "paddestoelen");
    d.advanceSeconds(1);
    ASSERT_EQ(found(shell::guest::deer, 2), 1) << "the deer's mushrooms";
    closeMenu();
  }
  // The night after the first guest is gone: the crow's pocket holds the rabbit's carrot.
  void crowsPocket() {
    enterCloseUp(1, 2, 21);
    clickPart(1, "vlak");
    clickPart(1, "vlak");
    d.advanceSeconds(1);
    clickPart(1, "wortel");
    d.advanceSeconds(1.2);
    clickPart(1, "wortel");
    d.advanceSeconds(1);
    ASSERT_EQ(found(shell::guest::rabbit, 2), 1) << "the rabbit's carrot";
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
    enterCloseUp(2, 11, 12);
    for (int click = 0; click < 3; ++click) {
      clickObject(1);
      d.advanceSeconds(0.6);
    }
    d.advanceSeconds(1);
    ASSERT_EQ(found(shell::guest::pigeon, 2), 1) << "the pigeon's potatoes";
    closeMenu();
  }

  // From the lobby by night: the guest's room solved by its walkthrough, the
  // recipe book closed, the sunrise, back in the lobby by day.
  void solveRoomOf(int guest) {
    test_support::walkToGuestRoom(*this, guest);
    ASSERT_FALSE(HasFatalFailure());
    solveTheRoomTillSunrise(guest);
  }
  // From the room's wall 1 on.
  void solveTheRoomTillSunrise(int guest) {
    kRoomSolvers[guest](*this, [](const std::string&) {});
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(bookPage(), guest);
    EXPECT_EQ(found(guest, shell::ingredient::main), 1);
    closeMenu();
    waitForScreen(shell::screen::cutScene, 2);
    EXPECT_TRUE(isDayNow()) << "the sunrise";
    continueCutScene();
    backToTheLobby();
  }

  // By day: the kitchen cooks the guest, and the dinner is served with its
  // result; after the last one the sunset follows with no result. Back in the
  // lobby by night.
  void dinner(int guest, bool last) {
    goToWall(1);
    clickObject(4);
    waitForScreen(shell::screen::kitchen, 3);
    d.advanceSeconds(1);
    d.click({300, 300});
    d.advanceSeconds(1.5);
    ASSERT_EQ(menuName(), "cookMenu");
    clickOn("main/cookMenu/yesBut");
    waitForScreen(shell::screen::diningRoom, 20);
    if (!last) {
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
    backToTheLobby();
  }
};

}  // namespace nights
