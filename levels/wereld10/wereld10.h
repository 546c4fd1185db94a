// Level 1, the deer's room: a hunting lodge with a bar and a lab. The deer
// wants a Bloody Mary; the room's mechanisms make its ingredients, and the
// deer, once he has drunk it, is the main ingredient of his dinner.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <vector>

#include "engine/level.h"

class wereld10 : public engine::Room<wereld10> {
 public:
  wereld10(int levelNum, shell::Main& shell, engine::CubeTest& engine);

 private:
  friend class engine::Room<wereld10>;
  static const std::vector<engine::Route<wereld10>>& routes();
  static const std::vector<engine::Restorer<wereld10>>& restoreSteps();

  // The deer, the bar and the antler trophy.
  void clickHert(rt::Clip* deer, int item);
  void makeHert(rt::Clip* deer);
  void deerGesture(rt::Clip* deer);
  void returnGesture(rt::Clip* deer);
  void clickCocktail(rt::Clip* mixer, int item);
  void clickGewei(rt::Clip* trophy, int item);
  void advanceLinks(rt::Clip* trophy);
  void stepLinks(rt::Clip* trophy);
  void rock(rt::DisplayObject* part, double degrees, std::function<void()> done = {});

  // The mechanisms.
  void clickStolp(rt::Clip* jar, int item);
  void makeStolp(rt::Clip* jar);
  void clickGaslamp(rt::Clip* lamp, int item);
  void clickMolen(rt::Clip* mill, int item);
  void makeMolen(rt::Clip* mill);
  void clickLab(rt::Clip* lab, int item);
  void makeLab(rt::Clip* lab);
  void clickFlessen(rt::Clip* cabinet, int item);
  void makeFlessen(rt::Clip* cabinet);
  void gieten(rt::Clip* cabinet, int from, int to);
  void poseBottles(rt::Clip* cabinet);
  void fillBottles(rt::Clip* cabinet, double seconds);
  void clickRaam(rt::Clip* window, int item);
  void makeRaam(rt::Clip* window);
  void clickRaam2(rt::Clip* window, int item);
  void makeRaam2(rt::Clip* window);
  void clickMotten(rt::Clip* mothCase, int item);
  void flutter(rt::Clip* mothCase, int moth);
  void clickWeegschaal(rt::Clip* scale, int item);
  void makeWeegschaal(rt::Clip* scale) { showWeights(scale, true); }
  void showWeights(rt::Clip* scale, bool setAngles);
  double balance() const;
  void makeChestOnWall(rt::Clip* chest);

  // Bottle contents, bottle 1 to 3.
  std::array<double, 3> bottles() const;
  void setBottles(const std::array<double, 3>& contents);

  // What one view keeps beyond the kit's view state; all of it ends with the view.
  int usingBottle = 0;
  std::deque<int> mothClicks;
  bool restRecorded = false;
  int linksTarget = 0;
  bool linksStepping = false;
};

void registerDeerRoom();
