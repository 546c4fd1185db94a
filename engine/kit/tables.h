// The rows a level's tables header fills in beside its routes and restore
// steps: named level-info cells, lists kept in cells, copies of an object's
// frame between views, and the parallax of the outside behind windows.
#pragma once

#include "shell/progress.h"

namespace engine {

// One cell of the level-info table: [position][index].
struct Cell {
  int position;
  int index;
};

// A list of numbers kept in consecutive cells of one position's row, from
// `first` on. A row holds kObjects cells and a save keeps numbers only, so a
// list lives within one row; `fits` says so at compile time.
struct CellList {
  int position;
  int first;
  int count;
  constexpr bool fits() const {
    return position >= 0 && position < shell::kPositions && first >= 0 && count >= 0 &&
           first + count <= shell::kObjects;
  }
  constexpr Cell at(int k) const { return {position, first + k}; }
};

// An object shown in two views: the frame set on either is set on the other.
struct Copy {
  int position;
  int object;
  int otherPosition;
  int otherObject;
};

// A child of an object that shifts with the room's tilt by `factor` (the
// outside behind a window); `slot` is one of the engine's three turning slots.
struct ParallaxRow {
  int position;
  int object;
  int slot;
  const char* child;
  double factor;
};

}  // namespace engine
