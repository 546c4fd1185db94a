// The desktop window: the stage scaled to fit with black bars, pointer, touch
// and key input, focus, the hand cursor, full screen, screenshots and the
// fixed-rate loop.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/events.h"
#include "runtime/geom.h"
#include "platform/native/frame_stats.h"
#include "runtime/render.h"
#include "platform/native/window_state.h"

union SDL_Event;
struct SDL_Window;
struct SDL_Cursor;

namespace rt {
class Runtime;
}

namespace platform {
class CairoCanvas;
}

namespace native {

class Screen;

struct WindowOptions {
  std::string title = "The Owl's Table";
  bool fullscreen = false;
  // Present at the display's refresh, through a renderer (and so OpenGL where
  // there is one); off, frames go straight into the window's framebuffer.
  bool vsync = false;
  // Prints frame times, skipped renders and memory once a second on standard output.
  bool stats = false;
  // Where the window was left last time: its size, and its position unless
  // that lies off every screen (then it opens centred).
  std::optional<WindowPlacement> placement;
  // F12 saves a picture of the stage here; empty: no screenshots.
  std::filesystem::path screenshotDir;
};

// Where the stage sits in the drawable: device pixels per stage unit and the
// top left corner of the stage.
struct Letterbox {
  double scale = 1;
  double offsetX = 0, offsetY = 0;

  static Letterbox fit(int drawableWidth, int drawableHeight);
  rt::Matrix stageToDevice() const;
  rt::Point toStage(rt::Point device) const;
  rt::Point toDevice(rt::Point stage) const;
};

class Window {
 public:
  // Null, with SDL's reason in `error`, when no window can be opened.
  static std::unique_ptr<Window> open(const WindowOptions& options = {}, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Runs the game until the window is closed: `kFrameRate` ticks a second,
  // one render per displayed frame.
  void run(rt::Runtime& runtime);
  // Ends `run` after the current frame.
  void close() { running_ = false; }

  // Sees every event before the window handles it (keys for tools).
  std::function<void(const SDL_Event&)> onEvent;
  // Runs once per displayed frame, after its ticks and before it is drawn.
  std::function<void()> onFrame;
  // Runs before each tick of the game's clock.
  std::function<void()> onTick;

  void toggleFullscreen();
  // Where the window is now, to be opened there next time: in full screen,
  // the size and position it had before.
  WindowPlacement placement() const;
  // The stage alone, at the size it is shown, as a PNG in the screenshot
  // directory; says where (or why not) in one log line.
  void saveScreenshot(rt::Runtime& runtime);
  // Window coordinates (what SDL's mouse events carry) of a stage point.
  rt::Point stageToWindow(rt::Point stage) const;
  rt::Point windowToStage(rt::Point window) const;
  // The drawable in device pixels: larger than the window on HiDPI screens.
  int drawableWidth() const { return drawableW_; }
  int drawableHeight() const { return drawableH_; }
  // The last frame as drawn, for screenshots of tools and tests.
  bool writePng(const std::string& path) const;
  // For what SDL offers beyond this class (a test resizes the window).
  SDL_Window* sdlWindow() const { return window_; }
  // What shows the frames (see Screen::name).
  std::string presenter() const;

 private:
  Window(SDL_Window* window, std::unique_ptr<Screen> screen, const WindowOptions& options, WindowPlacement windowed);

  void handle(const SDL_Event& e, rt::Runtime& runtime);
  void handleWindowEvent(const SDL_Event& e, rt::Runtime& runtime);
  void handleKey(const SDL_Event& e, rt::Runtime& runtime);
  void pointer(rt::EventType type, rt::Point stage, rt::Runtime& runtime);
  void handleMouse(const SDL_Event& e, rt::Runtime& runtime);
  void handleFinger(const SDL_Event& e, rt::Runtime& runtime);
  void setActive(bool active, rt::Runtime& runtime);
  void updateCursor(rt::Runtime& runtime);
  // Draws the stage and shows it; the seconds that showing it took.
  double render(rt::Runtime& runtime);
  // The screen's canvas for the next frame, its size noted as the drawable's.
  platform::CairoCanvas* frameCanvas();
  // The letterbox and the device pixels per window unit, as the window is now.
  struct View {
    Letterbox box;
    double deviceRatio = 1;
  };
  View view() const;

  SDL_Window* window_;
  std::unique_ptr<Screen> screen_;
  SDL_Cursor* arrow_;
  SDL_Cursor* hand_;
  bool handShown_ = false;
  std::optional<rt::Point> cursorChecked_;  // where the pointer was when the cursor was last chosen
  rt::Renderer renderer_;
  int drawableW_ = 0, drawableH_ = 0;  // of the last canvas drawn into
  bool running_ = false;
  bool active_ = true;
  bool minimised_ = false;
  bool pointerInside_ = false;
  bool redraw_ = true;  // the window must be presented again, changed or not (exposed, resized)
  bool input_ = false;  // pointer input since the last frame: the cursor and the stage may change
  std::optional<int64_t> finger_;  // the one finger that drives the pointer
  std::filesystem::path screenshotDir_;
  double shotSeconds_ = 0;  // spent on screenshots in this pass of the loop
  WindowPlacement windowed_;  // out of full screen, as it was last seen
  std::unique_ptr<FrameStats> stats_;
};

}  // namespace native
