// The headless game driver: the real runtime with a virtual clock, scripted
// pointer and key input, recorded services and PNG capture. Tests and tools use it.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/headless/recorders.h"
#include "runtime/loader.h"
#include "runtime/runtime.h"

namespace headless {

struct DriverOptions {
  std::filesystem::path libraryDir;  // empty: no library
  std::filesystem::path iconsFile;   // empty: no icons
  std::filesystem::path soundsDir;   // generated sounds (<name>.wav); empty: every sound exists
  uint64_t seed = 1;
};

// What a driven game was given, as a script for the drive tool: pointer
// input and seeds line by line, the clock's steps between them merged into `frames N`.
// Played back by `drive` from the same start, it plays the same game.
class ScriptRecorder {
 public:
  void frames(int n) { pending_ += n; }
  void line(const std::string& command);
  // The script so far, one command a line.
  std::string text();

 private:
  void flush();
  int pending_ = 0;
  std::string text_;
};

class Driver {
 public:
  explicit Driver(const DriverOptions& options = {});
  ~Driver();

  rt::Runtime& runtime() { return *runtime_; }
  rt::Stage& stage() { return runtime_->stage(); }
  const std::vector<rt::LoadError>& libraryErrors() const { return libraryErrors_; }

  // Virtual clock.
  void advanceFrames(int n);
  // Runs after every tick of the clock (a tool measuring each frame drawn).
  std::function<void()> afterTick;
  void advanceSeconds(double s);
  double time() const { return runtime_->time(); }
  // Fixes the random sequence from here on.
  void seed(uint64_t s);

  // Pointer input at stage points.
  void press(rt::Point p);
  void release(rt::Point p);
  void move(rt::Point p);
  void click(rt::Point p);  // press, one frame, release
  // Press at `from`, move to `to` over `frames` frames (one move a frame), release there.
  void drag(rt::Point from, rt::Point to, int frames = 10);

  // Key input by name ("Escape", "Space", "Alt+Enter"; see rt::keyByName);
  // false (and nothing sent) for a name that is no key.
  bool keyDown(std::string_view name);
  bool keyUp(std::string_view name);

  // An object by a path of child names from the stage ("menu/continueBut").
  rt::DisplayObject* find(std::string_view path) const;
  // A stage point where a press reaches that object (it, or something inside
  // it, is the topmost thing there), nearest its centre; none when covered or hidden.
  std::optional<rt::Point> pointOn(const rt::DisplayObject& object) const;
  // Clicks an object found by path; false (and nothing pressed) when it cannot be reached.
  bool clickOn(std::string_view path);

  // What the services saw.
  RecordingAudio audio;
  MemoryStore store;
  RecordingOpener opener;
  RecordingAnalytics analytics;
  rt::MemoryLog log;

  // The display tree under an object (stage when null) as JSON: names, types,
  // frames, visibility, positions.
  nlohmann::json tree(const rt::DisplayObject* root = nullptr, int depth = 8) const;
  // Clock, pointer, sounds, links, analytics, store and log, plus `extraState`.
  nlohmann::json state() const;
  std::function<nlohmann::json()> extraState;

  // When set, every press, release, move, frame and seed is written to it.
  ScriptRecorder* script = nullptr;

  // Renders the stage to a PNG of 800 by 480 times `scale`.
  bool capture(const std::filesystem::path& png, double scale = 1) const;

 private:
  std::unique_ptr<rt::Runtime> runtime_;
  std::vector<rt::LoadError> libraryErrors_;
};

}  // namespace headless
