/*
 * Swaps the game's screens and menus, types the speech bar and passes the progress tables to and
 * from the store. Frames go to the loading screen until beginAll sets playing_, then to update().
 * A screen change fades a black layer in, lets openScreenNow replace runningLevel_, and fades the
 * layer out. blackScreen_ is also the lock: while it is set, openMenu refuses and openScreen goes
 * on only from an open menu. When it equals menuDim_ it is a menu's dim layer, not a fade.
 */
#include "shell/main.h"

#include "runtime/log.h"
#include "runtime/runtime.h"
#include "shell/codes.h"
#include "shell/loading_screen.h"
#include "shell/sounds.h"

namespace shell {

namespace {

constexpr double kFade = 0.5;       // each half of a screen change
constexpr double kDimTime = 1;      // a menu's dim layer
constexpr double kDimAlpha = 0.3;
constexpr double kSlide = 0.8;      // a menu sliding in or out
constexpr double kTalkSlide = 0.5;
constexpr int kTypingPause = -15;   // the speech bar waits 16 frames before typing

std::map<int, Main::ScreenBuilder>& screenBuilders() {
  static std::map<int, Main::ScreenBuilder> table;
  return table;
}

std::map<int, Main::MenuBuilder>& menuBuilders() {
  static std::map<int, Main::MenuBuilder> table;
  return table;
}

// What the shell does around each screen code besides building it.
struct ScreenRule {
  const char* pageView;  // "" for none
  bool menuButton;
};
// A code without a row shows the menu button and sends no page view; rooms leave theirs empty
// because openScreenNow sends them by number.
const std::map<int, ScreenRule> kScreenRules = {
    {screen::start, {"Start Screen", true}},  {screen::level, {"", true}},      {screen::pause, {"Pause Screen", false}},
    {screen::levelSelect, {"", true}},        {screen::diningRoom, {"", false}}, {screen::end, {"End Screen", true}},
    {screen::corridor, {"", true}},           {screen::kitchen, {"", true}},    {screen::cutScene, {"", false}},
    {screen::intro, {"", false}},
};

// The first `n` characters of a UTF-8 text.
std::string prefixChars(const std::string& s, int n) {
  size_t i = 0;
  for (int count = 0; i < s.size() && count < n; ++count) {
    // One character is its first byte plus the continuation bytes (10xxxxxx) after it, so no cut
    // falls inside one: with n = 1, "éa" gives the two bytes of é.
    ++i;
    while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
  }
  return s.substr(0, i);
}

// Screens and menus are found by the name of their clip ("main/pauseMenu/soundBut").
void nameAfterSymbol(rt::Clip& c) {
  if (c.name().empty() && c.symbol()) c.setName(c.symbol()->name);
}

}  // namespace

void Main::registerScreen(int code, ScreenBuilder b) { screenBuilders()[code] = std::move(b); }
void Main::registerMenu(int code, MenuBuilder b) { menuBuilders()[code] = std::move(b); }

std::vector<int> Main::screenCodes() {
  std::vector<int> codes;
  for (const auto& [code, builder] : screenBuilders()) codes.push_back(code);
  return codes;
}

std::vector<int> Main::menuCodes() {
  std::vector<int> codes;
  for (const auto& [code, builder] : menuBuilders()) codes.push_back(code);
  return codes;
}

Main::Main(Settings settings, std::function<double()> loadProgress)
    : Wired("Main"), settings_(std::move(settings)), loadProgress_(std::move(loadProgress)), tables_(Tables::initial()) {
  // One black 800 by 480 picture shared by the layers of makeBlackLayer; each layer has its own
  // alpha.
  bmd_ = std::make_shared<rt::BitmapData>(rt::BitmapData{800, 480, {0, 0, 0, 1}, nullptr});
  addFrameScript(1, [this] { stop(); });
  addFrameScript(3, [this] { stop(); });
  stop();
  if (auto* num = childAs<rt::TextField>("gameNum")) {
    try {
      gameID = std::stoi(num->text());
    } catch (const std::exception&) {
      rt::log("gameNum does not hold a number: " + num->text());
    }
  }
  trackThis(1, "open game" + std::to_string(settings_.onMobile));
  listen(this, rt::EventType::Activate, [this](rt::Event&) { onAppActivated(); });
  listen(this, rt::EventType::Deactivate, [this](rt::Event&) { onAppDeactivated(); });
  listen(this, rt::EventType::KeyDown, [this](rt::Event& e) { keyDown(e.key); });
  loadingScreen_ = std::make_unique<LoadingScreen>(*this, clip("preloader"), loadProgress_);
  listen(this, rt::EventType::EnterFrame, [this](rt::Event&) {
    if (playing_) {
      update();
    } else if (loadingScreen_) {
      loadingScreen_->loading();
    }
  });
}

Main::~Main() = default;

// ---------------------------------------------------------------- start of play

void Main::beginAll() {
  if (playing_) return;
  playing_ = true;
  gotoAndStop(3);
  // Fresh tables come first and the stored save goes over them. Should the reset ask for a save,
  // saveToDisk only loads while gameLoaded_ is false, so the stored game is not overwritten.
  resetGame();
  loadFromDisk();
  // The layer starts fully black, so openScreenNow finds it in blackScreen_ and fades the start
  // screen in. The two clips made afterwards lie above both.
  blackScreen_ = makeBlackLayer(1);
  addChild(blackScreen_);
  openScreenNow(screen::start, 2);
  if ((menuKnop_ = rt::library().makeClip("menuKnopMC"))) {
    menuKnop_->setName("menuKnop");
    menuKnop_->setPosition(20, 20);
    menuKnop_->setHandCursor(true);
    addChild(menuKnop_);
    listen(menuKnop_.get(), rt::EventType::MouseUp, [this](rt::Event&) { openPause(); });
  } else {
    rt::log("menuKnopMC missing");
  }
  if ((zwarteRand_ = rt::library().makeClip("zwarteRandMC"))) {
    zwarteRand_->setName("zwarteRand");
    addChild(zwarteRand_);
  } else {
    rt::log("zwarteRandMC missing");
  }
}

// ---------------------------------------------------------------- screens

std::shared_ptr<rt::Bitmap> Main::makeBlackLayer(double alpha) {
  auto layer = std::make_shared<rt::Bitmap>(bmd_);
  layer->setName("blackScreen");
  layer->setAlpha(alpha);
  return layer;
}

void Main::bringOnTop(rt::DisplayObject* o) {
  if (o && o->parent() == this) bringToFront(o);
}

void Main::keepChromeOnTop() {
  bringOnTop(menuKnop_.get());
  bringOnTop(zwarteRand_.get());
}

// From an open menu the change goes on: the menu stays, with its dim in menuDim_, until
// openScreenNow removes both. Without a menu, a set blackScreen_ means another change is fading in
// or out, and the request is dropped.
void Main::openScreen(int code, int argument, bool flag) {
  if (runningMenu_) {
    closeMenu(true);
    // A second request while the menu is still open replaces the first.
    if (blackScreen_ && blackScreen_ != menuDim_) {
      // closeMenu has just aimed a fade-out at this layer; killing its tweens drops that and the
      // first request's pending openScreenNow.
      rt::tweens().killTweensOf(blackScreen_.get());
      removeChild(blackScreen_.get());
      blackScreen_.reset();
    }
  }
  if (talking_) closeTalking();
  if (blackScreen_ && !runningMenu_) return;
  auto fade = makeBlackLayer(0);
  addChild(fade);
  blackScreen_ = fade;
  tween(fade.get(), kFade, {{"alpha", 1}},
                  {.onComplete = [this, code, argument, flag] { openScreenNow(code, argument, flag ? 1 : 0); }});
}

void Main::openScreenNow(int code, int argument, int extra) {
  // Coming from a menu, this takes the fade layer away too, so closeBlackScreen below has nothing
  // to fade and the new screen shows at once.
  if (runningMenu_) removeMenu();
  int previous = screenNum_;
  if (runningLevel_) {
    if (runningLevel_->parent() == this) runningLevel_->remove();
    runningLevel_.reset();
  }
  auto builder = screenBuilders().find(code);
  if (builder != screenBuilders().end()) {
    // Goes before the builder, so its stopMusic cannot cut off music that a screen starts while
    // being built. `previous` was read above because screenNum_ is overwritten at the end.
    startScreenMusic(code, argument, previous);
    if (code == screen::intro) (*tables_.progress)[slot::day] = 1;  // the intro opens the first day
    runningLevel_ = builder->second(*this, argument, extra);
    if (runningLevel_) {
      nameAfterSymbol(*runningLevel_);
      addChild(runningLevel_);
      auto rule = kScreenRules.find(code);
      if (code == screen::level) {
        trackThis(0, "Level " + std::to_string(argument));
      } else if (rule != kScreenRules.end() && *rule->second.pageView) {
        trackThis(0, rule->second.pageView);
      }
    }
  }
  // The new screen was just added above the black layer; this lifts the layer back over it, before
  // keepChromeOnTop puts the button and zwarteRand_ on top.
  closeBlackScreen();
  screenNum_ = code;
  auto rule = kScreenRules.find(code);
  if (menuKnop_) menuKnop_->setVisible(rule == kScreenRules.end() || rule->second.menuButton);
  keepChromeOnTop();
}

void Main::startScreenMusic(int code, int argument, int previous) {
  switch (code) {
    case screen::start:
    case screen::pause:
      Sounds::playMusic("mainMusic", 1);
      break;
    case screen::level:
      if (argument >= guest::deer && argument <= guest::pigeon) {
        Sounds::playMusic("music" + std::to_string(argument), 1);
      } else if (argument == level::lobby) {
        // Coming back from the kitchen, dining room or corridor leaves the music running. From
        // elsewhere, such as the pause screen with its mainMusic, the day slot picks the track: 1
        // gives music6, anything else music6b.
        bool fromHotel = previous == screen::kitchen || previous == screen::diningRoom || previous == screen::corridor;
        if (!fromHotel) Sounds::playMusic(entry(*tables_.progress, {slot::day}) == 1 ? "music6" : "music6b", 1);
      } else if (argument == level::finale) {
        Sounds::playMusic("music7", 1);
      }
      break;
    case screen::levelSelect:
      Sounds::playMusic("musicSpace", 1);
      break;
    case screen::diningRoom:
      if (argument <= 1) Sounds::playMusic("musicDinner", 1);
      break;
    case screen::cutScene:
      Sounds::stopMusic();
      break;
    case screen::intro:
      Sounds::stopMusic();
      Sounds::playMusic("music6", 1);
      break;
    default:
      break;
  }
}

void Main::closeBlackScreen() {
  if (!blackScreen_) return;
  bringOnTop(blackScreen_.get());
  // blackScreen_ stays set until the fade ends, so for that half second and a tick openMenu and
  // openScreen refuse. The captured copy keeps the layer alive and lets the tween's end tell
  // whether it is still the current one.
  auto layer = blackScreen_;
  // The new screen is drawn once while still black (its first frame rasterises
  // all its art), and the fade starts after.
  tween(layer.get(), kFade, {{"alpha", 0}}, {.delay = rt::Runtime::kTickSeconds, .onComplete = [this, layer] {
                    if (blackScreen_ == layer) removeBlackScreen();
                  }});
}

void Main::removeBlackScreen() {
  if (!blackScreen_) return;
  rt::tweens().killTweensOf(blackScreen_.get());
  removeChild(blackScreen_.get());
  // Clearing both together keeps `blackScreen_ != menuDim_` a true sign of a fade.
  if (menuDim_ == blackScreen_) menuDim_.reset();
  blackScreen_.reset();
}

// ---------------------------------------------------------------- menus

void Main::openMenu(int code, int argument, int second) {
  if (blackScreen_ || runningMenu_) return;
  auto builder = menuBuilders().find(code);
  if (builder == menuBuilders().end()) builder = menuBuilders().find(menu::reset);  // any other code: the reset dialog
  if (builder == menuBuilders().end()) {
    rt::log("menu " + std::to_string(code) + " not available");
    return;
  }
  if (talking_) closeTalking();
  auto dim = makeBlackLayer(0);
  addChild(dim);
  // The same layer in both members marks it as a dim: keyDown then still lets the menu have its
  // keys, and openScreen does not take it for an earlier fade.
  blackScreen_ = menuDim_ = dim;
  // Both start a tick late: the first frame makes the menu's pictures while
  // nothing on the screen moves yet, so no step of the dim or the slide is lost.
  tween(dim.get(), kDimTime, {{"alpha", kDimAlpha}}, {.delay = rt::Runtime::kTickSeconds});
  runningMenu_ = builder->second(*this, argument, second);
  if (runningMenu_) {
    nameAfterSymbol(*runningMenu_);
    // It slides in and out as one picture: drawn as art, a menu's slide costs
    // 18 ms a frame. Its parts are pictures too, so a part that changes (a
    // button, a page fading in, a box that blinks) redraws the menu's picture
    // from theirs, not from their art.
    runningMenu_->setCacheAsBitmap(true);
    for (const auto& part : runningMenu_->children()) part->setCacheAsBitmap(true);
    runningMenu_->setPosition(400, -300);
    addChild(runningMenu_);
    tween(runningMenu_.get(), kSlide, {{"y", 240}}, {.delay = rt::Runtime::kTickSeconds, .ease = rt::Ease::BackOut});
  }
  Sounds::playSound("woosh2", 0.5);
  bringOnTop(zwarteRand_.get());
}

// With `instant` the menu is not removed here: openScreen leaves that to openScreenNow. Otherwise
// the slide's end calls removeMenu after 0.8 seconds, which also cuts short the dim's fade of 1
// second. Until then runningMenu_ is set, so no other menu opens.
void Main::closeMenu(bool instant) {
  if (blackScreen_) tween(blackScreen_.get(), kDimTime, {{"alpha", 0}});
  if (!runningMenu_) return;
  if (!instant) {
    auto menu = runningMenu_;
    tween(menu.get(), kSlide, {{"y", -300}}, {.ease = rt::Ease::BackIn, .onComplete = [this, menu] {
                      if (runningMenu_ == menu) removeMenu();
                    }});
  }
  Sounds::playSound("woosh2", 0.5);
}

void Main::removeMenu() {
  // With a plain menu both pointers name one layer; after openScreen they name the fade and the
  // dim. The members are reset after the loop, so the raw pointers stay valid through it.
  for (auto* layer : {blackScreen_.get(), menuDim_.get()}) {
    if (!layer) continue;
    rt::tweens().killTweensOf(layer);
    removeChild(layer);
  }
  blackScreen_.reset();
  menuDim_.reset();
  if (runningMenu_) {
    rt::tweens().killTweensOf(runningMenu_.get());
    runningMenu_->remove();
    removeChild(runningMenu_.get());
    runningMenu_.reset();
  }
}

void Main::startCooking(int guest) {
  // The cast gives null for no screen or one that cannot cook, and the call then does nothing.
  if (auto* cooking = dynamic_cast<CookingScreen*>(runningLevel_.get())) cooking->startCooking(guest);
}

int Main::runningLevelNum() const {
  const auto* level = dynamic_cast<const LevelScreen*>(runningLevel_.get());
  return level ? level->levelNum() : -1;
}

void Main::openPause() {
  if (runningMenu_) return;
  // A screen change under way refuses the pause, and then the room is not
  // saved either: after the end of the game it would write the old room back.
  const bool changing = blackScreen_ != nullptr;
  if (auto* level = dynamic_cast<LevelScreen*>(runningLevel_.get()); !changing && screenNum_ == screen::level && level) {
    // The room is saved now because openScreenNow releases it once the fade is done.
    level->saveGame();
    openScreen(screen::pause, level->levelNum());
  } else if (!changing && screenNum_ != screen::pause) {
    openScreen(screen::pause);
  }
  Sounds::playSound("menuSelect", 0.5);
}

// ---------------------------------------------------------------- keys

void Main::keyDown(const rt::KeyPress& press) {
  // Chords with Ctrl or Alt belong to the desktop (Alt+Enter: full screen).
  if (!playing_ || (press.modifiers & (rt::kCtrl | rt::kAlt))) return;
  // M is handled ahead of the fade and menu tests, so it mutes at those times too; a running
  // screen with a button for M gets it instead.
  if (press.key == rt::Key::M) {
    if (!releaseKeyButton(runningLevel_.get(), press.key)) {
      Sounds::soundMute = !Sounds::soundMute;
      Sounds::playSound("menuSelect", 0.3);
    }
    return;
  }
  if (blackScreen_ && blackScreen_ != menuDim_) return;  // a screen change fades
  if (runningMenu_) {
    // While the menu slides the key is swallowed, and with a menu open no key goes on to the
    // screen beneath.
    if (!rt::tweens().isTweening(runningMenu_.get())) releaseKeyButton(runningMenu_.get(), press.key);
    return;
  }
  if (releaseKeyButton(runningLevel_.get(), press.key)) return;
  // Only a key the screen has no use for gets here. The visibility test keeps Escape without
  // effect where the button is hidden, as on the pause screen.
  if (press.key == rt::Key::Escape && menuKnop_ && menuKnop_->visible() && stage()) stage()->releaseOn(*menuKnop_);
}

// Presses a button by key: keyButton names a child of `on`, and the stage releases on it as for a
// click. False means nothing was pressed, and the caller may use the key otherwise.
bool Main::releaseKeyButton(Wired* on, rt::Key key) {
  std::string_view name = on ? on->keyButton(key) : std::string_view();
  rt::DisplayObject* button = name.empty() ? nullptr : on->child(name);
  if (!button || !button->visible() || !stage()) return false;
  stage()->releaseOn(*button);
  return true;
}

// ---------------------------------------------------------------- per frame and focus

void Main::update() {
  // The screen goes first: a line it sets now is skipped by typeTalking through lineSetOnFrame_
  // and starts on a later frame.
  if (runningLevel_) runningLevel_->update();
  typeTalking();
}

void Main::onAppDeactivated() {
  // Remembers that the mute came from here. If the music was muted already, the flag stays as it
  // was, so onAppActivated does not switch on music that was off before, and a second deactivation
  // does no harm to it.
  if (!Sounds::musicMute) soundMuted_ = true;
  Sounds::soundMute = true;
  Sounds::musicMute = true;
  Sounds::muteMusic(0);
}

void Main::onAppActivated() {
  if (!soundMuted_) return;
  Sounds::soundMute = false;
  Sounds::musicMute = false;
  Sounds::muteMusic(1);
  soundMuted_ = false;
}

// ---------------------------------------------------------------- speech bar

void Main::openTalking(const std::string& line, int placement) {
  // Asking for the same line again, even on each frame, must not start its typing over.
  if (talking_ && words_ == line) return;
  if (!talking_) {
    talking_ = rt::library().makeClip("talkingBalk");
    if (!talking_) {
      rt::log("talkingBalk missing");
      return;
    }
    talking_->setName("talkingBalk");
    talking_->gotoAndStop(placement);
    double h = talking_->localBounds().h;
    // The placement is the bar's frame: 2 waits below the bottom edge and rises to 480, the others
    // drop from -50 to 0. With a height of 60, placement 2 starts at 540.
    talking_->setY(placement == 2 ? 480 + h : -50);
    addChild(talking_);
    bringOnTop(menuKnop_.get());
    tween(talking_.get(), kTalkSlide, {{"x", 0}, {"y", placement == 2 ? 480.0 : 0.0}});
  } else {
    rt::tweens().killTweensOf(talking_.get());  // one that was sliding away stays
    if (placement == 2) {
      talking_->setY(480);
    } else if (placement != talking_->currentFrame()) {
      talking_->setY(-50);
      tween(talking_.get(), kTalkSlide, {{"x", 0}, {"y", 0}});
    } else {
      talking_->setY(0);
    }
    talking_->gotoAndStop(placement);
  }
  // closeTalking takes the listener off and zeroes the handle, so a bar caught while sliding away
  // gets its click back here.
  if (!talkListener_) {
    talkListener_ = talking_->addEventListener(rt::EventType::MouseUp, [this](rt::Event&) { closeTalking(); });
  }
  tel_.reset();
  // A line set inside a tick (from a tween's end or a timer) starts typing on
  // the next one, like a line set by a click between ticks.
  lineSetOnFrame_ = rt::Runtime::current().frameCount();
  words_ = line;
  // With the whole line set at once, typeTalking finds the text equal to words_ and has nothing to
  // do.
  if (auto* txt = talking_->childAs<rt::TextField>("txt")) txt->setText(high_performance ? line : std::string());
  bringOnTop(zwarteRand_.get());
}

void Main::typeTalking() {
  if (!talking_) return;
  auto* txt = talking_->childAs<rt::TextField>("txt");
  if (!txt || txt->text() == words_ || rt::Runtime::current().frameCount() == lineSetOnFrame_) return;
  // One step a frame: -15 on the first call, 0 on the 16th, 1 on the 17th, which shows the first
  // character. A line of 20 characters is complete on the 36th.
  tel_ = tel_ ? *tel_ + 1 : kTypingPause;
  if (*tel_ > 0) txt->setText(prefixChars(words_, *tel_));
}

void Main::closeTalking() {
  if (!talking_) return;
  if (talkListener_) talking_->removeEventListener(talkListener_);
  talkListener_ = 0;
  double away = talking_->currentFrame() == 2 ? 480 + talking_->localBounds().h : -50;
  // talking_ stays set during the slide, so openTalking can still catch this bar and bring it
  // back.
  auto bar = talking_;
  tween(bar.get(), kTalkSlide, {{"x", 0}, {"y", away}}, {.onComplete = [this, bar] {
                    if (talking_ == bar) removeTalking();
                  }});
}

void Main::removeTalking() {
  if (!talking_) return;
  rt::tweens().killTweensOf(talking_.get());
  removeChild(talking_.get());
  talking_.reset();
  talkListener_ = 0;
  words_.clear();
}

// ---------------------------------------------------------------- progress

void Main::resetGame(bool save, int level) {
  tables_.resetGame(level);
  session_.clear(level);
  if (save) saveToDisk();
}

void Main::resetStars() { tables_.resetStars(); }

void Main::saveGame(int level, const LevelRows* levelRow, const LevelRows* infoRow,
                    const std::vector<int>* inventoryRow, int position) {
  // Goes into the tables only; the store gets it at the next saveToDisk.
  tables_.saveGame(level, levelRow, infoRow, inventoryRow, position);
}

void Main::saveOtherLevel(int level, int position, int object, double frame) {
  tables_.saveOtherLevel(level, position, object, frame);
}

void Main::saveToDisk() {
  // Nothing may be written before the stored save has been read, or fresh tables would replace it;
  // such a call loads instead.
  if (!gameLoaded_) {
    loadFromDisk();
    return;
  }
  rt::LocalStore* store = rt::Runtime::current().store;
  if (!store) {
    rt::log("NO SAVE DATA?");
    return;
  }
  // Copied out now, made into JSON and written where the store likes; a save
  // that fails is logged, and the next change saves everything again.
  auto stored = std::make_shared<const StoredTables>(tables_.stored());
  // The writer holds the copy and not `this`, so it does not depend on the shell or on later
  // changes to the tables.
  store->writeSoon(kStoreName, [stored] { return stored->toStore(); }, [](bool written) {
    if (!written) rt::log("NO SAVE DATA?");
  });
}

void Main::loadFromDisk() {
  if (gameLoaded_) return;
  // Set before reading, so a missing store or an unusable save still counts as loaded and does not
  // turn later saves into loads.
  gameLoaded_ = true;
  rt::LocalStore* store = rt::Runtime::current().store;
  if (!store) return;
  nlohmann::json fields = store->read(kStoreName);
  if (!fields.is_object() || !fields.contains("levelsArray")) return;
  std::string ignored = tables_.fromStore(fields);
  if (!ignored.empty()) rt::log("save: ignored " + ignored);
}

// ---------------------------------------------------------------- carried saves

std::string Main::exportSave() const {
  // By default nlohmann's dump throws on invalid UTF-8; `replace` puts a replacement character
  // there and the export goes through.
  return tables_.toStore().dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

Main::Imported Main::importSave(std::string_view text) {
  // With exceptions off, bad JSON comes back as a discarded value, which the next line turns into
  // a reason.
  const nlohmann::json fields = nlohmann::json::parse(text, nullptr, false);
  const std::string why = fields.is_discarded() ? "not JSON" : checkCarriedSave(fields);
  if (!why.empty()) {
    rt::log("save import refused: " + why);
    return {false, "That file is not a save of this game, so nothing was changed."};
  }
  // Built aside on a fresh game, so a field the file lacks does not keep the current game's value.
  Tables imported = Tables::initial();
  imported.resetGame();
  imported.fromStore(fields);
  tables_ = imported;
  session_.clear();
  // Without this, saveToDisk could load the old save over the imported one instead of writing.
  gameLoaded_ = true;
  saveToDisk();
  if (screenNum_ != screen::pause) openScreen(screen::start);
  return {true, "Save imported: continue plays on from it."};
}

void Main::exportSaveFile() {
  rt::SaveFiles* files = rt::Runtime::current().saveFiles;
  // No file service and a failed offer both end as nullopt and share one message.
  std::optional<std::string> where = files ? files->offer(exportSave()) : std::nullopt;
  openTalking(where ? "Save exported to " + *where + "." : "The save could not be exported.");
}

void Main::importSaveFile() {
  rt::SaveFiles* files = rt::Runtime::current().saveFiles;
  if (!files) {
    openTalking("Saves cannot be imported here.");
    return;
  }
  // The file may come after this shell is gone (a browser's picker answers later).
  files->choose([this, owner = rt::Owner(life())](std::optional<std::string> text, std::string why) {
    if (owner.gone()) return;
    openTalking(text ? importSave(*text).message : why);
  });
}

// ---------------------------------------------------------------- links and analytics

void Main::trackThis(int kind, const std::string& name, int value) {
  rt::Analytics* a = rt::Runtime::current().analytics;
  // Kinds other than 0 and 1 pass this test but send nothing.
  if (!settings_.trackingOn || !a) return;
  std::string account = settings_.account(gameID);
  if (kind == 0) {
    a->pageView(account, name);
  } else if (kind == 1) {
    a->event(account, name, std::to_string(settings_.onMobile), std::to_string(value));
  }
}

bool Main::openLink(const std::string& url) {
  if (!isWebAddress(url)) {
    // Quoted: a newline or a quote in a settings link stays inside this one line.
    rt::log("link refused: " + nlohmann::json(url).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace));
    return false;
  }
  rt::BrowserOpener* b = rt::Runtime::current().browser;
  // True only if the address passed the test above and the opener reports success; without an
  // opener it is false.
  return b && b->open(url);
}

}  // namespace shell
