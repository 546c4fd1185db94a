// Tweens: timed changes of numeric properties toward targets, and delayed calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "display.h"
#include "lifetime.h"

namespace rt {

enum class Ease {
  Linear,
  QuadIn, QuadOut, QuadInOut,
  CubicIn, CubicOut, CubicInOut,
  QuartIn, QuartOut, QuartInOut,
  QuintIn, QuintOut, QuintInOut,  // also called "strong"
  SineIn, SineOut, SineInOut,
  ExpoIn, ExpoOut, ExpoInOut,
  CircIn, CircOut, CircInOut,
  BackIn, BackOut, BackInOut,     // overshoot 1.70158
  ElasticIn, ElasticOut, ElasticInOut,
  BounceIn, BounceOut, BounceInOut,
};

// The eased progress at t in [0, 1] (0 at 0, 1 at 1).
double ease(Ease e, double t);
// "linear", "quadOut", "backIn", "strongInOut", ... (case-sensitive lowerCamelCase).
std::optional<Ease> easeByName(std::string_view name);

struct TweenOptions {
  double delay = 0;
  Ease ease = Ease::QuadOut;
  int repeat = 0;  // extra runs after the first; -1 repeats for ever
  bool yoyo = false;  // every other run goes back to the start values
  // When the tween starts, running tweens of the same properties of the same
  // object lose those properties. False keeps them running.
  bool overwrite = true;
  // When the owner ends, the tween stops where it is and its completion never
  // runs. A tween with a completion must have one.
  Owner owner;
  std::function<void()> onComplete;  // capture the arguments it needs
};

using TweenId = uint64_t;
using PropList = std::vector<std::pair<std::string, double>>;

class Tweens {
 public:
  // Tween the named properties of `target` to the given values over `duration` seconds.
  TweenId to(const TweenablePtr& target, double duration, PropList props, TweenOptions opts = {});
  // Set the properties to the given values now and tween back to the present ones.
  TweenId from(const TweenablePtr& target, double duration, PropList props, TweenOptions opts = {});
  // A tween without properties: `fn` runs after `delay` seconds, unless its
  // owner has ended by then.
  TweenId delayedCall(Owner owner, double delay, std::function<void()> fn);

  void kill(TweenId id);
  // Stops every tween of `target`; no completion runs.
  void killTweensOf(const Tweenable* target);
  bool isTweening(const Tweenable* target) const;
  bool isActive(TweenId id) const;
  size_t count() const;

  // Advances every tween to `now` (seconds on the runtime clock). Completions
  // run in the order the tweens were made; tweens made during an update start
  // counting from the time they were made.
  void update(double now);
  double now() const { return now_; }

 private:
  struct Tween;
  TweenId add(std::unique_ptr<Tween> t);
  void start(Tween& t);
  std::vector<std::shared_ptr<Tween>> tweens_;  // shared: Tween stays incomplete here
  double now_ = 0;
  TweenId nextId_ = 1;
};

// One-shot timers on the runtime clock; a timer whose owner has ended never fires.
using TimerId = uint64_t;
class Timers {
 public:
  TimerId after(Owner owner, double seconds, std::function<void()> fn);
  void cancel(TimerId id);
  bool pending(TimerId id) const;
  void update(double now);
  double now() const { return now_; }

 private:
  struct Entry {
    TimerId id;
    double due;
    Owner owner;
    std::function<void()> fn;
  };
  std::vector<Entry> entries_;
  double now_ = 0;
  TimerId nextId_ = 1;
};

}  // namespace rt
