// Level 1, the deer's room: a hunting lodge with a bar and a lab. The deer
// wants a Bloody Mary; the room's mechanisms make its ingredients, and the
// deer, once he has drunk it, is the main ingredient of his dinner.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <map>
#include <string_view>
#include <vector>

#include "engine/level.h"
#include "runtime/tween.h"

namespace engine {
class CubeTest;
}

class wereld10 : public engine::Level {
 public:
  wereld10(int levelNum, shell::Main& shell, engine::CubeTest& engine);

  void createWereld(int position, engine::ObjectList& objects, engine::InfoEntry& info) override;
  void makeTurning(int position, engine::ObjectList& objects) override;
  int whatClick(int position, rt::Clip* object) override { return -1; }
  void hitItem(int position, rt::Clip* object, bool released, int selectedItem) override;
  int selectItem(int item) override { return 0; }

 private:
  using Action = std::function<void(wereld10&, rt::Clip*, int)>;
  struct Route {
    int position;
    std::vector<int> objects;
    Action action;
  };
  static const std::vector<Route>& routes();
  static const std::vector<engine::Restorer<wereld10>>& restoreSteps();

  // The deer, the bar and the antler trophy.
  void clickHert(rt::Clip* deer, int item);
  void makeHert(rt::Clip* deer);
  void deerGesture(rt::Clip* deer);
  void returnGesture(rt::Clip* deer);
  void clickCocktail(rt::Clip* glass, int item);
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

  // Level-info slots.
  void setInfo(int position, int index, double value);
  // Bottle contents, bottle 1 to 3, as the cabinet's entry holds them.
  std::array<double, 3> bottles() const;
  void setBottles(const std::array<double, 3>& contents);

  // A close-up object's new frame, copied to its figure in the wall view.
  void setCopied(rt::Clip* object, int frame, int wallObject, int wall);
  // Plays a child clip from where it is and stops it on `frame` (its last when 0).
  void playTo(rt::Clip* clip, int frame = 0);
  // A child moved up 50 px and brought back to its place.
  void drop(rt::DisplayObject* part, rt::Ease ease);
  double startY(rt::DisplayObject* part);
  static void play(std::string_view sound, double volume = 1);

  // What one view keeps on its objects; all of it ends with the view.
  std::map<const rt::DisplayObject*, double> startY_;
  int usingBottle = 0;
  std::deque<int> mothClicks;
  bool mothMoving = false;
  bool deerMoving = false;
  bool restRecorded = false;
  std::map<const rt::DisplayObject*, double> restRotation;
  bool trophyMoving = false;
  int linksTarget = 0;
  bool linksStepping = false;
};

void registerDeerRoom();
