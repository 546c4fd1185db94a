// From a save with the deer and the boar served, through the lobby by night,
// the lift, the corridor and the knock, to Ms Pheasant in the recipe book.
#include "tests/lobby/lobby_fixture.h"
#include "tests/pheasant_room/walkthrough.h"
#include "tests/support/corridor.h"

namespace pheasant_room {
namespace {

using Walkthrough = lobby_test::Lobby;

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

  test_support::walkToGuestRoom(*this, kPheasantRoom);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(played("music3")) << "the pheasant's room has its own music";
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
