// The game in a browser. The page (page/page.js) fetches the content, sizes
// the stage canvas, and calls in here: a frame per animation frame, pointer
// presses on the stage, keys, focus and visibility, and the hosting page's save API.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/room_engine.h"
#include "platform/web/frame_clock.h"
#include "platform/web/web_canvas.h"
#include "platform/web/web_services.h"
#include "runtime/render.h"
#include "runtime/runtime.h"
#include "shell/sounds.h"

// Implemented in js/page_calls.js.
extern "C" {
void owl_page_log(const char* line, int length);
void owl_page_fatal(const char* text, int length);
void owl_page_cursor(int hand);
double owl_page_arrived();
char* owl_page_sound_names();  // malloc'd, one name a line
}

namespace {

// What goes to the browser's console: the game's log lines.
class ConsoleLog final : public rt::LogSink {
 public:
  void write(std::string_view line) override { owl_page_log(line.data(), static_cast<int>(line.size())); }
};

std::vector<std::string> soundNames() {
  std::unique_ptr<char, decltype(&std::free)> text(owl_page_sound_names(), &std::free);
  std::vector<std::string> names;
  std::string all = text ? text.get() : "";
  for (size_t at = 0; at < all.size();) {
    size_t end = all.find('\n', at);
    if (end == std::string::npos) end = all.size();
    if (end > at) names.push_back(all.substr(at, end - at));
    at = end + 1;
  }
  return names;
}

// Everything of the one game on this page; it lives as long as the page.
struct WebGame {
  rt::Runtime runtime;
  ConsoleLog log;
  web::WebAudio audio;
  web::WebStore store;
  web::WebOpener opener;
  web::WebSaveFiles saveFiles;
  std::unique_ptr<app::Game> game;
  std::unique_ptr<web::WebCanvas> canvas;
  rt::Renderer renderer;
  web::FrameClock clock;
  bool redraw = true;
  bool pointerInside = false;
  bool handShown = false;
  bool active = true;
  // Held, the browser's frames tick nothing: the page's test steps the game
  // tick by tick, as the headless driver does, to compare the two canvases.
  bool held = false;
};

WebGame* theGame = nullptr;

char* give(const std::string& text) {
  char* out = static_cast<char*>(std::malloc(text.size() + 1));
  std::memcpy(out, text.c_str(), text.size() + 1);
  return out;
}

void render(WebGame& g) {
  web::WebCanvas& canvas = *g.canvas;
  canvas.clear({0, 0, 0, 1});
  const double scale = canvas.width() / rt::Stage::kWidth;
  g.renderer.render(canvas, g.runtime.stage(), rt::Matrix::scale(scale, scale));
}

void updateCursor(WebGame& g) {
  const bool hand = g.pointerInside && g.runtime.stage().handCursorAt(g.runtime.stage().pointer());
  if (hand == g.handShown) return;
  g.handShown = hand;
  owl_page_cursor(hand ? 1 : 0);
}

// How many things of the room glow (what can be clicked, while Space is held).
int glowingIn(const rt::DisplayObject& o) {
  int n = o.glow() ? 1 : 0;
  if (const auto* c = dynamic_cast<const rt::Container*>(&o))
    for (const auto& child : c->children()) n += glowingIn(*child);
  return n;
}

std::string stateOf(WebGame& g) {
  nlohmann::json j{{"frame", g.runtime.frameCount()}};
  if (shell::Main* main = g.game ? g.game->main() : nullptr) {
    j["screen"] = main->screenNum();
    j["level"] = main->runningLevelNum();
    j["menu"] = main->runningMenu() != nullptr;
    j["fading"] = main->blackScreen() != nullptr;
    j["soundMute"] = shell::Sounds::soundMute;
    j["progress"] = main->progress();
    if (const auto* ready = g.runtime.stage().find("main/preloader/continueButton")) j["continueAlpha"] = ready->alpha();
    if (const shell::Screen* running = main->runningLevel()) j["screenName"] = running->name();
    if (const auto* words = g.runtime.stage().find<rt::TextField>("main/talkingBalk/txt")) j["talking"] = words->text();
    if (auto* room = dynamic_cast<const engine::CubeTest*>(main->runningLevel())) {
      j["glowing"] = glowingIn(*room);
      j["position"] = room->currentPos;
    }
  }
  j["frameMs"] = g.clock.summary();
  j["skippedRenders"] = g.renderer.skippedRenders;
  return j.dump();
}

}  // namespace

extern "C" {

// 1 when the frame drew the stage, 2 when it ticked an unchanged stage (the
// canvas still shows it), 0 when no tick was due.
EMSCRIPTEN_KEEPALIVE int owl_frame(double nowMs) {
  if (!theGame || !theGame->canvas) return 0;
  WebGame& g = *theGame;
  if (g.held) return 0;
  const int ticks = g.clock.ticksFor(nowMs / 1000);
  if (ticks == 0 && !g.redraw) return 0;
  const double started = emscripten_get_now();
  for (int i = 0; i < ticks; ++i) g.runtime.tick();
  updateCursor(g);
  // The canvas keeps its pixels: an unchanged stage costs a still page nothing.
  if (!g.redraw && g.renderer.skipUnchanged(g.runtime.stage())) return 2;
  render(g);
  g.redraw = false;
  g.clock.note(emscripten_get_now() - started);
  return 1;
}

EMSCRIPTEN_KEEPALIVE void owl_resize(int width, int height) {
  if (!theGame) return;
  if (!theGame->canvas) {
    theGame->canvas = std::make_unique<web::WebCanvas>(width, height);
  } else {
    theGame->canvas->resize(width, height);
  }
  theGame->redraw = true;
}

// 0 press, 1 release, 2 move, 3 the pointer left the stage; stage units.
EMSCRIPTEN_KEEPALIVE void owl_pointer(int kind, double x, double y) {
  if (!theGame) return;
  rt::Stage& stage = theGame->runtime.stage();
  theGame->pointerInside = kind != 3;
  if (kind == 0) stage.pointerDown({x, y});
  else if (kind == 1) stage.pointerUp({x, y});
  else if (kind == 2) stage.pointerMove({x, y});
  theGame->redraw = true;
}

// A key by name ("Space", "Ctrl+M"; see rt::keyByName) going down or up.
EMSCRIPTEN_KEEPALIVE void owl_key(const char* name, int down) {
  auto press = theGame && name ? rt::keyByName(name) : std::nullopt;
  if (!press) return;
  rt::Stage& stage = theGame->runtime.stage();
  if (down) stage.keyDown(*press);
  else stage.keyUp(*press);
  theGame->redraw = true;
}

// A held game plays on unpaused whatever the page's focus: only its test moves it.
EMSCRIPTEN_KEEPALIVE void owl_active(int active) {
  if (!theGame || theGame->held || (active != 0) == theGame->active) return;
  theGame->active = active != 0;
  if (theGame->active) {
    theGame->runtime.stage().activate();
  } else {
    theGame->runtime.stage().deactivate();
  }
}

EMSCRIPTEN_KEEPALIVE void owl_save_chosen(int request, const char* text, const char* why) {
  if (!theGame) return;
  theGame->saveFiles.chosen(request, text ? std::optional<std::string>(text) : std::nullopt, why ? why : "");
}

// The hosting page's script API: the save as text, and one taken back in.
EMSCRIPTEN_KEEPALIVE char* owl_export_save() {
  shell::Main* main = theGame && theGame->game ? theGame->game->main() : nullptr;
  return give(main ? main->exportSave() : "");
}

EMSCRIPTEN_KEEPALIVE char* owl_import_save(const char* text) {
  shell::Main* main = theGame && theGame->game ? theGame->game->main() : nullptr;
  if (!main) return give(nlohmann::json{{"ok", false}, {"message", "The game has not started yet."}}.dump());
  shell::Main::Imported result = main->importSave(text ? text : "");
  theGame->redraw = true;
  return give(nlohmann::json{{"ok", result.ok}, {"message", result.message}}.dump());
}

// For the page's tests: where things stand, and where a press reaches an object.
EMSCRIPTEN_KEEPALIVE char* owl_state() { return give(theGame ? stateOf(*theGame) : "{}"); }

EMSCRIPTEN_KEEPALIVE char* owl_locate(const char* path) {
  if (!theGame || !path) return give("null");
  const rt::Stage& stage = theGame->runtime.stage();
  const rt::DisplayObject* object = stage.find(path);
  std::optional<rt::Point> at = object ? stage.pointReaching(*object) : std::nullopt;
  return give(at ? nlohmann::json{{"x", at->x}, {"y", at->y}}.dump() : "null");
}

// Stops the browser's frames from ticking; then only owl_step moves the game.
EMSCRIPTEN_KEEPALIVE void owl_hold() {
  if (theGame) theGame->held = true;
}

// Ticks the held game and draws the stage.
EMSCRIPTEN_KEEPALIVE void owl_step(int ticks) {
  if (!theGame || !theGame->held || !theGame->canvas) return;
  for (int i = 0; i < ticks; ++i) theGame->runtime.tick();
  render(*theGame);
}

}  // extern "C"

int main() {
  theGame = new WebGame();  // for the page's lifetime
  WebGame& g = *theGame;
  g.runtime.addLogSink(&g.log);
  g.runtime.audio = &g.audio;
  g.runtime.store = &g.store;
  g.runtime.browser = &g.opener;
  g.runtime.saveFiles = &g.saveFiles;  // analytics stay off in the browser

  app::GameOptions options{"/assets", "/assets/icons.json", "", "web", soundNames(), [] { return owl_page_arrived(); }};
  g.game = std::make_unique<app::Game>(g.runtime, options);
  if (!g.game->faults().empty()) {
    std::string text = "The game's assets are damaged; it will not start.";
    for (const auto& f : g.game->faults()) text += "\n" + f.text();
    owl_page_fatal(text.data(), static_cast<int>(text.size()));
    return 1;
  }
  g.game->start();
  return 0;
}
