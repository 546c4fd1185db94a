/*
 * Builds small pictures that animate themselves in the level clip. createParticle() makes one,
 * sets its position and then adds it; reaching the stage triggers start(), which picks a motion by
 * action name first and by number second. A motion starts one tween, whose end may call the next
 * step or removed(), so the motions hold no loop or timer of their own. Each step asks alive()
 * before it reads the engine, because the engine may be gone by then. remove() marks the particle
 * dead, ends its tweens and detaches it.
 */
#include "engine/particle.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/room_engine.h"
#include "runtime/log.h"
#include "runtime/runtime.h"

namespace engine {

namespace {

// How a kind's art sits on the particle's point.
enum class Place { BottomRight, Centred, Smoke, Blood, Clip };

struct Kind {
  int number;
  const char* asset;
  Place place;
};

constexpr Kind kKinds[] = {
    {0, "particlePluisje", Place::BottomRight},     {1, "particleZwartPluisje", Place::BottomRight},
    {2, "particleWhiteCircle", Place::Centred},     {3, "particleFire", Place::BottomRight},
    {4, "motMC", Place::Clip},                      {5, "particleBlackSmoke", Place::Smoke},
    {6, "particleWhiteSmoke", Place::Smoke},        {7, "particleVeertje", Place::BottomRight},
    {11, "particleBlood", Place::Blood},            {13, "particlePaper", Place::BottomRight},
    {14, "particleMusic", Place::Clip},             {21, "particleWijn", Place::BottomRight},
    {22, "particleBlackSmoke", Place::Smoke},
};

// Numbers without a row, such as 8 or 12, give null; the constructor then uses the text itself as
// the asset name.
const Kind* kindByNumber(int n) {
  for (const Kind& k : kKinds)
    if (k.number == n) return &k;
  return nullptr;
}

// The first match wins: "particleBlackSmoke" stands in rows 5 and 22, and both give the same
// placing.
const Kind* kindByAsset(std::string_view asset) {
  for (const Kind& k : kKinds)
    if (asset == k.asset) return &k;
  return nullptr;
}

// The whole text must be a number: "14" gives 14, while "14a", an empty text or a value too large
// for int gives nothing, and the kind is then read as an asset name.
std::optional<int> asNumber(std::string_view text) {
  int n = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return n;
}

double between(double low, double high) { return low + rt::random() * (high - low); }
// Whole numbers from 0 to `times`, both included: a random 0.2 with times 2 gives 0.4, rounded to
// 0, so a duration built on this alone can be zero.
double roundedRandom(double times) { return std::round(rt::random() * times); }

}  // namespace

// Every motion is a chain of single tweens; each step re-checks the particle first.
struct particleMC::Motion {
  using Step = std::function<void(particleMC&)>;

  // False when the chain ends here: the particle is dead, or the engine left the stage (then it goes).
  static bool alive(particleMC& p) {
    if (p.dead_) return false;
    // The weak pointer is tested before engine_ is used: engine_ is a plain pointer and says
    // nothing about whether the engine still exists.
    if (p.engineAlive_.expired() || !p.engine_->onStage()) {
      p.remove();
      return false;
    }
    return true;
  }

  static int position(const particleMC& p) { return p.engine_->currentPos; }

  // Particle coordinates count from the room's point, not the stage corner. With placeX 400 on a
  // stage 800 wide, x may run from -400 to 400.
  static bool outOfBounds(const particleMC& p, bool sidesOnly = false) {
    const double px = p.engine_->placeX, py = p.engine_->placeY;
    if (p.x() < -px || p.x() > rt::Stage::kWidth - px) return true;
    return !sidesOnly && (p.y() < -py || p.y() > rt::Stage::kHeight - py);
  }

  // True means the particle has already been removed, so the caller must return without starting
  // another tween.
  static bool fadedOrOut(particleMC& p, bool sidesOnly = false) {
    // Five steps of 0.2 from 1 leave about 1e-16 behind: that is faded.
    constexpr double kFaded = 1e-9;
    if (p.alpha() <= kFaded || outOfBounds(p, sidesOnly)) {
      p.remove();
      return true;
    }
    return false;
  }

  // One tween of the chain; `next` (if any) is the following step.
  static void then(particleMC& p, double seconds, rt::PropList props, rt::Ease ease, Step next = {},
                   double delay = 0) {
    std::function<void()> done;
    // The callback holds only a bare reference to the particle; the tween is therefore owned by
    // life_, which remove() ends. Without `next` the chain stops and the particle stays where it
    // is.
    if (next) done = [&p, next = std::move(next)] { next(p); };
    rt::tweens().to(p.self<rt::Tweenable>(), seconds, std::move(props),
                    {.delay = delay, .ease = ease, .owner = p.life_, .onComplete = std::move(done)});
  }

  static void removed(particleMC& p) {
    if (alive(p)) p.remove();
  }

  // One subtraction is enough for a rotation between 0 and 360: 350 turned by 200 is 550, which
  // becomes 190.
  static double turned(double rotation) {
    double r = rotation + between(0, 360);
    return r > 360 ? r - 360 : r;
  }

  static void sonar(particleMC& p) {
    if (!alive(p)) return;
    p.setScale(0);
    then(p, 0.5, {{"scale", 0.8}, {"alpha", 0}}, rt::Ease::QuadOut, removed);
  }

  // One leg of a wander, which calls itself again when the tween ends. `mode` sets reach, pace and
  // fading. Modes 4 and 7 also belong to certain positions, and the particle goes at its next step
  // once the room shows another one.
  static void fladder(particleMC& p, int mode) {
    if (!alive(p)) return;
    const int at = position(p);
    if ((mode == 4 && at != 1 && at != 11) || (mode == 7 && at != 4 && at != 14)) return p.remove();
    if (fadedOrOut(p)) return;
    const double reach = (mode == 1 || mode == 7) ? 20 : 100;
    const double x = p.x() + between(-reach, reach);
    const double y = p.y() + between(-reach, reach);
    const double rotation = turned(p.rotation());
    double seconds = roundedRandom(10) + 4;
    // Starting at 1, five legs bring this to about zero and the sixth call removes the particle.
    // Modes 4 and 13 override it and do not fade, so they end by drifting out of bounds, by a
    // change of position (mode 4), or with the engine.
    double alpha = p.alpha() - 0.2;
    switch (mode) {
      case 1: seconds = roundedRandom(2); break;
      case 13: seconds = between(0, 2); alpha = 1; break;
      case 4: seconds = 0.3 + between(0, 1); alpha = p.alpha(); break;
      case 7: seconds = 1 + between(0, 4); break;
      default: break;
    }
    then(p, seconds, {{"x", x}, {"y", y}, {"rotation", rotation}, {"alpha", alpha}}, rt::Ease::Linear,
         [mode](particleMC& q) { fladder(q, mode); });
  }

  static void poef(particleMC& p, int n) {
    if (!alive(p) || fadedOrOut(p)) return;
    const double x = p.x() + between(-20, 20);
    // Kind 7 lands between 30 above and 40 below its start; others are thrown 40 to 110 upwards.
    // After this short burst fladder() takes over with the same number.
    const double y = n == 7 ? p.y() - 30 + between(0, 70) : p.y() - 40 - between(0, 70);
    then(p, 0.2, {{"x", x}, {"y", y}, {"rotation", p.rotation() + between(0, 360)}}, rt::Ease::QuadOut,
         [n](particleMC& q) { fladder(q, n); });
  }

  // One leg of a rise; `step` counts the legs so that the first one can differ.
  static void stijg(particleMC& p, int n, int step) {
    if (!alive(p)) return;
    if (n == 14 && step == 0) {
      p.setScale(0.1);
      p.setAlpha(0.4);
    }
    const int at = position(p);
    if ((n == 5 || n == 6) && at != 1 && at != 11) return p.remove();
    if (fadedOrOut(p)) return;
    const double seconds = roundedRandom(3) + 3;
    const double x = p.x() + between(-25, 25);
    double y = p.y() - between(0, 100);
    const double scale = between(0.5, 1);
    const double rotation = p.rotation() + between(-45, 45);
    double alpha = p.alpha() - 0.5;
    // Kinds 5 and 6 start at the 0.5 set by the constructor, thicken to 0.8, then go to 0.3 and to
    // -0.2, where fadedOrOut() removes them.
    if ((n == 5 || n == 6) && step == 0) alpha = 0.8;
    // Kind 14 climbs by 0.1 a leg while below 0.8, then drops by 0.5 and climbs again. It so never
    // reaches zero and ends by leaving the bounds, helped by the extra 100 upwards.
    if (n == 14 && p.alpha() < 0.8) {
      alpha = p.alpha() + 0.1;
      y -= 100;
    }
    then(p, seconds,
         {{"x", x}, {"y", y}, {"scaleX", scale}, {"scaleY", scale}, {"rotation", rotation}, {"alpha", alpha}},
         rt::Ease::Linear, [n, step](particleMC& q) { stijg(q, n, step + 1); });
  }

  static void fall(particleMC& p) {
    // Only the sides count here, so a particle that starts above the top edge still falls into
    // view.
    if (!alive(p) || fadedOrOut(p, true)) return;
    const int at = position(p);
    if (at == 42) return then(p, 0.2 + between(0, 1), {{"y", 600}}, rt::Ease::BackIn, removed);
    // In these views it spreads outwards instead of falling: doubling x and y moves it away from
    // the room's point. The height is cut to a tenth first, so a scaleY of 1 becomes 0.1 and grows
    // to 0.3.
    if (at > 4) {
      p.setRotation(between(0, 360));
      p.setScaleY(p.scaleY() * 0.1);
      return then(p, 0.4,
                  {{"x", p.x() * 2}, {"y", p.y() * 2}, {"scaleX", p.scaleX() * 3}, {"scaleY", p.scaleY() * 3}},
                  rt::Ease::QuadOut, removed);
    }
    then(p, 0.2 + between(0, 1), {{"y", 320 + between(0, 50)}}, rt::Ease::BackIn, removed);
  }

  static void drop(particleMC& p) {
    if (!alive(p)) return;
    then(p, 0.5, {{"y", 600}, {"x", p.x() + between(-30, 30)}}, rt::Ease::BackIn, removed);
  }

  static void damp(particleMC& p) {
    if (!alive(p)) return;
    then(p, 6, {{"y", -300}, {"x", p.x() + between(-150, 150)}, {"alpha", 0}}, rt::Ease::BackIn, removed);
  }

  // Jumps to a new random place after each fade and has no end of its own. It does not call
  // fadedOrOut(), since alpha 0 is the normal end of each round here.
  static void sparkle(particleMC& p) {
    if (!alive(p)) return;
    p.setPosition(between(-350, 350), between(-150, 250));
    p.setAlpha(1);
    then(p, 0.4 + between(0, 0.2), {{"alpha", 0}}, rt::Ease::QuadOut, sparkle);
  }

  static void fallOnFloor(particleMC& p) {
    if (!alive(p)) return;
    p.setScale(between(0.5, 1));
    p.setRotation(between(0, 360));
    // No next step is given: the particle stays lying at y 320 until something else removes it.
    then(p, 1 + between(0, 1), {{"y", 320}, {"x", p.x() + between(-50, 50)}}, rt::Ease::BounceOut);
  }

  static void swingToCenter(particleMC& p) {
    if (!alive(p)) return;
    then(p, 6, {{"x", 0}, {"y", 0}, {"scale", 0}, {"rotation", 3000}}, rt::Ease::QuadOut, removed);
  }

  // Appears before it fades: 0.3 seconds of waiting, 0.5 up to full and 0.5 back to nothing, 1.3
  // in all.
  static void fadeOut(particleMC& p) {
    if (!alive(p)) return;
    p.setAlpha(0);
    then(p, 0.5, {{"alpha", 1}}, rt::Ease::QuadOut,
         [](particleMC& q) {
           if (alive(q)) then(q, 0.5, {{"alpha", 0}}, rt::Ease::QuadOut, removed);
         },
         0.3);
  }

  static void flash(particleMC& p) {
    if (!alive(p)) return;
    p.setScale(2);
    p.setAlpha(1);
    then(p, 1, {{"alpha", 0}}, rt::Ease::QuadOut, removed);
  }

  // Actions that name their own motion come before the kind number.
  static bool byAction(particleMC& p) {
    // "stijg" and "fladder" are missing here because those motions also need a number; byNumber()
    // handles them.
    static const std::pair<std::string_view, void (*)(particleMC&)> kActions[] = {
        {"drop", drop},   {"damp", damp},       {"sparkle", sparkle}, {"fallOnFloor", fallOnFloor},
        {"swingToCenter", swingToCenter}, {"fadeOut", fadeOut}, {"flash", flash}};
    for (auto [name, motion] : kActions)
      if (p.action_ == name) {
        motion(p);
        return true;
      }
    return false;
  }

  // The order decides: numbers 0, 2, 3 and 4 are taken before the action is looked at, so kind 3
  // with "stijg" still flutters. A kind given as an asset name has number 0 and therefore flutters
  // too.
  static void byNumber(particleMC& p) {
    const int n = p.nummer_;
    if (n == 0) return fladder(p, 0);
    if (n == 2) return sonar(p);
    if (n == 3) return fladder(p, 1);
    if (n == 4) return poef(p, 4);
    if (p.action_ == "stijg" || n == 5 || n == 6 || n == 14 || n == 15 || n >= 21) return stijg(p, n, 0);
    if (n == 7) return poef(p, 7);
    if (n == 11) return fall(p);
    if (n == 13 || p.action_ == "fladder") return fladder(p, 13);
    fladder(p, 0);
  }
};

// The engine must already be held by a shared_ptr: inside its own constructor weak_from_this()
// would be empty, and alive() would remove the particle at its first step.
particleMC::particleMC(std::string kind, CubeTest& engine, std::string action)
    : kind_(std::move(kind)), action_(std::move(action)), engine_(&engine), engineAlive_(engine.weak_from_this()) {
  // Decoration only: presses go to the room underneath.
  setMouseEnabled(false);
  setMouseChildren(false);
  // It moves every frame: drawn over the room's picture, not into it.
  setAboveCache(true);

  const std::optional<int> number = asNumber(kind_);
  nummer_ = number.value_or(0);
  // An asset name borrows only the placing of its row: "particleFire" is placed like kind 3 but
  // keeps number 0 for its motion. A name without a row is placed by its bottom right corner.
  const Kind* row = number ? kindByNumber(*number) : kindByAsset(kind_);
  const std::string asset = number && row ? row->asset : kind_;
  const Place place = row ? row->place : Place::BottomRight;

  const rt::Symbol* symbol = rt::library().symbol(asset);
  if (!symbol) {
    rt::log(asset + "  particle class not found");
  } else if (rt::DisplayPtr art = rt::library().instantiate(*symbol)) {
    auto* clip = dynamic_cast<rt::Clip*>(art.get());
    if (place == Place::Clip) {
      if (clip) clip->play();
    } else if (clip) {
      clip->gotoAndStop(1);
    }
    const rt::Rect box = art->localBounds();
    // A still picture, composited as one image; but not a flash larger than the
    // view, whose picture at a close-up's zoom would take tens of megabytes
    // where its one gradient is drawn at once.
    if (place != Place::Clip && box.w <= rt::Stage::kWidth && box.h <= rt::Stage::kHeight) art->setCacheAsBitmap(true);
    switch (place) {
      // The art is shifted against its own bounds so that the chosen point lands on the particle's
      // origin. A box from 0 to 10 moves to -10 here; centred, it would move to -5.
      case Place::BottomRight: art->setPosition(-box.right(), -box.bottom()); break;
      case Place::Centred: art->setPosition(-(box.x + box.w / 2), -(box.y + box.h / 2)); break;
      case Place::Smoke: art->setPosition(-box.x, -box.y); break;
      case Place::Blood:
        art->setPosition(-box.x, -box.y);
        art->setScaleX(0.5);
        art->setScaleY(between(1, 4));
        break;
      case Place::Clip: break;
    }
    addChild(std::move(art));
  }
  if (place == Place::Smoke) setAlpha(0.5);

  // Waiting for the stage lets createParticle() set the position first, from which the motions
  // work out their targets. The target test skips events from children, and `started` keeps a
  // second adding from starting a second chain.
  addEventListener(rt::EventType::AddedToStage, [this, started = false](rt::Event& e) mutable {
    if (e.target != this || started) return;
    started = true;
    start();
  });
}

void particleMC::start() {
  if (action_ == "stay" || Motion::byAction(*this)) return;
  Motion::byNumber(*this);
}

// dead_ is set before detaching, so a call made again during removeChild() returns at once.
void particleMC::remove() {
  if (dead_) return;
  dead_ = true;
  life_.end();
  auto keep = weak_from_this().lock();  // the parent may hold the last reference
  if (parent()) parent()->removeChild(this);
}

void createParticle(CubeTest& engine, const std::string& kind, double x, double y, const std::string& action) {
  rt::Clip* room = engine.walls();
  rt::Clip* level = engine.level();
  if (!level || (room && room->numChildren() > 50)) return;
  auto particle = std::make_shared<particleMC>(kind, engine, action);
  // The exact value -1 in x asks for the pointer, and y is then ignored. The pointer is in stage
  // coordinates: at 500 with the room at 400, x becomes 100.
  if (x == -1) {
    const rt::Point pointer = rt::Runtime::current().stage().pointer();
    x = pointer.x - (room ? room->x() : 0);
    y = pointer.y - (room ? room->y() : 0);
  }
  // Spreads these by up to 50 to either side and up to 40 downwards, so several made at one point
  // do not coincide.
  if (kind == "14") {
    x += roundedRandom(100) - 50;
    y += roundedRandom(40);
  }
  particle->setPosition(x, y);
  level->addChild(particle);
}

}  // namespace engine
