#include "scenes/cutScene.h"

#include <vector>

#include "runtime/runtime.h"
#include "shell/codes.h"
#include "shell/main.h"
#include "shell/progress_view.h"
#include "shell/sounds.h"

namespace {

constexpr double kCardShown = 1, kCardFade = 1;
constexpr double kContinueAfter = 7, kContinueFade = 0.5;
constexpr double kSoundAfter = 2.5;

// One fade of the view: the child starts at `from` and tweens to `to`.
struct Fade {
  const char* child;
  double from, to;
  double delay, seconds;
};

const std::vector<Fade>& fadesFor(int argument) {
  static const std::vector<Fade> sunrise = {
      {"water", 0, 1, 3, 3},  {"lucht", 0, 1, 4, 3},       {"bergen", 0, 1, 4, 3},
      {"ruitjes", 0, 0, 0, 0}, {"zonneStraal", 1, 0, 5, 3},
  };
  static const std::vector<Fade> sunset = {
      {"water", 1, 0, 3, 3}, {"lucht", 1, 0, 4, 3}, {"bergen", 1, 0, 4, 3}, {"ruitjes", 0, 0.7, 6, 0.1},
  };
  static const std::vector<Fade> none;
  return argument == shell::cut::sunrise ? sunrise : argument == shell::cut::sunset ? sunset : none;
}

}  // namespace

int cutScene::deadCount(const shell::Record& progress) { return shell::ProgressView(progress).deadCount(); }

int cutScene::cardFrame(int argument, int dead) {
  if (argument != shell::cut::sunset) return 15;
  return dead >= 5 ? 18 : dead == 4 ? 17 : 16;
}

cutScene::cutScene(const shell::Record& progress, shell::Main& shell, int argument)
    : Screen("cutScene", shell), argument_(argument), dead_(deadCount(progress)) {
  setName("cutScene");
  // Each layer of the view is a picture: the sky's slow fades composite them
  // rather than fill their art every frame. Not the rays, whose mask slides
  // through them at sunrise: their picture would be redrawn every frame of it.
  for (const auto& layer : children())
    if (layer->name() != "zonneStraal") layer->setCacheAsBitmap(true);
  showCard();
  showContinue();
  playSky();
  const char* sound = argument_ == shell::cut::sunrise ? "sunrise" : argument_ == shell::cut::sunset ? "sunset" : nullptr;
  if (sound) later(kSoundAfter, [sound] { shell::Sounds::playSound(sound, 1); });
  listen(this, rt::EventType::MouseUp, [this](rt::Event&) { release(); });
}

void cutScene::showCard() {
  card_ = rt::library().makeClip("introMC");
  if (!card_) return;
  card_->setName("introMC");
  card_->gotoAndStop(cardFrame(argument_, dead_));
  card_->setCacheAsBitmap(true);
  addChild(card_);
  rt::Clip* card = card_.get();
  tween(card, kCardFade, {{"alpha", 0}}, {.delay = kCardShown, .onComplete = [card] { card->setVisible(false); }});
}

// Releases count once the button has fully faded in, with or without its art.
void cutScene::showContinue() {
  if (rt::DisplayObject* button = child("continueButton")) {
    button->setAlpha(0);
    rt::tweens().to(button->self(), kContinueFade, {{"alpha", 1}}, {.delay = kContinueAfter});
  }
  later(kContinueAfter + kContinueFade, [this] { ready_ = true; });
}

void cutScene::playSky() {
  auto& tweens = rt::tweens();
  for (const Fade& f : fadesFor(argument_)) {
    rt::DisplayObject* o = child(f.child);
    if (!o) continue;
    o->setAlpha(f.from);
    if (f.to != f.from) tweens.to(o->self(), f.seconds, {{"alpha", f.to}}, {.delay = f.delay});
  }
  if (argument_ != shell::cut::sunrise) return;
  if (auto* rays = childAs<rt::Container>("zonneStraal")) {
    if (rt::DisplayObject* mask = rays->child("mask")) tweens.to(mask->self(), 3, {{"y", 100}}, {.delay = 4});
  }
}

void cutScene::release() {
  if (!ready_) return;
  ready_ = false;  // one way out
  shell::Sounds::playSound("fling", 0.3);
  shell_.openScreen(shell::screen::level, shell::level::lobby);
}

