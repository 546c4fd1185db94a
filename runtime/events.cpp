#include "events.h"

#include <algorithm>

namespace rt {

ListenerId ListenerList::nextId_ = 1;

ListenerId ListenerList::add(EventType type, Listener fn) {
  ListenerId id = nextId_++;
  entries_.push_back({id, type, std::make_shared<Listener>(std::move(fn))});
  return id;
}

bool ListenerList::remove(ListenerId id) {
  auto it = std::find_if(entries_.begin(), entries_.end(), [id](const Entry& e) { return e.id == id; });
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

void ListenerList::removeAll() { entries_.clear(); }

bool ListenerList::has(EventType type) const {
  return std::any_of(entries_.begin(), entries_.end(), [type](const Entry& e) { return e.type == type; });
}

void ListenerList::dispatch(Event& e) {
  // Listeners may add or remove listeners (or destroy their owner's state) while
  // we run: call a snapshot, skipping entries removed on the way.
  std::vector<std::pair<ListenerId, std::shared_ptr<Listener>>> snapshot;
  for (const Entry& entry : entries_)
    if (entry.type == e.type) snapshot.emplace_back(entry.id, entry.fn);
  for (auto& [id, fn] : snapshot) {
    bool still = std::any_of(entries_.begin(), entries_.end(), [id = id](const Entry& x) { return x.id == id; });
    if (still) (*fn)(e);
  }
}

}  // namespace rt
