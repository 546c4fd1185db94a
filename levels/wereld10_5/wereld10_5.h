// Level 5, the pigeon's room: a workshop of wires and lamps. The pigeon wants
// corn and, fed, frees a key; three sources of power light three lamps that
// charge the tesla coil beside her, and one strike of the coil ends her.
#pragma once

#include <array>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "engine/level.h"

class wereld10_5 : public engine::Room<wereld10_5> {
 public:
  wereld10_5(int levelNum, shell::Main& shell, engine::CubeTest& engine);

 private:
  friend class engine::Room<wereld10_5>;
  static const std::vector<engine::Route<wereld10_5>>& routes();
  static const std::vector<engine::Restorer<wereld10_5>>& restoreSteps();

  // The pigeon and the power.
  void clickDuif(rt::Clip* pigeon, int item);
  void makeDuif(rt::Clip* pigeon);
  void clickKastje(rt::Clip* cabinet, int item);
  void clickMachine(rt::Clip* machine, int item);
  void clickSchakel(rt::Clip* panel);
  void makeSchakel(rt::Clip* panel);
  void clickTesla(rt::Clip* coil);
  void strike(rt::Clip* coil);
  void makeWindow(rt::Clip* window);
  // A lamp lit by one of the three sources; the third charges the coil.
  void lightLamp(engine::Cell lamp);

  // The trap board, the peep box, the radio, the chest and the bird cage.
  void makeRabbit(rt::Clip* board);
  void clickRabbit(rt::Clip* board);
  void moveRabbit(rt::Clip* board);
  void makeKijkdoos(rt::Clip* box);
  void clickKijkdoos(rt::Clip* box, int item);
  void showSegments(rt::Clip* box, const std::vector<double>& segments);
  void startSpin(rt::Clip* box);
  void rotateSchijf(rt::Clip* box);
  void clickRadio(rt::Clip* radio);
  void clickChest(rt::Clip* chest);
  void makeContainer(rt::Clip* cage);
  void clickContainer(rt::Clip* cage, int item);
  bool clickLock(rt::Clip* cage, int lock, int item);

  // What one view keeps beyond the kit's view state; all of it ends with the view.
  bool keyRaised = false;
  // The trap board's game.
  struct TrapGame {
    std::array<std::array<rt::Clip*, 9>, 9> tiles{};  // [row][column]
    std::array<std::array<int, 9>, 9> state{};        // the tile's frame
    bool escaped = false, caught = false, cornered = false;
  } trap;
  // The peep box's spin.
  bool spinning = false;
  bool stopAsked = false;
  std::optional<int> spinCount;
  // The radio's needle and the places it has been.
  int place = 0;
  std::deque<int> history;
  // The cage's lever.
  bool leverPulled = false;
  std::optional<int> pulls;
};

void registerPigeonRoom();
