// The fixed 30 ticks a second from the browser's animation frames, and what
// the frames cost.
#pragma once

#include <nlohmann/json.hpp>

#include <vector>

namespace web {

class FrameClock {
 public:
  // Ticks due at `seconds` (the page's clock). After a stall (a hidden tab) at
  // most a few run at once and the rest of the backlog is dropped.
  int ticksFor(double seconds);
  // The milliseconds a drawn frame took (its ticks and its drawing).
  void note(double milliseconds);
  // Of the last drawn frames: count, median, p95 and the slowest, in milliseconds.
  nlohmann::json summary() const;

 private:
  double last_ = -1;
  double lag_ = 0;
  std::vector<double> costs_;  // a ring of the latest
  size_t next_ = 0;
};

}  // namespace web
