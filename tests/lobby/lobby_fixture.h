// The whole game on the driver, opened at a lobby position with a chosen day
// or night and chosen guests gone; clicks land where a player could click.
#pragma once

#include <string>

#include "shell/progress.h"
#include "tests/support/player.h"

namespace lobby_test {

constexpr int kLobby = 6;
// Where guest g stands: its wall, its object there, its close-up.
constexpr int kGuestWall[] = {0, 3, 3, 3, 4, 4};
constexpr int kGuestObject[] = {0, 2, 3, 1, 2, 3};
constexpr int kGuestCloseUp[] = {0, 33, 13, 23, 14, 24};

class Lobby : public test_support::GameTest {
 protected:
  void setDay(bool day) { main().progress()[9] = day ? 1 : 0; }
  bool isDayNow() { return shell::entry(main().progress(), {9}) >= 1; }
  void setGone(int guest) {
    shell::ensureArray(main().progress(), 10, 6);
    shell::ensureArray(main().progress()[10], guest, 9)[1] = 1;
  }
  void open(int position) { GameTest::open(kLobby, position); }
  // From anywhere in the lobby: the object on a wall that leads to a close-up, clicked.
  void enterCloseUp(int wall, int object, int closeUp) {
    goToWall(wall);
    clickObject(object);
    d.advanceSeconds(1.2);
    ASSERT_EQ(room().currentPos, closeUp);
  }
  void goToGuest(int g) { enterCloseUp(kGuestWall[g], kGuestObject[g], kGuestCloseUp[g]); }
  // The first evening as a player plays it, from wall 1: the five cocktails
  // from the desk to the five guests, then three clicks on the last one.
  void playCocktailEvening() {
    goToWall(1);
    clickObject(2);
    d.advanceSeconds(1.2);
    ASSERT_EQ(room().currentPos, 21);
    for (int cocktail = 42; cocktail <= 46; ++cocktail) {
      clickObject(cocktail);
      d.advanceSeconds(0.5);
    }
    for (int g = 1; g <= 5; ++g) {
      goToGuest(g);
      select(41 + g);
      clickObject(1);
      ASSERT_EQ(object(1)->currentFrame(), 2) << "guest " << g << " holds a cocktail";
    }
    for (int click = 0; click < 3; ++click) {
      clickObject(1);
      d.advanceSeconds(1);
    }
  }
  // No line and no sound from before.
  void quiet() {
    main().removeTalking();
    GameTest::quiet();
  }
  // The recipe book's page on show; 0 when the book is not open.
  int bookPage() {
    rt::Clip* book = main().runningMenu();
    rt::Clip* page = book && book->name() == "receptMenu" ? book->childAs<rt::Clip>("binnen") : nullptr;
    return page ? page->currentFrame() : 0;
  }
  double found(int guest, int k) { return shell::entry(main().progress(), {10, guest, k}); }
};

}  // namespace lobby_test
