/*
 * Times the drawing of stage frames and sums the times up as text. Each call of frame() counts one
 * tick, waits for its turn if asked to, and draws only when the renderer finds the stage changed.
 * The time then goes to one of two lists, depending on whether the middle of the picture came out
 * black, and report() reads both without changing them.
 */
#include "tools/drive/frame_times.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

#include "runtime/runtime.h"

namespace drive {

namespace {

// report() has "16.7 ms" and "33 ms" as fixed text, so a change here needs one there.
constexpr double kBudget = 1000.0 / 60, kTick = rt::Runtime::kTickSeconds * 1000;
constexpr size_t kListed = 12;

size_t over(const std::vector<double>& times, double ms) {
  return static_cast<size_t>(std::count_if(times.begin(), times.end(), [ms](double t) { return t > ms; }));
}

}  // namespace

// On a grid of its pixels.
bool blackInTheMiddle(const platform::CairoCanvas& canvas) {
  // Samples the centres of 8 by 8 cells over the middle half of the picture: at 800 pixels wide, x
  // runs 225, 275 and so on to 575.
  constexpr int kGrid = 8;
  for (int j = 0; j < kGrid; ++j) {
    for (int i = 0; i < kGrid; ++i) {
      const rt::Color c = canvas.pixel(canvas.width() / 4 + (2 * i + 1) * canvas.width() / (4 * kGrid),
                                       canvas.height() / 4 + (2 * j + 1) * canvas.height() / (4 * kGrid));
      // Lets a channel of 1 in 255 pass as black, but not 2.
      if (std::max({c.r, c.g, c.b}) > 1.5 / 255) return false;
    }
  }
  return true;
}

FrameTimes::FrameTimes(double scale, bool inTime)
    : scale_(scale),
      inTime_(inTime),
      canvas_(static_cast<int>(std::lround(rt::Stage::kWidth * scale)), static_cast<int>(std::lround(rt::Stage::kHeight * scale))) {}

void FrameTimes::frame(rt::Stage& stage, double seconds, int where) {
  ++frames_;
  if (inTime_) {
    const auto now = std::chrono::steady_clock::now();
    if (due_ > now) std::this_thread::sleep_until(due_);
    // Counts from the later of the two times, so a late frame moves the schedule on and is not
    // followed by a burst to catch up.
    due_ = std::max(now, due_) + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                      std::chrono::duration<double>(rt::Runtime::kTickSeconds));
  }
  if (renderer_.skipUnchanged(stage)) return;
  const auto start = std::chrono::steady_clock::now();
  canvas_.clear({0, 0, 0, 1});
  renderer_.render(canvas_, stage, rt::Matrix::scale(scale_, scale_));
  // Taken before the black test, so reading pixels back does not count as drawing.
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (blackInTheMiddle(canvas_)) {
    black_.push_back(ms);
    return;
  }
  shown_.push_back({ms, seconds, where, renderer_.stats.cacheRedraws});
}

void FrameTimes::report(std::ostream& out) const {
  std::vector<double> shown;
  for (const Shown& f : shown_) shown.push_back(f.ms);
  std::vector<Shown> slowest = shown_;
  // With fewer than 12 frames shown, the range stops at the end of the list.
  const auto listed = slowest.begin() + static_cast<std::ptrdiff_t>(std::min(kListed, slowest.size()));
  std::partial_sort(slowest.begin(), listed, slowest.end(), [](const Shown& a, const Shown& b) { return a.ms > b.ms; });
  slowest.erase(listed, slowest.end());
  out << "frames at " << scale_ << "x: " << frames_ << " ticks, " << shown_.size() + black_.size() << " drawn, "
      << frames_ - static_cast<int>(shown_.size() + black_.size()) << " unchanged\n"
      << "shown: " << over(shown, kBudget) << " over 16.7 ms, " << over(shown, kTick) << " over 33 ms\n"
      << "under a black fade: " << over(black_, kBudget) << " over 16.7 ms, " << over(black_, kTick) << " over 33 ms\n"
      << "slowest shown (ms, at s, screen, pictures made):\n";
  for (const Shown& s : slowest) out << "  " << s.ms << "  " << s.seconds << "  " << s.where << "  " << s.redrawn << "\n";
}

}  // namespace drive
