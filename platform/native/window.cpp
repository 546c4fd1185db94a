#include "window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/cairo/cairo_canvas.h"
#include "runtime/runtime.h"

namespace native {

namespace {

using Clock = std::chrono::steady_clock;

// After a stall (a debugger, a dragged window) the game runs at most this many
// ticks at once, then drops the rest of the backlog instead of racing.
constexpr int kMaxCatchUpTicks = 4;
constexpr double kTickSeconds = 1.0 / rt::Runtime::kFrameRate;

double seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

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

SDL_Renderer* createRenderer(SDL_Window* window, bool vsync) {
  if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0)) return r;
  return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

bool isAltEnter(const SDL_KeyboardEvent& key) {
  return (key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER) && (key.keysym.mod & KMOD_ALT);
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
  SDL_Point size = initialWindowSize();
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_Window* window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                                        size.y, flags);
  if (!window) {
    auto none = fail();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return none;
  }
  SDL_SetWindowMinimumSize(window, static_cast<int>(rt::Stage::kWidth / 2), static_cast<int>(rt::Stage::kHeight / 2));
  SDL_Renderer* renderer = createRenderer(window, options.vsync);
  if (!renderer) {
    auto none = fail();
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return none;
  }
  return std::unique_ptr<Window>(new Window(window, renderer, options.stats));
}

Window::Window(SDL_Window* window, SDL_Renderer* renderer, bool stats)
    : window_(window),
      sdlRenderer_(renderer),
      arrow_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW)),
      hand_(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND)),
      stats_(stats ? std::make_unique<FrameStats>() : nullptr) {
  fitSurfaces();
}

Window::~Window() {
  canvas_.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_FreeCursor(hand_);
  SDL_FreeCursor(arrow_);
  SDL_DestroyRenderer(sdlRenderer_);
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
    int ticks = 0;
    for (; lag >= kTickSeconds && ticks < kMaxCatchUpTicks; ++ticks) {
      runtime.tick();
      lag -= kTickSeconds;
    }
    if (lag >= kTickSeconds) lag = 0;

    if (ticks > 0 || redraw_ || input_) {
      if (onFrame) onFrame();
      updateCursor(runtime);
      // An unchanged stage is neither drawn nor presented again: a still screen costs next to nothing.
      if (!minimised_ && (redraw_ || !renderer_.skipUnchanged(runtime.stage()))) render(runtime);
      redraw_ = input_ = false;
      if (stats_) stats_->frame(seconds(Clock::now() - now) * 1000);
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
      handleKey(e);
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

void Window::handleKey(const SDL_Event& e) {
  if (e.key.repeat) return;
  if (e.key.keysym.sym == SDLK_F11 || isAltEnter(e.key)) toggleFullscreen();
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
  bool hand = pointerInside_ && runtime.stage().handCursorAt(runtime.stage().pointer());
  if (hand == handShown_) return;
  handShown_ = hand;
  SDL_SetCursor(hand ? hand_ : arrow_);
}

void Window::toggleFullscreen() {
  bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  redraw_ = true;
}

Window::View Window::view() const {
  int ww = 0, wh = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(sdlRenderer_, &dw, &dh) != 0 || ww <= 0 || dw <= 0) return {};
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

bool Window::fitSurfaces() {
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  if (canvas_ && texture_ && w == drawableW_ && h == drawableH_) return true;
  if (texture_) SDL_DestroyTexture(texture_);
  // Cairo's ARGB32 is the same packed 32-bit layout as SDL's ARGB8888.
  texture_ = SDL_CreateTexture(sdlRenderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  canvas_ = std::make_unique<platform::CairoCanvas>(w, h);
  drawableW_ = w;
  drawableH_ = h;
  return texture_ != nullptr;
}

void Window::render(rt::Runtime& runtime) {
  if (!fitSurfaces()) return;
  Letterbox box = Letterbox::fit(drawableW_, drawableH_);
  canvas_->clear({0, 0, 0, 1});
  canvas_->save();
  // The bars stay black whatever hangs off the stage. On whole pixels, the clip
  // is a plain box that costs the drawing under it nothing.
  rt::Path stageBox;
  stageBox.rect(box.offsetX, box.offsetY, std::round(rt::Stage::kWidth * box.scale),
                std::round(rt::Stage::kHeight * box.scale));
  canvas_->setTransform({});
  canvas_->clip(stageBox, false);
  renderer_.render(*canvas_, runtime.stage(), box.stageToDevice());
  canvas_->restore();

  cairo_surface_t* surface = canvas_->surface();
  cairo_surface_flush(surface);
  SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
  SDL_RenderCopy(sdlRenderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(sdlRenderer_);
}

bool Window::writePng(const std::string& path) const { return canvas_ && canvas_->writePng(path); }

}  // namespace native
