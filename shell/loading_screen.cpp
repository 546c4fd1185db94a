/*
 * Runs the loading scene one frame at a time until play can begin. The shell calls loading(),
 * which reads the progress, moves the rower, fades the controls and raises the black cover once
 * its alpha is above 0. In the plain edition a click on the continue button starts the cover, and
 * full black leads to beginAll. In a portal edition the finished load starts it, and a splash on
 * the shell's frame 3 comes before beginAll.
 */
#include "shell/loading_screen.h"

#include <cmath>
#include <string>

#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace shell {

namespace {

// Per-frame amounts of the loading scene.
constexpr double kRowerSlow = 0.5;       // pixels while the rower brings the oar forward
constexpr double kRowerPull = 1;         // pixels while it pulls
constexpr int kPullFrame = 25;           // first frame of the pull in the rower's own animation
constexpr double kLettersAt = 350;       // x where the title letters start at the latest
constexpr double kGlideTo = 400;         // where the rower drifts to a halt
// The step shrinks with the distance: 1 pixel at x 350, 0.2 at x 390.
constexpr double kGlideSteps = 50;       // each frame covers this share of the way left
constexpr double kSinkFrom = 390;
constexpr double kContinueFadeIn = 0.01;
constexpr double kPercentFadeOut = 0.015;
constexpr double kCoverRise = 0.02;
constexpr double kCoverStart = 0.01;

}  // namespace

struct LoadingScreen::State {
  Main& shell;
  std::shared_ptr<rt::Clip> preloader;  // kept alive: the shell's frame 3 drops it from the timeline
  std::function<double()> progress;

  rt::TextField* loadTxt = nullptr;
  rt::Clip* rower = nullptr;
  rt::Clip* letters = nullptr;
  rt::DisplayObject* continueButton = nullptr;
  rt::DisplayObject* cover = nullptr;
  std::shared_ptr<rt::Clip> splashScreen;

  bool ready = false;
  bool lettersShowed = false;
  bool finished = false;

  bool portal() const { return shell.settings().portalEditionA || shell.settings().portalEditionB; }
  double coverAlpha() const { return cover ? cover->alpha() : 0; }

  void startFade() {
    if (!cover) return;
    cover->setY(0);
    cover->setAlpha(kCoverStart);
  }

  // The button's alpha leaves 0 only in fadeWhenReady, so a click before loading is done, or in a
  // portal edition, starts no fade.
  void continueUp() {
    if (!cover) return;
    preloader->bringToFront(cover);
    if (continueButton && continueButton->alpha() > 0) startFade();
  }

  void logoUp() {
    if (portal() || shell.settings().socialArray.empty()) return;
    shell.openLink(shell.settings().socialArray[0]);
  }

  void splashUp() {
    const Settings& s = shell.settings();
    shell.openLink(s.portalEditionA ? s.portalA.home : s.portalB.home);
  }

  void showPercentage() {
    // Without a progress function the load counts as complete. Rounding down keeps 0.999 at 99%,
    // so `ready` waits for the whole.
    const double p = progress ? progress() : 1.0;
    const int percent = static_cast<int>(std::floor(p * 100));
    if (loadTxt) loadTxt->setText(std::to_string(percent) + "%");
    if (percent >= 100) {
      ready = true;
      // A portal edition has no click to wait for; the test for alpha 0 keeps later frames from
      // starting the fade afresh.
      if (portal() && coverAlpha() == 0) startFade();
    }
  }

  void startLetters() {
    lettersShowed = true;
    if (letters) letters->play();
    Sounds::playSound("loadingSound", 1);
  }

  // Slow strokes and pulls alternate by the rower's own frame. The letters start on the first pull
  // with x at 0 or more, or at x 350 at the latest, and that frame does not move the rower. Past
  // 350 it is held on frame 1, which counts as the slow phase, so from there on only the glide
  // moves it.
  void moveRower() {
    if (!rower) {
      if (!lettersShowed) startLetters();
      return;
    }
    const double x = rower->x();
    const bool slowPhase = rower->currentFrame() < kPullFrame;
    if (slowPhase && x < kLettersAt) {
      rower->setX(x + kRowerSlow);
    } else if (x >= 0 && !lettersShowed) {
      startLetters();
    } else if (slowPhase && x < kGlideTo) {
      rower->setX(x + (kGlideTo - x) / kGlideSteps);
    } else if (!slowPhase) {
      rower->setX(x + kRowerPull);
    }
    if (rower->x() > kLettersAt) rower->gotoAndStop(1);
    if (lettersShowed && ready && rower->x() >= kSinkFrom) {
      rower->setY(rower->y() + 0.1);
      rower->setRotation(rower->rotation() + 0.03);
    }
  }

  void fadeWhenReady() {
    if (!ready || portal()) return;
    if (continueButton && continueButton->alpha() < 1)
      continueButton->setAlpha(std::min(1.0, continueButton->alpha() + kContinueFadeIn));
    if (loadTxt && loadTxt->alpha() > 0) loadTxt->setAlpha(std::max(0.0, loadTxt->alpha() - kPercentFadeOut));
  }

  void showSplash() {
    shell.gotoAndStop(3);
    splashScreen = rt::library().makeClip("splashScreenMC");
    if (!splashScreen) return;
    splashScreen->setName("splashScreen");
    splashScreen->setPosition(400, 240);
    shell.addChild(splashScreen);
    splashScreen->setHandCursor(true);
    splashScreen->addEventListener(rt::EventType::MouseUp, [this](rt::Event&) { splashUp(); });
  }

  // A missing or already removed splash counts as played, so the start of the game does not wait
  // for it.
  bool splashDone() const {
    return shell.currentFrame() == 3 && (!splashScreen || !splashScreen->onStage() ||
                                         splashScreen->currentFrame() >= splashScreen->totalFrames());
  }
};

LoadingScreen::LoadingScreen(Main& shell, rt::Clip* preloader, std::function<double()> progress)
    : s_(std::make_unique<State>(State{.shell = shell,
                                       .preloader = preloader ? preloader->self<rt::Clip>() : nullptr,
                                       .progress = std::move(progress)})) {
  if (!s_->preloader) s_->preloader = std::make_shared<rt::Clip>();
  rt::Clip& p = *s_->preloader;
  s_->loadTxt = p.childAs<rt::TextField>("load_txt");
  s_->rower = p.childAs<rt::Clip>("rower");
  s_->letters = p.childAs<rt::Clip>("letters");
  if (s_->letters) s_->letters->gotoAndStop(1);
  s_->continueButton = p.child("continueButton");
  s_->cover = p.child("blackScreen");
  // The listeners can hold a raw pointer: the state sits on the heap behind s_, so its address
  // stays the same.
  State* st = s_.get();
  if (s_->continueButton) {
    s_->continueButton->setAlpha(0);
    if (!s_->portal()) s_->continueButton->setHandCursor(true);
    s_->continueButton->addEventListener(rt::EventType::MouseUp, [st](rt::Event&) { st->continueUp(); });
  }
  if (rt::DisplayObject* logo = p.child("logo_knop"); logo && shell.onMobile() <= 0 && !s_->portal()) {
    logo->setHandCursor(true);
    logo->addEventListener(rt::EventType::MouseUp, [st](rt::Event&) { st->logoUp(); });
  }
}

LoadingScreen::~LoadingScreen() = default;

void LoadingScreen::loading() {
  State& s = *s_;
  if (s.finished) return;
  s.showPercentage();
  s.moveRower();
  s.fadeWhenReady();
  if (s.coverAlpha() > 0) s.cover->setAlpha(std::min(1.0, s.coverAlpha() + kCoverRise));

  // The frame test lets this happen once: showSplash moves the shell to frame 3 while the cover
  // stays at full alpha.
  if (s.coverAlpha() >= 1 && s.shell.currentFrame() == 1) {
    if (!s.portal()) {
      s.finished = true;
      s.shell.beginAll();  // may destroy this object: nothing after it
      return;
    }
    s.showSplash();
    return;
  }
  if (s.portal() && s.splashDone()) {
    if (s.splashScreen) {
      s.splashScreen->stop();
      if (s.splashScreen->parent()) s.splashScreen->parent()->removeChild(s.splashScreen.get());
      s.splashScreen.reset();
    }
    s.finished = true;
    s.shell.beginAll();  // may destroy this object: nothing after it
  }
}

}  // namespace shell
