// From the night after the fifth dinner to a new game, by clicks alone; the
// level select's finale button opens the same playable room.
#include "tests/owner_room/walkthrough.h"

namespace owner_room {
namespace {

class Walkthrough : public OwnerRoom {
 protected:
  void SetUp() override {
    d.store.stores = lastNightSave(3, true);
    OwnerRoom::SetUp();
  }
};

TEST_F(Walkthrough, FromTheLastNightThroughTheOwnersRoomToANewGame) {
  ASSERT_EQ(main().screenNum(), shell::screen::start);
  clickOn("main/startMenu/continueBut");
  for (int i = 0; i < 30 * 3 && !inLevel(shell::level::lobby); ++i) d.advanceFrames(1);
  ASSERT_TRUE(inLevel(shell::level::lobby));
  d.advanceSeconds(4.5);
  test_support::walkToTheOwnersRoom(*this);
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(played("music7")) << "the owner's room has its own music";
  EXPECT_EQ(partClip(1, "arm")->currentFrame(), 2) << "he holds the cigars from the safe";

  std::vector<std::string> steps;
  solveFromTheStart(*this, [&](const std::string& s) { steps.push_back(s); });
  ASSERT_EQ(steps.size(), 6u) << "the walkthrough stopped early";
  EXPECT_EQ(newLines(), std::vector<std::string>{});

  // The store holds a fresh game, and the best dishes of this one.
  const auto& stored = d.store.stores.at("ZorbekSave4");
  EXPECT_EQ(stored.at("progressArray")[shell::slot::lastLevel], 0);
  for (int g = 1; g <= shell::guest::count; ++g) EXPECT_EQ(stored.at("starsArray")[g], 3) << "guest " << g;

  clickOn("main/endMenu/mainBut");
  waitForScreen(shell::screen::start, 2);
  d.advanceSeconds(1);
  clickOn("main/startMenu/continueBut");
  waitForScreen(shell::screen::intro, 2);
}

using WayIn = OwnerRoom;

TEST_F(WayIn, TheLevelSelectsFinaleButtonOpensThePlayableRoomWithItsMusic) {
  main().openScreenNow(shell::screen::levelSelect, -1);
  d.advanceSeconds(1);
  clickOn("main/levelSelect/knop13");
  d.advanceSeconds(5);
  ASSERT_TRUE(inLevel(kOwnerRoom));
  EXPECT_EQ(room().currentPos, 1);
  EXPECT_TRUE(played("music7"));
  clickObject(1);
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 11) << "the owl up close";
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

}  // namespace
}  // namespace owner_room
