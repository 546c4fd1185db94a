// The inventory panel of a room: 18 slots along the right edge, items picked
// up, selected, moved and used, saved with the level after every change.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "runtime/clip.h"

namespace engine {

class CubeTest;

class Inventory {
 public:
  static constexpr int kSlots = 18;
  static constexpr int inventNum = 19;
  static constexpr int inventHoogte = 6;
  static constexpr double inventHeight = 480.0 / 7;
  static constexpr double inventY = 5;
  static constexpr double kColumn = 75;
  static constexpr double startX = 755;

  // Builds the panel (asset inventoryMC) with its 18 cells; the engine adds `panel()` to itself.
  explicit Inventory(CubeTest& engine);
  ~Inventory();

  const std::shared_ptr<rt::Clip>& panel() const { return panel_; }
  void loadInventory(std::vector<int>& saved);
  // Adds the item (add true) at the first free slot or the given one, or removes the item in slot `itemOrSlot`.
  void setInventory(int itemOrSlot, bool add = false, int slot = -1);
  void useItem();
  void selectInventory(bool released);
  // The press left of the panel while it is out slides it back (the arrow keeps its turn).
  void slideBackFromPress();
  void updateHover();

  bool slidOut() const;
  int breed() const { return breed_; }
  int selectedNum() const { return selectedNum_; }
  // Item numbers by slot, 1 to 18 (entry 0 unused): what the level saves.
  std::vector<int>& inventNumArray() { return inventNumArray_; }
  rt::Clip* cell(int slot) const;
  rt::Clip* item(int slot) const;

  // The name of an item number ("???" where it has none).
  static std::string itemName(int item);

 private:
  struct State;
  CubeTest& engine_;
  std::shared_ptr<rt::Clip> panel_;
  std::vector<int> inventNumArray_;
  int breed_ = 0;
  int selectedNum_ = -1;
  std::unique_ptr<State> s_;
};

}  // namespace engine
