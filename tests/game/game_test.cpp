// The whole game on the headless driver: from the loading screen to the start
// screen, when the disk is written, and a save carried across a restart.
#include <gtest/gtest.h>

#include "app/game.h"
#include "engine/room_engine.h"
#include "platform/headless/driver.h"

namespace {

class Game : public ::testing::Test {
 protected:
  // Starts the game on a fresh driver whose store holds `stores`.
  void start(const std::map<std::string, nlohmann::json, std::less<>>& stores = {}) {
    game.reset();
    d.reset();
    d = std::make_unique<headless::Driver>(headless::DriverOptions{.soundsDir = OWL_SOUNDS_DIR});
    d->store.stores = stores;
    game = std::make_unique<app::Game>(d->runtime(), app::GameOptions{OWL_ASSET_DIR, OWL_ICON_FILE, OWL_SOUNDS_DIR, ""});
    ASSERT_TRUE(game->faults().empty()) << game->faults().front().text();
    game->start();
  }
  // Waits for the continue button and takes it to the start screen.
  void continueToStartScreen() {
    // The button fades in once everything has arrived.
    for (int i = 0; i < 30 * 20 && d->find("main/preloader/continueButton")->alpha() < 1; ++i) d->advanceFrames(1);
    ASSERT_TRUE(d->clickOn("main/preloader/continueButton"));
    for (int i = 0; i < 30 * 10 && game->main()->screenNum() != 0; ++i) d->advanceFrames(1);
    ASSERT_EQ(game->main()->screenNum(), 0);
    d->advanceSeconds(1.5);
  }
  std::unique_ptr<headless::Driver> d;
  std::unique_ptr<app::Game> game;
};

TEST_F(Game, TheDiskIsWrittenOnlyWhenThePauseScreenOrTheResetDialogAsks) {
  start();
  continueToStartScreen();
  shell::Main& main = *game->main();
  for (int menu : {19, 20, 16}) {  // help, info, more games: opened and closed
    main.openMenu(menu);
    d->advanceSeconds(1);
    main.closeMenu();
    d->advanceSeconds(1.2);
  }
  main.openScreen(11);
  d->advanceSeconds(1.2);
  main.openScreen(0);
  d->advanceSeconds(1.2);
  EXPECT_EQ(d->store.writes, 0);

  ASSERT_TRUE(d->clickOn("main/menuKnop"));
  d->advanceSeconds(1.4);  // half a second of fade, then the pause screen's second
  EXPECT_EQ(d->store.writes, 0);
  d->advanceSeconds(0.2);
  EXPECT_EQ(d->store.writes, 1);
  d->advanceSeconds(5);
  EXPECT_EQ(d->store.writes, 1);

  ASSERT_TRUE(d->clickOn("main/pauseMenu/resetBut"));
  d->advanceSeconds(1);
  ASSERT_TRUE(d->clickOn("main/resetMenu/yesBut"));
  EXPECT_EQ(d->store.writes, 2) << "the reset is written at once";
}

TEST_F(Game, ASaveCarriesAcrossARestart) {
  start();
  continueToStartScreen();
  shell::Main& main = *game->main();
  main.progress()[8] = 2;
  main.progress()[2] = 14;
  (*main.tables().stars)[3] = 4;
  main.saveToDisk();
  auto stores = d->store.stores;

  start(stores);  // the player quits and starts again
  continueToStartScreen();
  EXPECT_EQ(shell::entry(game->main()->progress(), {8}), 2);
  EXPECT_EQ(shell::entry(game->main()->progress(), {2}), 14);
  EXPECT_EQ((*game->main()->tables().stars)[3], 4);
}

TEST_F(Game, ADamagedSaveStartsWhatCanBeReadAndSaysWhatWasNot) {
  nlohmann::json progress = nlohmann::json::array({0, 0, 0, 0, 0, 0, 0, 0, 3});  // an older, shorter record
  start({{"ZorbekSave4", {{"levelsArray", "not an array"}, {"progressArray", progress}, {"starsArray", {0, 2}}}}});
  continueToStartScreen();
  EXPECT_EQ(shell::entry(game->main()->progress(), {8}), 3);
  EXPECT_EQ((*game->main()->tables().stars)[1], 2);
  EXPECT_TRUE(d->log.contains("save: ignored")) << "one line says what was ignored";
}

// Numbers a save can hold but the game never writes: too large for an int,
// negative, fractional, the largest double, or not numbers; 50 is no view of
// the lobby (its clip ends at 33).
const char* const kOutOfRange[] = {"1e308", "-1e308", "99999", "140", "50", "-5", "2.5", "2147483648",
                                   "4294967297", "1.7976931348623157e308", "\"NaN\"", "true", "null", "[3]"};

// A save in the lobby: `value` stands for its position, the first guest's
// stars and the frame of every object on the lobby's first wall.
nlohmann::json lobbySave(const std::string& value) {
  std::string row = "[" + value;
  for (int k = 1; k < shell::kObjects; ++k) row += "," + value;
  row += "]";
  const std::string text = R"({"levelsArray": [[], [], [], [], [], [], [[], )" + row +
                           R"(]], "extraArray": [], "inventArray": [],
      "progressArray": [0, 0, 0, 0, 0, 0, )" + value + R"(, 0, 6, 0, 0, 0, 0, 0, 0],
      "starsArray": [)" + value + R"(, 2, 0, 0, 0, 0, 0, 0, 0, 0]})";
  return nlohmann::json::parse(text);
}

TEST_F(Game, OutOfRangeNumbersInASaveAreRefusedWhereTheGameReadsThem) {
  for (const std::string value : kOutOfRange) {
    SCOPED_TRACE(value);
    start({{"ZorbekSave4", lobbySave(value)}});
    continueToStartScreen();
    ASSERT_TRUE(d->clickOn("main/startMenu/continueBut"));
    d->advanceSeconds(3);
    shell::Main& main = *game->main();
    ASSERT_EQ(main.screenNum(), 2);
    auto* room = dynamic_cast<engine::CubeTest*>(main.runningLevel());
    ASSERT_NE(room, nullptr);
    EXPECT_EQ(room->currentPos, 1) << "a position that is no view starts at the first wall";

    main.saveToDisk();
    const nlohmann::json stars = d->store.stores["ZorbekSave4"]["starsArray"];
    EXPECT_EQ(stars, nlohmann::json({0, 2, 0, 0, 0, 0, 0, 0, 0, 0})) << "the refused entry is written back as 0";
  }
}

TEST_F(Game, AnOutOfRangeLastLevelStartsANewGame) {
  for (const std::string value : kOutOfRange) {
    SCOPED_TRACE(value);
    nlohmann::json save = lobbySave("0");
    save["progressArray"][8] = nlohmann::json::parse(value);
    start({{"ZorbekSave4", save}});
    continueToStartScreen();
    ASSERT_TRUE(d->clickOn("main/startMenu/continueBut"));
    d->advanceSeconds(1);
    EXPECT_EQ(game->main()->screenNum(), 16) << "the intro of a new game";
  }
}

}  // namespace
