#include "platform/web/web_canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

// Implemented in js/canvas.js.
extern "C" {
void owl_gfx_use(int width, int height);
void owl_gfx_save();
void owl_gfx_restore();
void owl_gfx_transform(double a, double b, double c, double d, double tx, double ty);
void owl_gfx_clip(const double* path, int pathLength);
void owl_gfx_clear(double r, double g, double b, double a);
void owl_gfx_fill(const double* path, int pathLength, const double* paint, int paintLength, int evenOdd, double alpha);
void owl_gfx_stroke(const double* path, int pathLength, const double* paint, int paintLength, const double* style);
void owl_gfx_text(const double* style, const char* text, int textLength, int draw, double* size);
int owl_gfx_image_new(int width, int height);
void owl_gfx_image_free(int image);
void owl_gfx_image_begin(int image);
void owl_gfx_image_end();
void owl_gfx_image_draw(int image, double alpha, int smooth);
void owl_gfx_image_erase(int image);
void owl_gfx_group_begin(int x, int y, int width, int height);
void owl_gfx_group_end(double alpha, double r, double g, double b, double amount);
void owl_gfx_groups_masked();
}

namespace web {

namespace {

constexpr int kMaxSide = 16384;  // browsers refuse larger canvases
constexpr int kMaxPeriods = 64;  // repeats of a reflected or repeated gradient

int side(int n) { return std::clamp(n, 0, kMaxSide); }

bool finite(const rt::Matrix& m) {
  for (double v : {m.a, m.b, m.c, m.d, m.tx, m.ty})
    if (!std::isfinite(v)) return false;
  return true;
}

bool usable(const rt::Matrix& m) { return finite(m) && m.inverse().has_value(); }

rt::Rect intersect(const rt::Rect& a, const rt::Rect& b) {
  if (a.empty || b.empty) return {};
  const double x = std::max(a.x, b.x), y = std::max(a.y, b.y);
  const double r = std::min(a.right(), b.right()), bottom = std::min(a.bottom(), b.bottom());
  if (r <= x || bottom <= y) return {};
  return rt::Rect::of(x, y, r - x, bottom - y);
}

// One buffer serves every call: the page reads it before the call returns.
std::vector<double>& pathBuffer() {
  static std::vector<double> buffer;
  return buffer;
}
std::vector<double>& paintBuffer() {
  static std::vector<double> buffer;
  return buffer;
}

const WebImage& imageOf(const rt::Image& image) {
  const auto* ours = dynamic_cast<const WebImage*>(&image);
  if (!ours) throw std::invalid_argument("image was not made by a web canvas");
  return *ours;
}

// Good is a box filter for images shrunk a lot (no sparkle on turned cards);
// above half size bilinear reaches every source pixel, as on the desktop.
bool shrunkALot(const rt::Matrix& m) { return std::min(std::hypot(m.a, m.b), std::hypot(m.c, m.d)) < 0.5; }

// SVG keeps the focus inside the circle; the canvas would draw a cone instead.
rt::Point focusInside(const rt::Paint& p) {
  const double dx = p.focus.x - p.centre.x, dy = p.focus.y - p.centre.y;
  const double reach = p.radius * 0.999, distance = std::hypot(dx, dy);
  if (distance <= reach) return p.focus;
  return {p.centre.x + dx * reach / distance, p.centre.y + dy * reach / distance};
}

struct Periods {
  int first = 0, count = 1;
};

// The canvas's gradients only pad: a reflected or repeated one is laid out as
// enough copies of its stops to cover the path, `t` being the gradient's
// parameter (0 to 1 over one period) at the corners of the path's box.
Periods periodsCovering(double tMin, double tMax) {
  const int first = static_cast<int>(std::floor(std::max(tMin, -kMaxPeriods / 2.0)));
  const int last = static_cast<int>(std::ceil(std::min(tMax, kMaxPeriods / 2.0)));
  return {first, std::max(1, last - first)};
}

void encodeStops(std::vector<double>& out, const std::vector<rt::GradientStop>& stops, rt::Paint::Spread spread,
                 Periods periods) {
  out.push_back(static_cast<double>(stops.size()) * periods.count);
  for (int k = periods.first; k < periods.first + periods.count; ++k) {
    const bool reversed = spread == rt::Paint::Spread::Reflect && (k % 2 != 0);
    double last = 0;
    for (size_t i = 0; i < stops.size(); ++i) {
      const rt::GradientStop& s = stops[reversed ? stops.size() - 1 - i : i];
      // Offsets are clamped into 0..1 and never step back, as in SVG.
      double offset = reversed ? 1 - std::clamp(s.offset, 0.0, 1.0) : std::clamp(s.offset, last, 1.0);
      last = offset;
      out.insert(out.end(), {(k - periods.first + offset) / periods.count, s.color.r, s.color.g, s.color.b, s.color.a});
    }
  }
}

// The corners of the path's box in gradient space.
std::vector<rt::Point> cornersInGradient(const rt::Path& path, const rt::Matrix& toGradient) {
  const rt::Rect b = path.bounds();
  return {toGradient.apply({b.x, b.y}), toGradient.apply({b.right(), b.y}), toGradient.apply({b.x, b.bottom()}),
          toGradient.apply({b.right(), b.bottom()})};
}

}  // namespace

// ---------------------------------------------------------------- WebImage

WebImage::WebImage(int width, int height)
    : id_(owl_gfx_image_new(side(width), side(height))), width_(side(width)), height_(side(height)) {}

WebImage::~WebImage() { owl_gfx_image_free(id_); }

// ---------------------------------------------------------------- WebCanvas

WebCanvas::WebCanvas(int width, int height) : width_(0), height_(0) { resize(width, height); }

void WebCanvas::resize(int width, int height) {
  width_ = side(width);
  height_ = side(height);
  owl_gfx_use(width_, height_);
  targets_.clear();
  targets_.push_back({0, width_, height_, {{}, rt::Rect::of(0, 0, width_, height_), false}, {}});
  applyTransform();
}

void WebCanvas::pushFrame(FrameKind kind) {
  Target& t = top();
  t.frames.push_back({kind, t.state});
  if (kind == FrameKind::Save) owl_gfx_save();
}

bool WebCanvas::popFrame(FrameKind kind) {
  Target& t = top();
  if (t.frames.empty() || t.frames.back().kind != kind) return false;
  t.state = t.frames.back().state;
  t.frames.pop_back();
  return true;
}

void WebCanvas::save() { pushFrame(FrameKind::Save); }

void WebCanvas::restore() {
  if (popFrame(FrameKind::Save)) owl_gfx_restore();  // the page's context restores its own transform and clip
}

void WebCanvas::applyTransform() {
  const rt::Matrix& m = state().transform;
  if (!state().singular) owl_gfx_transform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

void WebCanvas::setTransform(const rt::Matrix& m) {
  state().transform = m;
  state().singular = !usable(m);
  applyTransform();
}

void WebCanvas::encodePath(const rt::Path& path) {
  std::vector<double>& out = pathBuffer();
  out.clear();
  for (const rt::Path::Cmd& c : path.commands()) {
    switch (c.op) {
      case rt::Path::Op::Move: out.insert(out.end(), {0, c.p[0].x, c.p[0].y}); break;
      case rt::Path::Op::Line: out.insert(out.end(), {1, c.p[0].x, c.p[0].y}); break;
      case rt::Path::Op::Cubic:
        out.insert(out.end(), {2, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y});
        break;
      case rt::Path::Op::Close: out.push_back(3); break;
    }
  }
}

void WebCanvas::clip(const rt::Path& path, bool antialias) {
  // The page's canvas clips with antialiasing always; clips drawn without it
  // lie on whole pixels (the renderer's strips), where both agree.
  (void)antialias;
  State& s = state();
  if (s.singular) {
    s.clipBox = {};
    encodePath(rt::Path());  // a collapsed clip shows nothing
  } else {
    s.clipBox = intersect(s.clipBox, s.transform.applyBox(path.bounds()));
    encodePath(path);
  }
  owl_gfx_clip(pathBuffer().data(), static_cast<int>(pathBuffer().size()));
}

void WebCanvas::clear(rt::Color c) { owl_gfx_clear(c.r, c.g, c.b, c.a); }

// Layout: kind (0 solid, 1 linear, 2 radial), then for solid r g b a; for a
// gradient its geometry (x1 y1 x2 y2, or fx fy cx cy radius), the gradient's
// transform (a b c d tx ty) and its stops (count, then offset r g b a each).
bool WebCanvas::encodePaint(const rt::Paint& paint, const rt::Path& path) {
  std::vector<double>& out = paintBuffer();
  out.clear();
  auto solid = [&](rt::Color c) {
    out.insert(out.end(), {0, c.r, c.g, c.b, c.a});
    return true;
  };
  switch (paint.kind) {
    case rt::Paint::Kind::None: return false;
    case rt::Paint::Kind::Solid: return solid(paint.color);
    case rt::Paint::Kind::Linear:
    case rt::Paint::Kind::Radial: break;
  }
  if (paint.stops.empty()) return false;
  // A gradient without extent paints its last colour.
  const bool linear = paint.kind == rt::Paint::Kind::Linear;
  if (linear ? paint.p1 == paint.p2 : paint.radius <= 0) return solid(paint.stops.back().color);
  const auto toGradient = paint.gradientTransform.inverse();
  if (!toGradient) return false;

  const rt::Matrix& g = paint.gradientTransform;
  Periods periods;
  const bool repeats = paint.spread != rt::Paint::Spread::Pad;
  if (linear) {
    const double dx = paint.p2.x - paint.p1.x, dy = paint.p2.y - paint.p1.y, length2 = dx * dx + dy * dy;
    if (repeats) {
      double tMin = 0, tMax = 1;
      for (rt::Point q : cornersInGradient(path, *toGradient)) {
        const double t = ((q.x - paint.p1.x) * dx + (q.y - paint.p1.y) * dy) / length2;
        tMin = std::min(tMin, t);
        tMax = std::max(tMax, t);
      }
      periods = periodsCovering(tMin, tMax);
    }
    const double t0 = periods.first, t1 = periods.first + periods.count;
    out.insert(out.end(), {1, paint.p1.x + dx * t0, paint.p1.y + dy * t0, paint.p1.x + dx * t1, paint.p1.y + dy * t1});
  } else {
    if (repeats) {
      double reach = 1;
      for (rt::Point q : cornersInGradient(path, *toGradient))
        reach = std::max(reach, std::hypot(q.x - paint.centre.x, q.y - paint.centre.y) / paint.radius);
      periods = periodsCovering(0, reach);
    }
    const rt::Point f = focusInside(paint);
    out.insert(out.end(), {2, f.x, f.y, paint.centre.x, paint.centre.y, paint.radius * periods.count});
  }
  out.insert(out.end(), {g.a, g.b, g.c, g.d, g.tx, g.ty});
  encodeStops(out, paint.stops, paint.spread, periods);
  return true;
}

void WebCanvas::fillPath(const rt::Path& path, const rt::Paint& paint, rt::FillRule rule, double alpha) {
  if (state().singular || alpha <= 0) return;
  if (!encodePaint(paint, path)) return;
  encodePath(path);
  owl_gfx_fill(pathBuffer().data(), static_cast<int>(pathBuffer().size()), paintBuffer().data(),
               static_cast<int>(paintBuffer().size()), rule == rt::FillRule::EvenOdd, std::min(alpha, 1.0));
}

void WebCanvas::strokePath(const rt::Path& path, const rt::Paint& paint, const rt::StrokeStyle& style, double alpha) {
  if (state().singular || style.width <= 0 || alpha <= 0) return;
  if (!encodePaint(paint, path)) return;
  encodePath(path);
  const double strokeStyle[] = {style.width, static_cast<double>(style.cap), static_cast<double>(style.join),
                                style.miterLimit, std::min(alpha, 1.0)};
  owl_gfx_stroke(pathBuffer().data(), static_cast<int>(pathBuffer().size()), paintBuffer().data(),
                 static_cast<int>(paintBuffer().size()), strokeStyle);
}

namespace {

// font (0 text, 1 display), size, bold, italic, align (0 left, 1 centre, 2 right),
// leading, r g b a, the wrapping width (0: none), alpha.
std::vector<double> textStyle(const rt::TextStyle& style, double wrapWidth, double alpha) {
  return {style.font == "display" ? 1.0 : 0.0,
          style.size,
          style.bold ? 1.0 : 0.0,
          style.italic ? 1.0 : 0.0,
          static_cast<double>(style.align),
          style.leading,
          style.color.r,
          style.color.g,
          style.color.b,
          style.color.a,
          std::max(wrapWidth, 0.0),
          std::min(alpha, 1.0)};
}

bool drawable(const rt::TextStyle& style, std::string_view text) { return !text.empty() && style.size > 0; }

}  // namespace

rt::TextSize WebCanvas::measureText(const rt::TextStyle& style, std::string_view text, double wrapWidth) {
  if (!drawable(style, text)) return {};
  double size[2] = {0, 0};
  owl_gfx_text(textStyle(style, wrapWidth, 1).data(), text.data(), static_cast<int>(text.size()), 0, size);
  return {size[0], size[1]};
}

void WebCanvas::drawText(const rt::TextStyle& style, std::string_view text, double wrapWidth, double alpha) {
  if (state().singular || !drawable(style, text) || alpha <= 0) return;
  double size[2] = {0, 0};
  owl_gfx_text(textStyle(style, wrapWidth, alpha).data(), text.data(), static_cast<int>(text.size()), 1, size);
}

rt::ImagePtr WebCanvas::createImage(int width, int height) { return std::make_shared<WebImage>(width, height); }

void WebCanvas::beginImage(rt::Image& target) {
  const WebImage& image = imageOf(target);
  owl_gfx_image_begin(image.id());
  targets_.push_back(
      {image.id(), image.width(), image.height(), {{}, rt::Rect::of(0, 0, image.width(), image.height()), false}, {}});
}

void WebCanvas::endImage() {
  if (targets_.size() < 2) return;
  targets_.pop_back();
  owl_gfx_image_end();
}

void WebCanvas::drawImage(const rt::Image& image, double alpha) {
  if (state().singular || alpha <= 0) return;
  owl_gfx_image_draw(imageOf(image).id(), std::min(alpha, 1.0), shrunkALot(state().transform) ? 2 : 1);
}

void WebCanvas::eraseImage(const rt::Image& image) {
  if (!state().singular) owl_gfx_image_erase(imageOf(image).id());
}

// A group is a layer as large as the clip's box, which the renderer keeps to
// the object's box: a small tinted sign composites a small layer.
void WebCanvas::beginGroup() {
  pushFrame(FrameKind::Group);
  const rt::Rect box = intersect(state().clipBox, rt::Rect::of(0, 0, top().width, top().height));
  int x = 0, y = 0, w = 0, h = 0;
  if (!box.empty) {
    x = static_cast<int>(std::floor(box.x));
    y = static_cast<int>(std::floor(box.y));
    w = static_cast<int>(std::ceil(box.right())) - x;
    h = static_cast<int>(std::ceil(box.bottom())) - y;
  }
  owl_gfx_group_begin(x, y, w, h);
  applyTransform();
}

void WebCanvas::endGroup(double alpha, rt::Color tint, double tintAmount) {
  if (!popFrame(FrameKind::Group)) return;
  owl_gfx_group_end(std::clamp(alpha, 0.0, 1.0), tint.r, tint.g, tint.b, std::clamp(tintAmount, 0.0, 1.0));
}

void WebCanvas::endGroupsMasked() {
  const std::vector<Frame>& frames = top().frames;
  const size_t n = frames.size();
  if (n < 2 || frames[n - 1].kind != FrameKind::Group || frames[n - 2].kind != FrameKind::Group) return;
  popFrame(FrameKind::Group);
  popFrame(FrameKind::Group);
  owl_gfx_groups_masked();
}

}  // namespace web
