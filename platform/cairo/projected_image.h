// An image drawn through a perspective map straight into premultiplied 32-bit
// pixels. A plane turned about two axes at once would otherwise go through
// cairo as dozens of clipped triangles, each composited on pixman's general
// path; here every covered pixel is looked up once.
#pragma once

#include <cstdint>

#include "runtime/geom.h"

namespace platform {

// Premultiplied ARGB pixels, rows `stride` bytes apart.
struct Pixels {
  std::uint32_t* data = nullptr;
  int width = 0, height = 0;
  int stride = 0;
};

// A box of device pixels, right and bottom excluded.
struct PixelBox {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// Composites `source` over `target` within `box`: each target pixel takes the
// bilinear sample of the source where `targetToSource` sends its centre, scaled
// by `alpha`. Outside the source nothing is drawn, and the source's own
// transparent border gives the edge its softness.
void drawProjectedPixels(const Pixels& source, const Pixels& target, const rt::Homography& targetToSource,
                         PixelBox box, double alpha);

}  // namespace platform
