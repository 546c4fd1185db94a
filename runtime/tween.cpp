#include "tween.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "log.h"

namespace rt {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBackOvershoot = 1.70158;
constexpr double kElasticPeriod = 0.3;

double powerIn(double t, int power) { return std::pow(t, power); }
double powerOut(double t, int power) { return 1 - std::pow(1 - t, power); }
double powerInOut(double t, int power) {
  return t < 0.5 ? std::pow(2 * t, power) / 2 : 1 - std::pow(2 - 2 * t, power) / 2;
}

double expoIn(double t) { return std::pow(2, 10 * (t - 1)); }
double expoOut(double t) { return 1 - std::pow(2, -10 * t); }
double expoInOut(double t) {
  return t < 0.5 ? expoIn(2 * t) / 2 : (1 + expoOut(2 * t - 1)) / 2;
}

double circIn(double t) { return 1 - std::sqrt(1 - t * t); }
double circOut(double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }
double circInOut(double t) {
  return t < 0.5 ? circIn(2 * t) / 2 : (1 + circOut(2 * t - 1)) / 2;
}

double backIn(double t, double s) { return t * t * ((s + 1) * t - s); }
double backOut(double t, double s) { return 1 - backIn(1 - t, s); }
double backInOut(double t) {
  // The in-out curve uses a larger overshoot so each half overshoots as much.
  const double s = kBackOvershoot * 1.525;
  return t < 0.5 ? backIn(2 * t, s) / 2 : (1 + backOut(2 * t - 1, s)) / 2;
}

// Amplitude 1: the phase shift is a quarter period.
double elasticIn(double t, double period) {
  const double u = t - 1;
  return -std::pow(2, 10 * u) * std::sin((u - period / 4) * 2 * kPi / period);
}
double elasticOut(double t, double period) {
  return std::pow(2, -10 * t) * std::sin((t - period / 4) * 2 * kPi / period) + 1;
}
double elasticInOut(double t) {
  const double period = kElasticPeriod * 1.5;
  return t < 0.5 ? elasticIn(2 * t, period) / 2 : (1 + elasticOut(2 * t - 1, period)) / 2;
}

double bounceOut(double t) {
  constexpr double k = 7.5625;
  constexpr double w = 2.75;
  if (t < 1 / w) return k * t * t;
  if (t < 2 / w) {
    t -= 1.5 / w;
    return k * t * t + 0.75;
  }
  if (t < 2.5 / w) {
    t -= 2.25 / w;
    return k * t * t + 0.9375;
  }
  t -= 2.625 / w;
  return k * t * t + 0.984375;
}
double bounceIn(double t) { return 1 - bounceOut(1 - t); }
double bounceInOut(double t) {
  return t < 0.5 ? bounceIn(2 * t) / 2 : (1 + bounceOut(2 * t - 1)) / 2;
}

double easeInside(Ease e, double t) {
  switch (e) {
    case Ease::Linear: return t;
    case Ease::QuadIn: return powerIn(t, 2);
    case Ease::QuadOut: return powerOut(t, 2);
    case Ease::QuadInOut: return powerInOut(t, 2);
    case Ease::CubicIn: return powerIn(t, 3);
    case Ease::CubicOut: return powerOut(t, 3);
    case Ease::CubicInOut: return powerInOut(t, 3);
    case Ease::QuartIn: return powerIn(t, 4);
    case Ease::QuartOut: return powerOut(t, 4);
    case Ease::QuartInOut: return powerInOut(t, 4);
    case Ease::QuintIn: return powerIn(t, 5);
    case Ease::QuintOut: return powerOut(t, 5);
    case Ease::QuintInOut: return powerInOut(t, 5);
    case Ease::SineIn: return 1 - std::cos(t * kPi / 2);
    case Ease::SineOut: return std::sin(t * kPi / 2);
    case Ease::SineInOut: return (1 - std::cos(t * kPi)) / 2;
    case Ease::ExpoIn: return expoIn(t);
    case Ease::ExpoOut: return expoOut(t);
    case Ease::ExpoInOut: return expoInOut(t);
    case Ease::CircIn: return circIn(t);
    case Ease::CircOut: return circOut(t);
    case Ease::CircInOut: return circInOut(t);
    case Ease::BackIn: return backIn(t, kBackOvershoot);
    case Ease::BackOut: return backOut(t, kBackOvershoot);
    case Ease::BackInOut: return backInOut(t);
    case Ease::ElasticIn: return elasticIn(t, kElasticPeriod);
    case Ease::ElasticOut: return elasticOut(t, kElasticPeriod);
    case Ease::ElasticInOut: return elasticInOut(t);
    case Ease::BounceIn: return bounceIn(t);
    case Ease::BounceOut: return bounceOut(t);
    case Ease::BounceInOut: return bounceInOut(t);
  }
  return t;
}

struct EaseFamily {
  std::string_view name;
  Ease in, out, inOut;
};

constexpr std::array kFamilies{
    EaseFamily{"quad", Ease::QuadIn, Ease::QuadOut, Ease::QuadInOut},
    EaseFamily{"cubic", Ease::CubicIn, Ease::CubicOut, Ease::CubicInOut},
    EaseFamily{"quart", Ease::QuartIn, Ease::QuartOut, Ease::QuartInOut},
    EaseFamily{"quint", Ease::QuintIn, Ease::QuintOut, Ease::QuintInOut},
    EaseFamily{"strong", Ease::QuintIn, Ease::QuintOut, Ease::QuintInOut},
    EaseFamily{"sine", Ease::SineIn, Ease::SineOut, Ease::SineInOut},
    EaseFamily{"expo", Ease::ExpoIn, Ease::ExpoOut, Ease::ExpoInOut},
    EaseFamily{"circ", Ease::CircIn, Ease::CircOut, Ease::CircInOut},
    EaseFamily{"back", Ease::BackIn, Ease::BackOut, Ease::BackInOut},
    EaseFamily{"elastic", Ease::ElasticIn, Ease::ElasticOut, Ease::ElasticInOut},
    EaseFamily{"bounce", Ease::BounceIn, Ease::BounceOut, Ease::BounceInOut},
};

std::optional<Ease> easeOfFamily(const EaseFamily& family, std::string_view suffix) {
  if (suffix == "In") return family.in;
  if (suffix == "Out") return family.out;
  if (suffix == "InOut") return family.inOut;
  return std::nullopt;
}

}  // namespace

double ease(Ease e, double t) {
  // Pinning the ends makes every tween land exactly on its values, whatever
  // rounding the closed forms leave at 0 and 1.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return easeInside(e, t);
}

std::optional<Ease> easeByName(std::string_view name) {
  if (name == "linear" || name == "none") return Ease::Linear;
  for (const EaseFamily& family : kFamilies) {
    if (name.starts_with(family.name)) return easeOfFamily(family, name.substr(family.name.size()));
  }
  return std::nullopt;
}

// ---------------------------------------------------------------------------

namespace {

// Clock readings are sums of frame steps; a tween due on a frame must not
// slip to the next one over a rounding difference.
constexpr double kClockSlack = 1e-9;

// Snaps a count of runs that rounding left just beside a whole number.
double snapToWhole(double runs) {
  const double whole = std::round(runs);
  return std::abs(runs - whole) < kClockSlack ? whole : runs;
}

}  // namespace

struct Tweens::Tween {
  struct Prop {
    std::string name;
    double start = 0;
    double end = 0;
  };

  TweenId id = 0;
  std::weak_ptr<Tweenable> target;
  const Tweenable* key = nullptr;  // identity for killTweensOf; null for an unowned call
  double duration = 0;
  double startTime = 0;  // when the delay is over
  bool readsStart = false;  // a `to` tween reads its start values when it starts
  bool started = false;
  bool dead = false;
  TweenOptions opts;
  std::vector<Prop> props;

  void setEndValues(const PropList& list) {
    props.reserve(list.size());
    for (const auto& [name, value] : list) props.push_back({name, 0, value});
  }

  bool targetGone() const { return key != nullptr && target.expired(); }
  bool ownerGone() const { return opts.owner.bound() && opts.owner.gone(); }
  bool over() const { return targetGone() || ownerGone(); }
  bool due(double now) const { return now >= startTime - kClockSlack; }

  bool drives(std::string_view name) const {
    return std::any_of(props.begin(), props.end(), [&](const Prop& p) { return p.name == name; });
  }

  void die() {
    dead = true;
    opts.onComplete = nullptr;  // let go of whatever the callback captured
    props.clear();
  }

  // Unknown properties drop out here so the rest of the tween still runs.
  void readStartValues(const Tweenable& on) {
    std::erase_if(props, [&](Prop& p) {
      const std::optional<double> present = on.getProperty(p.name);
      if (present) p.start = *present;
      return !present;
    });
  }

  // Runs played so far, fractional; the whole count of runs once finished.
  double runsAt(double now) const {
    if (duration <= 0) return 1;
    const double runs = snapToWhole(std::max(0.0, now - startTime) / duration);
    return opts.repeat < 0 ? runs : std::min(runs, opts.repeat + 1.0);
  }

  bool finishedAt(double now) const {
    if (duration <= 0) return true;
    return opts.repeat >= 0 && runsAt(now) >= opts.repeat + 1.0;
  }

  // Yoyo plays every other run backwards along the same curve.
  double progressAt(double now) const {
    if (duration <= 0) return 1;
    const double runs = runsAt(now);
    double run = std::floor(runs);
    double local = runs - run;
    if (finishedAt(now)) {
      run -= 1;
      local = 1;
    }
    const bool backwards = opts.yoyo && std::fmod(run, 2) == 1;
    return ease(opts.ease, backwards ? 1 - local : local);
  }

  void apply(Tweenable& on, double progress) const {
    for (const Prop& p : props) on.setProperty(p.name, std::lerp(p.start, p.end, progress));
  }
};

TweenId Tweens::add(std::unique_ptr<Tween> t) {
  if (t->opts.onComplete && !t->opts.owner.bound()) {
    // A completion nobody owns could run on whatever it captured after that is gone.
    rt::log("TWEEN END WITHOUT OWNER");
    t->opts.onComplete = nullptr;
  }
  if (t->ownerGone()) return 0;
  t->id = nextId_++;
  tweens_.push_back(std::move(t));
  return tweens_.back()->id;
}

TweenId Tweens::to(const TweenablePtr& target, double duration, PropList props, TweenOptions opts) {
  if (!target) return 0;
  auto t = std::make_unique<Tween>();
  t->target = target;
  t->key = target.get();
  t->duration = std::max(0.0, duration);
  t->startTime = now_ + opts.delay;
  t->readsStart = true;
  t->opts = std::move(opts);
  t->setEndValues(props);
  return add(std::move(t));
}

TweenId Tweens::from(const TweenablePtr& target, double duration, PropList props, TweenOptions opts) {
  if (!target || (opts.owner.bound() && opts.owner.gone())) return 0;
  const TweenId id = to(target, duration, std::move(props), std::move(opts));
  if (!id) return 0;
  Tween& t = *tweens_.back();
  t.readsStart = false;
  // The given values become the start; the present ones the end.
  t.readStartValues(*target);
  for (Tween::Prop& p : t.props) {
    std::swap(p.start, p.end);
    target->setProperty(p.name, p.start);
  }
  return id;
}

TweenId Tweens::delayedCall(Owner owner, double delay, std::function<void()> fn) {
  auto t = std::make_unique<Tween>();
  t->startTime = now_ + delay;
  t->opts.owner = std::move(owner);
  t->opts.onComplete = std::move(fn);
  return add(std::move(t));
}

// Killed tweens are only marked: update() may be walking the list, and it
// sweeps them out when it is done.
void Tweens::kill(TweenId id) {
  for (auto& t : tweens_) {
    if (t->id == id) t->die();
  }
}

void Tweens::killTweensOf(const Tweenable* target) {
  if (!target) return;
  for (auto& t : tweens_) {
    if (t->key == target) t->die();
  }
}

bool Tweens::isTweening(const Tweenable* target) const {
  if (!target) return false;
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) {
    return !t->dead && t->key == target && !t->over();
  });
}

bool Tweens::isActive(TweenId id) const {
  return std::any_of(tweens_.begin(), tweens_.end(), [&](const auto& t) { return !t->dead && !t->over() && t->id == id; });
}

size_t Tweens::count() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return !t->dead && !t->over(); }));
}

void Tweens::start(Tween& t) {
  t.started = true;
  const TweenablePtr target = t.target.lock();
  if (!target) return;
  if (t.readsStart) t.readStartValues(*target);
  if (!t.opts.overwrite) return;
  for (auto& other : tweens_) {
    if (other.get() == &t || other->dead || !other->started || other->key != t.key) continue;
    const bool hadProps = !other->props.empty();
    std::erase_if(other->props, [&](const Tween::Prop& p) { return t.drives(p.name); });
    if (hadProps && other->props.empty()) other->die();
  }
}

void Tweens::update(double now) {
  now_ = now;
  // Tweens made by callbacks below land past `count` and wait for the next update.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    Tween& t = *tweens_[i];
    if (t.dead) continue;
    // An earlier callback of this update may have ended the owner.
    if (t.over()) {
      t.die();
      continue;
    }
    if (!t.due(now)) continue;
    if (!t.started) start(t);
    if (const TweenablePtr target = t.target.lock()) t.apply(*target, t.progressAt(now));
    if (!t.finishedAt(now)) continue;
    // Taken out first: the callback may kill this tween, which clears it.
    std::function<void()> done = std::move(t.opts.onComplete);
    t.die();
    if (done) done();
  }
  std::erase_if(tweens_, [](const auto& t) { return t->dead; });
}

// ---------------------------------------------------------------------------

TimerId Timers::after(Owner owner, double seconds, std::function<void()> fn) {
  if (!owner.bound()) rt::log("TIMER WITHOUT OWNER");
  if (owner.gone()) return 0;
  entries_.push_back({nextId_, now_ + seconds, std::move(owner), std::move(fn)});
  return nextId_++;
}

void Timers::cancel(TimerId id) {
  std::erase_if(entries_, [&](const Entry& e) { return e.id == id; });
}

bool Timers::pending(TimerId id) const {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.id == id && !e.owner.gone(); });
}

void Timers::update(double now) {
  now_ = now;
  std::erase_if(entries_, [](const Entry& e) { return e.owner.gone(); });
  // Only timers due when the update begins run now, so a callback that sets
  // a new zero-second timer cannot keep this loop going.
  std::vector<std::pair<double, TimerId>> due;
  for (const Entry& e : entries_) {
    if (e.due <= now + kClockSlack) due.emplace_back(e.due, e.id);
  }
  std::sort(due.begin(), due.end());  // ids grow with creation, so ties keep creation order
  for (const auto& [when, id] : due) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [id = id](const Entry& e) { return e.id == id; });
    if (it == entries_.end()) continue;  // cancelled by an earlier callback
    std::function<void()> fn = std::move(it->fn);
    const bool gone = it->owner.gone();  // or its owner ended in one
    entries_.erase(it);
    if (fn && !gone) fn();
  }
}

}  // namespace rt
