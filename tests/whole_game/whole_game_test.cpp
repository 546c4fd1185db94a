// The whole game from the loading screen to the end screen, by clicks alone:
// the intro, the cocktail evening, five nights (each guest's room solved by
// its walkthrough, the lobby's finds of the night), five kitchens and
// dinners, the owner's room, the end screen and a new game. Every input is
// written down as a script for the drive tool, with a picture at each
// chapter, and the tool plays the script to the same end.
#include <cstdio>
#include <fstream>
#include <string>

#include "tests/five_nights/nights.h"
#include "tests/owner_room/walkthrough.h"

namespace {

namespace guest = shell::guest;

// The order of the nights in which every side ingredient is found before its
// dish is cooked: the carrot on the second night, the potatoes on the third,
// the pigeon's and the pheasant's leftovers by day before the pheasant's and
// the boar's dinners.
struct Night {
  int guest;
  const char* name;
};
constexpr Night kNights[] = {
    {guest::deer, "deer"}, {guest::rabbit, "rabbit"}, {guest::pigeon, "pigeon"}, {guest::pheasant, "pheasant"},
    {guest::boar, "boar"}};

class WholeGame : public nights::Nights {
 protected:
  // From the loading screen: the game is built but not begun.
  void SetUp() override {
    d.script = &script;
    game = std::make_unique<app::Game>(d.runtime(), app::GameOptions{OWL_ASSET_DIR, OWL_ICON_FILE, OWL_SOUNDS_DIR, ""});
    ASSERT_TRUE(game->faults().empty()) << game->faults().front().text();
    game->start();
  }
  void chapter(const std::string& name) {
    ++chapters;
    char file[96];
    std::snprintf(file, sizeof file, "whole-game-%02d-%s.png", chapters, name.c_str());
    script.line(std::string("capture ") + file);
  }
  // The recipe book's continue after a find in the lobby.
  void closeTheBook(int page) {
    d.advanceSeconds(1);
    ASSERT_EQ(bookPage(), page);
    closeMenu();
  }
  // By day, what a guest left in the lobby: the pigeon's for the pheasant's
  // dish, the pheasant's for the boar's.
  void takeTheLeftoverOf(int g) {
    goToGuest(g);
    clickObject(1);
    closeTheBook(g == guest::pigeon ? guest::pheasant : guest::boar);
  }
  void openTheSafeWithTheFiveKeys() {
    enterCloseUp(1, 2, 21);
    clickObject(6);
    d.advanceSeconds(1.2);
    ASSERT_EQ(room().currentPos, 31);
    for (int k = 1; k <= 5; ++k) {
      clickPart(1, "sleutel" + std::to_string(k));
      d.advanceSeconds(0.3);
    }
    enterCloseUp(2, 8, 22);
    const int keys[] = {103, 105, 104, 101, 102};  // the pheasant's, pigeon's, rabbit's, deer's and boar's rooms
    for (int k = 1; k <= 5; ++k) {
      select(keys[k - 1]);
      clickPart(1, "sleutel" + std::to_string(k));
    }
    clickPart(1, "vlak");
    clickPart(1, "vlak");
    closeTheBook(guest::special);
  }

  headless::ScriptRecorder script;
  int chapters = 0;
};

TEST_F(WholeGame, FromTheLoadingScreenThroughFiveDinnersAndTheOwnersRoomToANewGame) {
  for (int i = 0; i < 30 * 20 && d.find("main/preloader/continueButton")->alpha() < 1; ++i) d.advanceFrames(1);
  clickOn("main/preloader/continueButton");
  waitForScreen(shell::screen::start, 10);
  d.advanceSeconds(1.5);
  chapter("start");
  startANewGame();
  ASSERT_FALSE(HasFatalFailure());
  chapter("intro");
  introAndCocktailEvening();
  ASSERT_FALSE(HasFatalFailure());
  chapter("the-first-night");

  int night = 0;
  for (const Night& n : kNights) {
    ++night;
    SCOPED_TRACE(std::string("night ") + std::to_string(night) + ", the " + n.name);
    lobbyFinds(night);
    ASSERT_FALSE(HasFatalFailure());
    test_support::walkToGuestRoom(*this, n.guest);
    ASSERT_FALSE(HasFatalFailure());
    chapter(std::string("the-") + n.name + "s-room");
    solveTheRoomTillSunrise(n.guest);
    ASSERT_FALSE(HasFatalFailure());
    if (n.guest == guest::pigeon || n.guest == guest::pheasant) takeTheLeftoverOf(n.guest);
    ASSERT_FALSE(HasFatalFailure());
    dinner(n.guest, night == guest::count);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(shell::entry(main().progress(), {shell::slot::dish, n.guest}), 3) << "all three ingredients";
    chapter(std::string("the-") + n.name + "s-dinner");
  }

  openTheSafeWithTheFiveKeys();
  ASSERT_FALSE(HasFatalFailure());
  test_support::walkToTheOwnersRoom(*this);
  ASSERT_FALSE(HasFatalFailure());
  chapter("the-owners-room");
  owner_room::solveFromTheStart(*this, [](const std::string&) {});
  ASSERT_FALSE(HasFatalFailure());
  chapter("the-end");

  // Five perfect dishes and the owner's special: the achievements' reward.
  for (int g = 1; g <= guest::count; ++g) EXPECT_EQ((*main().tables().stars)[g], 3) << "guest " << g;
  EXPECT_EQ((*main().tables().stars)[shell::stars::special], 1);
  clickOn("main/endMenu/starsBut");
  d.advanceSeconds(1.5);
  ASSERT_EQ(menuName(), "achievementMenu");
  EXPECT_TRUE(main().runningMenu()->child("codeWin")->visible());
  chapter("achievements");
  closeMenu();

  clickOn("main/endMenu/mainBut");
  waitForScreen(shell::screen::start, 2);
  d.advanceSeconds(1);
  clickOn("main/startMenu/continueBut");
  waitForScreen(shell::screen::intro, 2);
  chapter("a-new-game");
  EXPECT_EQ(newLines(), std::vector<std::string>{});
  script.line("state");

  // The drive tool plays the script to the same end.
  {
    std::ofstream out(WHOLE_GAME_SCRIPT);
    out << script.text();
  }
  std::string command = std::string(DRIVE_TOOL) + " " + WHOLE_GAME_SCRIPT + " 2>&1";
  FILE* replay = popen(command.c_str(), "r");
  ASSERT_NE(replay, nullptr);
  std::string output;
  char chunk[4096];
  for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, replay)) > 0;) output.append(chunk, n);
  EXPECT_EQ(pclose(replay), 0);
  // One answer a line; the last is the state.
  output.erase(output.find_last_not_of('\n') + 1);
  const nlohmann::json state = nlohmann::json::parse(output.substr(output.rfind('\n') + 1), nullptr, false);
  ASSERT_FALSE(state.is_discarded()) << output.substr(0, 2000);
  EXPECT_EQ(state["state"]["game"]["screen"], shell::screen::intro);
  EXPECT_EQ(state["state"]["game"]["stars"], nlohmann::json(*main().tables().stars));
  EXPECT_EQ(state["state"]["game"]["progress"], main().progress());
  EXPECT_EQ(state["state"]["log"], nlohmann::json::array()) << "the replay logged nothing either";
}

}  // namespace
