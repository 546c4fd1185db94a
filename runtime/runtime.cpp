#include "runtime.h"

#include <algorithm>

namespace rt {

namespace {
// Runtimes in the order they were made; the newest one is current. A runtime
// may end before a newer one (tests replace their driver), so this is a list.
std::vector<Runtime*>& live() {
  static std::vector<Runtime*> runtimes;
  return runtimes;
}
}  // namespace

Runtime::Runtime() : stage_(std::make_shared<Stage>()) { live().push_back(this); }

Runtime::~Runtime() {
  // The stage goes first, while this runtime is still current for anything
  // its objects do on the way out.
  stage_->removeChildren();
  auto& l = live();
  l.erase(std::remove(l.begin(), l.end(), this), l.end());
}

Runtime& Runtime::current() { return *live().back(); }
bool Runtime::exists() { return !live().empty(); }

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
  if (store) store->settle();
}

}  // namespace rt
