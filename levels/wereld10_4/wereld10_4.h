// Level 4, the rabbit's room: a magician's room. The rabbit's tricks give a
// card and a key, the flowers in his hat open the head trick, the cups give an
// eye; the cards, the useless box and the ring box give the other keys, which
// open the cabinet of swords for the box the rabbit ends in.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <vector>

#include "engine/level.h"

class wereld10_4 : public engine::Room<wereld10_4> {
 public:
  wereld10_4(int levelNum, shell::Main& shell, engine::CubeTest& engine);

  void update() override;

 private:
  friend class engine::Room<wereld10_4>;
  static const std::vector<engine::Route<wereld10_4>>& routes();
  static const std::vector<engine::Restorer<wereld10_4>>& restoreSteps();

  // The rabbit and his tricks.
  void clickKonijn(rt::Clip* rabbit, int item);
  void makeKonijn(rt::Clip* rabbit);
  bool trickOnArm(rt::Clip* rabbit);
  void clickBloemen(const engine::Click& click);
  void releaseBloemen(rt::Clip* hat);
  void makeHoed(rt::Clip* hat);
  void clickBalletje(rt::Clip* game);
  void startMove(rt::Clip* game);
  void nextMove(rt::Clip* game, int kind, double step, int count);
  void endMove(rt::Clip* game, double step, int count);
  void liftCup(rt::Clip* game, int cup);
  void dropCup(rt::Clip* game, int cup);
  bool cupRaised(rt::Clip* game, int cup) const;
  void clickWeirdHall(rt::Clip* hall);
  void makeWeirdHall(rt::Clip* hall);
  void moveKonijn(rt::Clip* door);
  void makeWindow(rt::Clip* window);

  // The cards, the locks and the sword box.
  void clickBord(const engine::Click& click);
  void makeBord(rt::Clip* board);
  void checkBord(rt::Clip* board);
  void placeCard(int card, double x, double y);
  void clickLamp(rt::Clip* bed, int item);
  void clickUseless(rt::Clip* box, int item);
  void clickRingBox(rt::Clip* box, int item);
  void clickSlotKast(rt::Clip* cabinet, int item);
  bool openSlotKast(rt::Clip* cabinet, int item);
  void makeSlotKast(rt::Clip* cabinet);
  void clickBox(rt::Clip* box, int item);
  void makeBox(rt::Clip* box);
  std::vector<int> swordsInBox() const;
  void removeSword(rt::Clip* box, int slot);
  void clickOwl(rt::Clip* owl, int item);

  // What one view keeps beyond the kit's view state; all of it ends with the view.
  std::optional<int> rabbitClicks;
  std::optional<double> headScale;
  std::array<rt::Point, 4> flowerHomes{};
  struct Cups {
    std::array<rt::Point, 3> homes{};
    bool recorded = false;
    int place = 1;  // the cup the ball lies under
    bool started = false, shuffling = false, waiting = false, wrong = false;
  } cups;
  std::map<const rt::DisplayObject*, double> restX;
};

void registerRabbitRoom();
