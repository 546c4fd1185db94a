// Tweens, delayed calls and timers belong to an owner: once the owner ends
// (removed or destroyed) none of its callbacks run, whatever moment it ends at.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "runtime/runtime.h"

namespace {

// A target with one property, `x`. Other names are refused in both directions, and the tests read
// `x` directly to see whether a tween still moves it.
struct Dummy : rt::Tweenable {
  double x = 0;
  std::optional<double> getProperty(std::string_view name) const override {
    return name == "x" ? std::optional<double>(x) : std::nullopt;
  }
  bool setProperty(std::string_view name, double value) override {
    if (name != "x") return false;
    x = value;
    return true;
  }
};

// What an owner may have pending, as a game object would set it up.
struct Pending {
  const char* what;
  // Schedules the work under the given owner and counts in `calls` each callback that runs. The
  // callbacks keep a reference to `calls`, so it has to outlive the ticks that may run them.
  std::function<void(rt::Runtime&, const rt::Lifetime&, const std::shared_ptr<Dummy>&, int& calls)> start;
};

const Pending kPending[] = {
    {"a tween's end",
     [](rt::Runtime& r, const rt::Lifetime& life, const std::shared_ptr<Dummy>& d, int& calls) {
       r.tweens().to(d, 1, {{"x", 100}}, {.owner = life, .onComplete = [&calls] { ++calls; }});
     }},
    {"a delayed tween's end",
     [](rt::Runtime& r, const rt::Lifetime& life, const std::shared_ptr<Dummy>& d, int& calls) {
       // Delay and duration together take one second, so an owner can end while the tween is still
       // waiting as well as while it is moving.
       r.tweens().to(d, 0.5, {{"x", 100}}, {.delay = 0.5, .owner = life, .onComplete = [&calls] { ++calls; }});
     }},
    {"a repeating tween",
     [](rt::Runtime& r, const rt::Lifetime& life, const std::shared_ptr<Dummy>& d, int& calls) {
       r.tweens().to(d, 0.2, {{"x", 100}}, {.repeat = 4, .yoyo = true, .owner = life, .onComplete = [&calls] { ++calls; }});
     }},
    {"a from tween",
     [](rt::Runtime& r, const rt::Lifetime& life, const std::shared_ptr<Dummy>& d, int& calls) {
       r.tweens().from(d, 1, {{"x", 100}}, {.owner = life, .onComplete = [&calls] { ++calls; }});
     }},
    {"a delayed call",
     [](rt::Runtime& r, const rt::Lifetime& life, const std::shared_ptr<Dummy>&, int& calls) {
       r.tweens().delayedCall(life, 1, [&calls] { ++calls; });
     }},
    {"a timer",
     [](rt::Runtime& r, const rt::Lifetime& life, const std::shared_ptr<Dummy>&, int& calls) {
       r.timers().after(life, 1, [&calls] { ++calls; });
     }},
    {"a chain of delayed calls",
     [](rt::Runtime& r, const rt::Lifetime& life, const std::shared_ptr<Dummy>&, int& calls) {
       // The first call schedules the second under the same owner, so an end between them leaves
       // `calls` at 1. It holds `life` by reference, which is valid because a destroyed owner's
       // callback must not run; if it did, it would use a dead object.
       r.tweens().delayedCall(life, 0.4, [&r, &life, &calls] {
         ++calls;
         r.tweens().delayedCall(life, 0.4, [&calls] { ++calls; });
       });
     }},
};

// An owner that ends at frame `at` (0: before the first tick) by removal or by
// destruction: nothing of it runs after that, and the property stops moving.
TEST(Ownership, AnOwnerThatEndsAtAnyMomentRunsNoneOfItsCallbacksAfterwards) {
  // Seven kinds of work, two ways to end and 17 moments (frames 0 to 32 in steps of 2) make 238
  // cases, each with its own runtime, owner and target, so nothing carries over.
  for (const Pending& p : kPending) {
    for (bool destroy : {false, true}) {
      for (int at = 0; at <= 32; at += 2) {
        SCOPED_TRACE(std::string(p.what) + (destroy ? ", destroyed" : ", removed") + " at frame " + std::to_string(at));
        rt::Runtime runtime;
        auto owner = std::make_unique<rt::Lifetime>();
        auto target = std::make_shared<Dummy>();
        int calls = 0;
        p.start(runtime, *owner, target, calls);
        for (int f = 0; f < at; ++f) runtime.tick();
        // Callbacks that ran before the end are legitimate, so the test compares with this
        // snapshot and not with zero. The same goes for `x`: ending an owner freezes the value
        // where it stands, without finishing the tween or putting the old value back.
        const int callsAtEnd = calls;
        const double xAtEnd = target->x;
        // Removal leaves an ended Lifetime object in existence, while destruction leaves none to
        // ask, so the runtime has to cope with both.
        destroy ? owner.reset() : owner->end();
        // Runs well past the moment the longest entry was due, so work that had survived its owner
        // would show itself.
        for (int f = 0; f < 60; ++f) runtime.tick();
        EXPECT_EQ(calls, callsAtEnd);
        EXPECT_EQ(target->x, xAtEnd);
        // Ended work has to be dropped from the list as well as kept silent, or it would pile up
        // as owners come and go.
        EXPECT_EQ(runtime.tweens().count(), 0u);
      }
    }
  }
}

// The engine's fade and a screen change end on the same frame: the one that
// runs first removes the other's owner, whose callback must then not run.
TEST(Ownership, AnOwnerEndedByAnEarlierCallbackOfTheSameFrameIsSkipped) {
  rt::Runtime runtime;
  auto shell = std::make_unique<rt::Lifetime>();
  auto screen = std::make_unique<rt::Lifetime>();
  std::string ran;
  // All three callbacks fall due at 0.5 seconds. This one is registered first and has to run
  // first, ahead of the timer too: any other order would put "screen " or "timer " into `ran`. It
  // destroys an owner in the middle of a tick, so the runtime must check each owner just before
  // calling, not once at the start of the frame.
  runtime.tweens().delayedCall(*shell, 0.5, [&] {
    ran += "shell ";
    screen.reset();
  });
  runtime.tweens().delayedCall(*screen, 0.5, [&] { ran += "screen "; });
  runtime.timers().after(*screen, 0.5, [&] { ran += "timer "; });
  for (int f = 0; f < 30; ++f) runtime.tick();
  EXPECT_EQ(ran, "shell ");
}

TEST(Ownership, NothingTiedToAnEndedOwnerIsEverStarted) {
  rt::Runtime runtime;
  rt::Lifetime life;
  life.end();
  int calls = 0;
  auto target = std::make_shared<Dummy>();
  // An id of 0 means that nothing was scheduled. The owner still exists here but has ended, and
  // that alone is enough for a refusal.
  EXPECT_EQ(runtime.tweens().to(target, 0.1, {{"x", 5}}, {.owner = life, .onComplete = [&] { ++calls; }}), 0u);
  EXPECT_EQ(runtime.tweens().from(target, 0.1, {{"x", 5}}, {.owner = life}), 0u);
  EXPECT_EQ(target->x, 0) << "a refused from tween sets nothing";
  EXPECT_EQ(runtime.tweens().delayedCall(life, 0.1, [&] { ++calls; }), 0u);
  EXPECT_EQ(runtime.timers().after(life, 0.1, [&] { ++calls; }), 0u);
  for (int f = 0; f < 10; ++f) runtime.tick();
  EXPECT_EQ(calls, 0);
}

TEST(Ownership, ACompletionWithoutAnOwnerIsRefusedAndSaidSo) {
  rt::Runtime runtime;
  rt::MemoryLog log;
  runtime.addLogSink(&log);
  int calls = 0;
  auto target = std::make_shared<Dummy>();
  runtime.tweens().to(target, 0.1, {{"x", 5}}, {.onComplete = [&] { ++calls; }});
  for (int f = 0; f < 10; ++f) runtime.tick();
  // Only the callback needs an owner: the tween is accepted without one and lands exactly on 5,
  // while its completion is dropped and logged.
  EXPECT_EQ(target->x, 5) << "the tween itself still runs";
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.contains("TWEEN END WITHOUT OWNER"));
  // The runtime holds a pointer to `log`, which is declared later and so destroyed first; the sink
  // must be taken off before that.
  runtime.removeLogSink(&log);
}

}  // namespace
