// Events dispatched to display objects: pointer, key, frame, stage and focus events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "keys.h"

namespace rt {

class DisplayObject;

enum class EventType {
  MouseDown,
  MouseUp,
  MouseMove,
  EnterFrame,
  AddedToStage,
  RemovedFromStage,
  Activate,
  Deactivate,
  KeyDown,
  KeyUp,
};

struct Event {
  EventType type;
  DisplayObject* target = nullptr;         // where the event happened
  DisplayObject* currentTarget = nullptr;  // whose listener runs now
  double stageX = 0, stageY = 0;
  KeyPress key;  // KeyDown and KeyUp
  bool propagationStopped = false;
  void stopPropagation() { propagationStopped = true; }
};

using Listener = std::function<void(Event&)>;
using ListenerId = uint64_t;

// Listeners of one object. Removal during dispatch is safe: a removed listener
// is not called again, not even later in the same dispatch.
class ListenerList {
 public:
  ListenerId add(EventType type, Listener fn);
  bool remove(ListenerId id);
  void removeAll();
  bool has(EventType type) const;
  void dispatch(Event& e);

 private:
  struct Entry {
    ListenerId id;
    EventType type;
    std::shared_ptr<Listener> fn;
  };
  std::vector<Entry> entries_;
  static ListenerId nextId_;
};

}  // namespace rt
