// Every frame of a driven game drawn as the window draws it, and timed: what
// the renderer costs over a whole recorded session, at one scale.
#pragma once

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include "platform/cairo/cairo_canvas.h"
#include "runtime/render.h"
#include "runtime/stage.h"

namespace drive {

// Whether the middle of a frame (where a room or a screen is shown, inside the
// panels around it) is all black: a fade has it black while the next view is built.
bool blackInTheMiddle(const platform::CairoCanvas& canvas);

class FrameTimes {
 public:
  // In time: each tick waits out its time as the window's loop does, asleep,
  // and the next frame finds the processor as a window's frame finds it.
  FrameTimes(double scale, bool inTime);
  // Draws the stage after a tick; `where` names what the game shows.
  void frame(rt::Stage& stage, double seconds, int where);
  // Frames over 16.7 and 33 ms, shown and under a black fade, and the slowest shown.
  void report(std::ostream& out) const;
  // The frame last drawn, as a PNG.
  bool writePng(const std::string& path) const { return canvas_.writePng(path); }

 private:
  struct Shown {
    double ms, seconds;
    int where, redrawn;
  };
  double scale_;
  bool inTime_;
  std::chrono::steady_clock::time_point due_{};
  platform::CairoCanvas canvas_;
  rt::Renderer renderer_;
  int frames_ = 0;
  std::vector<Shown> shown_;
  std::vector<double> black_;  // frame times in ms
};

}  // namespace drive
