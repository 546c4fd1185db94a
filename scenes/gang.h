// The lift and the two guest floors: screen code 11. Each place is a frame of
// the clip `gang`; every move to another place is a new screen change.
#pragma once

#include <string_view>
#include <vector>

#include "runtime/tween.h"
#include "shell/main.h"

class gang : public shell::Screen {
 public:
  // `frame` is the place to show (below 1 counts as 1); the last level is not used.
  gang(shell::Record& progress, shell::Main& shell, int frame, int lastLevel);
  void update() override {}

 private:
  void startRide(int frame);
  void onPress();
  void onRelease();
  bool releaseOnExit();
  bool releaseOnLiftButton();
  bool releaseOnLiftDoor();
  bool releaseOnCorridorDoor();
  bool releaseBeforeDoor();
  void blinkBellboy();
  void openLiftDoor();
  std::vector<rt::Clip*> liftButtons() const;
  bool has(std::string_view name) const { return child(name) != nullptr; }
  bool hitShown(std::string_view name) const;

  shell::Record& progress_;
  bool doorOpen_ = false;
};

void registerGang();
