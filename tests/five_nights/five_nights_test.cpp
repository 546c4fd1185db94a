// A new game from the start screen through the intro and the cocktail evening,
// then five nights and five days: each guest's room solved by its own
// walkthrough, the lobby's finds of each night, the kitchen, the dinner and its
// result (the fifth dinner goes straight to the sunset), ending in the lobby the
// night after the fifth dinner with five dishes in the stars table.
#include "tests/five_nights/nights.h"

namespace {

using FiveNights = nights::Nights;

TEST_F(FiveNights, ANewGameThroughAllFiveGuestsAndTheirDinners) {
  startANewGame();
  ASSERT_FALSE(HasFatalFailure());
  introAndCocktailEvening();
  ASSERT_FALSE(HasFatalFailure());

  for (int guest = 1; guest <= shell::guest::count; ++guest) {
    SCOPED_TRACE("night " + std::to_string(guest));
    ASSERT_FALSE(isDayNow());
    lobbyFinds(guest);
    ASSERT_FALSE(HasFatalFailure());
    solveRoomOf(guest);
    ASSERT_FALSE(HasFatalFailure());
    dinner(guest, guest == shell::guest::count);
    ASSERT_FALSE(HasFatalFailure());
  }

  EXPECT_FALSE(isDayNow()) << "the night after the fifth dinner";
  turnRight();  // a save of the level merges the dishes into the stars table
  for (int g = 1; g <= shell::guest::count; ++g) EXPECT_GE((*main().tables().stars)[g], 1) << "guest " << g;
  EXPECT_EQ(log.newLines(), std::vector<std::string>{});
}

}  // namespace
