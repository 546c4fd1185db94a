// Large gradient fills drawn from a coarser raster of themselves.
#pragma once

#include <cairo.h>

namespace platform {

// Fills the current path of `cr` with its gradient source through a raster of
// the gradient at a half, a quarter or an eighth of the resolution, scaled up
// bilinearly: pixman computes a radial gradient at 12 ns a pixel and a slanted
// linear one at 6, where the scaling costs 2, and a room's walls are lit by
// gradients filling the whole plane. Only when the fill is large and the
// gradient changes slowly enough for the raster's pixels not to show (no hard
// stop, no repeat, several raster pixels between any two stops), and not for a
// linear gradient along a device axis, which pixman paints a row or a column
// at a time. True when it filled; false leaves the path and source as they were.
bool fillSmoothGradient(cairo_t* cr);

}  // namespace platform
