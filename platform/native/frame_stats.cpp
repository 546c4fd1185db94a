/*
 * Turns the frame times gathered since the last report into one printed line, then empties them
 * for the next second. The times are sorted first, since the percentiles and the worst time are
 * read by position. The memory figures are read from /proc as the line is printed.
 */
#include "platform/native/frame_stats.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

namespace native {

namespace {

// Nearest rank, so the answer is a time really measured: of 60 times, p = 0.99 gives ceil(59.4) =
// 60, the last one. `sorted` must be in ascending order.
double percentile(std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  size_t rank = static_cast<size_t>(std::ceil(p * static_cast<double>(sorted.size())));
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

}  // namespace

void FrameStats::report(double now, int skipped) {
  // A negative start marks the first call, which only opens the window.
  if (since_ < 0) {
    since_ = now;
    skippedBefore_ = skipped;
  }
  if (now - since_ < 1) return;
  std::sort(times_.begin(), times_.end());
  std::fprintf(out_,
               "frames %3zu  median %6.2f ms  p99 %6.2f ms  worst %7.2f ms (ticks %6.2f draw %6.2f present %6.2f)"
               "  skipped %3d  resident %6.1f MB  peak %6.1f MB\n",
               times_.size(), percentile(times_, 0.5), percentile(times_, 0.99), times_.empty() ? 0 : times_.back(),
               worst_.ticks, worst_.draw, worst_.present, skipped - skippedBefore_, residentMegabytes(),
               peakResidentMegabytes());
  std::fflush(out_);
  times_.clear();
  worst_ = {};
  skippedBefore_ = skipped;
  since_ = now;
}

double residentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  // statm counts pages, not bytes.
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

double peakResidentMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr) / 1024.0;  // in kB
  return 0;
}

}  // namespace native
