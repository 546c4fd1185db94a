/*
 * Checks rt::Tweens against a simulated clock of 30 frames a second, so half a second is 15 frames
 * and expected positions follow from counting frames. Tests start tweens on small objects held by
 * the fixture, step the clock, then compare the objects' numbers and the count of completions. A
 * new to() tween changes nothing until the next update, while from() writes its start values at
 * once. Time counts from the update before the call, so the frames advanced since then are the
 * tween's elapsed time.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "runtime/tween.h"

namespace {

using rt::Ease;
using rt::TweenOptions;

// A stand-in for a display object: a few named numbers.
struct Dummy : rt::Tweenable {
  // The transparent comparator lets find take a string_view without building a string. Property
  // access through the interface never adds a name to this map.
  std::map<std::string, double, std::less<>> values{{"x", 0}, {"y", 0}, {"alpha", 1}};

  // An empty result means the object has no such property, which is different from a property
  // whose value is 0.
  std::optional<double> getProperty(std::string_view name) const override {
    auto it = values.find(name);
    if (it == values.end()) return std::nullopt;
    return it->second;
  }
  // Refuses an unknown name instead of inserting it, so a tween of a misspelt property leaves no
  // trace on the object.
  bool setProperty(std::string_view name, double value) override {
    auto it = values.find(name);
    if (it == values.end()) return false;
    it->second = value;
    return true;
  }
  double x() const { return values.at("x"); }
  double y() const { return values.at("y"); }
  double alpha() const { return values.at("alpha"); }
};

// With linear easing an expected value is a plain proportion: 6 frames of 15 is 6/15 of the way.
TweenOptions linear() {
  TweenOptions o;
  o.ease = Ease::Linear;
  return o;
}

// Lets a test set its options inside the call expression; the change is applied to a local copy,
// so tests share no options.
TweenOptions linearWith(std::function<void(TweenOptions&)> change) {
  TweenOptions o = linear();
  change(o);
  return o;
}

// Keeps the default easing, for tests that look at who ends up with a property and not at the
// values on the way.
TweenOptions delayed(double seconds) {
  TweenOptions o;
  o.delay = seconds;
  return o;
}

class TweensTest : public ::testing::Test {
 protected:
  // The clock starts a few frames in, where frame times no longer subtract
  // to round numbers: a tween must still end on the frame its time is up.
  TweensTest() { tweens.update(now()); }

  // Derived from the whole frame number and not summed up, so rounding errors do not pile up over
  // long runs.
  double now() const { return frame / 30.0; }
  void advance(int frames) {
    for (int i = 0; i < frames; ++i) {
      ++frame;
      tweens.update(now());
    }
  }
  // Keeps a reference to the counter, so the counter must live as long as an update can still run
  // the callback.
  std::function<void()> countInto(int& n) {
    return [&n] { ++n; };
  }

  int frame = 7;
  rt::Lifetime life;
  rt::Tweens tweens;
  // The fixture holds the one strong reference to each object, which lets a test destroy a target
  // by resetting the pointer.
  std::shared_ptr<Dummy> obj = std::make_shared<Dummy>();
  std::shared_ptr<Dummy> other = std::make_shared<Dummy>();
};

TEST_F(TweensTest, EasesOutByDefaultAndLandsOnTheFrameItsTimeIsUp) {
  int done = 0;
  TweenOptions o;
  o.owner = life; o.onComplete = countInto(done);
  const auto id = tweens.to(obj, 0.5, {{"x", 100}, {"y", -40}}, o);
  advance(8);  // a little past half way
  // 8 of the 15 frames have passed, and the expected value goes through the library's own easing
  // function.
  EXPECT_NEAR(obj->x(), 100 * rt::ease(Ease::QuadOut, 8 / 15.0), 1e-9);
  advance(6);
  EXPECT_LT(obj->x(), 100);
  EXPECT_EQ(done, 0);
  advance(1);
  // An exact comparison: the last frame must land on the given value itself, not on a rounded
  // result of the curve.
  EXPECT_EQ(obj->x(), 100);
  EXPECT_EQ(obj->y(), -40);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tweens.isActive(id));
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweensTest, DelayHoldsTheStartAndTheStartValuesAreReadWhenItStarts) {
  // The delay takes 15 frames. Since x becomes 40 on the tenth, the tween must run from 40 to 100,
  // and 6 frames into it x is 40 + 60 * 6 / 15 = 64.
  tweens.to(obj, 0.5, {{"x", 100}}, linearWith([](TweenOptions& o) { o.delay = 0.5; }));
  advance(10);
  obj->values["x"] = 40;  // moved by something else while the tween waits
  advance(4);
  EXPECT_EQ(obj->x(), 40);
  advance(1 + 6);  // the delay ends, then 6 of the 15 frames
  EXPECT_NEAR(obj->x(), 40 + 60 * 6 / 15.0, 1e-9);
  advance(9);
  EXPECT_EQ(obj->x(), 100);
}

TEST_F(TweensTest, DelayBetweenFramesCountsTimeFromTheDelaysEnd) {
  // The delay is one and a half frames long. On the second frame 1/60 s of the tween has already
  // passed, so x is 1.5; counting from the frame on which it starts would still give 0.
  tweens.to(obj, 1, {{"x", 90}}, linearWith([](TweenOptions& o) { o.delay = 0.05; }));
  advance(1);
  EXPECT_EQ(obj->x(), 0);
  advance(1);  // 1/60 s past the delay
  EXPECT_NEAR(obj->x(), 90 / 60.0, 1e-9);
}

TEST_F(TweensTest, NewTweenTakesOverOnlyThePropertyItDrives) {
  int firstDone = 0, secondDone = 0;
  tweens.to(obj, 1, {{"x", 100}, {"y", 100}}, linearWith([&](TweenOptions& o) { o.owner = life; o.onComplete = countInto(firstDone); }));
  advance(15);
  // The first tween has brought x to 50 by now. The second takes x from there towards -50, so 15
  // frames later x is near 0 while y has reached 100 under the first.
  tweens.to(obj, 1, {{"x", -50}}, linearWith([&](TweenOptions& o) { o.owner = life; o.onComplete = countInto(secondDone); }));
  advance(15);
  EXPECT_EQ(obj->y(), 100);
  EXPECT_EQ(firstDone, 1);  // it kept y, so it still completes
  EXPECT_LT(obj->x(), 50);  // heading for -50, not left at the first tween's 100
  advance(15);
  EXPECT_EQ(obj->x(), -50);
  EXPECT_EQ(secondDone, 1);
}

TEST_F(TweensTest, TweenLeftWithNoPropertiesGoesWithoutCompleting) {
  int done = 0;
  const auto first = tweens.to(obj, 1, {{"x", 100}}, linearWith([&](TweenOptions& o) { o.owner = life; o.onComplete = countInto(done); }));
  advance(5);
  tweens.to(obj, 0.5, {{"x", 0}});
  // The takeover happens when the new tween starts, so one update is needed before the first is
  // gone.
  advance(1);
  EXPECT_FALSE(tweens.isActive(first));
  EXPECT_EQ(tweens.count(), 1u);
  advance(60);
  EXPECT_EQ(obj->x(), 0);
  EXPECT_EQ(done, 0);
}

TEST_F(TweensTest, DelayedTweenOverwritesOnlyWhenItsDelayIsOver) {
  // The second tween starts on frame 15, so on frame 14 the first must still be in charge, at 100
  // * 14 / 30.
  const auto running = tweens.to(obj, 1, {{"x", 100}}, linear());
  tweens.to(obj, 0.5, {{"x", 0}}, linearWith([](TweenOptions& o) { o.delay = 0.5; }));
  advance(14);
  EXPECT_TRUE(tweens.isActive(running));
  EXPECT_NEAR(obj->x(), 100 * 14 / 30.0, 1e-9);
  advance(1);
  EXPECT_FALSE(tweens.isActive(running));
  advance(15);
  EXPECT_EQ(obj->x(), 0);
}

TEST_F(TweensTest, OverwriteOffKeepsBothTweensRunning) {
  int done = 0;
  const auto first = tweens.to(obj, 1, {{"x", 100}}, linearWith([&](TweenOptions& o) { o.owner = life; o.onComplete = countInto(done); }));
  tweens.to(obj, 0.5, {{"x", -100}}, linearWith([&](TweenOptions& o) {
              // Without overwriting, both tweens write x on each frame until the shorter one ends
              // at frame 15.
              o.overwrite = false;
              o.owner = life; o.onComplete = countInto(done);
            }));
  advance(15);
  EXPECT_EQ(obj->x(), -100);  // the later tween sets x last on each frame
  EXPECT_TRUE(tweens.isActive(first));
  advance(5);
  EXPECT_NEAR(obj->x(), 100 * 20 / 30.0, 1e-9);  // the first one drives it again
  advance(10);
  EXPECT_EQ(obj->x(), 100);
  EXPECT_EQ(done, 2);
}

// Frames are counted from the tween's start and not from the previous leg, so the table must be in
// rising order.
struct Leg {
  int frame;  // frames since the tween was made
  double x;
};

TEST_F(TweensTest, YoyoRunsBackAndForthAlongTheSameCurve) {
  int done = 0;
  TweenOptions o;
  o.ease = Ease::QuadOut;
  // Two repeats make three runs of 30 frames, 90 in all. Frame 36 is 6 frames into the backward
  // run, so the curve is read at 1 - 6 / 30 = 0.8; frame 66 is 6 frames into the third run and
  // reads it at 0.2.
  o.repeat = 2;
  o.yoyo = true;
  o.owner = life; o.onComplete = countInto(done);
  tweens.to(obj, 1, {{"x", 100}}, o);
  const Leg legs[] = {
      {15, 100 * rt::ease(Ease::QuadOut, 0.5)},
      {30, 100},
      {36, 100 * rt::ease(Ease::QuadOut, 0.8)},  // going back: the curve read backwards
      {60, 0},
      {66, 100 * rt::ease(Ease::QuadOut, 0.2)},
      {89, 100 * rt::ease(Ease::QuadOut, 29 / 30.0)},
  };
  int at = 0;
  for (const Leg& leg : legs) {
    // Legs hold absolute frames, so the clock moves by the difference.
    advance(leg.frame - at);
    at = leg.frame;
    EXPECT_NEAR(obj->x(), leg.x, 1e-9) << "frame " << leg.frame;
  }
  EXPECT_EQ(done, 0);
  advance(1);
  // The third run goes forward, so the tween ends on its target and not on its start value.
  EXPECT_EQ(obj->x(), 100);
  EXPECT_EQ(done, 1);
  advance(60);
  EXPECT_EQ(obj->x(), 100);
  EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, RepeatWithoutYoyoStartsEachRunAgain) {
  tweens.to(obj, 1, {{"x", 100}}, linearWith([](TweenOptions& o) { o.repeat = 1; }));
  // Six frames into the second run, which begins at 0 again: 100 * 6 / 30 = 20. Going back instead
  // would give 80.
  advance(36);
  EXPECT_NEAR(obj->x(), 20, 1e-9);
}

TEST_F(TweensTest, EvenRunCountWithYoyoEndsOnTheStartValues) {
  int done = 0;
  tweens.to(obj, 0.5, {{"x", 100}}, linearWith([&](TweenOptions& o) {
              o.repeat = 1;
              o.yoyo = true;
              o.owner = life; o.onComplete = countInto(done);
            }));
  // Two runs of 15 frames: the second one ends where the first began.
  advance(30);
  EXPECT_EQ(obj->x(), 0);
  EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, RepeatForeverNeverCompletes) {
  int done = 0;
  const auto id = tweens.to(obj, 1, {{"x", 100}}, linearWith([&](TweenOptions& o) {
                                // A repeat of -1 has no last run, so the tween stays active and
                                // its completion is not called.
                                o.repeat = -1;
                                o.yoyo = true;
                                o.owner = life; o.onComplete = countInto(done);
                              }));
  advance(30 * 9 + 6);  // 0.2 s into the tenth run, which goes back
  EXPECT_NEAR(obj->x(), 80, 1e-9);
  EXPECT_TRUE(tweens.isActive(id));
  EXPECT_EQ(done, 0);
}

TEST_F(TweensTest, CompletionRunsOnceWithTheArgumentsItCaptured) {
  std::vector<std::string> calls;
  TweenOptions o;
  const std::string door = "door";
  // The string and the number are copied into the callback, while the list of calls is held by
  // reference.
  o.owner = life; o.onComplete = [&calls, door, n = 3] { calls.push_back(door + std::to_string(n)); };
  tweens.to(obj, 0.5, {{"x", 1}}, o);
  tweens.delayedCall(life, 0.5, [&calls, what = std::string("call")] { calls.push_back(what); });
  advance(60);
  EXPECT_EQ(calls, (std::vector<std::string>{"door3", "call"}));
}

TEST_F(TweensTest, CompletionsOnOneFrameRunInTheOrderTheTweensWereMade) {
  std::vector<int> order;
  // The outer lambda makes a callback with its own copy of the number, so the three completions
  // can be told apart.
  auto note = [&order](int n) { return [&order, n] { order.push_back(n); }; };
  // Half a second of delay and half a second of running end on frame 30, the same as the call and
  // the tween below. Creation order must decide even though this one starts late.
  tweens.to(other, 0.5, {{"x", 1}}, linearWith([&](TweenOptions& o) { o.delay = 0.5; o.owner = life; o.onComplete = note(1); }));
  tweens.delayedCall(life, 1, note(2));
  tweens.to(obj, 1, {{"x", 1}}, linearWith([&](TweenOptions& o) { o.owner = life; o.onComplete = note(3); }));
  advance(30);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweensTest, KillStopsOneTweenWhereItIsWithoutCompletion) {
  int done = 0;
  const auto id = tweens.to(obj, 1, {{"x", 100}}, linearWith([&](TweenOptions& o) { o.owner = life; o.onComplete = countInto(done); }));
  advance(15);
  tweens.kill(id);
  EXPECT_FALSE(tweens.isActive(id));
  advance(30);
  // Killing leaves x at 50, where half of the run had brought it; it is neither put back nor moved
  // to the end.
  EXPECT_NEAR(obj->x(), 50, 1e-9);
  EXPECT_EQ(done, 0);
}

TEST_F(TweensTest, KillTweensOfStopsEverythingOfThatObjectOnly) {
  int done = 0;
  tweens.to(obj, 1, {{"x", 100}}, TweenOptions{.owner = life, .onComplete = countInto(done)});
  // Still waiting when the kill comes. Had it survived, it would have started on frame 60 and y
  // would have moved within the 90 frames below.
  tweens.to(obj, 1, {{"y", 100}}, TweenOptions{.delay = 2, .owner = life, .onComplete = countInto(done)});
  // A delayed call has no target object, so killing an object's tweens must leave it alone even
  // though its owner is the same.
  const auto unowned = tweens.delayedCall(life, 0.5, [] {});
  const auto others = tweens.to(other, 1, {{"x", 100}});
  advance(3);
  EXPECT_TRUE(tweens.isTweening(obj.get()));
  tweens.killTweensOf(obj.get());
  EXPECT_FALSE(tweens.isTweening(obj.get()));
  EXPECT_TRUE(tweens.isTweening(other.get()));
  EXPECT_TRUE(tweens.isActive(unowned));
  EXPECT_TRUE(tweens.isActive(others));
  EXPECT_EQ(tweens.count(), 2u);
  advance(90);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(obj->y(), 0);
}

TEST_F(TweensTest, CompletionMayStartANewTweenOnTheSameObject) {
  TweenOptions o = linear();
  // Both tweens are added while the update that calls this is still running, so the list of tweens
  // must stand being added to at that point.
  o.owner = life; o.onComplete = [this] {
    tweens.to(obj, 1, {{"x", 0}}, linear());
    tweens.to(obj, 0, {{"y", 5}});
  };
  tweens.to(obj, 1, {{"x", 100}}, o);
  advance(30);
  // The new tweens count from now and wait for the next update.
  EXPECT_EQ(obj->x(), 100);
  EXPECT_EQ(obj->y(), 0);
  EXPECT_TRUE(tweens.isTweening(obj.get()));
  advance(1);
  EXPECT_NEAR(obj->x(), 100 - 100 / 30.0, 1e-9);
  EXPECT_EQ(obj->y(), 5);
  // With the single frame above this makes 30 since the callback, so the new tween's second is
  // counted from the update that created it.
  advance(29);
  EXPECT_EQ(obj->x(), 0);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweensTest, CompletionMayKillTweensOfTheUpdateItRunsIn) {
  int laterDone = 0;
  // The callback refers to this variable, because the id is assigned only after the options
  // holding the callback have been passed in.
  rt::TweenId first = 0;
  TweenOptions o = linear();
  o.owner = life; o.onComplete = [&] {
    // The tween that is completing kills itself here, which must do no harm.
    tweens.kill(first);
    tweens.killTweensOf(other.get());
    tweens.to(other, 0.5, {{"y", 10}});
  };
  first = tweens.to(obj, 1, {{"x", 1}}, o);
  // Due on the same frame, but later in line: killed before it gets there.
  tweens.to(other, 1, {{"x", 100}}, linearWith([&](TweenOptions& w) { w.owner = life; w.onComplete = countInto(laterDone); }));
  advance(30);
  EXPECT_EQ(laterDone, 0);
  // The kill came before the other tween's turn on frame 30, so its x still has the value of frame
  // 29.
  EXPECT_NEAR(other->x(), 100 * 29 / 30.0, 1e-9);
  // What remains is the tween that the callback started after its kills.
  EXPECT_EQ(tweens.count(), 1u);
  advance(15);
  EXPECT_EQ(other->y(), 10);
  EXPECT_EQ(laterDone, 0);
}

TEST_F(TweensTest, OfTweensStartingTogetherTheLastMadeKeepsTheProperty) {
  // Both start in the same update on frame 15, and the one made later takes x from the earlier
  // one.
  const auto earlier = tweens.to(obj, 0.5, {{"x", 100}}, delayed(0.5));
  const auto later = tweens.to(obj, 0.5, {{"x", -100}}, delayed(0.5));
  advance(15);
  EXPECT_FALSE(tweens.isActive(earlier));
  EXPECT_TRUE(tweens.isActive(later));
  advance(15);
  EXPECT_EQ(obj->x(), -100);
}

TEST_F(TweensTest, ExpiredTargetDropsSilently) {
  int done = 0;
  tweens.to(obj, 1, {{"x", 100}}, TweenOptions{.owner = life, .onComplete = countInto(done)});
  EXPECT_EQ(obj.use_count(), 1);  // the tweens do not keep it alive
  advance(3);
  // Destroys the target in the middle of the tween, which is then removed without calling its
  // completion.
  obj.reset();
  advance(30);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweensTest, FromSetsTheValuesAtOnceAndTweensBackToThePresentOnes) {
  obj->values["x"] = 100;
  obj->values["alpha"] = 0.8;
  // The values present at the call, 100 and 0.8, become the targets, and the given ones are
  // written at once in spite of the delay. The unknown name is skipped without stopping the other
  // two.
  tweens.from(obj, 0.5, {{"x", 0}, {"alpha", 0}, {"missing", 5}}, linearWith([](TweenOptions& o) { o.delay = 0.5; }));
  EXPECT_EQ(obj->x(), 0);
  EXPECT_EQ(obj->alpha(), 0);
  advance(15);
  EXPECT_EQ(obj->x(), 0);  // still waiting out its delay
  // 6 of the 15 frames after the delay: 100 * 6 / 15 = 40.
  advance(6);
  EXPECT_NEAR(obj->x(), 40, 1e-9);
  advance(9);
  EXPECT_EQ(obj->x(), 100);
  EXPECT_EQ(obj->alpha(), 0.8);
}

TEST_F(TweensTest, ZeroDurationSetsItsValuesAndCompletesWhenItStarts) {
  int done = 0;
  tweens.to(obj, 0, {{"x", 5}}, TweenOptions{.owner = life, .onComplete = countInto(done)});
  tweens.to(other, 0, {{"x", 7}}, TweenOptions{.delay = 0.5, .owner = life, .onComplete = countInto(done)});
  // Even with no duration the value is written by the next update and not by the call itself.
  EXPECT_EQ(obj->x(), 0);
  advance(1);
  EXPECT_EQ(obj->x(), 5);
  EXPECT_EQ(done, 1);
  // With the frame above this makes 14, one short of the 15 that the second tween's delay takes.
  advance(13);
  EXPECT_EQ(other->x(), 0);
  advance(1);
  EXPECT_EQ(other->x(), 7);
  EXPECT_EQ(done, 2);
}

TEST_F(TweensTest, UnknownPropertiesAreSkippedAndTheRestRuns) {
  int done = 0;
  tweens.to(obj, 0.5, {{"nope", 1}, {"x", 50}}, TweenOptions{.owner = life, .onComplete = countInto(done)});
  advance(15);
  EXPECT_EQ(obj->x(), 50);
  // The skipped name was not created on the object either.
  EXPECT_FALSE(obj->getProperty("nope"));
  EXPECT_EQ(done, 1);
}

TEST_F(TweensTest, DelayedCallRunsOnceAfterItsDelay) {
  int done = 0;
  // Delayed calls share the ids of tweens, so isActive answers for them too.
  const auto id = tweens.delayedCall(life, 0.5, countInto(done));
  advance(14);
  EXPECT_EQ(done, 0);
  EXPECT_TRUE(tweens.isActive(id));
  advance(1);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(tweens.isActive(id));
  advance(30);
  EXPECT_EQ(done, 1);
}

}  // namespace
