// A script the headless driver recorded (a test's clicks, as the drive tool
// plays them) played into the running game, tick by tick as it was recorded,
// so that a measured session in the real window is the same game every time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/geom.h"

namespace rt {
class Runtime;
}

namespace native {

class Replay {
 public:
  // The script's steps; none, with the first line not understood in `error`,
  // when the file cannot be read or asks for more than recorded input.
  static std::optional<Replay> read(const std::filesystem::path& file, std::string* error);

  // Gives the game what falls before its next tick; false once the script has ended.
  bool beforeTick(rt::Runtime& runtime);
  // Runs at each `capture` line of the script.
  std::function<void()> onCapture;

 private:
  enum class Kind { Frames, Press, Release, Move, Seed, Capture };
  struct Step {
    Kind kind;
    rt::Point at;
    uint64_t count = 0;  // frames to wait, or the seed
  };
  std::vector<Step> steps_;
  size_t next_ = 0;
  uint64_t waiting_ = 0;  // ticks left of the current `frames` step
};

}  // namespace native
