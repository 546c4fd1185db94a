#include "platform/cairo/smooth_gradient.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

constexpr double kMinArea = 256 * 256;     // device pixels: below, the gradient itself is cheap enough
constexpr double kPixelsPerStopGap = 16;   // raster pixels between two stops at least
constexpr int kMaxReduction = 8;
constexpr double kLevel = 1e-4;            // a gradient this near to one axis is taken as along it

struct Box {
  double x0, y0, x1, y1;
};

// A user-space box as device pixels.
Box deviceBox(cairo_t* cr, double x0, double y0, double x1, double y1) {
  Box b{INFINITY, INFINITY, -INFINITY, -INFINITY};
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) {
    cairo_user_to_device(cr, &x, &y);
    b = {std::min(b.x0, x), std::min(b.y0, y), std::max(b.x1, x), std::max(b.y1, y)};
  }
  return b;
}

// The largest stretch of the linear part of `m`.
double largestStretch(const cairo_matrix_t& m) {
  const double a = m.xx * m.xx + m.yx * m.yx, b = m.xx * m.xy + m.yx * m.yy, d = m.xy * m.xy + m.yy * m.yy;
  return std::sqrt((a + d) / 2 + std::sqrt((a - d) * (a - d) / 4 + b * b));
}

// The most the gradient's position (0 at its start, 1 at its end) changes
// from one device pixel to the next; 0 when it cannot be told or the gradient
// runs along a device axis.
double changePerPixel(cairo_pattern_t* p, const cairo_matrix_t& deviceToGradient) {
  const cairo_matrix_t& g = deviceToGradient;
  if (cairo_pattern_get_type(p) == CAIRO_PATTERN_TYPE_LINEAR) {
    double x0, y0, x1, y1;
    cairo_pattern_get_linear_points(p, &x0, &y0, &x1, &y1);
    const double dx = x1 - x0, dy = y1 - y0, length2 = dx * dx + dy * dy;
    if (length2 <= 0) return 0;
    const double across = (dx * g.xx + dy * g.yx) / length2, down = (dx * g.xy + dy * g.yy) / length2;
    // One colour a row or a column: pixman paints those as fast as the scaling would.
    if (std::abs(across) <= kLevel * std::abs(down) || std::abs(down) <= kLevel * std::abs(across)) return 0;
    return std::hypot(across, down);
  }
  // From a focus inside the circle, the position grows no slower than over
  // the circle's radius less the focus's distance from its centre.
  double fx, fy, fr, cx, cy, r;
  cairo_pattern_get_radial_circles(p, &fx, &fy, &fr, &cx, &cy, &r);
  const double reach = r - fr - std::hypot(cx - fx, cy - fy);
  if (fr != 0 || reach <= 0) return 0;
  return largestStretch(g) / reach;
}

// The narrowest gap between two stops, as a share of the gradient; 0 when
// two stops meet (a hard edge) or there are none.
double narrowestGap(cairo_pattern_t* p) {
  int count = 0;
  cairo_pattern_get_color_stop_count(p, &count);
  if (count < 1) return 0;
  double gap = 1, last = 0;
  for (int i = 0; i < count; ++i) {
    double offset, r, g, b, a;
    cairo_pattern_get_color_stop_rgba(p, i, &offset, &r, &g, &b, &a);
    if (i > 0) gap = std::min(gap, offset - last);
    last = offset;
  }
  return gap;
}

}  // namespace

bool fillSmoothGradient(cairo_t* cr) {
  cairo_pattern_t* gradient = cairo_get_source(cr);
  const cairo_pattern_type_t type = cairo_pattern_get_type(gradient);
  if (type != CAIRO_PATTERN_TYPE_LINEAR && type != CAIRO_PATTERN_TYPE_RADIAL) return false;
  const cairo_extend_t extend = cairo_pattern_get_extend(gradient);
  if (extend != CAIRO_EXTEND_PAD && extend != CAIRO_EXTEND_REFLECT) return false;  // a repeat starts over on a hard edge

  double x0, y0, x1, y1, cx0, cy0, cx1, cy1;
  cairo_fill_extents(cr, &x0, &y0, &x1, &y1);
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  const Box fill = deviceBox(cr, x0, y0, x1, y1), clip = deviceBox(cr, cx0, cy0, cx1, cy1);
  const double left = std::floor(std::max(fill.x0, clip.x0)), top = std::floor(std::max(fill.y0, clip.y0));
  const double right = std::ceil(std::min(fill.x1, clip.x1)), bottom = std::ceil(std::min(fill.y1, clip.y1));
  if (!(right > left && bottom > top) || (right - left) * (bottom - top) < kMinArea) return false;

  cairo_matrix_t userToDevice, deviceToGradient;
  cairo_get_matrix(cr, &userToDevice);
  cairo_matrix_t deviceToUser = userToDevice;
  if (cairo_matrix_invert(&deviceToUser) != CAIRO_STATUS_SUCCESS) return false;
  cairo_pattern_get_matrix(gradient, &deviceToGradient);
  cairo_matrix_multiply(&deviceToGradient, &deviceToUser, &deviceToGradient);
  const double change = changePerPixel(gradient, deviceToGradient), gap = narrowestGap(gradient);
  if (change <= 0 || gap <= 1e-6) return false;
  int k = 1;
  while (k < kMaxReduction && gap / change >= kPixelsPerStopGap * k * 2) k *= 2;
  if (k == 1) return false;

  // The raster has a pixel of margin all round, so the scaling never runs off it.
  const int w = static_cast<int>(std::ceil((right - left) / k)) + 2, h = static_cast<int>(std::ceil((bottom - top) / k)) + 2;
  cairo_surface_t* raster = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  if (cairo_surface_status(raster) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(raster);
    return false;
  }
  // User space to raster pixels: to device pixels, then shrunk by k about the box's corner less the margin.
  cairo_matrix_t userToRaster;
  cairo_matrix_init_translate(&userToRaster, -(left - k), -(top - k));
  cairo_matrix_t shrink;
  cairo_matrix_init_scale(&shrink, 1.0 / k, 1.0 / k);
  cairo_matrix_multiply(&userToRaster, &userToRaster, &shrink);
  cairo_matrix_multiply(&userToRaster, &userToDevice, &userToRaster);

  cairo_t* painter = cairo_create(raster);
  cairo_set_matrix(painter, &userToRaster);
  cairo_set_source(painter, gradient);
  cairo_set_operator(painter, CAIRO_OPERATOR_SOURCE);
  cairo_paint(painter);
  cairo_destroy(painter);
  cairo_surface_flush(raster);

  cairo_pattern_t* scaled = cairo_pattern_create_for_surface(raster);
  cairo_pattern_set_matrix(scaled, &userToRaster);
  cairo_pattern_set_filter(scaled, CAIRO_FILTER_BILINEAR);
  cairo_pattern_set_extend(scaled, CAIRO_EXTEND_PAD);
  cairo_pattern_reference(gradient);
  cairo_set_source(cr, scaled);
  cairo_fill(cr);
  cairo_set_source(cr, gradient);
  cairo_pattern_destroy(gradient);
  cairo_pattern_destroy(scaled);
  cairo_surface_destroy(raster);
  return true;
}

}  // namespace platform
