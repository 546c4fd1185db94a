// The clip library: symbols by name, sounds by name, and the classes bound to names.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "clip.h"
#include "symbol.h"

namespace rt {

class Library {
 public:
  // Classes bound to symbol names: a timeline that places such a symbol makes
  // an instance of the class (a clip that carries its own behaviour).
  using ClipFactory = std::function<std::shared_ptr<Clip>(const Symbol*, Library*)>;

  // False if the name is taken.
  bool addSymbol(Symbol s);
  const Symbol* symbol(std::string_view name) const;
  void addSound(std::string name) { sounds_.insert(std::move(name)); }
  bool hasSound(std::string_view name) const { return sounds_.count(std::string(name)) > 0; }

  // Whether an asset of that name exists: a symbol or a sound.
  bool has(std::string_view name) const;

  // A new instance of a symbol, or null (logged) when there is none.
  DisplayPtr make(std::string_view name);
  std::shared_ptr<Clip> makeClip(std::string_view name);
  // Art symbols become shapes; clip symbols become clips (or their bound class).
  DisplayPtr instantiate(const Symbol& s);

  void bindClass(std::string name, ClipFactory factory);
  template <class T>
  void bindClass(std::string name) {
    bindClass(std::move(name), [](const Symbol* s, Library* l) { return std::make_shared<T>(s, l); });
  }

  const std::map<std::string, Symbol, std::less<>>& symbols() const { return symbols_; }

 private:
  std::map<std::string, Symbol, std::less<>> symbols_;
  std::set<std::string, std::less<>> sounds_;
  std::map<std::string, ClipFactory, std::less<>> classes_;
};

// Classes looked up by name with a constructor signature of their own (level
// content classes): a lookup can miss.
template <class Base, class... Args>
class ClassRegistry {
 public:
  using Factory = std::function<std::shared_ptr<Base>(Args...)>;
  void add(std::string name, Factory f) { factories_[std::move(name)] = std::move(f); }
  bool has(std::string_view name) const { return factories_.find(name) != factories_.end(); }
  std::shared_ptr<Base> make(std::string_view name, Args... args) const {
    auto it = factories_.find(name);
    if (it == factories_.end()) return nullptr;
    return it->second(std::forward<Args>(args)...);
  }

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

}  // namespace rt
