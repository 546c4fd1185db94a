// A new game from the start screen through the intro and the cocktail evening,
// then five nights and five days: each guest's room solved by its own
// walkthrough, the lobby's finds of each night, the kitchen, the dinner and its
// result (the fifth dinner goes straight to the sunset), ending in the lobby the
// night after the fifth dinner with five dishes in the stars table.
#include <algorithm>
#include <string>

#include "tests/five_nights/nights.h"

namespace {

// The most a save may take on disk, however far the game has gone.
constexpr size_t kMaxSaveBytes = 20 * 1024;

class FiveNights : public nights::Nights {
 protected:
  // The game saved now, in the bytes the desktop's file would hold.
  void expectTheSaveFits(const std::string& when) {
    main().saveToDisk();
    const auto it = d.store.stores.find(shell::Main::kStoreName);
    ASSERT_NE(it, d.store.stores.end()) << when;
    const size_t bytes = it->second.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace).size();
    EXPECT_LE(bytes, kMaxSaveBytes) << when;
    largestSave = std::max(largestSave, bytes);
  }
  size_t largestSave = 0;
};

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
    expectTheSaveFits("the day after night " + std::to_string(guest));
    dinner(guest, guest == shell::guest::count);
    ASSERT_FALSE(HasFatalFailure());
    expectTheSaveFits("after dinner " + std::to_string(guest));
  }
  RecordProperty("largestSaveBytes", static_cast<int>(largestSave));

  EXPECT_FALSE(isDayNow()) << "the night after the fifth dinner";
  turnRight();  // a save of the level merges the dishes into the stars table
  for (int g = 1; g <= shell::guest::count; ++g) EXPECT_GE((*main().tables().stars)[g], 1) << "guest " << g;
  EXPECT_EQ(log.newLines(), std::vector<std::string>{});
}

}  // namespace
