// Where the pigeon's room's clicks lead.
#include "tests/pigeon_room/pigeon_room.h"
#include "tests/support/routes.h"

namespace pigeon_room {
namespace {

// Follows clicks from one position to the next and checks where the player ends up. A table covers
// the single clicks, and two longer tests cover the ways that need several steps: through the
// chest's reels back to the cage, and from the level select into the room.
TEST_F(PigeonRoom, ClicksLeadWhereTheRoutingSays) {
  // A row gives the position, the object clicked and the position expected after it. The coil and
  // the door keep the player in place; the door's row expects a menu as well. The chest's row
  // first stores it as opened.
  const test_support::ClickRoute routes[] = {
      {"the pigeon", 1, 1, 11},
      {"the coil leads nowhere", 1, 3, 1},
      {"the machine", 2, 1, 12},
      {"the meter over the machine", 2, 2, 12},
      {"the workbench", 2, 8, 32},
      {"the bird cage", 3, 5, 23},
      {"the trap board", 4, 4, 14},
      {"the peep box", 4, 1, 24},
      {"the cabinet", 4, 5, 34},
      {"the radio", 4, 6, 44},
      {"the cork board", 4, 8, 54},
      {"the shelf", 4, 9, 64},
      // After a row of this room, so that its tables are there to store the opened chest in.
      {"the opened chest leads back to its cage", 33, 1, 23, shell::screen::level, "",
       [](Player& p) { p.setStored(33, 1, 2); }},
      {"the door", 3, 2, 3, shell::screen::level, "doorMenu"},
  };
  test_support::expectRoutes(*this, kPigeonRoom, routes);
}

TEST_F(PigeonRoom, TheCagesChestIsReachedThroughItsFrontAndOpensTheCage) {
  open(23);
  clickPart(1, "vlak");
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 33);
  // Reels 0 to 3 take 8, 6, 1 and 3 clicks, with a pause after each for the reel to turn.
  for (auto [reel, clicks] : {std::pair{0, 8}, {1, 6}, {2, 1}, {3, 3}}) {
    for (int i = 0; i < clicks; ++i) {
      clickPart(1, "cijfer" + std::to_string(reel));
      d.advanceSeconds(0.4);
    }
  }
  EXPECT_TRUE(played("unlockDoor"));
  EXPECT_EQ(frameOf(1), 2);
  clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(room().currentPos, 23);
  EXPECT_EQ(frameOf(1), 2) << "the cage's door is free";
  // The wall keeps its own stored frame, so it must follow the close-up before the player goes
  // back.
  EXPECT_EQ(storedFrame(3, 5), 2);
  back();
  EXPECT_EQ(room().currentPos, 3);
  EXPECT_EQ(frameOf(5), 2);
}

TEST_F(PigeonRoom, TheLevelSelectOpensThePlayableRoomWithItsMusic) {
  main().openScreenNow(shell::screen::levelSelect, -1);
  d.advanceSeconds(1);
  ASSERT_TRUE(d.clickOn("main/levelSelect/knop5"));
  d.advanceSeconds(5);
  ASSERT_TRUE(inRoom());
  EXPECT_EQ(room().levelNum(), kPigeonRoom);
  EXPECT_TRUE(played("music5"));
  clickObject(1);
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 11) << "the pigeon up close";
}

}  // namespace
}  // namespace pigeon_room
