// One running game: its stage, clock, tweens, timers, library, random source,
// log and the services of the platform it runs on.
#pragma once

#include <memory>
#include <vector>

#include "library.h"
#include "log.h"
#include "random.h"
#include "services.h"
#include "stage.h"
#include "tween.h"

namespace rt {

class Runtime {
 public:
  // Every per-frame amount in the game is per tick of this rate.
  static constexpr int kFrameRate = 30;
  static constexpr double kTickSeconds = 1.0 / kFrameRate;

  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  // The runtime game code talks to; set while one exists.
  static Runtime& current();
  static bool exists();

  Stage& stage() { return *stage_; }
  const std::shared_ptr<Stage>& stagePtr() const { return stage_; }
  Tweens& tweens() { return tweens_; }
  Timers& timers() { return timers_; }
  Library& library() { return library_; }
  Random& random() { return random_; }

  void addLogSink(LogSink* sink) { sinks_.push_back(sink); }
  void removeLogSink(LogSink* sink);
  void writeLog(std::string_view line);

  // Platform services; the runtime does not own them. Null ones are silent.
  Audio* audio = nullptr;
  LocalStore* store = nullptr;
  BrowserOpener* browser = nullptr;
  Analytics* analytics = nullptr;
  SaveFiles* saveFiles = nullptr;

  // One tick of the fixed frame rate: clock, tweens, timers, clips, frame events.
  void tick();
  uint64_t frameCount() const { return frames_; }
  double time() const { return static_cast<double>(frames_) / kFrameRate; }

 private:
  std::shared_ptr<Stage> stage_;
  Tweens tweens_;
  Timers timers_;
  Library library_;
  Random random_;
  std::vector<LogSink*> sinks_;
  uint64_t frames_ = 0;
};

// Shorthands for game code.
inline Tweens& tweens() { return Runtime::current().tweens(); }
inline Timers& timers() { return Runtime::current().timers(); }
inline Library& library() { return Runtime::current().library(); }
inline double random() { return Runtime::current().random().next(); }

}  // namespace rt
