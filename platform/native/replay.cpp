/*
 * Reads a recorded script into a list of steps, one per line, and later feeds them to the running
 * game. `read` refuses the whole script at the first line it does not understand, so a replay
 * never starts on part of one. `beforeTick` is to be called once before each tick: it hands over
 * input up to the next wait, then counts that wait down.
 */
#include "platform/native/replay.h"

#include <fstream>
#include <sstream>

#include "runtime/runtime.h"

namespace native {

std::optional<Replay> Replay::read(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return std::nullopt;
  }
  Replay replay;
  // Counts skipped lines too, so the error names the line as an editor shows it.
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::istringstream words(line);
    std::string command;
    if (!(words >> command) || command == "state") continue;  // what the recording checked, not input
    // Starts as a capture, which has no arguments, so that command needs no branch of its own
    // below.
    Step step{Kind::Capture, {}, 0};
    bool understood = true;
    if (command == "frames") {
      step.kind = Kind::Frames;
      understood = static_cast<bool>(words >> step.count);
    } else if (command == "seed") {
      step.kind = Kind::Seed;
      understood = static_cast<bool>(words >> step.count);
    } else if (command == "press" || command == "release" || command == "move") {
      step.kind = command == "press" ? Kind::Press : command == "release" ? Kind::Release : Kind::Move;
      understood = static_cast<bool>(words >> step.at.x >> step.at.y);
    } else if (command != "capture") {
      understood = false;
    }
    if (!understood) {
      if (error) *error = file.string() + ":" + std::to_string(number) + ": not a recorded step: " + line;
      return std::nullopt;
    }
    replay.steps_.push_back(step);
  }
  return replay;
}

bool Replay::beforeTick(rt::Runtime& runtime) {
  rt::Stage& stage = runtime.stage();
  // Steps between two waits all land before the same tick; `frames 0` adds no wait, and the loop
  // goes on.
  while (waiting_ == 0 && next_ < steps_.size()) {
    const Step& step = steps_[next_++];
    switch (step.kind) {
      case Kind::Frames: waiting_ = step.count; break;
      case Kind::Press: stage.pointerDown(step.at); break;
      case Kind::Release: stage.pointerUp(step.at); break;
      case Kind::Move: stage.pointerMove(step.at); break;
      case Kind::Seed: runtime.random().seed(step.count); break;
      case Kind::Capture:
        if (onCapture) onCapture();
        break;
    }
  }
  // Still zero here means the steps have run out; input after the last wait has been delivered by
  // this same call.
  if (waiting_ == 0) return false;
  // With `frames 3`, this call and the next two answer true before further steps are taken.
  --waiting_;
  return true;
}

}  // namespace native
