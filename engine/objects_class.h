// Puzzle widgets that levels drive from their hitItem on a release: a sliding
// drawer, a cabinet that hands out its items, a chest with a combination lock.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "runtime/clip.h"
#include "runtime/tween.h"

namespace shell {
class Main;
}

namespace engine {

class CubeTest;

class ObjectsClass {
 public:
  ObjectsClass(shell::Main& shell, CubeTest& engine, int levelNum);

  void clickLade(rt::Clip* drawer, int contentItem, int heldItem, int keyItem = -1, double distance = 80);
  void setKastje(rt::Clip* cabinet, int heldItem = -1, int keyItem = -1, bool noToggle = false);
  void setChest(rt::Clip* chest, int symbolsPerReel, const std::vector<int>& code, int contentItem = -1);
  // Whether the pointer lies on the child's visible shape; a missing child logs "NO ITEM TO CLICK".
  bool clickedOn(const rt::DisplayObject* child) const;
  void remove();

 private:
  // What a widget's child keeps while the level clip lives: a drawer part's
  // start y, a reel's pos. Weak, so it goes with the child.
  struct ChildState {
    std::weak_ptr<rt::Tweenable> child;
    std::optional<double> startY;
    std::optional<int> pos;
  };
  ChildState& stateOf(rt::DisplayObject& child);
  static void tweenTo(rt::DisplayObject* o, double seconds, rt::PropList props);

  shell::Main* thisStage;
  CubeTest* thisWorld;
  int levelNum;
  std::vector<ChildState> childStates_;
};

}  // namespace engine
