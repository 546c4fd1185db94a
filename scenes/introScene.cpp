#include "scenes/introScene.h"

#include <functional>
#include <map>

#include "runtime/runtime.h"
#include "shell/codes.h"
#include "shell/main.h"
#include "shell/owner_lines.h"
#include "shell/sounds.h"

namespace {

constexpr int kCardFrame = 20;
constexpr double kCardShown = 1.5, kCardFade = 1;
constexpr double kMonologueStart = 1, kFirstWait = 2.5;
constexpr double kCutHalf = 0.5;  // the black cover's fade in, then out

// How each view settles once the cover has gone black.
using Arrange = std::function<void(rt::Container& view)>;

void drift(rt::DisplayObject* o, double seconds, double dx) {
  if (o) rt::tweens().to(o->self(), seconds, {{"x", o->x() + dx}}, {.ease = rt::Ease::Linear});
}

const std::map<int, Arrange>& arrangements() {
  static const std::map<int, Arrange> table = {
      {2,
       [](rt::Container& view) {
         if (auto* hotel = view.child("hotel")) {
           hotel->setScale(1.2);
           hotel->setY(hotel->y() - 30);
         }
       }},
      {3,
       [](rt::Container& view) {
         auto* hotel = view.childAs<rt::Container>("hotel");
         if (!hotel) return;
         hotel->setScale(1.2);
         hotel->setX(hotel->x() + 100);
         drift(hotel->child("bootje"), 5, 100);
       }},
      {4,
       [](rt::Container& view) {
         drift(view.child("water"), 20, 200);
         if (auto* boot = view.child("boot")) {
           drift(boot, 20, 200);
           rt::tweens().to(boot->self(), 1, {{"rotation", -2}},
                           {.ease = rt::Ease::Linear, .repeat = 20, .yoyo = true});
         }
       }},
      {10,
       [](rt::Container& view) {
         auto* hotel = view.childAs<rt::Container>("hotel");
         rt::DisplayObject* bootje = hotel ? hotel->child("bootje") : nullptr;
         if (!bootje) return;
         bootje->setScale(0.3);
         bootje->setPosition(220, 265);
         drift(bootje, 10, 50);
       }},
  };
  return table;
}

}  // namespace

introScene::introScene(shell::Main& shell, int) : Screen("introScene", shell) {
  setName("introScene");
  lines_ = shell::ownerLines(shell::ownerLinesFile(shell_.settings().assetDir), "intro");
  cacheViews();
  showCard();
  later(kMonologueStart + kFirstWait, [this] { speak(0); });
}

void introScene::showCard() {
  card_ = rt::library().makeClip("introMC");
  if (!card_) return;
  card_->setName("introMC");
  card_->gotoAndStop(kCardFrame);
  addChild(card_);
  rt::Clip* card = card_.get();
  tween(card, kCardFade, {{"alpha", 0}}, {.delay = kCardShown, .onComplete = [card] { card->setVisible(false); }});
}

// Every line schedules the next; none comes once the screen is gone.
void introScene::speak(size_t index) {
  if (index >= lines_.size()) {
    shell_.openScreen(shell::screen::level, shell::level::lobby);
    return;
  }
  const shell::OwnerLine& line = lines_[index];
  shell_.openTalking(line.text, 1);
  shell::Sounds::playSound(line.sound, 0.8);
  if (line.cutTo > 0) moveTo(line.cutTo);
  later(line.seconds, [this, index] { speak(index + 1); });
}

void introScene::moveTo(int frame) {
  rt::DisplayObject* cover = child("blackScreen");
  if (!cover) {
    showView(frame);
    return;
  }
  tween(cover, kCutHalf, {{"alpha", 1}}, {.onComplete = [this, cover, frame] {
          showView(frame);
          tween(cover, kCutHalf, {{"alpha", 0}});
        }});
}

void introScene::showView(int frame) {
  gotoAndStop(frame);
  cacheViews();
  auto it = arrangements().find(frame);
  if (it != arrangements().end()) it->second(*this);
}

// The sky, the water, the hotel and the boat only drift, rock and grow: each
// is composited as its picture (drawn as vectors, they cost a 1.75x window
// 20 ms a frame), and the little boat crossing in front of the hotel rides
// over the hotel's picture, as its own.
void introScene::cacheViews() {
  for (const char* name : {"lucht", "water", "hotel", "boot"})
    if (rt::DisplayObject* view = child(name)) view->setCacheAsBitmap(true);
  auto* hotel = childAs<rt::Container>("hotel");
  if (rt::DisplayObject* bootje = hotel ? hotel->child("bootje") : nullptr) {
    bootje->setAboveCache(true);
    bootje->setCacheAsBitmap(true);
  }
}

