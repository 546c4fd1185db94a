// The dining room (screen code 7): the dinner plays by itself, or the room
// stands empty and says why there is no dinner.
#pragma once

#include <memory>
#include <optional>

#include "shell/main.h"

class eetKamer : public shell::Screen {
 public:
  // Modes: 3 the empty room, 2 the meal, anything else the arrival at the table.
  eetKamer(shell::Record& record, shell::Main& shell, int mode = 1);

  // The guest whose dinner is served (0: none).
  int number() const { return number_; }

 private:
  void makeEmptyRoom();
  void setTable();
  void findServedGuest();
  void dressCloche();
  void startMeal();
  int hideTheDead();
  void closeGaps();
  void showIntro(int dead);
  void lastDinner();
  void crowSpeaks();
  void clickKamer();
  void liftCloche(rt::DisplayObject& lid);
  void endMovie();

  rt::Clip* guest(int g) const;
  rt::Clip* stolp() const;

  shell::Record& record_;
  int mode_;
  int number_ = 0;
  rt::Clip* kamer_ = nullptr;
  rt::Clip* achter_ = nullptr;
  double places_[5] = {0, 0, 0, 0, 0};
  std::optional<double> lidStart_;
  bool moving_ = false;
  bool ended_ = false;
  std::shared_ptr<rt::Clip> intro_;
};

void registerDiningRoom();
