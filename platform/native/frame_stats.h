// What a player can ask the desktop program to print once a second: how long
// its frames took (median, p99, worst, and where the worst one's time went),
// how many renders an unchanged stage spared, and the process's resident
// memory, now and at its peak so far.
#pragma once

#include <cstdio>
#include <vector>

namespace native {

class FrameStats {
 public:
  explicit FrameStats(std::FILE* out = stdout) : out_(out) {}

  // A pass of the loop that ticked or drew, its parts in milliseconds: the
  // game's ticks, drawing the stage, and showing it on the screen.
  struct Frame {
    double ticks = 0, draw = 0, present = 0;
    double total() const { return ticks + draw + present; }
  };
  void frame(const Frame& f) {
    times_.push_back(f.total());
    if (f.total() >= worst_.total()) worst_ = f;
  }
  // Prints one line when a second has passed since the last; `now` in seconds,
  // `skipped` the renders an unchanged stage has spared so far.
  void report(double now, int skipped);

 private:
  std::FILE* out_;
  std::vector<double> times_;
  Frame worst_;
  int skippedBefore_ = 0;
  double since_ = -1;
};

// Resident memory of this process in megabytes, now and the most it has had;
// 0 where it cannot be read.
double residentMegabytes();
double peakResidentMegabytes();

}  // namespace native
