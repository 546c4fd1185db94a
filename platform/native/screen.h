// Where the window's frames go: Cairo draws a frame into a canvas the size of
// the drawable, and the screen shows it.
//
// By default the canvas is the window's own framebuffer (on X11 a shared
// memory image the server copies from), so a frame is drawn once and never
// copied on the way, and no OpenGL driver is loaded: the game draws every
// pixel itself and would use the GPU only to copy one texture, while the
// driver costs tens of megabytes. A renderer (OpenGL when there is one) is
// made instead when the player asks for vsync, when the framebuffer would be
// smaller than the drawable (a high-DPI screen), or when the platform has no
// window framebuffer.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {
class CairoCanvas;
}

namespace native {

class Screen {
 public:
  // Null, with SDL's reason in `error`, when nothing can show the window's frames.
  static std::unique_ptr<Screen> open(SDL_Window* window, bool vsync, std::string* error);
  virtual ~Screen() = default;

  // What shows the frames: "framebuffer", or the name of SDL's renderer ("opengl", "software"...).
  virtual std::string name() const = 0;
  // The drawable in device pixels; false when the window has none now.
  virtual bool drawableSize(int& width, int& height) const = 0;
  // A canvas of the drawable's size to draw the next frame into; null when
  // none can be made. Valid until the next call.
  virtual platform::CairoCanvas* canvas() = 0;
  // The canvas the last frame was drawn into, if any.
  virtual const platform::CairoCanvas* frame() const = 0;
  // Shows what was drawn into the canvas.
  virtual void present() = 0;
};

}  // namespace native
