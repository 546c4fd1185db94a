// The kitchen (screen 12): the toad cook at his pan. He gives hints until a
// guest's meat comes in; then a click offers that guest's dish, and cooking it
// fixes the dish result and leads on to the dining room.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "shell/main.h"

class kitchen : public shell::Screen, public shell::CookingScreen {
 public:
  // The argument is not used.
  kitchen(shell::Record& progress, shell::Main& shell, int argument);
  void update() override;
  void startCooking(int guest) override;

 private:
  // What the pan carries: `used` once cooking began; `step` the toad's talk step
  // before cooking, the cooking round during it.
  struct PanState {
    bool used = false;
    std::optional<int> step;
  };

  void clickThis();
  int guestToCook() const;
  void talk();
  void rockPan();
  void toadReacts();
  void cookRound(int guest);
  void toss();
  void shake();
  void endCooking(int guest);
  std::vector<rt::DisplayObject*> foodInPan() const;
  double startY(rt::DisplayObject* food);
  double startX(rt::DisplayObject* food);

  shell::Main& thisStage;
  shell::Record& progress_;
  int tel = 0;
  int doden = 0;
  rt::Clip* pan_ = nullptr;
  rt::Clip* hoofd_ = nullptr;
  std::shared_ptr<rt::Clip> recept_;
  PanState pan;
  double panX_ = 0;
  std::map<rt::DisplayObject*, double> startY_, startX_;
};

void registerKitchen();
