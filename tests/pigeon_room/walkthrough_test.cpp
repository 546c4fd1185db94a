// From a fresh save with four guests served, by night through the lobby, the
// lift, the corridor and the knock, to the pigeon in the recipe book.
#include "tests/pigeon_room/walkthrough.h"

namespace pigeon_room {
namespace {

constexpr int kLobby = shell::level::lobby;

class Walkthrough : public PigeonRoom {
 protected:
  void clickOn(const std::string& path) {
    auto* o = d.find(path);
    ASSERT_NE(o, nullptr) << path;
    auto at = d.pointOn(*o);
    ASSERT_TRUE(at) << path << " cannot be reached";
    d.click(*at);
  }
  bool inLevel(int level) {
    return main().screenNum() == shell::screen::level && main().runningLevelNum() == level;
  }
  int gangFrame() { return dynamic_cast<rt::Clip*>(main().runningLevel())->currentFrame(); }
};

TEST_F(Walkthrough, FromTheLobbyByNightThePigeonsRoomIsSolvedByClicksAlone) {
  auto& progress = main().progress();
  for (int g = 1; g <= 4; ++g) {
    shell::ensureArray(shell::ensureArray(progress, shell::slot::found, 6), g, 4)[shell::ingredient::main] = 1;
    shell::ensureArray(progress, shell::slot::dish, 6)[g] = 1;
    shell::ensureArray(progress, shell::slot::served, 6)[g] = 1;
  }
  progress[shell::slot::day] = 0;
  GameTest::open(kLobby, 2);

  // The lift up to the second floor and the pigeon's door.
  for (int click = 0; click < 3; ++click) {
    clickObject(1);
    d.advanceSeconds(click == 0 ? 5.5 : 1.5);
  }
  for (int i = 0; i < 60 && main().screenNum() != shell::screen::corridor; ++i) d.advanceFrames(1);
  ASSERT_EQ(main().screenNum(), shell::screen::corridor);
  clickOn("main/gang/knoppen/knop2");
  d.advanceSeconds(4);
  ASSERT_EQ(gangFrame(), 4) << "the second floor";
  clickOn("main/gang/vlak");
  d.advanceSeconds(2.5);
  clickOn("main/gang/vlak");
  d.advanceSeconds(1.5);
  clickOn("main/gang/deur2");
  d.advanceSeconds(1.5);
  ASSERT_EQ(gangFrame(), 11) << "before the pigeon's door";
  d.click({400, 300});  // the knock
  d.advanceSeconds(1.5);
  ASSERT_EQ(menuName(), "hallMenu");
  clickOn("main/hallMenu/yesBut");
  for (int i = 0; i < 30 * 3 && !inLevel(kPigeonRoom); ++i) d.advanceFrames(1);
  ASSERT_TRUE(inLevel(kPigeonRoom));
  EXPECT_TRUE(played("music5")) << "the pigeon's room has its own music";
  d.advanceSeconds(4.5);

  std::vector<std::string> steps;
  solveFromTheStart(*this, [&](const std::string& s) { steps.push_back(s); });
  ASSERT_EQ(steps.size(), static_cast<size_t>(kMilestones)) << "the walkthrough stopped early";

  ASSERT_EQ(menuName(), "receptMenu");
  rt::Container* page = dynamic_cast<rt::Container*>(main().runningMenu()->child("binnen"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->childAs<rt::TextField>("txt1")->text(), "Pigeon Wing");
  EXPECT_EQ(shell::entry(progress, {10, 5, 1}), 1);
  EXPECT_EQ(shell::entry(progress, {10, 5, 3}), 1) << "the blackberries were taken on the way";
  EXPECT_EQ(log.newLines(), std::vector<std::string>{});

  closeMenu();
  EXPECT_EQ(shell::entry(progress, {9}), 1) << "the night is over";
  EXPECT_EQ(main().screenNum(), shell::screen::cutScene);
}

}  // namespace
}  // namespace pigeon_room
