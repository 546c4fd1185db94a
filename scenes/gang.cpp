/*
 * Shows one place in the lift or on the guest floors and turns mouse clicks into moves to other
 * places. The frame decides the place: 1, 3 and 4 are the lift at its floors, 5 and 6 the
 * corridors, 7 to 12 the doors, and 20 upwards the rides. The constructor sets the frame and, for
 * a ride, starts the timer that ends it. onPress just works the lift buttons, while onRelease
 * offers the click to one handler after another until one takes it. A move opens a new screen, so
 * doorOpen_ starts out false in the next place.
 */
#include "scenes/gang.h"

#include <array>
#include <memory>
#include <string>

#include "runtime/runtime.h"
#include "shell/codes.h"
#include "shell/progress_view.h"
#include "shell/sounds.h"

namespace {

constexpr int kDishEntries = 11;  // the corridor makes the dish slot this long when it is still 0
constexpr int kFirstRide = 20;
constexpr int kFirstRideDown = 30;
constexpr int kButtonIn = 3;  // a lift button at this frame or later is pushed in
constexpr double kRideSeconds = 3;
constexpr double kScrollSeconds = 0.5;

bool isLift(int frame) { return frame == 1 || frame == 3 || frame == 4; }
bool isRide(int frame) { return frame >= kFirstRide; }
bool isGuestDoor(int frame) { return frame >= 7 && frame <= 11; }

// Where the exit button leads back to.
struct Exit {
  int from, to;
};
constexpr std::array kExits{Exit{5, 3}, Exit{6, 4}, Exit{7, 5}, Exit{8, 5}, Exit{9, 5},
                            Exit{10, 6}, Exit{11, 6}, Exit{12, 6}};

// Which ride a lift button starts; the button of the floor the lift is on does nothing.
struct Ride {
  int frame;
  const char* button;
  int ride;
};
// The tens give the direction and the ones digit the floor: 24 rides up to frame 4, 33 rides down
// from frame 4 to frame 3.
constexpr std::array kRides{Ride{1, "knop1", 23}, Ride{1, "knop2", 24}, Ride{3, "knop0", 31},
                            Ride{3, "knop2", 24}, Ride{4, "knop0", 31}, Ride{4, "knop1", 33}};

// Stepping out of the lift; 0 leaves for the lobby.
struct StepOut {
  int frame, corridor;
};
// Frame 3 lets out into corridor 5 and frame 4 into corridor 6; kExits leads back by the same
// pairs.
constexpr std::array kStepOuts{StepOut{1, 0}, StepOut{3, 5}, StepOut{4, 6}};

// The lift arrives at the floor named by the ride frame's ones digit (1 ground, 3 first, 4 second).
int arrival(int rideFrame) { return rideFrame % 10; }

}  // namespace

gang::gang(shell::Record& progress, shell::Main& shell, int frame, int /*lastLevel*/)
    : Screen("gang", shell), progress_(progress) {
  setName("gang");
  gotoAndStop(frame);
  // Read back from the clip because the argument may differ from the frame shown: 0 shows frame 1,
  // and the tests below have to see the 1.
  const int shown = currentFrame();
  if (shown == 4 || shown == 6) {
    if (rt::Clip* view = clip("binnen")) view->gotoAndStop(2);
  }
  // The lift is left by its door, and kExits has no row for these frames.
  if (shown <= 4) {
    if (rt::DisplayObject* exit = child("exitButton")) exit->setVisible(false);
  }
  // An array that is already there is left as it is, so the dishes recorded in it are kept.
  if (!progress_[shell::slot::dish].is_array()) shell::ensureArray(progress_, shell::slot::dish, kDishEntries);
  if (isRide(shown)) startRide(shown);
  listen(this, rt::EventType::MouseDown, [this](rt::Event&) { onPress(); });
  listen(this, rt::EventType::MouseUp, [this](rt::Event&) { onRelease(); });
}

void gang::startRide(int frame) {
  shell::Sounds::playSound("cogs", 0.3);
  const int floor = arrival(frame);
  // A screen changed away from mid-ride never arrives.
  timer(kRideSeconds, [this, floor] { shell_.openScreen(shell::screen::corridor, floor); });
  rt::DisplayObject* wall = child("muur");
  if (!wall) return;
  // The wall is three equal bands: scrolling by one band and starting over looks endless.
  const double band = wall->boundsIn(this).h / 3;
  const double shift = frame >= kFirstRideDown ? -band : band;  // riding down, the wall rises
  // With a band of 100 the wall moves by 100 in half a second, jumps back and starts over, about
  // six times in a ride of 3 seconds.
  tween(wall, kScrollSeconds, {{"y", wall->y() + shift}}, {.ease = rt::Ease::Linear, .repeat = -1});
}

// Buttons that the present frame lacks are left out; without a panel the list is empty and the
// callers' loops do nothing.
std::vector<rt::Clip*> gang::liftButtons() const {
  std::vector<rt::Clip*> buttons;
  auto* panel = childAs<rt::Container>("knoppen");
  if (!panel) return buttons;
  for (const char* name : {"knop0", "knop1", "knop2"}) {
    if (auto* b = panel->childAs<rt::Clip>(name)) buttons.push_back(b);
  }
  return buttons;
}

// Visibility is tested too, so the exit button hidden in the lift takes no clicks.
bool gang::hitShown(std::string_view name) const {
  const rt::DisplayObject* c = child(name);
  return c && c->visible() && clickedOn(c);
}

void gang::onPress() {
  if (isRide(currentFrame())) return;
  const auto buttons = liftButtons();
  // Buttons still pushed in are sent on first, and then the one under the mouse is started.
  // onRelease sends on those that have reached kButtonIn by then.
  for (rt::Clip* b : buttons) {
    if (b->currentFrame() >= kButtonIn) {
      b->play();
      shell::Sounds::playSound("creak", 0.8);
    }
  }
  for (rt::Clip* b : buttons) {
    if (clickedOn(b)) {
      b->play();
      shell::Sounds::playSound("creak", 0.8);
    }
  }
}

void gang::onRelease() {
  // Stands before the ride test, so the bellboy blinks during a ride as well, when other releases
  // are ignored.
  if (hitShown("piccolo")) {
    blinkBellboy();
    return;
  }
  if (isRide(currentFrame())) return;
  for (rt::Clip* b : liftButtons()) {
    if (b->currentFrame() >= kButtonIn) b->play();
  }
  // The order matters: releaseBeforeDoor does not ask where the mouse is, so in front of a door it
  // would swallow a click on the exit button if it came first.
  if (releaseOnExit() || releaseOnLiftButton() || releaseOnLiftDoor() || releaseOnCorridorDoor()) return;
  releaseBeforeDoor();
}

void gang::blinkBellboy() {
  auto* bellboy = childAs<rt::Container>("piccolo");
  auto* head = bellboy ? bellboy->childAs<rt::Container>("hoofd") : nullptr;
  if (!head) return;
  for (const char* eye : {"oogL", "oogR"}) {
    if (auto* e = head->childAs<rt::Clip>(eye)) e->play();
  }
}

bool gang::releaseOnExit() {
  if (!hitShown("exitButton")) return false;
  for (const Exit& e : kExits) {
    if (e.from == currentFrame()) {
      shell_.openScreen(shell::screen::corridor, e.to);
      return true;
    }
  }
  return false;
}

bool gang::releaseOnLiftButton() {
  auto* panel = childAs<rt::Container>("knoppen");
  if (!panel) return false;
  for (const Ride& r : kRides) {
    if (r.frame != currentFrame()) continue;
    const rt::DisplayObject* b = panel->child(r.button);
    if (b && clickedOn(b)) {
      shell_.openScreen(shell::screen::corridor, r.ride);
      return true;
    }
  }
  return false;
}

bool gang::releaseOnLiftDoor() {
  if (!isLift(currentFrame()) || !hitShown("vlak")) return false;
  // The first release opens the door and the next one steps out, even while the door is still
  // sliding. Both use up the click.
  if (!doorOpen_) {
    openLiftDoor();
    return true;
  }
  for (const StepOut& s : kStepOuts) {
    if (s.frame != currentFrame()) continue;
    if (s.corridor == 0) {
      shell_.openScreen(shell::screen::level, shell::level::lobby);
    } else {
      shell_.openScreen(shell::screen::corridor, s.corridor);
    }
  }
  return true;
}

void gang::openLiftDoor() {
  doorOpen_ = true;
  auto& tweens = rt::tweens();
  if (auto* door = childAs<rt::Container>("deur")) {
    if (auto* leaf = door->childAs<rt::Container>("binnen")) {
      // The leaf shrinks to a tenth of its present width while the shade and the edge move over
      // the same 2 seconds, so the three look like one movement.
      tweens.to(leaf->self(), 2, {{"scaleX", leaf->scaleX() * 0.1}});
      if (rt::DisplayObject* shade = leaf->child("vlak")) tweens.to(shade->self(), 2, {{"alpha", 0.9}});
    }
    if (rt::DisplayObject* edge = door->child("rand")) tweens.to(edge->self(), 2, {{"x", 45}});
  }
  shell::Sounds::playSound("rattle", 0.5);
}

bool gang::releaseOnCorridorDoor() {
  const int frame = currentFrame();
  if (frame != 5 && frame != 6) return false;
  // From corridor 5 the three doors lead to frames 7, 8 and 9, from corridor 6 to 10, 11 and 12.
  // Frame 12 is not a guest's door and has its own case in releaseBeforeDoor.
  const int firstDoorFrame = frame == 5 ? 7 : 10;
  for (int i = 0; i < 3; ++i) {
    const std::string name = "deur" + std::to_string(i + 1);
    if (has(name) && clickedOn(name)) {
      shell_.openScreen(shell::screen::corridor, firstDoorFrame + i);
      return true;
    }
  }
  return false;
}

bool gang::releaseBeforeDoor() {
  const int frame = currentFrame();
  if (isGuestDoor(frame)) {
    // Frame 7 is guest 1 and frame 11 guest 5. Once the guest's dish entry is no longer 0, the
    // release gets the closed door instead of a knock.
    const int guest = frame - 6;
    const bool cooked = shell::entry(progress_, {shell::slot::dish, guest}) != 0;
    shell_.openMenu(cooked ? shell::menu::closedDoor : shell::menu::knock, guest);
    return true;
  }
  if (frame == 12) {
    // Slot 12 still 0 means no dinner yet: the check below answers that as well.
    shell_.openMenu(shell::ProgressView(progress_).allServed() ? shell::menu::knock : shell::menu::closedDoor, shell::level::finale);
    return true;
  }
  return false;
}

void registerGang() {
  shell::Main::registerScreen(shell::screen::corridor, [](shell::Main& m, int frame, int flag) {
    return std::make_shared<gang>(m.progress(), m, frame, flag);
  });
}
