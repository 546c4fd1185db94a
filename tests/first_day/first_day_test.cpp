// The first day and night of a fresh game through the real screens, as a
// player clicks them: the start screen, the intro, the cocktail evening, the
// sunset, the lift and the corridor to the deer's door, the deer's room, the
// sunrise, the kitchen, the dinner and its result, the next sunset; then the
// save carries the night across a restart.
#include "tests/deer_room/walkthrough.h"
#include "tests/lobby/lobby_fixture.h"

namespace {

using lobby_test::kLobby;

class FirstDay : public lobby_test::Lobby {
 protected:
  // Presses and releases on a named object of the running screen or menu.
  void clickOn(const std::string& path) {
    auto* o = d.find(path);
    ASSERT_NE(o, nullptr) << path;
    auto p = d.pointOn(*o);
    ASSERT_TRUE(p) << path << " cannot be reached";
    d.click(*p);
  }
  // Waits for a cut scene's continue button and takes it.
  void continueCutScene() {
    auto* button = d.find("main/cutScene/continueButton");
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 30 * 20 && button->alpha() < 1; ++i) d.advanceFrames(1);
    clickOn("main/cutScene/continueButton");
    d.advanceSeconds(1.5);
  }
  void waitForScreen(int code, double seconds) {
    for (int i = 0; i < 30 * seconds && main().screenNum() != code; ++i) d.advanceFrames(1);
    ASSERT_EQ(main().screenNum(), code);
  }
  bool inLevel(int level) {
    return main().screenNum() == 2 && main().runningLevelNum() == level;
  }
};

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

  // The lift down, the first floor and the deer's door.
  goToWall(2);
  for (int click = 0; click < 3; ++click) {
    clickObject(1);
    d.advanceSeconds(click == 0 ? 5.5 : 1.5);
  }
  waitForScreen(11, 2);
  clickOn("main/gang/knoppen/knop1");
  d.advanceSeconds(4);
  ASSERT_EQ(dynamic_cast<rt::Clip*>(main().runningLevel())->currentFrame(), 3) << "the first floor";
  clickOn("main/gang/vlak");
  d.advanceSeconds(2.5);
  clickOn("main/gang/vlak");
  d.advanceSeconds(1.5);
  clickOn("main/gang/deur1");
  d.advanceSeconds(1.5);
  ASSERT_EQ(dynamic_cast<rt::Clip*>(main().runningLevel())->currentFrame(), 7) << "before the deer's door";
  d.click({400, 300});  // the knock
  d.advanceSeconds(1.5);
  ASSERT_EQ(menuName(), "hallMenu");
  clickOn("main/hallMenu/yesBut");
  for (int i = 0; i < 30 * 3 && !inLevel(1); ++i) d.advanceFrames(1);
  ASSERT_TRUE(inLevel(1));
  EXPECT_TRUE(played("music1")) << "the deer's room has its own music";
  d.advanceSeconds(4.5);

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
  clickOn("main/menuKnop");
  d.advanceSeconds(2);
  ASSERT_GE(d.store.writes, 1);
  auto stores = d.store.stores;
  game.reset();
  headless::Driver again{{.soundsDir = OWL_SOUNDS_DIR}};
  again.store.stores = stores;
  auto resumed = test_support::startGame(again);
  ASSERT_TRUE(resumed->faults().empty());
  again.advanceSeconds(1);
  ASSERT_TRUE(again.clickOn("main/startMenu/continueBut"));
  for (int i = 0; i < 30 * 5 && resumed->main()->screenNum() != 2; ++i) again.advanceFrames(1);
  ASSERT_EQ(resumed->main()->screenNum(), 2);
  EXPECT_EQ(resumed->main()->runningLevelNum(), kLobby);
  EXPECT_EQ(shell::entry(resumed->main()->progress(), {9}), 0);
  EXPECT_EQ(shell::entry(resumed->main()->progress(), {10, 1, 1}), 1);
  EXPECT_EQ((*resumed->main()->tables().stars)[1], result);
}

}  // namespace
