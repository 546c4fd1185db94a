// Opens every screen and menu of the game, and every position of every level
// that exists, and fails on any log line: a missing child, sound, particle or
// level class shows up here first.
#include <gtest/gtest.h>

#include <functional>

#include "app/game.h"
#include "engine/room_engine.h"
#include "platform/headless/driver.h"
#include "tests/boar_room/walkthrough.h"
#include "tests/deer_room/walkthrough.h"
#include "tests/owner_room/walkthrough.h"
#include "tests/pheasant_room/walkthrough.h"
#include "tests/pigeon_room/walkthrough.h"
#include "tests/rabbit_room/walkthrough.h"
#include "tests/support/player.h"

namespace {

constexpr int kScreens[] = {0, 3, 6, 7, 9, 11, 12, 15, 16};
constexpr int kMenus[] = {1, 4, 5, 6, 7, 8, 10, 11, 15, 16, 18, 19, 20};

class Sweep : public test_support::GameTest {};

TEST_F(Sweep, EveryScreenOpensWithoutComplaint) {
  for (int code : kScreens) {
    for (int argument : {1, 2}) {
      main().openScreenNow(code, argument);
      d.advanceSeconds(3);
      EXPECT_EQ(newLines(), std::vector<std::string>{}) << "screen " << code << " argument " << argument;
    }
  }
}

TEST_F(Sweep, EveryMenuOpensAndClosesWithoutComplaint) {
  for (int code : kMenus) {
    for (int argument : {1, 3}) {
      main().openMenu(code, argument);
      d.advanceSeconds(1.2);
      main().closeMenu();
      d.advanceSeconds(1.2);
      EXPECT_EQ(newLines(), std::vector<std::string>{}) << "menu " << code << " argument " << argument;
    }
  }
}

TEST_F(Sweep, EveryPositionOfEveryLevelThatExists) {
  for (int level = 1; level <= 7; ++level) {
    std::string name = level == 1 ? "wereld10" : "wereld10_" + std::to_string(level);
    if (!engine::levels().has(name)) continue;  // arrives with its own level
    const rt::Symbol* clip = d.runtime().library().symbol(name);
    ASSERT_NE(clip, nullptr) << name << " is registered but has no clip";
    main().openScreenNow(2, level);
    d.advanceSeconds(4.5);
    auto* room = dynamic_cast<engine::CubeTest*>(main().runningLevel());
    ASSERT_NE(room, nullptr);
    for (int position = 1; position <= clip->frames; ++position) {
      room->moveRoom(position, -1, true);
      d.advanceSeconds(0.5);
    }
    EXPECT_EQ(newLines(), std::vector<std::string>{}) << name;
  }
}

// Numbers a save can hold but no room writes, in every cell of a room's tables:
// each position is built, and each object on it clicked once, reading them.
// Under the sanitizers a conversion of one to int that is undefined stops the test.
TEST_F(Sweep, EveryPositionOfEveryLevelReadsAnyNumberASaveCanHold) {
  for (const double value : {1e308, -5.0, 99999.0}) {
    for (int level = 1; level <= 7; ++level) {
      std::string name = level == 1 ? "wereld10" : "wereld10_" + std::to_string(level);
      if (!engine::levels().has(name)) continue;
      SCOPED_TRACE(name + " holding " + std::to_string(value));
      const shell::Tables& t = main().tables();
      for (const auto* table : {t.levels.get(), t.extra.get()})
        for (auto& row : *(*table)[static_cast<size_t>(level)]) std::fill(row.begin(), row.end(), value);
      const int frames = d.runtime().library().symbol(name)->frames;
      for (int position = 1; position <= frames; ++position) {
        if (!inRoom() || main().runningLevelNum() != level) {
          main().openScreenNow(2, level);
          d.advanceSeconds(4.5);
          ASSERT_TRUE(inRoom());
        }
        room().moveRoom(position, -1, true);
        d.advanceSeconds(0.5);
        for (size_t n = 1; inRoom() && room().currentPos == position && n < room().itemArray.size(); ++n) {
          rt::Clip* o = room().itemArray[n];
          if (!o || !o->visible()) continue;
          if (auto p = d.pointOn(*o)) releaseAt(*p);
          d.advanceSeconds(0.3);
          if (main().runningMenu()) main().closeMenu();
        }
      }
    }
  }
}

// A room in every state its walkthrough passes through: after each milestone
// every view is built once, then the player goes on from where he stood.
class RoomSweep : public Sweep {
 protected:
  template <class Positions>
  std::function<void(const std::string&)> sweepAfterEachStep(const Positions& positions) {
    return [this, &positions](const std::string& step) {
      auto& room = this->room();
      const int standing = room.currentPos;
      for (int position : positions) {
        room.moveRoom(position, -1, true);
        d.advanceSeconds(0.5);
      }
      room.moveRoom(standing, -1, true);
      d.advanceSeconds(0.6);
      EXPECT_EQ(newLines(), std::vector<std::string>{}) << "after " << step;
      ++swept;
    };
  }
  int swept = 0;
};

TEST_F(RoomSweep, EveryPositionOfTheDeersRoomInEachStateOfItsWalkthrough) {
  deer_room::playWalkthrough(*this, sweepAfterEachStep(deer_room::kPositions));
  EXPECT_EQ(swept, 12) << "the walkthrough stopped early";
}

TEST_F(RoomSweep, EveryPositionOfTheBoarsRoomInEachStateOfItsWalkthrough) {
  boar_room::playWalkthrough(*this, sweepAfterEachStep(boar_room::kPositions));
  EXPECT_EQ(swept, 14) << "the walkthrough stopped early";
}

TEST_F(RoomSweep, EveryPositionOfTheOwnersRoomInEachStateOfItsWalkthrough) {
  owner_room::playWalkthrough(*this, sweepAfterEachStep(owner_room::kPositions));
  EXPECT_EQ(swept, 6) << "the walkthrough stopped early";
  EXPECT_EQ(newLines(), std::vector<std::string>{}) << "the end of the game";
}

TEST_F(RoomSweep, EveryPositionOfThePheasantsRoomInEachStateOfItsWalkthrough) {
  pheasant_room::playWalkthrough(*this, sweepAfterEachStep(pheasant_room::kPositions));
  EXPECT_EQ(swept, 9) << "the walkthrough stopped early";
}

TEST_F(RoomSweep, EveryPositionOfTheRabbitsRoomInEachStateOfItsWalkthrough) {
  main().openScreenNow(2, rabbit_room::kRabbitRoom);
  d.advanceSeconds(4.5);
  rabbit_room::solveFromTheStart(*this, sweepAfterEachStep(rabbit_room::kPositions));
  EXPECT_EQ(swept, 11) << "the walkthrough stopped early";
}

TEST_F(RoomSweep, EveryPositionOfThePigeonsRoomInEachStateOfItsWalkthrough) {
  pigeon_room::playWalkthrough(*this, sweepAfterEachStep(pigeon_room::kPositions));
  EXPECT_EQ(swept, pigeon_room::kMilestones) << "the walkthrough stopped early";
}

}  // namespace
