// The scenes the frame benchmark renders: fixture symbols of the tests, a few
// costly looks (masks, tints, 3D, text), and a room full of icons.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "runtime/runtime.h"

namespace bench {

struct Scene {
  std::string name;
  // Fills the stage of a fresh runtime; false (with the reason) when it cannot.
  std::function<bool(rt::Runtime&, std::string& why)> build;
  // Device pixels per stage unit: the window's scale on a larger screen.
  double scale = 1;
  // For a scene that moves (a turn, a zoom, a save): called on each measured
  // frame with its number from 0, it starts the move on the frames it wants.
  std::function<void(rt::Runtime&, int frame)> step;
};

// The floor first: one full-stage cached image, what every steady frame costs at least.
std::vector<Scene> allScenes();

}  // namespace bench
