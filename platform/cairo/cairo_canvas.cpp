/*
 * Draws paths, text and images through cairo, onto a surface of its own or a context handed in.
 * Drawing goes to the top of a stack of targets: beginImage pushes one for an image, endImage pops
 * it, and the base stays at the bottom. Each target keeps a list of frames that mirrors cairo's
 * saves and groups, so a closing call that does not match the last opening one is ignored. A
 * transform that cannot be inverted never reaches cairo; the target is marked singular, and fills,
 * strokes, text and images are skipped while the mark stands.
 */
#include "platform/cairo/cairo_canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "platform/cairo/projected_image.h"
#include "platform/cairo/smooth_gradient.h"
#include "platform/cairo/text_setter.h"

namespace platform {

namespace {

constexpr int kMaxSide = 32767;  // cairo's limit for image surfaces

// Brings any size into cairo's range: -5 becomes 0 and 40000 becomes 32767.
int side(int n) { return std::clamp(n, 0, kMaxSide); }

cairo_matrix_t toCairo(const rt::Matrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.a, m.b, m.c, m.d, m.tx, m.ty);
  return c;
}

// Cairo takes only invertible matrices, and an infinite offset would break its fixed-point maths.
bool usable(cairo_matrix_t m) {
  for (double v : {m.xx, m.yx, m.xy, m.yy, m.x0, m.y0})
    if (!std::isfinite(v)) return false;
  // cairo_matrix_invert overwrites its argument, which is why the matrix is taken by value.
  return cairo_matrix_invert(&m) == CAIRO_STATUS_SUCCESS;
}

cairo_line_cap_t capOf(rt::LineCap cap) {
  switch (cap) {
    case rt::LineCap::Round: return CAIRO_LINE_CAP_ROUND;
    case rt::LineCap::Square: return CAIRO_LINE_CAP_SQUARE;
    case rt::LineCap::Butt: break;
  }
  return CAIRO_LINE_CAP_BUTT;
}

cairo_line_join_t joinOf(rt::LineJoin join) {
  switch (join) {
    case rt::LineJoin::Round: return CAIRO_LINE_JOIN_ROUND;
    case rt::LineJoin::Bevel: return CAIRO_LINE_JOIN_BEVEL;
    case rt::LineJoin::Miter: break;
  }
  return CAIRO_LINE_JOIN_MITER;
}

cairo_extend_t extendOf(rt::Paint::Spread spread) {
  switch (spread) {
    case rt::Paint::Spread::Reflect: return CAIRO_EXTEND_REFLECT;
    case rt::Paint::Spread::Repeat: return CAIRO_EXTEND_REPEAT;
    case rt::Paint::Spread::Pad: break;
  }
  return CAIRO_EXTEND_PAD;
}

void setSolid(cairo_t* cr, rt::Color c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a * alpha); }

// Offsets are clamped into 0..1 and never step back, as in SVG.
void addStops(cairo_pattern_t* pattern, const std::vector<rt::GradientStop>& stops, double alpha) {
  double last = 0;
  for (const rt::GradientStop& s : stops) {
    // Using the previous offset as the lower bound does both jobs: 0.5, 0.3, 1.2 become 0.5, 0.5,
    // 1.
    last = std::clamp(s.offset, last, 1.0);
    cairo_pattern_add_color_stop_rgba(pattern, last, s.color.r, s.color.g, s.color.b, s.color.a * alpha);
  }
}

// A gradient without extent paints its last colour.
bool collapsed(const rt::Paint& p) {
  if (p.kind == rt::Paint::Kind::Linear) return p.p1 == p.p2;
  return p.radius <= 0;
}

// SVG keeps the focus inside the circle; cairo would draw a cone instead.
rt::Point focusInside(const rt::Paint& p) {
  const double dx = p.focus.x - p.centre.x, dy = p.focus.y - p.centre.y;
  // The factor keeps the focus strictly inside the circle. With radius 100 and a focus 200 to the
  // right of the centre, reach is 99.9 and the focus moves to 99.9 on the same line. The division
  // below cannot meet zero, because distance is larger than reach there.
  const double reach = p.radius * 0.999, distance = std::hypot(dx, dy);
  if (distance <= reach) return p.focus;
  return {p.centre.x + dx * reach / distance, p.centre.y + dy * reach / distance};
}

cairo_pattern_t* gradientPattern(const rt::Paint& p) {
  if (p.kind == rt::Paint::Kind::Linear) return cairo_pattern_create_linear(p.p1.x, p.p1.y, p.p2.x, p.p2.y);
  const rt::Point f = focusInside(p);
  return cairo_pattern_create_radial(f.x, f.y, 0, p.centre.x, p.centre.y, p.radius);
}

// An unscaled, unturned transform by whole pixels.
bool onWholePixels(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  return m.xx == 1 && m.yy == 1 && m.xy == 0 && m.yx == 0 && m.x0 == std::round(m.x0) && m.y0 == std::round(m.y0);
}

// Good is a box filter when an image is shrunk a lot (no sparkle on turned
// cards), but cairo switches to it below 3/4 already, where it is several times
// slower than bilinear (11 ms against 1.3 for a turning wall). Bilinear still
// reaches every source pixel down to half size.
cairo_filter_t filterFor(cairo_t* cr) {
  cairo_matrix_t m;
  cairo_get_matrix(cr, &m);
  // The two lengths are the scales along the image's own axes, whatever the rotation, and the
  // smaller one decides: a card at 0.4 by 1 gets the good filter.
  double shrink = std::min(std::hypot(m.xx, m.yx), std::hypot(m.xy, m.yy));
  return shrink >= 0.5 ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_GOOD;
}

// An image from another kind of canvas has no cairo surface to use, so it is refused with an
// exception.
const CairoImage& imageOf(const rt::Image& image) {
  const auto* ours = dynamic_cast<const CairoImage*>(&image);
  if (!ours) throw std::invalid_argument("image was not made by a Cairo canvas");
  return *ours;
}

// Moves each pixel toward `tint` by `amount`; the alpha of the pixel stays.
void tintSurface(cairo_surface_t* surface, rt::Color tint, double amount) {
  cairo_t* cr = cairo_create(surface);
  // ATOP colours a pixel in proportion to the coverage it already has, so transparent parts stay
  // transparent. At amount 0.25, an opaque channel of 0.8 moves toward a tint of 0 and becomes
  // 0.6.
  cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
  cairo_set_source_rgba(cr, tint.r, tint.g, tint.b, std::min(amount, 1.0));
  cairo_paint(cr);
  cairo_destroy(cr);
}

}  // namespace

// ---------------------------------------------------------------- CairoImage

CairoImage::CairoImage(int width, int height)
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, side(width), side(height))) {}

// Gives up this object's reference; cairo frees the pixels once no context or pattern holds one
// either.
CairoImage::~CairoImage() { cairo_surface_destroy(surface_); }

int CairoImage::width() const { return cairo_image_surface_get_width(surface_); }
int CairoImage::height() const { return cairo_image_surface_get_height(surface_); }

// ---------------------------------------------------------------- CairoCanvas

CairoCanvas::CairoCanvas(int width, int height)
    : width_(side(width)), height_(side(height)), text_(std::make_unique<TextSetter>()) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
  targets_.push_back({cairo_create(surface), {}});
  cairo_surface_destroy(surface);  // the context holds it
}

CairoCanvas::CairoCanvas(cairo_t* target, int width, int height)
    : width_(width), height_(height), text_(std::make_unique<TextSetter>()) {
  // Takes a reference of its own, which the destructor gives back, so the caller keeps and
  // releases its own as usual.
  targets_.push_back({cairo_reference(target), {}});
}

CairoCanvas::~CairoCanvas() {
  for (Target& t : targets_) cairo_destroy(t.cr);
}

// Remembers the singular mark next to cairo's own saved state. cairo_push_group saves the state
// just as cairo_save does, so closing either kind of frame brings back both the transform and the
// mark.
void CairoCanvas::pushFrame(FrameKind kind) {
  Target& t = top();
  t.frames.push_back({kind, t.singular});
  if (kind == FrameKind::Save) {
    cairo_save(t.cr);
  } else {
    cairo_push_group(t.cr);
  }
}

// Does the bookkeeping half of closing a frame; after true the caller must make the matching cairo
// call. A restore while a group is the last opened frame gets false and changes nothing.
bool CairoCanvas::popFrame(FrameKind kind) {
  Target& t = top();
  if (t.frames.empty() || t.frames.back().kind != kind) return false;
  t.singular = t.frames.back().singular;
  t.frames.pop_back();
  return true;
}

void CairoCanvas::save() { pushFrame(FrameKind::Save); }

void CairoCanvas::restore() {
  if (popFrame(FrameKind::Save)) cairo_restore(top().cr);
}

void CairoCanvas::setTransform(const rt::Matrix& m) {
  const cairo_matrix_t matrix = toCairo(m);
  // Cairo keeps its former matrix when the new one is unusable. Passing it on would put the
  // context into an error state, which cairo does not leave again, and all later drawing would be
  // lost.
  top().singular = !usable(matrix);
  if (!top().singular) cairo_set_matrix(top().cr, &matrix);
}

void CairoCanvas::addPath(const rt::Path& path) {
  cairo_t* cr = top().cr;
  // The current path is not part of what cairo saves and restores, so leftovers must be dropped
  // first. The points are placed with the transform in force now.
  cairo_new_path(cr);
  for (const rt::Path::Cmd& c : path.commands()) {
    switch (c.op) {
      case rt::Path::Op::Move: cairo_move_to(cr, c.p[0].x, c.p[0].y); break;
      case rt::Path::Op::Line: cairo_line_to(cr, c.p[0].x, c.p[0].y); break;
      case rt::Path::Op::Cubic: cairo_curve_to(cr, c.p[0].x, c.p[0].y, c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y); break;
      case rt::Path::Op::Close: cairo_close_path(cr); break;
    }
  }
}

void CairoCanvas::clip(const rt::Path& path, bool antialias) {
  cairo_t* cr = top().cr;
  if (top().singular) {
    cairo_new_path(cr);  // a collapsed clip shows nothing
  } else {
    addPath(path);
  }
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  cairo_antialias_t before = cairo_get_antialias(cr);
  if (!antialias) cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
  // Cairo intersects the new clip with the one in force, so a clip can only shrink until the frame
  // around it is closed. The antialias mode is put back afterwards because it would also affect
  // later fills and strokes.
  cairo_clip(cr);
  cairo_set_antialias(cr, before);
}

void CairoCanvas::clear(rt::Color c) {
  cairo_t* cr = top().cr;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  // SOURCE replaces colour and alpha alike, so a transparent colour really empties the pixels,
  // where the usual operator would leave them as they were. The clip in force still limits the
  // area.
  cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
  setSolid(cr, c, 1);
  cairo_paint(cr);
  cairo_restore(cr);
}

// False means there is nothing to paint; the caller must then stop, or the source of an earlier
// call would be used. Cairo ties a pattern to the transform in force when it is set, so the
// transform has to be in place before this.
bool CairoCanvas::setSource(const rt::Paint& paint, double alpha) {
  cairo_t* cr = top().cr;
  if (paint.kind == rt::Paint::Kind::None || alpha <= 0) return false;
  if (paint.kind == rt::Paint::Kind::Solid) {
    setSolid(cr, paint.color, alpha);
    return true;
  }
  if (paint.stops.empty()) return false;
  if (collapsed(paint)) {
    setSolid(cr, paint.stops.back().color, alpha);
    return true;
  }
  // The pattern maps the item's space to gradient space: the inverse of gradientTransform.
  cairo_matrix_t toGradient = toCairo(paint.gradientTransform);
  // A gradient transform without an inverse paints nothing.
  if (cairo_matrix_invert(&toGradient) != CAIRO_STATUS_SUCCESS) return false;
  cairo_pattern_t* pattern = gradientPattern(paint);
  addStops(pattern, paint.stops, alpha);
  cairo_pattern_set_matrix(pattern, &toGradient);
  cairo_pattern_set_extend(pattern, extendOf(paint.spread));
  cairo_set_source(cr, pattern);
  // The context holds its own reference to the pattern, so this one can go.
  cairo_pattern_destroy(pattern);
  return true;
}

void CairoCanvas::fillPath(const rt::Path& path, const rt::Paint& paint, rt::FillRule rule, double alpha) {
  if (top().singular || !setSource(paint, alpha)) return;
  cairo_t* cr = top().cr;
  addPath(path);
  cairo_set_fill_rule(cr, rule == rt::FillRule::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
  // The path and fill rule are set beforehand because the helper is given nothing but the context.
  // The ordinary fill runs when it returns false.
  if (!fillSmoothGradient(cr)) cairo_fill(cr);
}

void CairoCanvas::strokePath(const rt::Path& path, const rt::Paint& paint, const rt::StrokeStyle& style, double alpha) {
  if (top().singular || style.width <= 0 || !setSource(paint, alpha)) return;
  cairo_t* cr = top().cr;
  // The width is in the units of the current transform, so a stroke of 2 under a scale of 3 comes
  // out 6 pixels wide.
  cairo_set_line_width(cr, style.width);
  cairo_set_line_cap(cr, capOf(style.cap));
  cairo_set_line_join(cr, joinOf(style.join));
  cairo_set_miter_limit(cr, style.miterLimit);
  addPath(path);
  cairo_stroke(cr);
}

rt::TextSize CairoCanvas::measureText(const rt::TextStyle& style, std::string_view text, double wrapWidth) {
  return text_->measure(style, text, wrapWidth);
}

void CairoCanvas::drawText(const rt::TextStyle& style, std::string_view text, double wrapWidth, double alpha) {
  if (!top().singular) text_->draw(top().cr, style, text, wrapWidth, alpha);
}

rt::ImagePtr CairoCanvas::createImage(int width, int height) { return std::make_shared<CairoImage>(width, height); }

void CairoCanvas::beginImage(rt::Image& target) {
  // The new target starts with an identity transform and no frames, so saves and groups open on
  // the outer target cannot be closed from inside the image. A foreign image throws before
  // anything is pushed.
  targets_.push_back({cairo_create(imageOf(target).surface()), {}});
}

void CairoCanvas::endImage() {
  // The base target is never popped: with one entry left, a surplus call does nothing.
  if (targets_.size() < 2) return;
  cairo_t* cr = top().cr;
  // Completes pending drawing, so that code reading the image's pixels directly, as
  // drawImageProjected does, finds them finished.
  cairo_surface_flush(cairo_get_target(cr));
  cairo_destroy(cr);
  targets_.pop_back();
}

void CairoCanvas::drawImage(const rt::Image& image, double alpha) { paintImage(image, alpha, CAIRO_OPERATOR_OVER); }

// DEST_OUT lowers what is already on the target by the image's alpha; the image's colours play no
// part.
void CairoCanvas::eraseImage(const rt::Image& image) { paintImage(image, 1, CAIRO_OPERATOR_DEST_OUT); }

void CairoCanvas::paintImage(const rt::Image& image, double alpha, cairo_operator_t op) {
  if (top().singular || alpha <= 0) return;
  const CairoImage& img = imageOf(image);
  cairo_t* cr = top().cr;
  // Copied pixel for pixel, the paint stops at the image by itself: the fast path.
  // Scaled or turned, filtering would blur the border outwards, so the edge
  // pixels are padded and the border cut as sharply as a filled rectangle's.
  const bool exact = onWholePixels(cr);
  cairo_pattern_t* pattern = cairo_pattern_create_for_surface(img.surface());
  cairo_pattern_set_filter(pattern, filterFor(cr));
  if (!exact) cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
  cairo_set_source(cr, pattern);
  cairo_pattern_destroy(pattern);
  // The operator and the border clip belong to this image alone, and the restore below removes
  // both. The image lies with its corner at the origin of the current transform.
  cairo_save(cr);
  cairo_set_operator(cr, op);
  if (!exact) {
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, img.width(), img.height());
    cairo_clip(cr);
  }
  cairo_paint_with_alpha(cr, std::min(alpha, 1.0));
  cairo_restore(cr);
}

// Writes the pixels itself instead of going through cairo. True means the call is dealt with, also
// when there was nothing to show; false means nothing was drawn and the caller has to find another
// way.
bool CairoCanvas::drawImageProjected(const rt::Image& image, const rt::Homography& imageToDevice, double alpha) {
  if (top().singular || alpha <= 0) return true;
  auto deviceToImage = imageToDevice.inverse();
  if (!deviceToImage) return true;  // collapsed to a line: nothing shows
  cairo_t* cr = top().cr;
  cairo_surface_t* target = cairo_get_group_target(cr);
  cairo_surface_t* source = imageOf(image).surface();
  // A window's framebuffer may have no alpha (RGB24): the same pixels, opaque.
  auto pixelsOf = [](cairo_surface_t* s, bool opaqueToo) -> std::optional<Pixels> {
    if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return std::nullopt;
    const cairo_format_t format = cairo_image_surface_get_format(s);
    if (format != CAIRO_FORMAT_ARGB32 && !(opaqueToo && format == CAIRO_FORMAT_RGB24)) return std::nullopt;
    // Cairo has to finish its own drawing before the pixels are touched directly.
    cairo_surface_flush(s);
    return Pixels{reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(s)), cairo_image_surface_get_width(s),
                  cairo_image_surface_get_height(s), cairo_image_surface_get_stride(s)};
  };
  auto to = pixelsOf(target, true), from = pixelsOf(source, false);
  if (!to || !from || !to->data || !from->data) return false;

  // The clip in device space, as boxes; anything else is left to cairo.
  cairo_save(cr);
  // Cairo reports the clip in user space, so the identity matrix makes the boxes come out in
  // device space. The list carries an error status when the clip cannot be expressed as
  // rectangles.
  cairo_identity_matrix(cr);
  cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
  cairo_restore(cr);
  const bool boxes = clip->status == CAIRO_STATUS_SUCCESS;
  if (boxes) {
    // A group's surface starts where its clip did: device offset to surface pixels.
    double ox = 0, oy = 0;
    cairo_surface_get_device_offset(target, &ox, &oy);
    // For a group whose clip began at x = 40 the offset is -40: device x 50 is surface x 10, and
    // the shift by -ox leads from 10 back to 50 before the projection is undone. The boxes below
    // get +ox for the same reason.
    const rt::Homography surfaceToImage = *deviceToImage * rt::Homography{{1, 0, -ox, 0, 1, -oy, 0, 0, 1}};
    for (int i = 0; i < clip->num_rectangles; ++i) {
      const cairo_rectangle_t& r = clip->rectangles[i];
      PixelBox box{static_cast<int>(std::lround(r.x + ox)), static_cast<int>(std::lround(r.y + oy)),
                   static_cast<int>(std::lround(r.x + r.width + ox)), static_cast<int>(std::lround(r.y + r.height + oy))};
      drawProjectedPixels(*from, *to, surfaceToImage, box, alpha);
    }
    // Tells cairo that the pixels changed behind its back, so that it does not go on using an
    // older copy.
    cairo_surface_mark_dirty(target);
  }
  cairo_rectangle_list_destroy(clip);
  return boxes;
}

void CairoCanvas::beginGroup() { pushFrame(FrameKind::Group); }

// Call popFrame first and this straight after. The returned pattern fits an identity transform,
// and the caller must destroy it.
cairo_pattern_t* CairoCanvas::popGroupToDevice() {
  cairo_t* cr = top().cr;
  cairo_pattern_t* group = cairo_pop_group(cr);
  // The pattern is placed for the transform in force when the group began,
  // which is the one restored now; fold that in.
  cairo_matrix_t fromDevice, toPattern, combined;
  cairo_get_matrix(cr, &fromDevice);
  cairo_matrix_invert(&fromDevice);
  cairo_pattern_get_matrix(group, &toPattern);
  // The first matrix is applied first: a device point goes to user space and from there into the
  // pattern. The inverse exists because setTransform lets no other matrix through.
  cairo_matrix_multiply(&combined, &fromDevice, &toPattern);
  cairo_pattern_set_matrix(group, &combined);
  return group;
}

// Expects a pattern from popGroupToDevice; under any other matrix than identity the group would be
// transformed twice.
void CairoCanvas::paintInDevice(cairo_pattern_t* source, double alpha) {
  cairo_t* cr = top().cr;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source(cr, source);
  cairo_paint_with_alpha(cr, std::clamp(alpha, 0.0, 1.0));
  cairo_restore(cr);
}

void CairoCanvas::endGroup(double alpha, rt::Color tint, double tintAmount) {
  if (!popFrame(FrameKind::Group)) return;
  cairo_pattern_t* group = popGroupToDevice();
  if (tintAmount > 0) {
    // The tint is applied while the group is still a surface of its own, so what lies beneath it
    // on the target is untouched. cairo_pattern_get_surface lends the surface without a new
    // reference, so it is not destroyed here.
    cairo_surface_t* pixels = nullptr;
    cairo_pattern_get_surface(group, &pixels);
    tintSurface(pixels, tint, tintAmount);
  }
  paintInDevice(group, alpha);
  cairo_pattern_destroy(group);
}

void CairoCanvas::endGroupsMasked() {
  const std::vector<Frame>& frames = top().frames;
  const size_t n = frames.size();
  // Both frames are checked before either is popped, since closing just one would leave the groups
  // unbalanced. The caller opens the content's group first and the mask's second, so the mask is
  // on top and comes off first.
  if (n < 2 || frames[n - 1].kind != FrameKind::Group || frames[n - 2].kind != FrameKind::Group) return;
  popFrame(FrameKind::Group);
  cairo_pattern_t* mask = popGroupToDevice();
  popFrame(FrameKind::Group);
  cairo_pattern_t* content = popGroupToDevice();
  cairo_t* cr = top().cr;
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_set_source(cr, content);
  // Only the mask's alpha counts: where it is 0.5 the content shows at half strength, and where it
  // is 0 not at all.
  cairo_mask(cr, mask);
  cairo_restore(cr);
  cairo_pattern_destroy(mask);
  cairo_pattern_destroy(content);
}

// Always the base target, so writePng and pixel ignore an image that is being drawn at the moment.
cairo_surface_t* CairoCanvas::surface() const { return cairo_get_target(base().cr); }

bool CairoCanvas::writePng(const std::string& path) const {
  cairo_surface_t* s = surface();
  if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return false;
  cairo_surface_flush(s);
  return cairo_surface_write_to_png(s, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

rt::Color CairoCanvas::pixel(int x, int y) const {
  cairo_surface_t* s = surface();
  if (cairo_surface_get_type(s) != CAIRO_SURFACE_TYPE_IMAGE) return {0, 0, 0, 0};
  if (x < 0 || y < 0 || x >= cairo_image_surface_get_width(s) || y >= cairo_image_surface_get_height(s)) return {0, 0, 0, 0};
  cairo_surface_flush(s);
  // Rows are stepped by the stride in bytes, which can be more than four times the width.
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  const uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
  // RGB24 leaves the top byte unused, so such a pixel is taken as opaque.
  const bool hasAlpha = cairo_image_surface_get_format(s) == CAIRO_FORMAT_ARGB32;
  const double a = hasAlpha ? (argb >> 24) / 255.0 : 1.0;
  if (a == 0) return {0, 0, 0, 0};
  // ARGB32 stores colours multiplied by alpha, so they are divided back: 0x80400000 has alpha
  // 128/255 and red 64/255, which gives red 0.5. Alpha 0 has returned above, as it would divide by
  // zero.
  auto channel = [&](int shift) { return ((argb >> shift) & 0xff) / 255.0 / a; };
  return {channel(16), channel(8), channel(0), a};
}

}  // namespace platform
