// Small looping clips of the rooms' art that carry their own frame script, so
// that eyes, sparks and drips never run in step.
#include <cmath>
#include <functional>
#include <memory>

#include "engine/particle.h"
#include "runtime/runtime.h"

namespace engine {

namespace {

// round(random x n): 0 names no frame, and the runtime shows frame 1 for it.
int drawn(double n) { return static_cast<int>(std::round(rt::random() * n)); }

class Ambient : public rt::Clip {
 public:
  Ambient(const rt::Symbol* s, rt::Library* l) : rt::Clip(s, l) {}

 protected:
  // A script on frame 1 also runs now: the clip already shows frame 1.
  void onFrame(int frame, std::function<void()> fn) {
    addFrameScript(frame, fn);
    if (frame == 1) fn();
  }
  // A script that restarts the clip at a drawn frame.
  void jumpOn(int frame, std::function<int()> draw) {
    onFrame(frame, [this, draw = std::move(draw)] { gotoAndPlay(draw()); });
  }
};

// Eyes, drips and flickers: play on from a drawn frame, so copies drift apart.
template <int Frame, int Range>
class Jumper : public Ambient {
 public:
  Jumper(const rt::Symbol* s, rt::Library* l) : Ambient(s, l) {
    jumpOn(Frame, [] { return drawn(Range); });
  }
};

class konijnOog : public Ambient {
 public:
  konijnOog(const rt::Symbol* s, rt::Library* l) : Ambient(s, l) {
    jumpOn(20, [] { return drawn(300) + 50; });
  }
};

class vonkje : public Ambient {
 public:
  vonkje(const rt::Symbol* s, rt::Library* l) : Ambient(s, l) {
    jumpOn(1, [] { return static_cast<int>(std::ceil(rt::random() * 20)); });
  }
};

// The current never dims below half.
class teslaStroom : public Ambient {
 public:
  teslaStroom(const rt::Symbol* s, rt::Library* l) : Ambient(s, l) {
    onFrame(1, [this] {
      setAlpha(drawn(50) * 0.01 + 0.5);
      gotoAndPlay(drawn(10));
    });
  }
};

class ruisLayer : public Ambient {
 public:
  ruisLayer(const rt::Symbol* s, rt::Library* l) : Ambient(s, l) {
    onFrame(17, [this] {
      gotoAndPlay(drawn(20));
      setX(drawn(20) - 10);
    });
  }
};

// A little box of walls that tumbles at a speed of its own.
class spinningBox : public Ambient {
 public:
  spinningBox(const rt::Symbol* s, rt::Library* l) : Ambient(s, l) {
    onFrame(1, [this] { pass(); });
  }

 private:
  void pass() {
    if (speed_ < 0) speed_ = rt::random() * 5 + 2;
    setRotationY(rotationY() + speed_ * 0.5);
    setRotationX(rotationX() + speed_ * 0.5);
    build();
  }

  void build() {
    rt::DisplayObject* base = child("wallBase");
    if (!base || base == builtOn_) return;
    builtOn_ = base;
    struct Face {
      const char* name;
      double z, rotationX, rotationY;
      int frame;
    };
    static constexpr Face kFaces[] = {
        {"wallBase", 15, 0, 0, 0}, {"wall0", 15, -90, 0, 0}, {"wall1", 15, 0, 90, 12},
        {"wall2", 15, -90, 0, 0},  {"wall3", 15, 0, 90, 12}, {"wall5", -15, 0, 0, 0},
    };
    for (const Face& f : kFaces) {
      rt::DisplayObject* face = child(f.name);
      if (!face) continue;
      face->setZ(f.z);
      if (f.rotationX != 0) face->setRotationX(f.rotationX);
      if (f.rotationY != 0) face->setRotationY(f.rotationY);
      if (auto* clip = dynamic_cast<rt::Clip*>(face); clip && f.frame > 0) clip->gotoAndStop(f.frame);
    }
  }

  double speed_ = -1;
  const rt::DisplayObject* builtOn_ = nullptr;  // the box is built once per wallBase
};

}  // namespace

void bindAmbientClips(rt::Library& library) {
  library.bindClass<Jumper<1, 100>>("fazant_oog");
  library.bindClass<konijnOog>("konijn_oog");
  library.bindClass<Jumper<10, 200>>("oogjesasas");
  library.bindClass<Jumper<1, 20>>("dripara_kopie");
  library.bindClass<teslaStroom>("tesla_stroom");
  library.bindClass<Jumper<1, 10>>("vaagelectr");
  library.bindClass<vonkje>("vonkje2");
  library.bindClass<ruisLayer>("ruisLayerMC");
  library.bindClass<spinningBox>("Kopievancubuc_kopie2");
}

}  // namespace engine
