#include "window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <vector>

#include "platform/cairo/cairo_canvas.h"
#include "platform/native/screen.h"
#include "runtime/log.h"
#include "runtime/runtime.h"

namespace native {

namespace {

using Clock = std::chrono::steady_clock;

// After a stall (a debugger, a dragged window) the game runs at most this many
// ticks at once, then drops the rest of the backlog instead of racing.
constexpr int kMaxCatchUpTicks = 4;
constexpr double kTickSeconds = rt::Runtime::kTickSeconds;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

constexpr int kMinWidth = static_cast<int>(rt::Stage::kWidth / 2);
constexpr int kMinHeight = static_cast<int>(rt::Stage::kHeight / 2);

std::vector<SDL_Rect> screens(bool usable) {
  std::vector<SDL_Rect> found;
  for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
    SDL_Rect r;
    if ((usable ? SDL_GetDisplayUsableBounds(i, &r) : SDL_GetDisplayBounds(i, &r)) == 0) found.push_back(r);
  }
  return found;
}

// The stage at the largest of 1x, 1.25x, ... 2x that leaves a margin on the screen.
SDL_Point initialWindowSize() {
  double factor = 1;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0) {
    double fits = std::min(usable.w * 0.8 / rt::Stage::kWidth, usable.h * 0.8 / rt::Stage::kHeight);
    factor = std::clamp(std::floor(fits * 4) / 4, 1.0, 2.0);
  }
  return {static_cast<int>(rt::Stage::kWidth * factor), static_cast<int>(rt::Stage::kHeight * factor)};
}

// Where a window of this size sits centred on the first screen.
SDL_Point centred(int w, int h) {
  SDL_Rect b;
  if (SDL_GetDisplayBounds(0, &b) != 0) return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED};
  return {b.x + (b.w - w) / 2, b.y + (b.h - h) / 2};
}

// The place the window was left at, as far as the screens now allow: no
// larger than the largest screen, and centred when its middle lies on none.
native::WindowPlacement openingPlace(const std::optional<native::WindowPlacement>& saved) {
  SDL_Point size = initialWindowSize();
  native::WindowPlacement p{0, 0, size.x, size.y, false};
  if (saved) {
    int widest = saved->width, tallest = saved->height;
    if (auto usable = screens(true); !usable.empty()) {
      widest = std::max_element(usable.begin(), usable.end(), [](auto& a, auto& b) { return a.w < b.w; })->w;
      tallest = std::max_element(usable.begin(), usable.end(), [](auto& a, auto& b) { return a.h < b.h; })->h;
    }
    p.width = std::clamp(saved->width, kMinWidth, std::max(kMinWidth, widest));
    p.height = std::clamp(saved->height, kMinHeight, std::max(kMinHeight, tallest));
    p.fullscreen = saved->fullscreen;
    const SDL_Point middle{saved->x + p.width / 2, saved->y + p.height / 2};
    for (const SDL_Rect& screen : screens(false)) {
      if (!SDL_PointInRect(&middle, &screen)) continue;
      p.x = saved->x;
      p.y = saved->y;
      return p;
    }
  }
  SDL_Point at = centred(p.width, p.height);
  p.x = at.x;
  p.y = at.y;
  return p;
}

std::optional<rt::KeyPress> keyOf(const SDL_KeyboardEvent& e) {
  rt::KeyPress press;
  switch (e.keysym.sym) {
    case SDLK_ESCAPE: press.key = rt::Key::Escape; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: press.key = rt::Key::Enter; break;
    case SDLK_SPACE: press.key = rt::Key::Space; break;
    case SDLK_m: press.key = rt::Key::M; break;
    case SDLK_F11: press.key = rt::Key::F11; break;
    case SDLK_F12: press.key = rt::Key::F12; break;
    default: return std::nullopt;
  }
  if (e.keysym.mod & KMOD_SHIFT) press.modifiers |= rt::kShift;
  if (e.keysym.mod & KMOD_CTRL) press.modifiers |= rt::kCtrl;
  if (e.keysym.mod & KMOD_ALT) press.modifiers |= rt::kAlt;
  return press;
}

// owls-table-2024-05-01-213005.png, and -2, -3 ... when several fall in one second.
std::filesystem::path freeScreenshotName(const std::filesystem::path& dir) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  std::filesystem::path file = dir / ("owls-table-" + std::string(stamp) + ".png");
  std::error_code ec;
  for (int n = 2; std::filesystem::exists(file, ec); ++n)
    file = dir / ("owls-table-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  return file;
}

}  // namespace

Letterbox Letterbox::fit(int drawableWidth, int drawableHeight) {
  Letterbox l;
  l.scale = std::min(drawableWidth / rt::Stage::kWidth, drawableHeight / rt::Stage::kHeight);
  // Whole-pixel offsets keep cached images on the pixel grid.
  l.offsetX = std::round((drawableWidth - rt::Stage::kWidth * l.scale) / 2);
  l.offsetY = std::round((drawableHeight - rt::Stage::kHeight * l.scale) / 2);
  return l;
}

rt::Matrix Letterbox::stageToDevice() const { return {scale, 0, 0, scale, offsetX, offsetY}; }

rt::Point Letterbox::toStage(rt::Point device) const {
  return {(device.x - offsetX) / scale, (device.y - offsetY) / scale};
}

rt::Point Letterbox::toDevice(rt::Point stage) const { return {stage.x * scale + offsetX, stage.y * scale + offsetY}; }

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string* error) {
  auto fail = [&]() -> std::unique_ptr<Window> {
    if (error) *error = SDL_GetError();
    return nullptr;
  };
  // The first click on an unfocused window is a click in the game too.
  SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail();
  WindowPlacement place = openingPlace(options.placement);
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) {
    auto none = fail();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return none;
  }
  SDL_SetWindowMinimumSize(window, kMinWidth, kMinHeight);
  // Made in its window first, so that leaving full screen finds that again.
  if (options.fullscreen || place.fullscreen) SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
  place.fullscreen = false;
  std::unique_ptr<Screen> screen = Screen::open(window, options.vsync, error);
  if (!screen) {
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return std::unique_ptr<Window>(new Window(window, std::move(screen), options, place));
}

Window::Window(SDL_Window* window, std::unique_ptr<Screen> screen, const WindowOptions& options,
               WindowPlacement windowed)
    : window_(window),
      screen_(std::move(screen)),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      screenshotDir_(options.screenshotDir),
      windowed_(windowed),
      stats_(options.stats ? std::make_unique<FrameStats>() : nullptr) {
  frameCanvas();
}

Window::~Window() {
  screen_.reset();
  SDL_FreeCursor(hand_);
  SDL_FreeCursor(arrow_);
  SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::run(rt::Runtime& runtime) {
  running_ = true;
  redraw_ = true;
  const auto start = Clock::now();
  auto last = start;
  double lag = 0;
  while (running_) {
    SDL_Event e;
    while (running_ && SDL_PollEvent(&e)) handle(e, runtime);
    if (!running_) break;

    auto now = Clock::now();
    lag += seconds(now - last);
    last = now;
    shotSeconds_ = 0;
    int ticks = 0;
    for (; lag >= kTickSeconds && ticks < kMaxCatchUpTicks; ++ticks) {
      if (onTick) onTick();
      runtime.tick();
      lag -= kTickSeconds;
    }
    if (lag >= kTickSeconds) lag = 0;
    const auto ticked = Clock::now();

    if (ticks > 0 || redraw_ || input_) {
      if (onFrame) onFrame();
      updateCursor(runtime);
      double presenting = 0;
      // An unchanged stage is neither drawn nor presented again: a still screen costs next to nothing.
      if (!minimised_ && (redraw_ || !renderer_.skipUnchanged(runtime.stage()))) presenting = render(runtime);
      redraw_ = input_ = false;
      if (stats_) {
        // A screenshot (F12, or a replay's capture) is no frame of the game's.
        const double ms = 1000, drawing = seconds(Clock::now() - ticked) - presenting;
        stats_->frame({(seconds(ticked - now) - shotSeconds_) * ms, drawing * ms, presenting * ms});
      }
    }
    if (stats_) stats_->report(seconds(Clock::now() - start), renderer_.skippedRenders);
    // Sleep until the next tick is due, waking early for input.
    int waitMs = static_cast<int>(std::ceil((kTickSeconds - lag) * 1000));
    if (running_ && waitMs > 0) SDL_WaitEventTimeout(nullptr, waitMs);
  }
}

void Window::handle(const SDL_Event& e, rt::Runtime& runtime) {
  if (onEvent) onEvent(e);
  switch (e.type) {
    case SDL_QUIT:
      running_ = false;
      break;
    case SDL_WINDOWEVENT:
      handleWindowEvent(e, runtime);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      handleKey(e, runtime);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      handleMouse(e, runtime);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      handleFinger(e, runtime);
      break;
    default:
      break;
  }
}

void Window::handleWindowEvent(const SDL_Event& e, rt::Runtime& runtime) {
  switch (e.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
      running_ = false;
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      setActive(false, runtime);
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      setActive(true, runtime);
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      setActive(false, runtime);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
      minimised_ = false;
      redraw_ = true;
      setActive(true, runtime);
      break;
    case SDL_WINDOWEVENT_ENTER:
      pointerInside_ = true;
      break;
    case SDL_WINDOWEVENT_LEAVE:
      pointerInside_ = false;
      break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_EXPOSED:
      redraw_ = true;
      break;
    default:
      break;
  }
}

// Full screen and screenshots are the window's; the other keys go to the stage.
void Window::handleKey(const SDL_Event& e, rt::Runtime& runtime) {
  auto press = keyOf(e.key);
  if (!press) return;
  redraw_ = true;
  if (e.type == SDL_KEYUP) {
    runtime.stage().keyUp(*press);
  } else if (e.key.repeat) {
    return;
  } else if (press->key == rt::Key::F11 || (press->key == rt::Key::Enter && (press->modifiers & rt::kAlt))) {
    toggleFullscreen();
  } else if (press->key == rt::Key::F12) {
    saveScreenshot(runtime);
  } else {
    runtime.stage().keyDown(*press);
  }
}

void Window::handleMouse(const SDL_Event& e, rt::Runtime& runtime) {
  // Touches arrive as finger events too; their mouse copies would press twice.
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which == SDL_TOUCH_MOUSEID) return;
    pointerInside_ = true;
    pointer(rt::EventType::MouseMove, windowToStage({double(e.motion.x), double(e.motion.y)}), runtime);
    return;
  }
  if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
  pointer(e.type == SDL_MOUSEBUTTONDOWN ? rt::EventType::MouseDown : rt::EventType::MouseUp,
          windowToStage({double(e.button.x), double(e.button.y)}), runtime);
}

void Window::handleFinger(const SDL_Event& e, rt::Runtime& runtime) {
  const SDL_TouchFingerEvent& f = e.tfinger;
  if (f.touchId == SDL_MOUSE_TOUCHID) return;
  // One finger is the pointer; the others are ignored until it lifts.
  if (e.type == SDL_FINGERDOWN && !finger_) finger_ = f.fingerId;
  if (f.fingerId != finger_) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  rt::Point at = windowToStage({f.x * w, f.y * h});
  if (e.type == SDL_FINGERDOWN) {
    pointer(rt::EventType::MouseDown, at, runtime);
  } else if (e.type == SDL_FINGERUP) {
    pointer(rt::EventType::MouseUp, at, runtime);
    finger_.reset();
  } else {
    pointer(rt::EventType::MouseMove, at, runtime);
  }
}

void Window::pointer(rt::EventType type, rt::Point stage, rt::Runtime& runtime) {
  rt::Stage& s = runtime.stage();
  if (type == rt::EventType::MouseDown) s.pointerDown(stage);
  else if (type == rt::EventType::MouseUp) s.pointerUp(stage);
  else s.pointerMove(stage);
  input_ = true;
}

void Window::setActive(bool active, rt::Runtime& runtime) {
  if (active == active_) return;
  active_ = active;
  if (active) runtime.stage().activate();
  else runtime.stage().deactivate();
}

void Window::updateCursor(rt::Runtime& runtime) {
  // What is under the pointer changes only when the pointer or the stage does:
  // a hit test of the whole stage every tick was 4 % of a busy window's time.
  const rt::Point at = runtime.stage().pointer();
  if (!input_ && !runtime.stage().changed() && cursorChecked_ && *cursorChecked_ == at) return;
  cursorChecked_ = at;
  bool hand = pointerInside_ && runtime.stage().handCursorAt(at);
  if (hand == handShown_) return;
  handShown_ = hand;
  SDL_SetCursor(hand ? hand_ : arrow_);
}

void Window::toggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  if (!full) windowed_ = placement();
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  // Back in its window at the place it had, also when it opened in full screen
  // and SDL never saw that place.
  if (full) {
    SDL_SetWindowSize(window_, windowed_.width, windowed_.height);
    SDL_SetWindowPosition(window_, windowed_.x, windowed_.y);
  }
  redraw_ = true;
}

WindowPlacement Window::placement() const {
  const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  WindowPlacement p = windowed_;
  if (!full) {
    SDL_GetWindowPosition(window_, &p.x, &p.y);
    SDL_GetWindowSize(window_, &p.width, &p.height);
  }
  p.fullscreen = full;
  return p;
}

void Window::saveScreenshot(rt::Runtime& runtime) {
  if (screenshotDir_.empty()) return;
  const auto started = Clock::now();
  std::error_code ec;
  std::filesystem::create_directories(screenshotDir_, ec);
  const std::filesystem::path file = freeScreenshotName(screenshotDir_);
  // At the scale the stage is shown, so that the bitmap caches serve it as they are.
  const double scale = drawableW_ > 0 ? Letterbox::fit(drawableW_, drawableH_).scale : 1;
  platform::CairoCanvas shot(static_cast<int>(std::lround(rt::Stage::kWidth * scale)),
                             static_cast<int>(std::lround(rt::Stage::kHeight * scale)));
  shot.clear({0, 0, 0, 1});
  renderer_.render(shot, runtime.stage(), rt::Matrix::scale(scale, scale));
  rt::log(shot.writePng(file.string()) ? "screenshot saved to " + file.string()
                                        : "screenshot not saved: cannot write " + file.string());
  shotSeconds_ += seconds(Clock::now() - started);
}

Window::View Window::view() const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (!screen_->drawableSize(dw, dh) || ww <= 0) return {};
  return {Letterbox::fit(dw, dh), dw / static_cast<double>(ww)};
}

rt::Point Window::windowToStage(rt::Point window) const {
  View v = view();
  return v.box.toStage({window.x * v.deviceRatio, window.y * v.deviceRatio});
}

rt::Point Window::stageToWindow(rt::Point stage) const {
  View v = view();
  rt::Point device = v.box.toDevice(stage);
  return {device.x / v.deviceRatio, device.y / v.deviceRatio};
}

platform::CairoCanvas* Window::frameCanvas() {
  platform::CairoCanvas* canvas = screen_->canvas();
  if (canvas) {
    drawableW_ = canvas->width();
    drawableH_ = canvas->height();
  }
  return canvas;
}

double Window::render(rt::Runtime& runtime) {
  platform::CairoCanvas* canvas = frameCanvas();
  if (!canvas) return 0;
  Letterbox box = Letterbox::fit(drawableW_, drawableH_);
  canvas->clear({0, 0, 0, 1});
  canvas->save();
  // The bars stay black whatever hangs off the stage. On whole pixels, the clip
  // is a plain box that costs the drawing under it nothing.
  rt::Path stageBox;
  stageBox.rect(box.offsetX, box.offsetY, std::round(rt::Stage::kWidth * box.scale),
                std::round(rt::Stage::kHeight * box.scale));
  canvas->setTransform({});
  canvas->clip(stageBox, false);
  renderer_.render(*canvas, runtime.stage(), box.stageToDevice());
  canvas->restore();
  const auto drawn = Clock::now();
  screen_->present();
  return seconds(Clock::now() - drawn);
}

bool Window::writePng(const std::string& path) const {
  const platform::CairoCanvas* frame = screen_->frame();
  return frame && frame->writePng(path);
}

std::string Window::presenter() const { return screen_->name(); }

}  // namespace native
