// From a save with the deer and the boar served, through the lobby by night,
// the lift, the corridor and the knock, to Ms Pheasant in the recipe book.
#include "tests/lobby/lobby_fixture.h"
#include "tests/pheasant_room/walkthrough.h"

namespace pheasant_room {
namespace {

class Walkthrough : public lobby_test::Lobby {
 protected:
  void clickOn(const std::string& path) {
    auto* o = d.find(path);
    ASSERT_NE(o, nullptr) << path;
    auto p = d.pointOn(*o);
    ASSERT_TRUE(p) << path << " cannot be reached";
    d.click(*p);
  }
  bool inLevel(int level) {
    return main().screenNum() == 2 && main().runningLevel() && main().runningLevel()->levelNum() == level;
  }
};

TEST_F(Walkthrough, TheThirdNightIsSolvedByClicksAndDragsAlone) {
  // The deer and the boar have been served; it is the third night.
  setDay(false);
  for (int guest : {1, 2}) {
    setGone(guest);
    shell::ensureArray(main().progress(), shell::slot::dish, 6)[guest] = 2;
    shell::ensureArray(main().progress(), shell::slot::served, 6)[guest] = 1;
  }
  main().progress()[lobby_test::kLobby] = 1;
  main().openScreenNow(2, lobby_test::kLobby);
  d.advanceSeconds(4.5);
  ASSERT_TRUE(inLevel(lobby_test::kLobby));

  goToWall(2);
  for (int click = 0; click < 3; ++click) {
    clickObject(1);
    d.advanceSeconds(click == 0 ? 5.5 : 1.5);
  }
  for (int i = 0; i < 60 && main().screenNum() != 11; ++i) d.advanceFrames(1);
  ASSERT_EQ(main().screenNum(), 11) << "the lift";
  clickOn("main/gang/knoppen/knop1");
  d.advanceSeconds(4);
  clickOn("main/gang/vlak");
  d.advanceSeconds(2.5);
  clickOn("main/gang/vlak");
  d.advanceSeconds(1.5);
  clickOn("main/gang/deur3");
  d.advanceSeconds(1.5);
  ASSERT_EQ(dynamic_cast<rt::Clip*>(main().runningLevel())->currentFrame(), 9) << "before the pheasant's door";
  d.click({200, 240});  // the knock, beside the bellboy
  d.advanceSeconds(1.5);
  ASSERT_EQ(menuName(), "hallMenu");
  clickOn("main/hallMenu/yesBut");
  for (int i = 0; i < 30 * 3 && !inLevel(kPheasantRoom); ++i) d.advanceFrames(1);
  ASSERT_TRUE(inLevel(kPheasantRoom));
  EXPECT_TRUE(played("music3")) << "the pheasant's room has its own music";
  d.advanceSeconds(4.5);
  log.newLines();

  std::vector<std::string> steps;
  solveFromTheStart(*this, [&](const std::string& s) { steps.push_back(s); });
  ASSERT_EQ(steps.size(), 9u) << "the walkthrough stopped early";
  ASSERT_EQ(menuName(), "receptMenu");
  EXPECT_EQ(found(3, 1), 1) << "Pheasant Breast";
  EXPECT_EQ(found(3, 3), 1) << "the thyme was picked on the way";
  rt::Container* page = dynamic_cast<rt::Container*>(main().runningMenu()->child("binnen"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->childAs<rt::TextField>("txt1")->text(), "Pheasant Breast");
  EXPECT_EQ(log.newLines(), std::vector<std::string>{});

  closeMenu();
  EXPECT_TRUE(isDayNow()) << "the night is over";
  EXPECT_EQ(main().screenNum(), shell::screen::cutScene);
}

}  // namespace
}  // namespace pheasant_room
