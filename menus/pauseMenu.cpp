#include "menus/pauseMenu.h"

#include "menus/screens.h"
#include "runtime/runtime.h"
#include "shell/codes.h"
#include "shell/sounds.h"

namespace {

// A two-frame toggle: frame 2 shows its flag set. Sound and music have a
// button's click, performance is silent.
struct Toggle {
  const char* name;
  bool clicks;
  bool (*get)(const shell::Main&);
  void (*set)(shell::Main&, bool);
};

constexpr Toggle kToggles[] = {
    {"soundBut", true, [](const shell::Main&) { return shell::Sounds::soundMute; },
     [](shell::Main&, bool muted) { shell::Sounds::soundMute = muted; }},
    {"musicBut", true, [](const shell::Main&) { return shell::Sounds::musicMute; },
     [](shell::Main&, bool muted) {
       shell::Sounds::musicMute = muted;
       shell::Sounds::muteMusic(muted ? 0 : 1);
     }},
    {"performanceButton", false, [](const shell::Main& m) { return m.high_performance; },
     [](shell::Main& m, bool on) { m.high_performance = on; }},
};

constexpr double kSaveDelay = 1;

}  // namespace

pauseMenu::pauseMenu(int level, shell::Main& shell)
    : Screen("pauseMenu", shell), levelNum_(level), progressAtOpen_(shell.tables().progress) {
  setName("pauseMenu");
  front::cutForVariant(*this, shell_.onMobile());
  wireButtons();
  if (shell_.settings().portalEditionA) {
    if (rt::DisplayObject* twitter = child("twitterButton")) twitter->setVisible(false);
  }
  wireToggles();
  // The shell outlives this screen, and the write must happen even if it is gone.
  shell_.later(kSaveDelay, [&shell = shell_] { shell.saveToDisk(); });
}

void pauseMenu::wireButtons() {
  button("continueBut", [this] { continueGame(); });
  button("mainBut", [this] { shell_.openScreen(shell::screen::start); });
  button("resetBut", [this] { shell_.openMenu(shell::menu::reset); });
  button("starsBut", [this] { shell_.openMenu(shell::menu::achievements); });
  button("exportBut", [this] { shell_.exportSaveFile(); });
  button("importBut", [this] { shell_.importSaveFile(); });
  for (auto [name, code] : {std::pair{"helpBut", shell::menu::help}, {"infoBut", shell::menu::info}, {"moreBut", shell::menu::moreGames}}) {
    if (auto* b = onRelease(name, [this, code = code] { shell_.openMenu(code); })) b->setHandCursor(true);
  }
  front::wireLinks(*this, shell_,
                   {"walkBut", "facebookButton", "twitterButton", "iosButton", "androidButton", "desktopButton",
                    "rateButton", "premiumBut", "zorbekBut", "portalButtonA", "portalButtonB"},
                   walkthroughPage());
}

void pauseMenu::wireToggles() {
  for (const Toggle& t : kToggles) {
    rt::Clip* toggle = clip(t.name);
    if (!toggle) continue;
    toggle->gotoAndStop(t.get(shell_) ? 2 : 1);
    auto flip = [this, toggle, &t] {
      bool set = toggle->currentFrame() == 1;
      toggle->gotoAndStop(set ? 2 : 1);
      t.set(shell_, set);
    };
    if (t.clicks) {
      button(t.name, flip);
    } else if (onRelease(t.name, flip)) {
      toggle->setHandCursor(true);
    }
  }
}

std::string_view pauseMenu::keyButton(rt::Key key) const {
  if (key == rt::Key::Escape) return "continueBut";
  if (key == rt::Key::M) return "soundBut";
  return {};
}

void pauseMenu::continueGame() {
  // An imported save replaced the level this screen was opened from.
  if (levelNum_ == -1 || shell_.tables().progress != progressAtOpen_.lock()) {
    shell_.openScreen(shell::screen::start);
  } else {
    shell_.openScreen(shell::screen::level, levelNum_);
  }
}

// Guest rooms 1 to 5 have a page of their own; the lobby, the finale and the
// other screens show the whole game's.
int pauseMenu::walkthroughPage() const { return levelNum_ >= 1 && levelNum_ <= 5 ? levelNum_ : 0; }
