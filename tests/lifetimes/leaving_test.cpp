// Leaving a screen at any moment runs none of what it still had pending: the
// intro card's fade, a pick-up's lift, a room's lock timer. Under the
// sanitizers a callback reaching a screen that is gone is a use after free;
// here it also shows as a room that lives on or an item taken twice or lost.
#include <gtest/gtest.h>

#include <memory>

#include "engine/room_engine.h"
#include "tests/deer_room/walkthrough.h"
#include "tests/support/player.h"

namespace {

class Leaving : public test_support::GameTest {
 protected:
  void clickPath(const std::string& path) {
    ASSERT_TRUE(d.clickOn(path)) << path;
  }
  std::weak_ptr<rt::DisplayObject> runningRoom() {
    auto* room = dynamic_cast<engine::CubeTest*>(main().runningLevel());
    return room ? room->self() : nullptr;
  }
};

// From the start screen through the level select into the lobby, and the
// menu button pressed at every moment of its intro card (4 s) and just after.
TEST_F(Leaving, TheMenuButtonAtAnyMomentOfTheIntroCard) {
  for (double after = 0; after <= 5.5; after += 0.25) {
    SCOPED_TRACE("menu button " + std::to_string(after) + " s after the lobby opened");
    main().openScreenNow(0);
    d.advanceSeconds(1.5);
    clickPath("main/startMenu/levelBut");
    d.advanceSeconds(1.5);
    clickPath("main/levelSelect/knop6");
    d.advanceSeconds(0.5);  // the fade into the lobby
    std::weak_ptr<rt::DisplayObject> lobby = runningRoom();
    ASSERT_FALSE(lobby.expired());
    d.advanceSeconds(after);
    const bool fading = main().blackScreen() != nullptr;  // the shell refuses a change then
    clickPath("main/menuKnop");
    d.advanceSeconds(5);
    if (!fading) {
      EXPECT_EQ(main().runningLevel()->name(), "pauseMenu");
      EXPECT_TRUE(lobby.expired()) << "nothing pending may keep the room alive";
    }
    EXPECT_EQ(newLines(), std::vector<std::string>{});
    if (HasFailure()) return;
  }
}

// The pause button, then a click on a pick-up while the fade still lets
// presses through: the lift's end must not reach the room that is gone, and
// the item is neither lost nor doubled.
TEST_F(Leaving, APickUpClickedWhileThePauseScreenFadesIn) {
  constexpr int kBucket = 52;
  for (int frames = 0; frames <= 12; frames += 2) {
    SCOPED_TRACE(std::to_string(frames) + " frames after the menu button");
    main().tables().resetGame();
    open(deer_room::kDeerRoom, 1);
    deer_room::goTo(*this, 44);
    if (!object(kBucket)) {
      for (int position : deer_room::kPositions) {
        deer_room::goTo(*this, position);
        if (object(kBucket)) break;
      }
    }
    ASSERT_NE(object(kBucket), nullptr) << "the bucket lies somewhere in the room";
    const int at = room().currentPos;
    auto bucketAt = d.pointOn(*object(kBucket));
    ASSERT_TRUE(bucketAt);
    std::weak_ptr<rt::DisplayObject> shown = runningRoom();
    clickPath("main/menuKnop");
    d.advanceFrames(frames);
    d.click(*bucketAt);
    d.advanceSeconds(3);
    EXPECT_EQ(main().runningLevel()->name(), "pauseMenu");
    EXPECT_TRUE(shown.expired());

    // Back in the room: the bucket is in the panel or still where it lay, once.
    main().openScreenNow(2, deer_room::kDeerRoom);
    d.advanceSeconds(4.5);
    ASSERT_TRUE(inRoom());
    const bool held = holds(kBucket);
    deer_room::goTo(*this, at);
    EXPECT_NE(held, object(kBucket) != nullptr) << (held ? "doubled" : "lost");
    EXPECT_EQ(newLines(), std::vector<std::string>{});
    if (HasFailure()) return;
  }
}

}  // namespace
