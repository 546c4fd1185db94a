// Level 6, the hotel lobby: the hub between the guests' rooms, the kitchen,
// the dining room and the lift, shown by day or by night. Its characters and
// the cocktail evening are in characters.cpp, the night puzzles in night.cpp.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/level.h"
#include "runtime/tween.h"

namespace engine {
class CubeTest;
}

namespace lobby {
struct Guest;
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

  // Slot 9 of the progress record: 1 or more is day.
  bool isDay() const;
  // Guests whose main ingredient is in the kitchen.
  int deadCount() const;

 private:
  // The click table: ordered rows, the first that matches acts.
  enum class When { Always, Day, Night, FrameAtMost4 };
  struct Click {
    bool released;
    int item;  // the selected inventory item, 0 or -1 for none
  };
  using Action = std::function<void(wereld10_6&, rt::Clip*, const Click&)>;
  struct Route {
    int position;  // 0 for any
    std::vector<int> objects;
    When when;
    Action action;
    bool onPress = false;  // also acts on the press
  };
  static const std::vector<Route>& routes();
  static const std::vector<engine::Restorer<wereld10_6>>& restorers();

  // Doors and the lift.
  void clickDinner(rt::Clip* door);
  void clickLift(rt::Clip* lift);
  void makeLift(rt::Clip* lift);
  void makeWindow(rt::Clip* window);
  void makeEetkamer(rt::Clip* door);
  void takeOutPickedCocktails(engine::ObjectList& objects);
  void makeGuests(int position, engine::ObjectList& objects);

  // The characters.
  void makeKraai(rt::Clip* crow);
  void clickKraai(rt::Clip* crow);
  void clickGuest(const lobby::Guest& guest, rt::Clip* object, int item);
  void checkCocktials(rt::Clip* guest, const lobby::Guest& who);
  void endFirstEvening();
  void makePhone(rt::Clip* phone);
  void clickPhone(rt::Clip* phone);
  void clickOwl(rt::Clip* portrait);

  // The night puzzles.
  void makeComet(int position, engine::ObjectList& objects);
  void komeetInslag();
  void endBatChase();
  void makeBat(int position, engine::ObjectList& objects);
  void clickBat(rt::Clip* bat);
  void clickPiccolo(rt::Clip* bellboy);
  void makeSleutelKast(rt::Clip* cabinet);
  void clickSleutelKast(rt::Clip* cabinet, bool released);
  void makeKluis(rt::Clip* safe);
  void clickKluis(rt::Clip* safe, int item);
  void clickLampje(rt::Clip* lamp);

  // Moves a child up to where its frame places it, from `rise` pixels below.
  void riseInto(rt::DisplayObject* part, double rise, double seconds);
  void playEvery(int period, rt::Clip* object, const char* child, const char* sound);
  void talk(const std::string& line);
  rt::Clip* object(int n) const;
  void takeOut(engine::ObjectList& objects, int n);

  int doden = 0;
  int frameCount = 0;
  bool liftMoving = false;
  double liftRestY = 0;
  bool batMoving = false;
  // Talk steps of the characters in this view; a new view starts them again.
  std::map<const rt::Clip*, int> talkStep;
};

void registerLobby();
