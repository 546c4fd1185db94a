// Random presses and releases over the whole game for many virtual minutes:
// whatever a restless player does, nothing crashes and the progress tables
// keep their shapes. Build with sanitizers to catch what a plain run misses.
#include <gtest/gtest.h>

#include <random>

#include "shell/progress.h"
#include "tests/support/player.h"
#include "tools/monkey/monkey.h"

namespace {

class Monkey : public test_support::GameTest {
 protected:
  // Clicks where a restless player would: anywhere, with now and then a long
  // press, a drag across the stage or a pause.
  void rampage(std::mt19937& dice, int clicks) {
    std::uniform_real_distribution<double> x(0, 800), y(0, 480), wait(0, 1);
    for (int i = 0; i < clicks; ++i) {
      rt::Point p{x(dice), y(dice)};
      if (wait(dice) < 0.1) {
        d.drag(p, {x(dice), y(dice)}, 1 + static_cast<int>(wait(dice) * 30));
      } else {
        d.press(p);
        d.advanceFrames(wait(dice) < 0.1 ? 40 : 1);
        d.release(wait(dice) < 0.1 ? rt::Point{x(dice), y(dice)} : p);
      }
      d.advanceSeconds(wait(dice) < 0.05 ? 3 : 0.2);
    }
  }
  void expectTablesInShape() {
    const shell::Tables& t = main().tables();
    EXPECT_TRUE(t.progress->is_array());
    EXPECT_GE(t.progress->size(), static_cast<size_t>(shell::kProgressSlots));
    EXPECT_EQ(t.stars->size(), static_cast<size_t>(shell::kStars));
    for (const auto& rows : *t.levels) EXPECT_NE(rows, nullptr);
    for (const auto& row : *t.invent) EXPECT_NE(row, nullptr);
  }
};

// Where the monkey starts: a level and a position, by day or by night.
struct Start {
  int level;
  int position;
  bool day;
};

TEST_F(Monkey, ClicksAtRandomEverywhereForMinutes) {
  std::mt19937 dice(20261223);
  const Start starts[] = {{6, 1, true},   {6, 2, false},  {6, 21, false}, {1, 1, false},  {1, 22, false},
                          {1, 41, false}, {2, 1, false},  {2, 12, false}, {2, 23, false}, {3, 1, false},
                          {3, 21, false}, {3, 12, false}, {3, 32, false}, {4, 1, false},  {4, 13, false},
                          {4, 32, false}, {4, 14, false}, {5, 1, false},  {5, 14, false}, {5, 23, false},
                          {5, 24, false}, {7, 1, false},  {7, 11, false}};
  for (const Start& s : starts) {
    SCOPED_TRACE("level " + std::to_string(s.level) + " at " + std::to_string(s.position));
    main().progress()[9] = s.day ? 1 : 0;
    open(s.level, s.position);
    rampage(dice, 400);
    expectTablesInShape();
    if (HasFailure()) return;
  }
}

// Every screen, menu and room that exists, left at random moments after it
// opens, by several restless players in turn.
TEST_F(Monkey, LeavesScreensMenusAndRoomsAtAnyMoment) {
  for (uint32_t seed : {1u, 2u, 3u, 4u}) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    monkey::Monkey restless(d, *game, seed);
    restless.run(3 * 60);
    EXPECT_EQ(restless.report().faults, std::vector<std::string>{});
    EXPECT_GT(restless.report().screenChanges, 5) << "it leaves what it sees";
    if (HasFailure()) return;
  }
}

}  // namespace
