/*
 * Drives rt::Timers by hand with a clock of 30 frames a second and reads the outcome from a log of
 * strings. The fixture either steps frame by frame or leaps over several frames in a single
 * update, and callbacks append their label to the shared log, so its contents show both which
 * timers ran and in what order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/tween.h"

namespace {

class TimersTest : public ::testing::Test {
 protected:
  // Off a round start, as in the running game, so due times carry rounding.
  TimersTest() { timers.update(now()); }

  double now() const { return frame / 30.0; }
  void advance(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      timers.update(now());
    }
  }
  // One update that covers many frames at once.
  void jump(int frames) {
    frame += frames;
    timers.update(now());
  }
  // The callback holds a pointer to the fixture and its own copy of the label, so it must not run
  // after the fixture is gone.
  std::function<void()> note(std::string what) {
    return [this, what] { log.push_back(what); };
  }

  int frame = 7;
  rt::Lifetime life;
  rt::Timers timers;
  std::vector<std::string> log;
};

TEST_F(TimersTest, RunOnceOnTheFrameTheyAreDue) {
  const auto id = timers.after(life, 0.5, note("a"));
  advance(14);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(timers.pending(id));
  advance(1);
  EXPECT_EQ(log, std::vector<std::string>{"a"});
  EXPECT_FALSE(timers.pending(id));
  advance(30);
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(TimersTest, DueTimersRunInDueOrderAndTiesInCreationOrder) {
  timers.after(life, 0.5, note("a"));
  timers.after(life, 0.2, note("b"));
  timers.after(life, 0.5, note("c"));
  const auto late = timers.after(life, 1, note("d"));
  // 18 frames are 0.6 s, so a, b and c all fall due in this one update while d does not.
  jump(18);
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c"}));
  EXPECT_TRUE(timers.pending(late));
}

TEST_F(TimersTest, CancelledTimerNeverRuns) {
  const auto id = timers.after(life, 0.1, note("a"));
  timers.cancel(id);
  EXPECT_FALSE(timers.pending(id));
  advance(30);
  EXPECT_TRUE(log.empty());
}

TEST_F(TimersTest, CallbackMayCancelAndAddTimers) {
  // Captured by reference below, because the id is known only once the second timer has been made.
  rt::TimerId doomed = 0;
  timers.after(life, 0.1, [&] {
    log.push_back("first");
    timers.cancel(doomed);
    timers.after(life, 0, note("added"));
  });
  doomed = timers.after(life, 0.1, note("doomed"));
  jump(3);
  EXPECT_EQ(log, std::vector<std::string>{"first"});  // the new one waits for the next update
  advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

}  // namespace
