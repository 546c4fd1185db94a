// The whole game from the loading screen to the end screen, by clicks alone:
// the intro, the cocktail evening, five nights (each guest's room solved by
// its walkthrough, the lobby's finds of the night), five kitchens and
// dinners, the owner's room, the end screen and a new game. Every input is
// written down as a script for the drive tool, with a picture at each
// chapter, and the tool plays the script to the same end.
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tests/boar_room/walkthrough.h"
#include "tests/deer_room/walkthrough.h"
#include "tests/lobby/lobby_fixture.h"
#include "tests/owner_room/walkthrough.h"
#include "tests/rabbit_room/walkthrough.h"

namespace {

using test_support::Player;
namespace guest = shell::guest;

// One night: whose room, the lift's button of its floor, its door in the
// corridor, and the room's walkthrough from its wall 1 to its recipe book.
struct Night {
  int guest;
  const char* name;
  const char* floor;
  const char* door;
  std::function<void(Player&)> solve;  // empty while the room has no walkthrough
};

// The order in which every side ingredient is found before its dish is
// cooked: the carrot on the night after the first guest, the potatoes on the
// night after the second, the pigeon's and the pheasant's leftovers by day
// before the pheasant's and the boar's dinners.
std::vector<Night> nights() {
  auto quietly = [](auto solve) { return [solve](Player& p) { solve(p, [](const std::string&) {}); }; };
  return {
      {guest::deer, "deer", "knop1", "deur1", quietly(&deer_room::solveFromTheStart)},
      {guest::rabbit, "rabbit", "knop2", "deur1", quietly(&rabbit_room::solveFromTheStart)},
      {guest::pigeon, "pigeon", "knop2", "deur2", {}},
      {guest::pheasant, "pheasant", "knop1", "deur3", {}},
      {guest::boar, "boar", "knop1", "deur2", quietly(&boar_room::solveFromTheStart)},
  };
}

class WholeGame : public lobby_test::Lobby {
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
  void waitForLevel(int level, double seconds) {
    for (int i = 0; i < 30 * seconds && !inLevel(level); ++i) d.advanceFrames(1);
    ASSERT_TRUE(inLevel(level));
    d.advanceSeconds(4.5);  // the intro card
  }
  // The recipe book's continue after a find in the lobby.
  void closeTheBook(int page) {
    d.advanceSeconds(1);
    ASSERT_EQ(bookPage(), page);
    closeMenu();
  }
  void enterCloseUp(int wall, int object, int closeUp) {
    goToWall(wall);
    clickObject(object);
    d.advanceSeconds(1.2);
    ASSERT_EQ(room().currentPos, closeUp);
  }

  // The lobby's finds of each night.
  void answerThePhoneAndTakeTheMushrooms() {
    enterCloseUp(1, 2, 21);
    clickObject(3);
    d.advanceSeconds(0.5);
    clickObject(3);
    d.advanceSeconds(1);
    back();
    enterCloseUp(2, 9, 32);
    clickPart(1, "paddestoelen");
    d.advanceSeconds(1.2);
    clickPart(1, "paddestoelen");
    closeTheBook(guest::deer);
    back();
  }
  void takeTheCarrotFromTheCrowsPocket() {
    enterCloseUp(1, 2, 21);
    clickPart(1, "vlak");
    clickPart(1, "vlak");
    d.advanceSeconds(1);
    clickPart(1, "wortel");
    d.advanceSeconds(1.2);
    clickPart(1, "wortel");
    closeTheBook(guest::rabbit);
    back();
  }
  void watchTheCometAndChaseTheBat() {
    goToWall(3);
    d.advanceSeconds(5.5);
    turnRight();  // the bat waits on wall 3 from the next look on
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
    d.advanceSeconds(1.2);
    ASSERT_EQ(room().currentPos, 12);
    clickObject(1);
    clickObject(1);
    d.advanceSeconds(0.6);
    clickObject(1);
    closeTheBook(guest::pigeon);
    back();
  }
  void takeTheLeftoverOf(int g, int page) {
    enterCloseUp(g == guest::pigeon ? 4 : 3, g == guest::pigeon ? 3 : 1, g == guest::pigeon ? 24 : 23);
    clickObject(1);
    closeTheBook(page);
    back();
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
    back();
    enterCloseUp(2, 8, 22);
    const int keys[] = {103, 105, 104, 101, 102};  // the pheasant's, pigeon's, rabbit's, deer's and boar's rooms
    for (int k = 1; k <= 5; ++k) {
      select(keys[k - 1]);
      clickPart(1, "sleutel" + std::to_string(k));
    }
    clickPart(1, "vlak");
    clickPart(1, "vlak");
    closeTheBook(guest::special);
    back();
  }

  // Up in the lift from the lobby and along the corridor to a guest's door, and in.
  void knockAt(const Night& night) {
    goToWall(2);
    for (int click = 0; click < 3 && inRoom(); ++click) {
      clickObject(1);
      d.advanceSeconds(click == 0 ? 5.5 : 1.5);
    }
    waitForScreen(shell::screen::corridor, 2);
    clickOn(std::string("main/gang/knoppen/") + night.floor);
    d.advanceSeconds(4);
    clickOn("main/gang/vlak");
    d.advanceSeconds(2.5);
    clickOn("main/gang/vlak");
    d.advanceSeconds(1.5);
    clickOn(std::string("main/gang/") + night.door);
    d.advanceSeconds(1.5);
    d.click({400, 300});
    d.advanceSeconds(1.5);
    ASSERT_EQ(menuName(), "hallMenu");
    clickOn("main/hallMenu/yesBut");
    waitForLevel(night.guest, 3);
  }
  // The day after a room: the sunrise, the kitchen, the dinner, its result
  // (none after the last dinner) and the sunset.
  void cookAndServe(int g, bool last) {
    waitForScreen(shell::screen::cutScene, 2);
    continueCutScene();
    waitForLevel(shell::level::lobby, 2);
    if (g == guest::pigeon) takeTheLeftoverOf(guest::pigeon, guest::pheasant);
    if (g == guest::pheasant) takeTheLeftoverOf(guest::pheasant, guest::boar);
    goToWall(1);
    clickObject(4);
    waitForScreen(shell::screen::kitchen, 3);
    d.advanceSeconds(1);
    d.click({300, 300});
    d.advanceSeconds(1.5);
    ASSERT_EQ(menuName(), "cookMenu");
    clickOn("main/cookMenu/yesBut");
    waitForScreen(shell::screen::diningRoom, 20);
    EXPECT_EQ(shell::entry(main().progress(), {shell::slot::dish, g}), 3) << "all three ingredients";
    if (last) {
      waitForScreen(shell::screen::cutScene, 40);
    } else {
      for (int i = 0; i < 30 * 30 && menuName() != "starMenu"; ++i) d.advanceFrames(1);
      ASSERT_EQ(menuName(), "starMenu");
      d.advanceSeconds(1);
      clickOn("main/starMenu/continueBut");
      waitForScreen(shell::screen::cutScene, 2);
    }
    continueCutScene();
    waitForLevel(shell::level::lobby, 2);
  }

  headless::ScriptRecorder script;
  int chapters = 0;
};

TEST_F(WholeGame, FromTheLoadingScreenThroughFiveDinnersAndTheOwnersRoomToANewGame) {
  std::vector<std::string> missing;
  for (const Night& n : nights())
    if (!n.solve) missing.push_back(n.name);
  if (!missing.empty()) {
    std::string rooms;
    for (const auto& name : missing) rooms += " " + name;
    GTEST_SKIP() << "rooms without a walkthrough yet:" << rooms;
  }

  for (int i = 0; i < 30 * 20 && d.find("main/preloader/continueButton")->alpha() < 1; ++i) d.advanceFrames(1);
  clickOn("main/preloader/continueButton");
  waitForScreen(shell::screen::start, 10);
  d.advanceSeconds(1.5);
  chapter("start");
  clickOn("main/startMenu/continueBut");
  waitForScreen(shell::screen::intro, 3);
  chapter("intro");
  waitForLevel(shell::level::lobby, 60);

  playCocktailEvening();
  waitForScreen(shell::screen::cutScene, 2);
  continueCutScene();
  waitForLevel(shell::level::lobby, 2);
  chapter("the-first-night");

  int night = 0;
  for (const Night& n : nights()) {
    ++night;
    SCOPED_TRACE(std::string("night ") + std::to_string(night) + ", the " + n.name);
    if (night == 1) answerThePhoneAndTakeTheMushrooms();
    if (night == 2) takeTheCarrotFromTheCrowsPocket();
    if (night == 3) watchTheCometAndChaseTheBat();
    ASSERT_FALSE(HasFatalFailure());
    knockAt(n);
    chapter(std::string("the-") + n.name + "s-room");
    n.solve(*this);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(bookPage(), n.guest);
    closeMenu();
    cookAndServe(n.guest, night == guest::count);
    ASSERT_FALSE(HasFatalFailure());
    chapter(std::string("the-") + n.name + "s-dinner");
  }

  openTheSafeWithTheFiveKeys();
  knockAt({shell::level::finale, "owner", "knop2", "deur3", {}});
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
}

}  // namespace
