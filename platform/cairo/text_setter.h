// Text laid out with Pango for the Cairo canvas.
#pragma once

#include <cairo.h>

#include <string_view>

#include "runtime/canvas.h"

typedef struct _PangoContext PangoContext;

namespace platform {

class TextSetter {
 public:
  TextSetter();
  ~TextSetter();
  TextSetter(const TextSetter&) = delete;
  TextSetter& operator=(const TextSetter&) = delete;

  rt::TextSize measure(const rt::TextStyle& style, std::string_view text, double wrapWidth);
  // Draws with the top left of the text box at (0, 0) of the context's transform.
  void draw(cairo_t* cr, const rt::TextStyle& style, std::string_view text, double wrapWidth, double alpha);

 private:
  // Metrics are not hinted, so a text measures the same at any scale it is drawn.
  PangoContext* measuring_;
  PangoContext* drawing_;
};

}  // namespace platform
