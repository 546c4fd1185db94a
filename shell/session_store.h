// What lasts while the program runs but is never saved (a level's painted
// strokes): kept per level, emptied when that level or the whole game is reset.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace shell {

class SessionStore {
 public:
  // The level's value under `key`, made empty on first use.
  template <class T>
  T& of(int level, const std::string& key) {
    Entry& e = items_[{level, key}];
    if (!e.value || e.type != &typeid(T)) {
      e.value = std::make_shared<T>();
      e.type = &typeid(T);
    }
    return *std::static_pointer_cast<T>(e.value);
  }
  bool has(int level, const std::string& key) const { return items_.count({level, key}) > 0; }
  // One level's values, or all when `level` is below 0.
  void clear(int level = -1);

 private:
  struct Entry {
    const std::type_info* type = nullptr;
    std::shared_ptr<void> value;
  };
  std::map<std::pair<int, std::string>, Entry> items_;
};

}  // namespace shell
