// The headless game driver: the real runtime with a virtual clock, scripted
// pointer input, recorded services and PNG capture. Tests and tools use it.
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

class Driver {
 public:
  explicit Driver(const DriverOptions& options = {});
  ~Driver();

  rt::Runtime& runtime() { return *runtime_; }
  rt::Stage& stage() { return runtime_->stage(); }
  const std::vector<rt::LoadError>& libraryErrors() const { return libraryErrors_; }

  // Virtual clock.
  void advanceFrames(int n);
  void advanceSeconds(double s);
  double time() const { return runtime_->time(); }

  // Pointer input at stage points.
  void press(rt::Point p);
  void release(rt::Point p);
  void move(rt::Point p);
  void click(rt::Point p);  // press, one frame, release
  // Press at `from`, move to `to` over `frames` frames (one move a frame), release there.
  void drag(rt::Point from, rt::Point to, int frames = 10);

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

  // Renders the stage to a PNG of 800 by 480 times `scale`.
  bool capture(const std::filesystem::path& png, double scale = 1) const;

 private:
  std::unique_ptr<rt::Runtime> runtime_;
  std::vector<rt::LoadError> libraryErrors_;
};

}  // namespace headless
