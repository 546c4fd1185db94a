#include "library.h"

namespace rt {

bool Library::addSymbol(Symbol s) {
  if (symbols_.count(s.name)) return false;
  std::string name = s.name;
  symbols_.emplace(std::move(name), std::move(s));
  return true;
}

const Symbol* Library::symbol(std::string_view name) const {
  auto it = symbols_.find(name);
  return it == symbols_.end() ? nullptr : &it->second;
}

bool Library::has(std::string_view name) const { return symbol(name) != nullptr || hasSound(name); }

DisplayPtr Library::make(std::string_view name) {
  const Symbol* s = symbol(name);
  return s ? instantiate(*s) : nullptr;
}

std::shared_ptr<Clip> Library::makeClip(std::string_view name) {
  const Symbol* s = symbol(name);
  if (!s || s->kind != Symbol::Kind::Clip) return nullptr;
  return std::static_pointer_cast<Clip>(instantiate(*s));
}

DisplayPtr Library::instantiate(const Symbol& s) {
  if (s.kind == Symbol::Kind::Art) {
    auto shape = std::make_shared<Shape>(s.art);
    shape->setName("");
    markAsMade(*shape);
    return shape;
  }
  auto bound = classes_.find(s.name);
  if (bound != classes_.end()) return bound->second(&s, this);
  auto clip = std::make_shared<Clip>(&s, this);
  markAsMade(*clip);
  return clip;
}

void Library::bindClass(std::string name, ClipFactory factory) { classes_[std::move(name)] = std::move(factory); }

}  // namespace rt
