// From a fresh save to the deer in the recipe book, by clicks alone.
#include "tests/deer_room/walkthrough.h"

namespace deer_room {
namespace {

TEST_F(DeerRoom, AFreshSaveIsSolvedByClicksAlone) {
  std::vector<std::string> steps;
  playWalkthrough(*this, [&](const std::string& s) { steps.push_back(s); });
  // An ASSERT_ that fails inside the walkthrough does not stop this test, so the count of reported
  // milestones does: with fewer than 12, the checks below would describe an unfinished room.
  ASSERT_EQ(steps.size(), 12u) << "the walkthrough stopped early";

  ASSERT_EQ(menuName(), "receptMenu");
  rt::Container* page = dynamic_cast<rt::Container*>(main().runningMenu()->child("binnen"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->childAs<rt::TextField>("txt1")->text(), "Deer Meat");
  EXPECT_EQ(page->childAs<rt::Clip>("vak1")->currentFrame(), 2);
  EXPECT_EQ(shell::entry(main().progress(), {10, 1, 1}), 1);
  EXPECT_EQ(shell::entry(main().progress(), {10, 1, 3}), 1) << "the rosemary was picked on the way";
  EXPECT_EQ(log.newLines(), std::vector<std::string>{});

  closeMenu();
  // Progress slot 9 and the new screen are checked after closing, since the recipe menu is still
  // open until then.
  EXPECT_EQ(shell::entry(main().progress(), {9}), 1) << "the night is over";
  EXPECT_EQ(main().screenNum(), 15);
}

}  // namespace
}  // namespace deer_room
