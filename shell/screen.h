// What every screen and menu of the game is made of: a clip over its library
// symbol whose pointer listeners are wired by name and unwired on removal.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/lifetime.h"
#include "runtime/tween.h"

namespace shell {

class Main;

// A clip that keeps track of the listeners it wires and owns its tweens,
// delayed calls and timers, so that removing it unwires them all and runs none
// of what was still to come.
class Wired : public rt::Clip {
 public:
  using rt::Clip::Clip;

  // Runs `fn` on a release on the named child; a layout that lacks the child is
  // simply not wired. Returns the child, or null.
  rt::DisplayObject* onRelease(std::string_view child, std::function<void()> fn);
  rt::DisplayObject* onPress(std::string_view child, std::function<void()> fn);
  // A button: on a release, `fn` runs, then "menuSelect" plays at volume 0.3.
  rt::DisplayObject* button(std::string_view child, std::function<void()> fn);
  // Listens on any object (the clip itself, the stage).
  void listen(rt::DisplayObject* on, rt::EventType type, std::function<void(rt::Event&)> fn);
  // Unwires every listener and ends the lifetime: nothing of this clip runs later.
  void retire();

  // What this clip's tweens, delayed calls and timers belong to.
  const rt::Lifetime& life() const { return life_; }
  // A tween of `target` that stops with this clip (no completion runs after it is gone).
  rt::TweenId tween(rt::DisplayObject* target, double seconds, rt::PropList props, rt::TweenOptions options = {});
  // A tween of a part of a cached picture (a panel, a menu) that moves for a
  // while: the part is drawn over the picture meanwhile, so the picture is
  // redrawn as the part leaves it and comes back, not on every frame.
  rt::TweenId tweenOverPicture(rt::DisplayObject* part, double seconds, rt::PropList props,
                               rt::TweenOptions options = {});
  // From the given values back to the present ones.
  rt::TweenId tweenFrom(rt::DisplayObject* target, double seconds, rt::PropList props,
                        rt::TweenOptions options = {});
  rt::TweenId later(double seconds, std::function<void()> fn);
  // Steps that run one after another, each `after` seconds past the one before.
  struct Step {
    double after;
    std::function<void()> run;
  };
  void chain(std::vector<Step> steps);
  rt::TimerId timer(double seconds, std::function<void()> fn);

  // Whether the pointer lies on the visible shape of the named child; a missing
  // child answers false and logs "NO ITEM TO CLICK".
  bool clickedOn(std::string_view child) const;
  bool clickedOn(const rt::DisplayObject* child) const;

  // A child by name as a clip (null when missing or not a clip).
  rt::Clip* clip(std::string_view child) const { return childAs<rt::Clip>(child); }

  // The button a key stands for here, released as a click on it would be;
  // none ("") by default.
  virtual std::string_view keyButton(rt::Key key) const { return {}; }

 private:
  struct WiredListener {
    std::weak_ptr<rt::DisplayObject> object;  // children may go with a frame change
    rt::ListenerId id;
    bool onSelf;
  };
  std::vector<WiredListener> wired_;
  rt::Lifetime life_;
};

// A full-stage screen: built by the shell, called every frame, removed on the
// next screen change.
class Screen : public Wired {
 public:
  Screen(std::string_view symbol, Main& shell) : Wired(symbol), shell_(shell) {}
  virtual void update() {}
  // Retires the screen and detaches it from the shell.
  virtual void remove();

 protected:
  Main& shell_;
};

// A screen that plays a level: the shell has it save before the pause screen
// and opens the pause screen with its level.
class LevelScreen {
 public:
  virtual ~LevelScreen() = default;
  virtual void saveGame() = 0;
  virtual int levelNum() const = 0;
};

// A screen that cooks what the cooking prompt asks for.
class CookingScreen {
 public:
  virtual ~CookingScreen() = default;
  virtual void startCooking(int guest) = 0;
};

// A modal panel; its origin is its centre. The shell detaches it.
class Menu : public Wired {
 public:
  Menu(std::string_view symbol, Main& shell) : Wired(symbol), shell_(shell) {}
  // Only retires: the shell detaches the menu.
  virtual void remove() { retire(); }
  // Escape answers as the menu's close does (its no, else its continue);
  // Enter takes its default answer (its yes, else its continue).
  std::string_view keyButton(rt::Key key) const override;

 protected:
  Main& shell_;
};

}  // namespace shell
