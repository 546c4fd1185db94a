// From a fresh save with four guests served, by night through the lobby, the
// lift, the corridor and the knock, to the pigeon in the recipe book.
#include "tests/pigeon_room/walkthrough.h"
#include "tests/support/corridor.h"

namespace pigeon_room {
namespace {

// Fills in the save, lets one helper walk to the room and another solve it, then reads the recipe
// menu that the last step leaves open. The menu is checked before it is closed, because closing it
// ends the night and brings on the cut scene.
constexpr int kLobby = shell::level::lobby;

using Walkthrough = PigeonRoom;

TEST_F(Walkthrough, FromTheLobbyByNightThePigeonsRoomIsSolvedByClicksAlone) {
  auto& progress = main().progress();
  for (int g = 1; g <= 4; ++g) {
    shell::ensureArray(shell::ensureArray(progress, shell::slot::found, 6), g, 4)[shell::ingredient::main] = 1;
    shell::ensureArray(progress, shell::slot::dish, 6)[g] = 1;
    shell::ensureArray(progress, shell::slot::served, 6)[g] = 1;
  }
  progress[shell::slot::day] = 0;
  // Named through the base class because open in the room's fixture takes a position in the room,
  // while this one takes a level.
  GameTest::open(kLobby, 2);

  test_support::walkToGuestRoom(*this, kPigeonRoom);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(played("music5")) << "the pigeon's room has its own music";

  std::vector<std::string> steps;
  // A failed ASSERT in the helper returns from the helper alone; the number of names gathered
  // shows how far it came.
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
