// Level 6, the hotel lobby: the hub between the guests' rooms, the kitchen,
// the dining room and the lift, shown by day or by night.
#pragma once

#include <functional>
#include <vector>

#include "engine/level.h"

namespace engine {
class CubeTest;
}

class wereld10_6 : public engine::Level {
 public:
  wereld10_6(int levelNum, shell::Main& shell, engine::CubeTest& engine);

  void createWereld(int position, engine::ObjectList& objects, engine::InfoEntry& info) override;
  void makeTurning(int position, engine::ObjectList& objects) override;
  void update() override;
  int whatClick(int position, rt::Clip* object) override { return -1; }
  void hitItem(int position, rt::Clip* object, bool released, int selectedItem) override;
  int selectItem(int item) override { return 0; }
  void remove() override;

  // Slot 9 of the progress record: 1 or more is day.
  bool isDay() const;
  // Guests whose main ingredient is in the kitchen.
  int deadCount() const;

 private:
  // The click table: ordered rows, the first that matches acts.
  enum class When { Always, Day, Night, FrameAtMost4 };
  using Action = std::function<void(wereld10_6&, rt::Clip*)>;
  struct Route {
    int position;  // 0 for any
    std::vector<int> objects;
    When when;
    Action action;  // on the release
  };
  static const std::vector<Route>& routes();

  void clickDinner(rt::Clip* door);
  void clickLift(rt::Clip* lift);
  void makeLift(rt::Clip* lift);
  void makeWindow(rt::Clip* window);
  void makeEetkamer(rt::Clip* door);
  void makeSafeSlots(rt::Clip* safe, const engine::InfoEntry& safeInfo);
  void takeOutPickedCocktails(engine::ObjectList& objects);
  void makeGuests(int position, engine::ObjectList& objects);
  void playEvery(int period, rt::Clip* object, const char* child, const char* sound);
  rt::Clip* object(int n) const;
  void takeOut(engine::ObjectList& objects, int n);

  int doden = 0;
  int frameCount = 0;
  bool liftMoving = false;
  double liftRestY = 0;
  std::vector<rt::Tweenable*> tweened;  // killed on removal
};

void registerLobby();
