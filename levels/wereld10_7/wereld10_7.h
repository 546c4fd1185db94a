// Level 7, the owner's room: the finale. The owl speaks his last lines while
// the player looks into his five tanks; his bell jar opens onto a cube that
// leads out into a world of trees and mist, where eight black cubes bring a
// lift that rides up to the end of the game. The owl, his bell jar and the
// cube are in owl.cpp; the world outside and the ride in outside.cpp.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/level.h"
#include "shell/owner_lines.h"

class wereld10_7 : public engine::Room<wereld10_7> {
 public:
  wereld10_7(int levelNum, shell::Main& shell, engine::CubeTest& engine);

  void createWereld(int position, engine::ObjectList& objects, engine::InfoEntry& info) override;

 private:
  friend class engine::Room<wereld10_7>;
  static const std::vector<engine::Route<wereld10_7>>& routes();
  static const std::vector<engine::Restorer<wereld10_7>>& restoreSteps();

  // The tanks, each with its water cycle.
  void clickTank(rt::Clip* tank);
  void makeTank(rt::Clip* tank);
  void makeBellen(rt::Clip* tank);
  void clickBat(rt::Clip* bat);

  // The owl, his bell jar and the cube in it.
  void clickOwl(rt::Clip* owl);
  void makeOwl(rt::Clip* owl);
  void clickStolp(rt::Clip* jar);
  void raiseLid(rt::Clip* jar);
  void clickCube(rt::Clip* cube);

  // The world outside, the mist and the ride up.
  void clickBomen(rt::Clip* outside);
  void makeBomen(int position, engine::ObjectList& objects);
  void takeBlackCube(rt::Clip* outside, int cube);
  void makeMist(int position, engine::ObjectList& objects);
  void makeLift(rt::Clip* lift);
  void clickEndScene(rt::Clip* scene);
  void makeEndScene(rt::Clip* scene);

  // The owl's line voiced by `sound`, from the owner's lines table.
  void speak(std::string_view sound);
  struct Chance {
    std::string_view sound;
    double chance;
  };
  // The first sound whose chance comes up, each drawn in turn; `otherwise` when none does.
  static std::string_view oneOf(std::initializer_list<Chance> chances, std::string_view otherwise);
  bool allBlackCubesTaken() const;
  std::vector<shell::OwnerLine> lines;  // read at the owl's first line in this view
  // Set once a click on the end scene has ended the game.
  bool ended = false;
};

void registerOwnerRoom();
