// Drives the game headless from a script: one command a line, one JSON answer a line.
//
//   frames N | seconds S            advance the virtual clock
//   press X Y | release X Y | move X Y | click X Y
//   drag X1 Y1 X2 Y2 [FRAMES]       press, move there over FRAMES frames (10), release
//   key NAME | keyup NAME           a key goes down or up: Escape, Enter, Space, M, F11,
//                                   F12, with modifiers in front (Alt+Enter)
//   clickon PATH                    click an object found by child names ("menu/okBut")
//   slot N                          click inventory slot N (1 to 18) of the room shown
//   find PATH                       where an object is and where a click would reach it
//   seed N                          fix the random sequence
//   load FILE | dump                put a saved store in place, or print the stores
//   state | tree [PATH]             print what the game shows and heard
//   capture FILE.png                render the stage
//   quit
//
// With --frame-times SCALE every frame is drawn at that scale as the window
// draws it and timed; the counts of slow frames go to standard error at the end.
// With --in-time as well, each tick lasts its 1/30 s, asleep as the window's
// loop is: a frame after a sleep costs more than one drawn straight after another.
#include <cstdlib>
#include <fstream>
#include <optional>
#include <iostream>
#include <sstream>
#include <string>

#include "app/game.h"
#include "engine/room_engine.h"
#include "shell/sounds.h"
#include "platform/headless/driver.h"
#include "runtime/clip.h"
#include "tools/drive/frame_times.h"

namespace {

using nlohmann::json;

struct Args {
  headless::DriverOptions options;
  std::string scene;  // a library symbol alone on the stage; empty: the whole game
  std::string variant;
  std::string script;
  double frameTimes = 0;  // the scale to draw and time every frame at; 0: none
  bool inTime = false;    // those frames a tick apart
};

bool parseArgs(int argc, char** argv, Args& a) {
  a.options.libraryDir = OWL_DEFAULT_LIBRARY;
  a.options.iconsFile = OWL_DEFAULT_ICONS;
  a.options.soundsDir = OWL_DEFAULT_SOUNDS;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (arg == "--library") a.options.libraryDir = value();
    else if (arg == "--icons") a.options.iconsFile = value();
    else if (arg == "--sounds") a.options.soundsDir = value();
    else if (arg == "--scene") a.scene = value();
    else if (arg == "--variant") a.variant = value();
    else if (arg == "--seed") a.options.seed = std::stoull(value());
    else if (arg == "--frame-times") a.frameTimes = std::atof(value().c_str());
    else if (arg == "--in-time") a.inTime = true;
    else if (!arg.empty() && arg[0] != '-' && a.script.empty()) a.script = arg;
    else return false;
  }
  return true;
}

json fail(const std::string& why) { return {{"ok", false}, {"error", why}}; }
json ok(json extra = json::object()) {
  extra["ok"] = true;
  return extra;
}

json run(headless::Driver& d, drive::FrameTimes* times, const std::string& line, bool& quit) {
  std::istringstream in(line);
  std::string cmd;
  in >> cmd;
  auto point = [&](rt::Point& p) { return static_cast<bool>(in >> p.x >> p.y); };
  rt::Point p;
  if (cmd == "frames" || cmd == "seconds") {
    double n = 0;
    if (!(in >> n) || n < 0) return fail("usage: " + cmd + " N");
    if (cmd == "frames") d.advanceFrames(static_cast<int>(n));
    else d.advanceSeconds(n);
    return ok({{"time", d.time()}});
  }
  if (cmd == "press" || cmd == "release" || cmd == "move" || cmd == "click") {
    if (!point(p)) return fail("usage: " + cmd + " X Y");
    if (cmd == "press") d.press(p);
    else if (cmd == "release") d.release(p);
    else if (cmd == "move") d.move(p);
    else d.click(p);
    const rt::DisplayObject* t = d.stage().targetAt(p);
    return ok({{"target", t ? t->name() : std::string("stage")}});
  }
  if (cmd == "drag") {
    rt::Point to;
    int frames = 10;
    if (!point(p) || !point(to)) return fail("usage: drag X1 Y1 X2 Y2 [FRAMES]");
    if (!(in >> frames)) frames = 10;
    if (frames < 1 || frames > 10000) return fail("usage: drag X1 Y1 X2 Y2 [FRAMES]");
    d.drag(p, to, frames);
    const rt::DisplayObject* t = d.stage().targetAt(to);
    return ok({{"target", t ? t->name() : std::string("stage")}});
  }
  if (cmd == "key" || cmd == "keyup") {
    std::string name;
    in >> name;
    bool known = cmd == "key" ? d.keyDown(name) : d.keyUp(name);
    if (!known) return fail("usage: " + cmd + " NAME (Escape, Enter, Space, M, F11, F12, as in Alt+Enter)");
    return ok();
  }
  if (cmd == "clickon" || cmd == "find") {
    std::string path;
    in >> path;
    rt::DisplayObject* o = d.find(path);
    if (!o) return fail("no object " + path);
    auto at = d.pointOn(*o);
    if (!at) return fail(path + " cannot be reached by the pointer");
    // Read before the click: a click may replace the object.
    const rt::Rect b = o->boundsIn(nullptr);
    if (cmd == "clickon") d.click(*at);
    return ok({{"point", {at->x, at->y}}, {"bounds", {b.x, b.y, b.w, b.h}}});
  }
  if (cmd == "slot") {
    int n = 0;
    if (!(in >> n) || n < 1 || n > 18) return fail("usage: slot N (1 to 18)");
    std::string path = "main/CubeTest/inventoryMC/vakje" + std::to_string(n);
    rt::DisplayObject* cell = d.find(path);
    if (!cell) return fail("no room with an inventory is shown");
    auto at = d.pointOn(*cell);
    if (!at) return fail("slot " + std::to_string(n) + " cannot be reached (slide the panel out)");
    d.click(*at);
    return ok({{"point", {at->x, at->y}}});
  }
  if (cmd == "seed") {
    uint64_t s = 0;
    if (!(in >> s)) return fail("usage: seed N");
    d.seed(s);
    return ok();
  }
  if (cmd == "load") {
    std::string file;
    in >> file;
    std::ifstream f(file);
    json stores = json::parse(f, nullptr, false);
    if (!f || stores.is_discarded() || !stores.is_object()) return fail("cannot read stores from " + file);
    for (auto& [name, fields] : stores.items()) d.store.stores[name] = fields;
    return ok();
  }
  if (cmd == "dump") return ok({{"store", d.store.stores}});
  if (cmd == "state") return ok({{"state", d.state()}});
  if (cmd == "tree") {
    std::string path;
    in >> path;
    const rt::DisplayObject* root = path.empty() ? nullptr : d.find(path);
    if (!path.empty() && !root) return fail("no object " + path);
    return ok({{"tree", d.tree(root)}});
  }
  if (cmd == "capture") {
    std::string file;
    in >> file;
    // Timing frames, the frame just drawn is written, as the window's replay does:
    // drawing the stage again at another scale would redraw its pictures.
    if (file.empty() || !(times ? times->writePng(file) : d.capture(file))) return fail("cannot write " + file);
    return ok({{"file", file}});
  }
  if (cmd == "quit") {
    quit = true;
    return ok();
  }
  return fail("unknown command " + cmd);
}

}  // namespace

// What a player of the whole game sees: the screen, the menu, the speech bar, the progress.
json gameState(const shell::Main& m) {
  auto& main = const_cast<shell::Main&>(m);
  json talking = nullptr;
  if (auto* bar = main.runningTalking())
    if (auto* txt = bar->childAs<rt::TextField>("txt")) talking = txt->text();
  json room = nullptr;
  if (auto* engine = dynamic_cast<engine::CubeTest*>(main.runningLevel())) {
    room = {{"level", engine->levelNum()},
            {"position", engine->currentPos},
            {"inventory", engine->inventory().inventNumArray()},
            {"selected", engine->inventory().selectedNum()}};
  }
  return {{"screen", main.screenNum()},
          {"room", room},
          {"menu", main.runningMenu() ? main.runningMenu()->name() : ""},
          {"talking", talking},
          {"blackLayer", main.blackScreen() != nullptr},
          {"progress", main.progress()},
          {"stars", *main.tables().stars},
          {"highPerformance", main.high_performance},
          {"musicMute", shell::Sounds::musicMute},
          {"soundMute", shell::Sounds::soundMute},
          {"music", shell::Sounds::currentMusic()}};
}

int main(int argc, char** argv) {
  Args args;
  if (!parseArgs(argc, argv, args)) {
    std::cerr << "usage: drive [--library DIR] [--icons FILE] [--sounds DIR] [--scene SYMBOL] [--variant NAME] [--seed N] [--frame-times SCALE [--in-time]] [SCRIPT]\n";
    return 2;
  }
  // The whole game loads its own library; a scene is loaded by the driver.
  headless::Driver driver(args.scene.empty() ? headless::DriverOptions{.soundsDir = args.options.soundsDir, .seed = args.options.seed}
                                             : args.options);
  // Declared after the driver, so the game goes first: what it stops at its end
  // (a room's timers and tweens) still finds the runtime.
  std::unique_ptr<app::Game> game;
  if (args.scene.empty()) {
    game = std::make_unique<app::Game>(driver.runtime(), app::GameOptions{args.options.libraryDir.parent_path(), args.options.iconsFile,
                                                                         args.options.soundsDir, args.variant});
    for (const auto& e : game->faults()) std::cerr << e.text() << "\n";
    if (!game->faults().empty()) return 1;
    game->start();
    driver.extraState = [&game] { return gameState(*game->main()); };
  }
  for (const auto& e : driver.libraryErrors()) std::cerr << e.text() << "\n";
  if (!driver.libraryErrors().empty()) return 1;
  if (!args.scene.empty()) {
    auto scene = driver.runtime().library().make(args.scene);
    if (!scene) {
      std::cerr << "no symbol " << args.scene << "\n";
      return 1;
    }
    scene->setName(args.scene);
    driver.stage().addChild(scene);
  }

  std::optional<drive::FrameTimes> times;
  if (args.frameTimes > 0) {
    times.emplace(args.frameTimes, args.inTime);
    driver.afterTick = [&] { times->frame(driver.stage(), driver.time(), game ? game->main()->screenNum() : -1); };
  }

  std::ifstream file;
  if (!args.script.empty()) {
    file.open(args.script);
    if (!file) {
      std::cerr << "cannot read " << args.script << "\n";
      return 1;
    }
  }
  std::istream& in = args.script.empty() ? std::cin : file;
  std::string line;
  bool quit = false;
  int failures = 0;
  while (!quit && std::getline(in, line)) {
    auto start = line.find_first_not_of(" \t\r");
    if (start == std::string::npos || line[start] == '#') continue;
    json answer = run(driver, times ? &*times : nullptr, line.substr(start), quit);
    if (!answer["ok"].get<bool>()) ++failures;
    std::cout << answer.dump() << "\n" << std::flush;
  }
  if (times) times->report(std::cerr);
  return failures == 0 ? 0 : 3;
}
