// What a player can ask the desktop program to print once a second: how long
// its frames took (median, p99, worst), how many renders an unchanged stage
// spared, and the process's resident memory, now and at its peak so far.
#pragma once

#include <cstdio>
#include <vector>

namespace native {

class FrameStats {
 public:
  explicit FrameStats(std::FILE* out = stdout) : out_(out) {}

  // A pass of the loop that ticked or drew: its work in milliseconds.
  void frame(double ms) { times_.push_back(ms); }
  // Prints one line when a second has passed since the last; `now` in seconds,
  // `skipped` the renders an unchanged stage has spared so far.
  void report(double now, int skipped);

 private:
  std::FILE* out_;
  std::vector<double> times_;
  int skippedBefore_ = 0;
  double since_ = -1;
};

// Resident memory of this process in megabytes, now and the most it has had;
// 0 where it cannot be read.
double residentMegabytes();
double peakResidentMegabytes();

}  // namespace native
