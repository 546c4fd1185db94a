// Level 6, the hotel lobby: the hub between the guests' rooms, the kitchen,
// the dining room and the lift, shown by day or by night. Its characters and
// the cocktail evening are in characters.cpp, the night puzzles in night.cpp.
#pragma once

#include <vector>

#include "engine/level.h"

namespace lobby {
struct Guest;
}

class wereld10_6 : public engine::Room<wereld10_6> {
 public:
  wereld10_6(int levelNum, shell::Main& shell, engine::CubeTest& engine);

  void createWereld(int position, engine::ObjectList& objects, engine::InfoEntry& info) override;
  void update() override;

 private:
  friend class engine::Room<wereld10_6>;
  static const std::vector<engine::Route<wereld10_6>>& routes();
  static const std::vector<engine::Restorer<wereld10_6>>& restoreSteps();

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
  void clickSleutelKast(const engine::Click& click);
  void makeKluis(rt::Clip* safe);
  void clickKluis(rt::Clip* safe, int item);
  void clickLampje(rt::Clip* lamp);

  void playEvery(int period, rt::Clip* object, const char* child, const char* sound);

  int doden = 0;
  int frameCount = 0;
  double liftRestY = 0;
};

void registerLobby();
