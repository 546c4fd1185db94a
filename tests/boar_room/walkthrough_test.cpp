// The night after the deer's dinner, from the lobby through the lift, the
// corridor and the knock on the boar's door, to the boar in the recipe book.
#include "tests/boar_room/walkthrough.h"

namespace boar_room {
namespace {

class Walkthrough : public BoarRoom {
 protected:
  // A press and release on a named object of the running screen or menu.
  void clickOn(const std::string& path) { ASSERT_TRUE(d.clickOn(path)) << path; }
  int gangFrame() { return dynamic_cast<rt::Clip*>(main().runningLevel())->currentFrame(); }
};

TEST_F(Walkthrough, FromTheLobbyByNightTheRoomIsSolvedByClicksAlone) {
  // A fresh save the night after the deer's dinner.
  shell::Record& record = main().progress();
  record[shell::slot::day] = 0;
  shell::ensureArray(shell::ensureArray(record, shell::slot::found, 7), shell::guest::deer, 9)[1] = 1;
  shell::ensureArray(record, shell::slot::dish, 11)[shell::guest::deer] = 1;
  shell::ensureArray(record, shell::slot::served, 11)[shell::guest::deer] = 1;
  GameTest::open(shell::level::lobby, 1);

  // The lift up to the first floor, along the corridor to the boar's door.
  goToWall(2);
  for (int click = 0; click < 3; ++click) {
    clickObject(1);
    d.advanceSeconds(click == 0 ? 5.5 : 1.5);
  }
  ASSERT_EQ(main().screenNum(), shell::screen::corridor);
  clickOn("main/gang/knoppen/knop1");
  d.advanceSeconds(4);
  ASSERT_EQ(gangFrame(), 3) << "the first floor";
  clickOn("main/gang/vlak");
  d.advanceSeconds(2.5);
  clickOn("main/gang/vlak");
  d.advanceSeconds(1.5);
  clickOn("main/gang/deur2");
  d.advanceSeconds(1.5);
  ASSERT_EQ(gangFrame(), 8) << "before the boar's door";
  d.click({400, 300});  // the knock
  d.advanceSeconds(1.5);
  ASSERT_EQ(menuName(), "hallMenu");
  clickOn("main/hallMenu/yesBut");
  for (int i = 0; i < 30 * 3 && main().runningLevelNum() != kBoarRoom; ++i) d.advanceFrames(1);
  ASSERT_TRUE(inRoom());
  ASSERT_EQ(main().runningLevelNum(), kBoarRoom);
  EXPECT_TRUE(played("music2")) << "the boar's room has its own music";
  d.advanceSeconds(4.5);

  std::vector<std::string> steps;
  solveFromTheStart(*this, [&](const std::string& s) { steps.push_back(s); });
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_EQ(steps.size(), 14u) << "the walkthrough stopped early";

  ASSERT_EQ(menuName(), "receptMenu");
  rt::Container* page = dynamic_cast<rt::Container*>(main().runningMenu()->child("binnen"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->childAs<rt::TextField>("txt1")->text(), "Boar Ribs");
  EXPECT_EQ(found(2, 1), 1);
  EXPECT_EQ(found(2, 2), 1) << "the tomatoes were found on the way";
  EXPECT_EQ(newLines(), std::vector<std::string>{});

  closeMenu();
  EXPECT_EQ(shell::entry(main().progress(), {shell::slot::day}), 1) << "the night is over";
  EXPECT_EQ(main().screenNum(), shell::screen::cutScene);
}

}  // namespace
}  // namespace boar_room
