// What a tween, a delayed call or a timer belongs to. A screen, a menu, a
// level view, the shell or a particle holds a Lifetime; when it is removed
// (end()) or destroyed, everything tied to it stops without running, so no
// callback ever reaches an object that is gone.
#pragma once

#include <memory>

namespace rt {

class Lifetime {
 public:
  Lifetime() : token_(std::make_shared<char>()) {}
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  // For good: what is tied to it later never runs either.
  void end() { token_.reset(); }
  bool ended() const { return !token_; }

 private:
  friend class Owner;
  std::shared_ptr<char> token_;
};

// A weak handle on a Lifetime, kept by what is tied to it.
class Owner {
 public:
  Owner() = default;  // none: only for property tweens that need no owner
  Owner(const Lifetime& life) : token_(life.token_), bound_(true) {}  // NOLINT: implicit on purpose

  bool bound() const { return bound_; }
  // Ended, destroyed, or never given.
  bool gone() const { return token_.expired(); }

 private:
  std::weak_ptr<char> token_;
  bool bound_ = false;
};

}  // namespace rt
