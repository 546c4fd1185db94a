// The first day and night of a fresh game through the real screens, as a
// player clicks them: the start screen, the intro, the cocktail evening, the
// sunset, the lift and the corridor to the deer's door, the deer's room, the
// sunrise, the kitchen, the dinner and its result, the next sunset; then the
// save carries the night across a restart.
#include "tests/deer_room/walkthrough.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/support/corridor.h"

namespace {

using lobby_test::kLobby;

using FirstDay = lobby_test::Lobby;

TEST_F(FirstDay, FromAFreshGameThroughTheDeersDinnerToTheSecondNight) {
  // The start screen and the intro.
  ASSERT_EQ(main().screenNum(), 0);
  clickOn("main/startMenu/continueBut");
  waitForScreen(16, 3);
  for (int i = 0; i < 30 * 60 && !inLevel(kLobby); ++i) d.advanceFrames(1);
  ASSERT_TRUE(inLevel(kLobby));
  d.advanceSeconds(4.5);

  // The cocktail evening.
  playCocktailEvening();
  waitForScreen(15, 2);
  continueCutScene();
  ASSERT_TRUE(inLevel(kLobby));
  d.advanceSeconds(4.5);
  EXPECT_EQ(room().currentPos, 1);
  EXPECT_FALSE(isDayNow());

  // The lift, the first floor and the deer's door.
  test_support::walkToGuestRoom(*this, 1);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(played("music1")) << "the deer's room has its own music";

  // The deer's room, solved as its own walkthrough solves it.
  int milestones = 0;
  deer_room::solveFromTheStart(*this, [&](const std::string&) { ++milestones; });
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(menuName(), "receptMenu");
  EXPECT_EQ(found(1, 1), 1) << "Deer Meat";
  closeMenu();
  waitForScreen(15, 2);
  EXPECT_TRUE(isDayNow()) << "the sunrise";
  continueCutScene();
  ASSERT_TRUE(inLevel(kLobby));
  d.advanceSeconds(4.5);

  // The kitchen cooks the deer, and the dinner follows.
  goToWall(1);
  clickObject(4);
  waitForScreen(12, 3);
  d.advanceSeconds(1);
  d.click({300, 300});
  d.advanceSeconds(1.5);
  ASSERT_EQ(menuName(), "cookMenu");
  clickOn("main/cookMenu/yesBut");
  waitForScreen(7, 20);
  for (int i = 0; i < 30 * 30 && menuName() != "starMenu"; ++i) d.advanceFrames(1);
  ASSERT_EQ(menuName(), "starMenu");
  const int result = static_cast<int>(shell::entry(main().progress(), {11, 1}));
  EXPECT_GE(result, 1) << "the deer's dish";
  EXPECT_EQ(shell::entry(main().progress(), {12, 1}), 1) << "its dinner is served";
  d.advanceSeconds(1);  // the result slides in
  clickOn("main/starMenu/continueBut");
  waitForScreen(15, 2);
  continueCutScene();
  ASSERT_TRUE(inLevel(kLobby));
  d.advanceSeconds(4.5);
  EXPECT_FALSE(isDayNow()) << "the second night";

  // The next save of the level merges the dish into the stars table.
  turnRight();
  EXPECT_EQ((*main().tables().stars)[1], result);

  // Paused, the game is written; a restart resumes from the save.
  std::unique_ptr<headless::Driver> again;
  auto resumed = test_support::resumeFromTheSave(d, game, again);
  ASSERT_NE(resumed, nullptr);
  ASSERT_EQ(resumed->main()->screenNum(), 2);
  EXPECT_EQ(resumed->main()->runningLevelNum(), kLobby);
  EXPECT_EQ(shell::entry(resumed->main()->progress(), {9}), 0);
  EXPECT_EQ(shell::entry(resumed->main()->progress(), {10, 1, 1}), 1);
  EXPECT_EQ((*resumed->main()->tables().stars)[1], result);
}

}  // namespace
