// Small self-animating pictures in the level clip: fluff, click ripples,
// smoke, blood, feathers, moths, sparks and flashes.
#pragma once

#include <memory>
#include <string>

#include "runtime/clip.h"
#include "runtime/lifetime.h"
#include "runtime/library.h"

namespace engine {

class CubeTest;

class particleMC : public rt::Clip {
 public:
  // `kind` is a number, or an asset name given as text (then the number is 0).
  particleMC(std::string kind, CubeTest& engine, std::string action = "none");
  // Once only: marks it dead and detaches it.
  void remove();
  bool dead() const { return dead_; }
  int nummer() const { return nummer_; }
  // The kind it was made as: its number, or the asset name given as text.
  const std::string& kind() const { return kind_; }

 private:
  struct Motion;
  void start();
  int nummer_ = 0;
  std::string kind_;
  std::string action_;
  CubeTest* engine_;
  std::weak_ptr<rt::Tweenable> engineAlive_;  // the engine may go before its particles
  bool dead_ = false;
  rt::Lifetime life_;  // its chain of tweens ends with it
};

// The engine's createParticle: a particle of the kind at (x, y) in the level
// clip, or at the pointer when x is -1.
void createParticle(CubeTest& engine, const std::string& kind, double x, double y, const std::string& action);

// The self-animating clips of rooms and scenes, bound to their library names.
void bindAmbientClips(rt::Library& library);

}  // namespace engine
