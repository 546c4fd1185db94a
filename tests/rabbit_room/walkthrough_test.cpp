// From a fresh save with three guests served, through the lobby by night, the
// lift, the corridor and the knock, to the rabbit in the recipe book.
#include "tests/lobby/lobby_fixture.h"
#include "tests/rabbit_room/walkthrough.h"

namespace rabbit_room {
namespace {

class Walkthrough : public lobby_test::Lobby {
 protected:
  // The deer, the boar and the pheasant cooked and served; the night after.
  void threeGuestsServed() {
    for (int g = 1; g <= 3; ++g) {
      setGone(g);
      shell::ensureArray(main().progress(), shell::slot::dish, 6)[g] = 1;
      shell::ensureArray(main().progress(), shell::slot::served, 6)[g] = 1;
    }
    setDay(false);
  }
};

TEST_F(Walkthrough, FromTheLobbyByNightTheRoomIsSolvedByClicksAndDragsAlone) {
  threeGuestsServed();
  lobby_test::Lobby::open(1);
  comeInFromTheLobby(*this);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(played("music4"));
  EXPECT_EQ(room().currentPos, 1);

  std::vector<std::string> steps;
  solveFromTheStart(*this, [&](const std::string& s) { steps.push_back(s); });
  ASSERT_EQ(steps.size(), 11u) << "the walkthrough stopped early";

  ASSERT_EQ(menuName(), "receptMenu");
  rt::Container* page = dynamic_cast<rt::Container*>(main().runningMenu()->child("binnen"));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->childAs<rt::TextField>("txt1")->text(), "Rabbit Leg");
  EXPECT_EQ(found(4, 1), 1);
  EXPECT_EQ(found(4, 3), 1) << "the white beans were found on the way";
  EXPECT_EQ(log.newLines(), std::vector<std::string>{});

  closeMenu();
  EXPECT_TRUE(isDayNow()) << "the night is over";
  EXPECT_EQ(main().screenNum(), shell::screen::cutScene);
}

}  // namespace
}  // namespace rabbit_room
