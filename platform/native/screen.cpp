#include "platform/native/screen.h"

#include <SDL.h>

#include "platform/cairo/cairo_canvas.h"

namespace native {

namespace {

// Cairo draws straight into the window's framebuffer when it has one of
// Cairo's layouts, and into a canvas of its own copied over otherwise.
class FramebufferScreen final : public Screen {
 public:
  explicit FramebufferScreen(SDL_Window* window) : window_(window) {}

  std::string name() const override { return "framebuffer"; }

  bool drawableSize(int& width, int& height) const override {
    SDL_GetWindowSizeInPixels(window_, &width, &height);
    return width > 0 && height > 0;
  }

  platform::CairoCanvas* canvas() override {
    // SDL makes a new framebuffer when the window's size changes.
    SDL_Surface* fb = SDL_GetWindowSurface(window_);
    if (!fb) {
      canvas_.reset();
      return nullptr;
    }
    if (canvas_ && fb == fb_ && fb->pixels == pixels_ && fb->w == canvas_->width() && fb->h == canvas_->height())
      return canvas_.get();
    fb_ = fb;
    pixels_ = fb->pixels;
    direct_ = false;
    const Uint32 format = fb->format->format;
    if ((format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888) && fb->pitch % 4 == 0) {
      cairo_surface_t* target = cairo_image_surface_create_for_data(
          static_cast<unsigned char*>(fb->pixels), format == SDL_PIXELFORMAT_RGB888 ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32,
          fb->w, fb->h, fb->pitch);
      cairo_t* cr = cairo_create(target);
      cairo_surface_destroy(target);  // the context holds it
      direct_ = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
      if (direct_) canvas_ = std::make_unique<platform::CairoCanvas>(cr, fb->w, fb->h);
      cairo_destroy(cr);
    }
    if (!direct_) canvas_ = std::make_unique<platform::CairoCanvas>(fb->w, fb->h);
    return canvas_.get();
  }

  const platform::CairoCanvas* frame() const override { return canvas_.get(); }

  void present() override {
    if (!canvas_) return;
    cairo_surface_t* drawn = canvas_->surface();
    cairo_surface_flush(drawn);
    if (!direct_) {
      SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(
          cairo_image_surface_get_data(drawn), canvas_->width(), canvas_->height(), 32,
          cairo_image_surface_get_stride(drawn), SDL_PIXELFORMAT_ARGB8888);
      if (!from) return;
      SDL_BlitSurface(from, nullptr, fb_, nullptr);
      SDL_FreeSurface(from);
    }
    SDL_UpdateWindowSurface(window_);
  }

 private:
  SDL_Window* window_;
  SDL_Surface* fb_ = nullptr;  // the framebuffer the canvas was made for
  void* pixels_ = nullptr;
  bool direct_ = false;  // the canvas draws into the framebuffer itself
  std::unique_ptr<platform::CairoCanvas> canvas_;
};

// Cairo draws into a canvas of its own, uploaded each frame into a streaming
// texture that the renderer stretches over the drawable.
class RendererScreen final : public Screen {
 public:
  explicit RendererScreen(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~RendererScreen() override {
    canvas_.reset();
    if (texture_) SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }

  std::string name() const override {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
  }

  bool drawableSize(int& width, int& height) const override {
    return SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0;
  }

  platform::CairoCanvas* canvas() override {
    int w = 0, h = 0;
    if (!drawableSize(w, h)) return nullptr;
    if (canvas_ && texture_ && w == canvas_->width() && h == canvas_->height()) return canvas_.get();
    if (texture_) SDL_DestroyTexture(texture_);
    // Cairo's ARGB32 is the same packed 32-bit layout as SDL's ARGB8888.
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    canvas_ = std::make_unique<platform::CairoCanvas>(w, h);
    return texture_ ? canvas_.get() : nullptr;
  }

  const platform::CairoCanvas* frame() const override { return canvas_.get(); }

  void present() override {
    if (!canvas_ || !texture_) return;
    cairo_surface_t* surface = canvas_->surface();
    cairo_surface_flush(surface);
    SDL_UpdateTexture(texture_, nullptr, cairo_image_surface_get_data(surface), cairo_image_surface_get_stride(surface));
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
  }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_ = nullptr;
  std::unique_ptr<platform::CairoCanvas> canvas_;
};

}  // namespace

std::unique_ptr<Screen> Screen::open(SDL_Window* window, bool vsync, std::string* error) {
  // Unless told not to, SDL backs the framebuffer with a renderer where it can:
  // on X11 it makes a throwaway OpenGL context to decide, and the driver stays loaded.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  int w = 0, h = 0, pw = 0, ph = 0;
  SDL_GetWindowSize(window, &w, &h);
  SDL_GetWindowSizeInPixels(window, &pw, &ph);
  // SDL2 may size the framebuffer in window units rather than in pixels.
  const bool highDpi = pw > w || ph > h;
  if (!vsync && !highDpi && SDL_GetWindowSurface(window)) return std::make_unique<FramebufferScreen>(window);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    if (error) *error = SDL_GetError();
    return nullptr;
  }
  return std::make_unique<RendererScreen>(renderer);
}

}  // namespace native
