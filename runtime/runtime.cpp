#include "runtime.h"

#include <algorithm>

namespace rt {

namespace {
Runtime* g_current = nullptr;
}

Runtime::Runtime() : stage_(std::make_shared<Stage>()) {
  previous_ = g_current;
  g_current = this;
}

Runtime::~Runtime() {
  // The stage goes first, while this runtime is still current for anything
  // its objects do on the way out.
  stage_->removeChildren();
  g_current = previous_;
}

Runtime& Runtime::current() { return *g_current; }
bool Runtime::exists() { return g_current != nullptr; }

void Runtime::removeLogSink(LogSink* sink) { sinks_.erase(std::remove(sinks_.begin(), sinks_.end(), sink), sinks_.end()); }

void Runtime::writeLog(std::string_view line) {
  if (sinks_.empty()) {
    StderrLog().write(line);
    return;
  }
  for (LogSink* s : sinks_) s->write(line);
}

void Runtime::tick() {
  ++frames_;
  tweens_.update(time());
  timers_.update(time());
  stage_->tick();
}

}  // namespace rt
