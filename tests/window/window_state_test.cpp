// The desktop window under Xvfb: it opens where it was left (size, position,
// full screen) as the desktop program reads and writes its state, a state
// that cannot be used gives a centred window, and its keys: full screen and
// screenshots are the window's own, the others reach the stage.
//
// The Runs tests are one program run each: CTest runs them one after another
// on one X server with STATE_DIR shared, as a player would start the game twice.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cairo.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/native/window.h"
#include "platform/native/window_state.h"
#include "runtime/runtime.h"

namespace native {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in WindowPlacement's own
// namespace. A failed comparison then reads "960x576 at 120,70" and not a dump of bytes.
void PrintTo(const WindowPlacement& p, std::ostream* out) {
  *out << p.width << "x" << p.height << " at " << p.x << "," << p.y << (p.fullscreen ? " in full screen" : "");
}
}  // namespace native

namespace {

namespace fs = std::filesystem;
using native::WindowPlacement;

constexpr int kScreenWidth = 1280, kScreenHeight = 800;  // as xvfb.sh starts the server
// In the order x, y, width, height, full screen. It ends at 1080 across and 646 down, so it lies
// wholly on the 1280x800 screen. Run 1 leaves the window here, and runs 2 and 3 compare with it.
const WindowPlacement kLeft{120, 70, 960, 576, false};

// SDL_PushEvent answers 1 only when the event was queued; 0 means a filter dropped it and a
// negative number is an error. The assertion returns from this helper alone, not from the test
// that called it.
void pushKey(Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  e.key.keysym.mod = mod;
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

// One run of the desktop program's window: opened from the state in `dir`,
// driven for some frames, its state written back on the way out.
class WindowRun : public ::testing::Test {
 protected:
  WindowRun() { runtime.addLogSink(&log); }
  ~WindowRun() override { runtime.removeLogSink(&log); }

  void open(const fs::path& dir, bool fullscreen = false) {
    stateDir = dir;
    std::string why;
    window = native::Window::open({.fullscreen = fullscreen,
                                   .vsync = false,
                                   .placement = native::readWindowPlacement(dir),
                                   .screenshotDir = dir / "screenshots"},
                                  &why);
    ASSERT_TRUE(window) << why;
  }
  // The placement is read from the living window, so it must be written before the reset. If the
  // write fails, the assertion returns early and the window lasts until the fixture is destroyed.
  void close() {
    ASSERT_TRUE(native::writeWindowPlacement(stateDir, window->placement()));
    window.reset();
  }
  // Runs the loop, calling `step` with the frame number until it returns false.
  void frames(const std::function<bool(int)>& step) {
    int frame = 0;
    // The callback refers to `frame` and `step`, which end with this call, so the loop may only be
    // run again after a new callback is set, as each call here does.
    window->onFrame = [&] {
      // On frame 301 the first condition already closes the window and `step` is not called. The
      // count then stands above 300, which is how the assertion below tells a hang from a normal
      // end.
      if (++frame > 300 || !step(frame)) window->close();
    };
    window->run(runtime);
    ASSERT_LE(frame, 300) << "the loop never finished";
  }
  // The X server answers moves and resizes later, so six frames pass before a test reads the
  // result.
  void settle() {
    frames([](int frame) { return frame < 6; });
  }
  // Asks SDL and not the window's own placement(), so the tests compare what is on screen with
  // what gets saved.
  WindowPlacement now() {
    WindowPlacement p;
    SDL_GetWindowPosition(window->sdlWindow(), &p.x, &p.y);
    SDL_GetWindowSize(window->sdlWindow(), &p.width, &p.height);
    // SDL's desktop full screen flag includes this bit, so either kind of full screen counts.
    p.fullscreen = SDL_GetWindowFlags(window->sdlWindow()) & SDL_WINDOW_FULLSCREEN;
    return p;
  }
  // Press and release come in separate frames; the frames up to the eighth leave time for the
  // change of mode.
  void toggleFullscreenByKey() {
    frames([](int frame) {
      if (frame == 1) pushKey(SDL_KEYDOWN, SDLK_F11);
      if (frame == 2) pushKey(SDL_KEYUP, SDLK_F11);
      return frame < 8;
    });
  }
  // The process id keeps test programs running at the same time apart, and clearing first drops
  // what an earlier run left under the same name.
  fs::path freshDir(const std::string& name) {
    fs::path dir = fs::temp_directory_path() / ("owl-window-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
  }

  // Declared before the runtime, so it is destroyed after it. The window comes later and goes
  // first, while the runtime it was run with still exists.
  rt::MemoryLog log;
  rt::Runtime runtime;
  std::unique_ptr<native::Window> window;
  fs::path stateDir;
};

// An empty path tells the Runs tests to skip themselves, as they only make sense in sequence on a
// shared directory.
fs::path sharedDir() {
  const char* dir = std::getenv("STATE_DIR");
  return dir ? fs::path(dir) : fs::path();
}

TEST_F(WindowRun, Run1MovedAndResizedBeforeQuitting) {
  if (sharedDir().empty()) GTEST_SKIP() << "run by the window_state_runs test";
  // Starts the sequence without any state, so the first window opens by the defaults and not by an
  // older run's file.
  fs::remove_all(sharedDir());
  fs::create_directories(sharedDir());
  open(sharedDir());
  EXPECT_FALSE(now().fullscreen);
  SDL_SetWindowPosition(window->sdlWindow(), kLeft.x, kLeft.y);
  SDL_SetWindowSize(window->sdlWindow(), kLeft.width, kLeft.height);
  settle();
  // Stops here if the window did not get there, before close() can write a wrong place for the
  // next two runs.
  ASSERT_EQ(now(), kLeft);
  close();
}

TEST_F(WindowRun, Run2OpensWhereRun1LeftItThenGoesFullScreen) {
  if (sharedDir().empty()) GTEST_SKIP() << "run by the window_state_runs test";
  open(sharedDir());
  settle();
  EXPECT_EQ(now(), kLeft);
  toggleFullscreenByKey();
  ASSERT_TRUE(now().fullscreen);
  close();
  // In full screen the window covers the screen, yet the file must still hold 960x576 at 120,70.
  // Only the flag differs from what run 1 wrote.
  WindowPlacement kept = kLeft;
  kept.fullscreen = true;
  EXPECT_EQ(native::readWindowPlacement(sharedDir()), kept) << "full screen, and the window's own place for later";
}

TEST_F(WindowRun, Run3OpensInFullScreenAndLeavesItForTheOldPlace) {
  if (sharedDir().empty()) GTEST_SKIP() << "run by the window_state_runs test";
  open(sharedDir());
  settle();
  EXPECT_TRUE(now().fullscreen);
  // This process has not yet shown the window at its old place, so the size and position it
  // returns to can only come from the state file.
  toggleFullscreenByKey();
  EXPECT_EQ(now(), kLeft);
  close();
  EXPECT_EQ(native::readWindowPlacement(sharedDir()), kLeft);
}

TEST_F(WindowRun, AStateThatCannotBeUsedOpensCentred) {
  struct Case {
    const char* what;
    std::string text;
    int width, height;  // the window it opens; 0: the size it takes without a state
    bool logged;
  } cases[] = {
      {"damaged", R"({"kind":"owls-table window","x":1)", 0, 0, true},
      {"another program's", R"({"x":100,"y":100,"width":900,"height":540,"theme":"dark"})", 0, 0, true},
      {"ours with a place no screen has", R"({"kind":"owls-table window","x":1e9,"y":0,"width":900,"height":540,"fullscreen":false})",
       0, 0, true},
      {"off every screen", R"({"kind":"owls-table window","x":5000,"y":-3000,"width":900,"height":540,"fullscreen":false})",
       900, 540, false},
      {"larger than the screen", R"({"kind":"owls-table window","x":0,"y":0,"width":4000,"height":3000,"fullscreen":false})",
       kScreenWidth, kScreenHeight, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::path dir = freshDir("bad");
    std::ofstream(dir / "window.json") << c.text;
    open(dir);
    settle();
    WindowPlacement p = now();
    if (c.width) {
      EXPECT_EQ(p.width, c.width);
      EXPECT_EQ(p.height, c.height);
    }
    // Width 0 passes this test too, so windows of the default size are also checked for centring;
    // only the case as wide as the screen is left out. A 900x540 window belongs at x = (1280 -
    // 900) / 2 = 190 and y = (800 - 540) / 2 = 130.
    if (c.width < kScreenWidth) {
      EXPECT_EQ(p.x, (kScreenWidth - p.width) / 2);
      EXPECT_EQ(p.y, (kScreenHeight - p.height) / 2);
    }
    // One line for a state that is refused, none for one that is readable and only needs another
    // place or size. The log is emptied after each case, so the count is that case's own.
    EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u);
    close();
    EXPECT_EQ(native::readWindowPlacement(dir), p) << "the next run finds a good state";
    log.lines.clear();
    fs::remove_all(dir);
  }
}

TEST_F(WindowRun, KeysGoToTheStageButFullScreenAndScreenshotsAreTheWindows) {
  fs::path dir = freshDir("keys");
  open(dir);
  std::vector<std::string> heard;
  for (auto type : {rt::EventType::KeyDown, rt::EventType::KeyUp})
    runtime.stage().addEventListener(type, [&heard, type](rt::Event& e) {
      heard.push_back((type == rt::EventType::KeyDown ? "down " : "up ") + rt::keyName(e.key));
    });
  bool spaceHeld = false;
  long shownWidth = 0;
  frames([&](int frame) {
    if (frame == 1) {
      // Four presses go in together, but only Space and Ctrl+M are expected in `heard`: the repeat
      // and Tab must not reach the listeners.
      pushKey(SDL_KEYDOWN, SDLK_SPACE);
      pushKey(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, true);  // the key's repeat
      pushKey(SDL_KEYDOWN, SDLK_TAB);                    // not the game's
      pushKey(SDL_KEYDOWN, SDLK_m, KMOD_LCTRL);
    }
    // Read one frame after the press was queued and before the release queued below is handled.
    if (frame == 2) spaceHeld = runtime.stage().keyIsDown(rt::Key::Space);
    if (frame == 2) pushKey(SDL_KEYUP, SDLK_SPACE);
    if (frame == 3) {
      pushKey(SDL_KEYDOWN, SDLK_F12);
      // Taken before Alt+Enter in the next frame changes the drawable size, so it matches the size
      // at which F12 takes its picture.
      shownWidth = std::lround(rt::Stage::kWidth * native::Letterbox::fit(window->drawableWidth(), window->drawableHeight()).scale);
    }
    if (frame == 4) pushKey(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT);
    return frame < 10;
  });
  EXPECT_TRUE(spaceHeld);
  EXPECT_EQ(heard, (std::vector<std::string>{"down Space", "down Ctrl+M", "up Space"}));
  EXPECT_TRUE(now().fullscreen) << "Alt+Enter";

  std::vector<fs::path> shots;
  for (const auto& e : fs::directory_iterator(dir / "screenshots")) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u);
  EXPECT_EQ(shots[0].extension(), ".png");
  // Compares the whole log, so any further message fails the test as well.
  EXPECT_EQ(log.lines, std::vector<std::string>{"screenshot saved to " + shots[0].string()});
  cairo_surface_t* png = cairo_image_surface_create_from_png(shots[0].c_str());
  EXPECT_EQ(cairo_image_surface_get_width(png), shownWidth) << "the stage at the size it is shown, without the bars";
  cairo_surface_destroy(png);
  // Closing writes the state into `dir`, so the directory can be removed only afterwards.
  close();
  fs::remove_all(dir);
}

}  // namespace
