/*
 * Turns uneven frame times into whole ticks, carrying the unused remainder in lag_, and separately
 * keeps recent frame costs.
 */
#include "platform/web/frame_clock.h"

#include <algorithm>

#include "runtime/runtime.h"

namespace web {

namespace {
constexpr int kMaxCatchUpTicks = 4;
constexpr double kTickSeconds = rt::Runtime::kTickSeconds;
constexpr size_t kKept = 600;  // twenty seconds of frames
}  // namespace

int FrameClock::ticksFor(double seconds) {
  if (last_ < 0) last_ = seconds - kTickSeconds;  // the first frame ticks once
  // A clock that steps back adds no lag.
  lag_ += std::max(0.0, seconds - last_);
  last_ = seconds;
  int ticks = 0;
  for (; lag_ >= kTickSeconds && ticks < kMaxCatchUpTicks; ++ticks) lag_ -= kTickSeconds;
  // After a 1 s gap 4 ticks run and the rest is dropped; a remainder shorter than a tick stays for
  // the next frame.
  if (lag_ >= kTickSeconds) lag_ = 0;
  return ticks;
}

void FrameClock::note(double milliseconds) {
  if (costs_.size() < kKept) {
    costs_.push_back(milliseconds);
  } else {
    // Once the ring is full, next_ has wrapped to 0 and points at the oldest cost.
    costs_[next_] = milliseconds;
  }
  next_ = (next_ + 1) % kKept;
}

nlohmann::json FrameClock::summary() const {
  if (costs_.empty()) return {{"frames", 0}};
  std::vector<double> sorted = costs_;
  std::sort(sorted.begin(), sorted.end());
  // Of 10 costs the median is index 5, without averaging.
  auto at = [&](double share) { return sorted[std::min(sorted.size() - 1, static_cast<size_t>(share * sorted.size()))]; };
  return {{"frames", sorted.size()}, {"median", at(0.5)}, {"p95", at(0.95)}, {"max", sorted.back()}};
}

}  // namespace web
