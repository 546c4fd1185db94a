/*
 * Drops one level's entries while iterating, going on from the iterator erase returns.
 */
#include "shell/session_store.h"

#include <iterator>

namespace shell {

void SessionStore::clear(int level) {
  if (level < 0) {
    items_.clear();
    return;
  }
  for (auto it = items_.begin(); it != items_.end();) it = it->first.first == level ? items_.erase(it) : std::next(it);
}

}  // namespace shell
