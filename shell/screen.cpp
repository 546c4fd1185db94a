/*
 * Wires pointer listeners by child name and starts the tweens, delayed calls and timers of a clip.
 * Every listener passes through listen, which records it, and all delayed work is owned by the one
 * lifetime life_, so retire can undo both. Wiring or tweening a missing child does nothing.
 * Removing a screen retires it first and detaches it afterwards.
 */
#include "shell/screen.h"

#include "runtime/log.h"
#include "runtime/runtime.h"
#include "runtime/stage.h"
#include "shell/sounds.h"

namespace shell {

rt::DisplayObject* Wired::onRelease(std::string_view name, std::function<void()> fn) {
  rt::DisplayObject* c = child(name);
  if (c) listen(c, rt::EventType::MouseUp, [fn = std::move(fn)](rt::Event&) { fn(); });
  return c;
}

rt::DisplayObject* Wired::onPress(std::string_view name, std::function<void()> fn) {
  rt::DisplayObject* c = child(name);
  if (c) listen(c, rt::EventType::MouseDown, [fn = std::move(fn)](rt::Event&) { fn(); });
  return c;
}

rt::DisplayObject* Wired::button(std::string_view name, std::function<void()> fn) {
  rt::DisplayObject* c = onRelease(name, [fn = std::move(fn)] {
    fn();
    Sounds::playSound("menuSelect", 0.3);
  });
  if (c) c->setHandCursor(true);
  return c;
}

void Wired::listen(rt::DisplayObject* on, rt::EventType type, std::function<void(rt::Event&)> fn) {
  if (!on) return;
  rt::ListenerId id = on->addEventListener(type, std::move(fn));
  // Constructors wire listeners on the clip itself before anyone holds it.
  if (on == this) {
    wired_.push_back({{}, id, true});
  } else {
    wired_.push_back({on->self(), id, false});
  }
}

void Wired::retire() {
  life_.end();
  for (auto& w : wired_) {
    if (w.onSelf) {
      removeEventListener(w.id);
    } else if (auto o = w.object.lock()) {
      // An object that is already gone fails to lock and needs no unwiring.
      o->removeEventListener(w.id);
    }
  }
  wired_.clear();
}

rt::TweenId Wired::tween(rt::DisplayObject* target, double seconds, rt::PropList props, rt::TweenOptions options) {
  if (!target) return 0;
  // Replaces any owner the caller put in the options, so the tween ends with this clip.
  options.owner = life_;
  return rt::tweens().to(target->self<rt::Tweenable>(), seconds, std::move(props), std::move(options));
}

rt::TweenId Wired::tweenOverPicture(rt::DisplayObject* part, double seconds, rt::PropList props,
                                    rt::TweenOptions options) {
  if (!part) return 0;
  part->setAboveCache(true);
  // The part goes back into the cached picture before the caller's own completion runs, so that
  // completion may start another such tween on it.
  options.onComplete = [part, then = std::move(options.onComplete)] {
    part->setAboveCache(false);
    if (then) then();
  };
  return tween(part, seconds, std::move(props), std::move(options));
}

rt::TweenId Wired::tweenFrom(rt::DisplayObject* target, double seconds, rt::PropList props,
                             rt::TweenOptions options) {
  if (!target) return 0;
  options.owner = life_;
  return rt::tweens().from(target->self<rt::Tweenable>(), seconds, std::move(props), std::move(options));
}

rt::TweenId Wired::later(double seconds, std::function<void()> fn) {
  return rt::tweens().delayedCall(life_, seconds, std::move(fn));
}

// Delays add up: steps with `after` 0.5 and 1 run 0.5 and 1.5 seconds from now. The remaining
// steps travel inside the callback, and an empty `run` is a plain pause.
void Wired::chain(std::vector<Step> steps) {
  if (steps.empty()) return;
  const double after = steps.front().after;
  later(after, [this, steps = std::move(steps)]() mutable {
    std::function<void()> run = std::move(steps.front().run);
    steps.erase(steps.begin());
    if (run) run();
    chain(std::move(steps));
  });
}

rt::TimerId Wired::timer(double seconds, std::function<void()> fn) {
  return rt::timers().after(life_, seconds, std::move(fn));
}

bool Wired::clickedOn(std::string_view name) const { return clickedOn(child(name)); }

bool Wired::clickedOn(const rt::DisplayObject* c) const {
  if (!c) {
    rt::log("NO ITEM TO CLICK");
    return false;
  }
  // A child that is not on a stage has no pointer to test against and answers false.
  const rt::Stage* st = c->stage();
  return st && c->hitTestPoint(st->pointer());
}

void Screen::remove() {
  retire();
  // Detaching comes last, so no member is touched after the parent lets go.
  if (parent()) parent()->removeChild(this);
}

std::string_view Menu::keyButton(rt::Key key) const {
  // With "noBut" hidden and "continueBut" visible, Escape gives "continueBut". The names are
  // literals, so the returned view stays valid.
  auto firstShown = [this](std::initializer_list<std::string_view> names) -> std::string_view {
    for (std::string_view name : names)
      if (const rt::DisplayObject* c = child(name); c && c->visible()) return name;
    return {};
  };
  if (key == rt::Key::Escape) return firstShown({"noBut", "continueBut"});
  if (key == rt::Key::Enter) return firstShown({"yesBut", "continueBut"});
  return {};
}

}  // namespace shell
