#include "render.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

#include "clip.h"
#include "stage.h"

namespace rt {

namespace {

constexpr int kMaxMeshCells = 12;    // grid of a projected plane, per side at most
constexpr double kMeshError = 0.3;   // device pixels a cell may bend away from its affine map
constexpr double kMaxCacheSide = 4096;
constexpr double kCachePad = 2;      // device pixels around a cache, for antialiasing
constexpr double kQuarterOctave = 1.189207115002721;  // 2^(1/4): the steps a moving picture's scale takes
// A flat picture larger than this many times what it is drawn into covers
// only what is seen of it. Inside a picture being made, which has its own room
// to move in and is redrawn as a whole, nearly any overhang is cut.
constexpr double kCropAbove = 2;
constexpr double kCropInPictureAbove = 1.2;
constexpr double kCropMagnified = 1.2;  // and only while drawn this many times larger than the stage

// A halo is the object's picture stamped in rings around itself and coloured:
// full near the edge, fading outwards.
struct HaloRing {
  double reach;  // of the glow's radius
  int stamps;
  double alpha;
};
constexpr HaloRing kHaloRings[] = {{1.0 / 3, 8, 1}, {2.0 / 3, 12, 0.5}, {1, 16, 0.25}};

// A box's corners, clockwise from its top left.
std::array<Point, 4> cornersOf(const Rect& r) {
  return {Point{r.x, r.y}, Point{r.right(), r.y}, Point{r.right(), r.bottom()}, Point{r.x, r.bottom()}};
}

// The affine map taking triangle (s0, s1, s2) onto (d0, d1, d2).
std::optional<Matrix> triangleMap(Point s0, Point s1, Point s2, Point d0, Point d1, Point d2) {
  Matrix src{s1.x - s0.x, s1.y - s0.y, s2.x - s0.x, s2.y - s0.y, s0.x, s0.y};
  Matrix dst{d1.x - d0.x, d1.y - d0.y, d2.x - d0.x, d2.y - d0.y, d0.x, d0.y};
  auto inv = src.inverse();
  if (!inv) return std::nullopt;
  return dst * *inv;
}

Path triangle(Point a, Point b, Point c) {
  Path t;
  t.moveTo(a);
  t.lineTo(b);
  t.lineTo(c);
  t.close();
  return t;
}

double planeW(const Homography& h, Point p) { return h.m[6] * p.x + h.m[7] * p.y + h.m[8]; }

// How far the projection of an edge's midpoint lies from the middle of its
// projected ends: the bend that straight cells along that edge must follow.
double bend(const Homography& h, Point a, Point b) {
  Point pa = h.apply(a), pb = h.apply(b), pm = h.apply({(a.x + b.x) / 2, (a.y + b.y) / 2});
  return std::hypot(pm.x - (pa.x + pb.x) / 2, pm.y - (pa.y + pb.y) / 2);
}

// Cells needed along one direction: the bend falls with the square of the cell count.
int cellsFor(double bendPixels) {
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(bendPixels / kMeshError))), 1, kMaxMeshCells);
}

// A plane turned about one axis keeps its lines along that axis straight and
// parallel on the screen: vertical ones for a turn about the vertical axis. It
// is then drawn in strips along them, each scaled but not sheared, on whole
// pixels: cairo composites such a strip in one call on pixman's fast path, where
// sheared triangles under a slanted clip go one row at a time through its general
// path (17 ms for a turning stage-sized wall, against 1 in strips). A strip is as
// narrow as keeps its straight ends within kStripError of the slanted edges, but
// a plane seen nearly edge-on, where that would take pixel-wide strips by the
// hundred, gets kMaxStrips at most.
constexpr double kStripError = 0.5;   // device pixels
constexpr double kMaxStrips = 160;
constexpr double kStraight = 0.05;    // device pixels a straight line may waver
constexpr int kMaxReduction = 5;      // halvings of a cache for a foreshortened plane

struct Strip {
  Matrix localToDevice;
  Rect box;  // device pixels
};

Homography swapAxes(const Homography& h) {
  const auto& m = h.m;
  return {{m[4], m[3], m[5], m[1], m[0], m[2], m[7], m[6], m[8]}};
}
Matrix swapAxes(const Matrix& a) { return {a.d, a.c, a.b, a.a, a.ty, a.tx}; }
Rect swapAxes(const Rect& r) { return Rect::of(r.y, r.x, r.h, r.w); }

// Strips for a plane whose vertical lines stay vertical on the screen, within
// the device box `view`; none otherwise.
std::vector<Strip> verticalStrips(const Homography& h, const Rect& plane, const Rect& view) {
  Point tl = h.apply({plane.x, plane.y}), tr = h.apply({plane.right(), plane.y});
  Point bl = h.apply({plane.x, plane.bottom()}), br = h.apply({plane.right(), plane.bottom()});
  if (std::abs(tl.x - bl.x) > kStraight || std::abs(tr.x - br.x) > kStraight || std::abs(tr.x - tl.x) < 1) return {};
  const auto& m = h.m;
  // The local x seen at device column X (on the plane's middle line; any line gives the same).
  double yc = plane.y + plane.h / 2;
  auto localX = [&](double X) { return (m[1] * yc + m[2] - X * (m[7] * yc + m[8])) / (X * m[6] - m[0]); };

  double slope = std::max(std::abs((tr.y - tl.y) / (tr.x - tl.x)), std::abs((br.y - bl.y) / (br.x - bl.x)));
  double left = std::max(std::floor(std::min(tl.x, tr.x)), view.x);
  double right = std::min(std::ceil(std::max(tl.x, tr.x)), view.right());
  double top = std::max(std::floor(std::min({tl.y, tr.y, bl.y, br.y})), view.y);
  double bottom = std::min(std::ceil(std::max({tl.y, tr.y, bl.y, br.y})), view.bottom());
  if (right <= left || bottom <= top) return {};
  double fewest = std::ceil((right - left) / kMaxStrips);
  double width = slope > 0 ? std::clamp(std::floor(2 * kStripError / slope), fewest, right - left) : right - left;

  std::vector<Strip> strips;
  for (double x = left; x < right; x += width) {
    double w = std::min(width, right - x);
    double xa = localX(x), xb = localX(x + w), xc = localX(x + w / 2);
    if (!std::isfinite(xa) || !std::isfinite(xb) || !std::isfinite(xc) || xa == xb) continue;
    // Across: the strip's ends where the plane's are. Along: the plane's scale at the strip's middle.
    Point c0 = h.apply({xc, plane.y}), c1 = h.apply({xc, plane.bottom()});
    double sx = w / (xb - xa), sy = (c1.y - c0.y) / plane.h;
    strips.push_back({Matrix{sx, 0, 0, sy, x - sx * xa, c0.y - sy * plane.y}, Rect::of(x, top, w, bottom - top)});
  }
  return strips;
}

// Strips along the plane's straight lines, vertical or horizontal; none when it
// has neither (or none of it is in view).
std::vector<Strip> straightStrips(const Homography& h, const Rect& plane, const Rect& view) {
  std::vector<Strip> strips = verticalStrips(h, plane, view);
  if (!strips.empty()) return strips;
  strips = verticalStrips(swapAxes(h), swapAxes(plane), swapAxes(view));
  for (Strip& s : strips) s = {swapAxes(s.localToDevice), swapAxes(s.box)};
  return strips;
}

// The cache shrunk by 2^lx across and 2^ly down, each step the mean of two
// pixels. The far strips of a plane are drawn from these: bilinear filtering
// would skip pixels of the whole image there, and a box filter costs twenty
// times as much. Foreshortening shrinks a plane along one axis, so each axis
// has its own steps.
const Image& reducedImage(Canvas& canvas, DisplayObject::BitmapCache& cache, int lx, int ly) {
  if (lx == 0 && ly == 0) return *cache.image;
  ImagePtr& slot = cache.reduced[{lx, ly}];
  if (!slot) {
    bool acrossX = lx > 0;
    const Image& from = reducedImage(canvas, cache, acrossX ? lx - 1 : lx, acrossX ? ly : ly - 1);
    slot = canvas.createImage(acrossX ? (from.width() + 1) / 2 : from.width(),
                              acrossX ? from.height() : (from.height() + 1) / 2);
    canvas.beginImage(*slot);
    canvas.clear({0, 0, 0, 0});
    canvas.setTransform(Matrix::scale(acrossX ? 0.5 : 1, acrossX ? 1 : 0.5));
    canvas.drawImage(from, 1);
    canvas.endImage();
  }
  return *slot;
}

// Halvings that bring a scale of `devicePerImage` up to half or more.
int reductionFor(double devicePerImage) {
  int level = 0;
  for (; devicePerImage < 0.5 && level < kMaxReduction; devicePerImage *= 2) ++level;
  return level;
}

// From a picture's pixels to the local units of what it shows.
Matrix pixelToLocal(const DisplayObject::BitmapCache& cache) {
  return Matrix::translate(cache.bounds.x, cache.bounds.y) * Matrix::scale(1 / cache.scale, 1 / cache.scale) *
         Matrix::translate(-kCachePad, -kCachePad);
}

void drawStrips(Canvas& canvas, const std::vector<Strip>& strips, DisplayObject::BitmapCache& cache) {
  for (const Strip& strip : strips) {
    Matrix toDevice = strip.localToDevice * pixelToLocal(cache);  // a strip is not sheared: a and d are its scales
    int lx = reductionFor(std::abs(toDevice.a)), ly = reductionFor(std::abs(toDevice.d));
    Path box;
    box.rect(strip.box.x, strip.box.y, strip.box.w, strip.box.h);
    canvas.save();
    canvas.setTransform({});
    canvas.clip(box, false);
    canvas.setTransform(toDevice * Matrix::scale(std::exp2(lx), std::exp2(ly)));
    canvas.drawImage(reducedImage(canvas, cache, lx, ly), 1);
    canvas.restore();
  }
}

// The plane in cells, each cell two triangles each drawn through its own
// affine map: for a canvas that cannot draw through a perspective.
void drawMesh(Canvas& canvas, const DisplayObject::BitmapCache& cache, const Homography& toDevice, const Rect& m) {
  // A turn about one axis bends the plane along the other only: a plane turned
  // about its vertical axis needs columns, not a grid.
  const std::array<Point, 4> c = cornersOf(m);
  const int columns = cellsFor(std::max(bend(toDevice, c[0], c[1]), bend(toDevice, c[3], c[2])));
  const int rows = cellsFor(std::max(bend(toDevice, c[0], c[3]), bend(toDevice, c[1], c[2])));
  auto toPixel = [&](Point local) {
    return Point{(local.x - cache.bounds.x) * cache.scale + kCachePad, (local.y - cache.bounds.y) * cache.scale + kCachePad};
  };
  for (int j = 0; j < rows; ++j) {
    for (int i = 0; i < columns; ++i) {
      auto at = [&](int u, int v) {
        return Point{m.x + m.w * (i + u) / columns, m.y + m.h * (j + v) / rows};
      };
      Point q[4] = {at(0, 0), at(1, 0), at(1, 1), at(0, 1)};
      for (auto [p0, p1, p2] : {std::array<int, 3>{0, 1, 2}, std::array<int, 3>{0, 2, 3}}) {
        Point d0 = toDevice.apply(q[p0]), d1 = toDevice.apply(q[p1]), d2 = toDevice.apply(q[p2]);
        auto map = triangleMap(toPixel(q[p0]), toPixel(q[p1]), toPixel(q[p2]), d0, d1, d2);
        if (!map) continue;
        canvas.save();
        canvas.setTransform({});
        canvas.clip(triangle(d0, d1, d2), false);
        canvas.setTransform(*map);
        canvas.drawImage(*cache.image, 1);
        canvas.restore();
      }
    }
  }
}

// What of a plane the device box `view` shows, in the plane's own units; none
// when part of the view looks past the plane's horizon.
std::optional<Rect> seenOf(const Homography& toDevice, const Rect& view) {
  auto toPlane = toDevice.inverse();
  if (!toPlane) return std::nullopt;
  Rect seen;
  for (Point corner : cornersOf(view)) {
    Point p = toPlane->apply(corner);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || planeW(toDevice, p) <= 1e-6) return std::nullopt;
    seen.include(p);
  }
  return seen;
}

// Whether the subtree draws within its 2D box: nothing in it turns in depth.
bool drawsFlat(const DisplayObject& o) {
  if (o.is3D()) return false;
  if (const auto* c = dynamic_cast<const Container*>(&o)) {
    for (const auto& child : c->children())
      if (!drawsFlat(*child)) return false;
  }
  return true;
}

// A group is as large as the clip: the whole stage at first. Bounding it by the
// object's box on the pixel grid keeps a small tinted or masked object from
// clearing and compositing stage-sized layers (2 ms for one tinted sign).
void clipToPixels(Canvas& canvas, const Rect& deviceBox) {
  double x = std::floor(deviceBox.x) - 1, y = std::floor(deviceBox.y) - 1;
  Path p;
  p.rect(x, y, std::ceil(deviceBox.right()) + 1 - x, std::ceil(deviceBox.bottom()) + 1 - y);
  canvas.setTransform({});
  canvas.clip(p);
}

void clipToDeviceBox(Canvas& canvas, const DisplayObject& o, const Matrix& toDevice, bool flat3D) {
  Rect local = o.localBounds();
  if (local.empty || (!flat3D && !drawsFlat(o))) return;
  clipToPixels(canvas, toDevice.applyBox(local));
}

}  // namespace

void Renderer::render(Canvas& canvas, Stage& stage, const Matrix& stageToDevice) {
  stats = {};
  deviceOfStage_ = stageToDevice;
  target_ = Rect::of(0, 0, canvas.width(), canvas.height());
  const double scale = std::clamp(stageToDevice.meanScale(), 1.0, 1.25);
  pictures_.setBudget(static_cast<std::size_t>(kKeptPictureBytesAt1x * scale * scale));
  flat3D_ = false;
  for (const auto& child : std::vector<DisplayPtr>(stage.children())) draw(canvas, *child, stageToDevice, 1);
  stage.clearChanged();
}

bool Renderer::skipUnchanged(const Stage& stage) {
  if (stage.changed()) return false;
  ++skippedRenders;
  return true;
}

void Renderer::renderObject(Canvas& canvas, DisplayObject& object, const Matrix& toDevice) {
  stats = {};
  deviceOfStage_ = toDevice;
  target_ = Rect::of(0, 0, canvas.width(), canvas.height());
  flat3D_ = true;
  drawLooked(canvas, object, toDevice, 1);
  flat3D_ = false;
}

void Renderer::draw(Canvas& canvas, DisplayObject& o, const Matrix& parentToDevice, double parentAlpha) {
  if (!o.visible() || o.isMask() || (inPicture_ > 0 && o.aboveCache())) return;
  // Inside a projected branch depth is drawn flat, so a plane that faces away is left out.
  if (flat3D_ && o.is3D() && o.facesAway()) return;
  double alpha = parentAlpha * o.alpha();
  if (alpha <= 0) return;
  if (o.is3D() && !flat3D_) {
    Homography h = o.onStage()
                       ? Homography::fromAffine(deviceOfStage_) * o.concatenatedTransform()
                       : Homography::fromAffine(parentToDevice) *
                             Perspective{Perspective::focalFor(55, Stage::kWidth), {Stage::kWidth / 2, Stage::kHeight / 2}}
                                 .project(o.localMatrix3D());
    drawProjected(canvas, o, h, alpha);
    return;
  }
  drawLooked(canvas, o, parentToDevice * o.localMatrix(), alpha);
}

void Renderer::drawLooked(Canvas& canvas, DisplayObject& o, const Matrix& toDevice, double alpha) {
  if (o.glow()) drawHalo(canvas, o, toDevice, alpha);
  if (o.mask()) {
    drawMasked(canvas, o, toDevice, alpha);
  } else if (o.tintAmount() > 0) {
    canvas.save();
    clipToDeviceBox(canvas, o, toDevice, flat3D_);
    canvas.beginGroup();
    if (o.cacheAsBitmap() && bitmapCaching) {
      drawCached(canvas, o, toDevice, 1);
    } else {
      drawSubtree(canvas, o, toDevice, 1);
    }
    canvas.endGroup(alpha, o.tintColor(), o.tintAmount());
    canvas.restore();
  } else if (o.cacheAsBitmap() && bitmapCaching) {
    drawCached(canvas, o, toDevice, alpha);
  } else {
    drawSubtree(canvas, o, toDevice, alpha);
  }
}

void Renderer::drawSubtree(Canvas& canvas, DisplayObject& o, const Matrix& toDevice, double alpha) {
  stats.objectsDrawn++;
  o.drawContent(canvas, toDevice, alpha);
  if (auto* c = dynamic_cast<Container*>(&o)) {
    for (const auto& child : std::vector<DisplayPtr>(c->children())) draw(canvas, *child, toDevice, alpha);
  }
}

// While the scale moves (a zoom, a turn) a picture is drawn in quarter-octave
// steps, rounded up, and kept while it is within a step of what is wanted,
// finer or coarser: a move that leaves from and comes back to a resting
// picture never redraws it, and one that sweeps through scales redraws every
// other step at most (a room's picture costs frames to redraw). Once the scale
// holds still, a flat picture is drawn once more at exactly that scale, so a
// still view stays crisp; a projected one, never on whole pixels anyway, keeps
// any picture that is not coarser than wanted.
double Renderer::pictureScale(DisplayObject::BitmapCache& cache, double wanted, bool exactWhenStill) {
  const double step = std::exp2(std::ceil(std::log2(std::clamp(wanted, 0.05, 8.0)) * 4 - 1e-9) / 4);
  const bool moving = cache.image && std::abs(cache.askedScale - wanted) > 1e-9;
  // A jump of more than a step in one frame (into a close-up, with no zoom to
  // follow) is no move: drawn at once as if still, the next frame redraws nothing.
  const bool jumped = moving && (wanted > cache.askedScale * kQuarterOctave || wanted * kQuarterOctave < cache.askedScale);
  cache.askedScale = wanted;
  if (!cache.image) return exactWhenStill ? wanted : step;
  if ((!moving || jumped) && exactWhenStill) return wanted;
  const double coarsest = moving ? wanted / kQuarterOctave : wanted;
  const bool fits = cache.scale >= coarsest * (1 - 1e-9) && cache.scale <= step * kQuarterOctave * (1 + 1e-9);
  return fits ? cache.scale : step;
}

// A shape showing only the library's art looks like every other shape showing
// it, and a clip as the library made it like every other of its symbol at its
// frame (a room's wall, built anew each time the player comes back to it).
PictureStore::Subject Renderer::lookOf(const DisplayObject& o) {
  if (const auto* shape = dynamic_cast<const Shape*>(&o))
    return shape->drawnAtRunTime() ? PictureStore::Subject{} : PictureStore::Subject(shape->art());
  const auto* clip = dynamic_cast<const Clip*>(&o);
  if (!clip || !clip->asMade() || !clip->symbol()) return {};
  std::shared_ptr<const void>& look = looks_[{clip->symbol(), clip->currentFrame()}];
  if (!look) look = std::make_shared<const int>(0);
  return look;
}

bool Renderer::refreshCache(Canvas& canvas, DisplayObject& o, double scale, const Rect* seen, bool roomAround) {
  auto& cache = o.bitmapCache();
  const bool changed = o.changed(), same = cache.image && !changed;
  // An unchanged subtree keeps its box: walking every path of it each frame costs more than drawing it.
  const Rect whole = same ? cache.whole : o.localBounds();
  if (whole.empty || whole.w <= 0 || whole.h <= 0) {
    cache = {};
    return false;
  }
  Rect bounds = whole;
  const Rect wanted = seen ? whole.intersected(*seen) : whole;
  if (seen) {
    // Of a plane larger than the view only what is seen is pictured, with room
    // around it to turn in; the picture's box holds while what is seen stays
    // inside and its scale holds, even when what is in it changes: a room whose
    // level moves on it through a turn is redrawn into the same pixels.
    if (wanted.empty) return false;
    const bool holds = cache.image && std::abs(cache.scale - scale) < 1e-3 && cache.bounds.covers(wanted);
    bounds = holds ? cache.bounds : whole.intersected(roomAround ? seen->inflated(std::max(seen->w, seen->h) / 8) : *seen);
  }
  scale = std::min(scale, kMaxCacheSide / std::max(bounds.w, bounds.h));
  if (same && std::abs(cache.scale - scale) < 1e-3 && cache.bounds == bounds) {
    stats.cacheHits++;
    return true;
  }
  // An object that only changes scale keeps the picture it leaves, for the way
  // back (under its look, when others show it too); one that changed has no
  // good picture left anywhere.
  const PictureStore::Subject own = o.weak_from_this(), look = lookOf(o);
  const bool shared = !look.expired();
  if (changed) {
    pictures_.forget(own);
  } else if (cache.image) {
    pictures_.keep(shared ? look : own, cache.scale, cache.bounds, cache.image);
  }
  cache.reduced.clear();
  cache.whole = whole;
  cache.scale = scale;
  if (PictureStore::Picture kept = shared || !changed ? pictures_.find(shared ? look : own, scale, wanted)
                                                      : PictureStore::Picture{}) {
    cache.image = std::move(kept.image);
    cache.bounds = kept.bounds;
    cache.pixels = {cache.image->width(), cache.image->height()};
    o.clearChanged();
    stats.cacheHits++;
    return true;
  }
  cache.bounds = bounds;
  const int w = static_cast<int>(std::ceil(bounds.w * scale + 2 * kCachePad));
  const int h = static_cast<int>(std::ceil(bounds.h * scale + 2 * kCachePad));
  // A picture redrawn at the size it had keeps its pixels' store: a subtree that
  // changes every frame (a stroke being painted) then costs no new image a frame.
  // One the store holds is never drawn over.
  // An old picture is let go before the new one is made: a zoom's largest
  // picture then never lives twice.
  if (!cache.image || cache.pixels != std::pair{w, h} || cache.image.use_count() > 1) {
    cache.image.reset();
    cache.image = canvas.createImage(w, h);
  }
  cache.pixels = {w, h};
  canvas.beginImage(*cache.image);
  canvas.clear({0, 0, 0, 0});
  Matrix toImage = Matrix::translate(kCachePad - bounds.x * scale, kCachePad - bounds.y * scale) * Matrix::scale(scale, scale);
  const bool wasFlat = flat3D_;
  const Rect wasTarget = target_;
  flat3D_ = true;
  target_ = Rect::of(0, 0, w, h);
  ++inPicture_;
  drawSubtree(canvas, o, toImage, 1);
  --inPicture_;
  target_ = wasTarget;
  flat3D_ = wasFlat;
  canvas.endImage();
  if (shared) pictures_.keep(look, scale, bounds, cache.image);
  o.clearChanged();
  stats.cacheRedraws++;
  return true;
}

// A flat picture much larger than what it is drawn into (a room zoomed into a
// close-up) covers only what is seen of it, with room around it to move in on
// the stage: a fifth of the pixels for the close-up's room. One redrawn only
// because it moved across the view at the same scale (a slide) is pictured
// whole from then on, or it would be redrawn every few frames of its move.
std::optional<Rect> Renderer::flatSeen(DisplayObject& o, const Matrix& toDevice, double scale, bool scaleHeld) const {
  auto& cache = o.bitmapCache();
  if (cache.slides || o.glow()) return std::nullopt;  // a halo is made from the whole picture
  const Rect whole = cache.image ? cache.whole : o.localBounds();  // near enough to choose by
  const double above = inPicture_ > 0 ? kCropInPictureAbove : kCropAbove;
  if (whole.empty || whole.w * whole.h * scale * scale <= above * target_.w * target_.h) return std::nullopt;
  // Only one drawn larger than the stage is: a tall scene at the stage's own
  // scale slides through the view as a whole picture.
  if (scale < kCropMagnified * deviceOfStage_.meanScale()) return std::nullopt;
  const auto toLocal = toDevice.inverse();
  if (!toLocal) return std::nullopt;
  const Rect seen = toLocal->applyBox(target_);
  if (scaleHeld && cache.image && !o.changed() && std::abs(cache.scale - scale) < 1e-3 &&
      !cache.bounds.covers(whole.intersected(seen))) {
    cache.slides = true;
    return std::nullopt;
  }
  return seen;
}

void Renderer::drawCached(Canvas& canvas, DisplayObject& o, const Matrix& toDevice, double alpha) {
  auto& cache = o.bitmapCache();
  const bool scaleHeld = std::abs(cache.askedScale - toDevice.meanScale()) < 1e-9;
  const double scale = pictureScale(cache, toDevice.meanScale(), true);
  const std::optional<Rect> seen = flatSeen(o, toDevice, scale, scaleHeld);
  if (!refreshCache(canvas, o, scale, seen ? &*seen : nullptr, inPicture_ == 0)) return;
  Matrix m = toDevice * pixelToLocal(cache);
  // An unrotated, unscaled composite lands on whole pixels, so the cache stays crisp.
  if (m.b == 0 && m.c == 0 && std::abs(m.a - 1) < 1e-6 && std::abs(m.d - 1) < 1e-6) {
    m.a = m.d = 1;
    m.tx = std::round(m.tx);
    m.ty = std::round(m.ty);
  }
  canvas.setTransform(m);
  canvas.drawImage(*cache.image, alpha);
  if (inPicture_ == 0) drawMovers(canvas, o, Homography::fromAffine(toDevice), alpha);
}

void Renderer::drawMovers(Canvas& canvas, DisplayObject& o, const Homography& rootToDevice, double alpha) {
  // Walks the branches drawn flat in the picture, in drawing order.
  auto walk = [&](auto& self, const Container& parent, const Matrix& parentToRoot, double parentAlpha) -> void {
    for (const auto& child : std::vector<DisplayPtr>(parent.children())) {
      // As the picture has them: depth drawn flat, planes that face away left out.
      if (!child->visible() || child->isMask() || (child->is3D() && child->facesAway())) continue;
      const double a = parentAlpha * child->alpha();
      if (child->aboveCache()) {
        if (a <= 0) continue;
        const Homography toDevice = rootToDevice * Homography::fromAffine(parentToRoot * child->localMatrix());
        if (toDevice.isAffine()) {
          drawLooked(canvas, *child, toDevice.toAffine(), a);
        } else {
          drawProjected(canvas, *child, toDevice, a);
        }
      } else if (const auto* c = dynamic_cast<const Container*>(child.get())) {
        self(self, *c, parentToRoot * child->localMatrix(), a);
      }
    }
  };
  if (const auto* c = dynamic_cast<const Container*>(&o)) walk(walk, *c, {}, alpha);
}

void Renderer::drawHalo(Canvas& canvas, DisplayObject& o, const Matrix& toDevice, double alpha) {
  if (!refreshCache(canvas, o, toDevice.meanScale())) return;
  auto& cache = o.bitmapCache();
  const Glow& glow = *o.glow();
  const double width = glow.radius * deviceOfStage_.meanScale();
  const int pad = static_cast<int>(std::ceil(width));
  auto& halo = cache.halo;
  if (!halo.image || halo.madeFrom != cache.image.get() || halo.glow != glow || halo.devicePixels != width) {
    halo = {canvas.createImage(cache.image->width() + 2 * pad, cache.image->height() + 2 * pad), cache.image.get(),
            glow, width};
    canvas.beginImage(*halo.image);
    canvas.clear({0, 0, 0, 0});
    canvas.beginGroup();
    for (const HaloRing& ring : kHaloRings) {
      for (int k = 0; k < ring.stamps; ++k) {
        const double angle = 2 * std::numbers::pi * k / ring.stamps;
        canvas.setTransform(Matrix::translate(pad + std::cos(angle) * ring.reach * width,
                                              pad + std::sin(angle) * ring.reach * width));
        canvas.drawImage(*cache.image, ring.alpha);
      }
    }
    canvas.endGroup(1, glow.color, 1);
    canvas.setTransform(Matrix::translate(pad, pad));
    canvas.eraseImage(*cache.image);  // glass and other see-through parts stay as they are
    canvas.endImage();
  }
  canvas.setTransform(toDevice * pixelToLocal(cache) * Matrix::translate(-pad, -pad));
  canvas.drawImage(*halo.image, alpha * glow.strength);
}

void Renderer::drawMasked(Canvas& canvas, DisplayObject& o, const Matrix& toDevice, double alpha) {
  DisplayObject& m = *o.mask();
  // The mask may sit anywhere in the tree: place it relative to the object.
  Matrix maskToDevice = toDevice;
  if (auto inv = o.concatenatedTransform().inverse()) {
    Homography rel = *inv * m.concatenatedTransform();
    if (rel.isAffine()) maskToDevice = toDevice * rel.toAffine();
  }
  bool faded = alpha < 1;
  canvas.save();
  clipToDeviceBox(canvas, o, toDevice, flat3D_);
  if (faded) canvas.beginGroup();
  canvas.beginGroup();
  if (o.tintAmount() > 0) canvas.beginGroup();
  if (o.cacheAsBitmap() && bitmapCaching) {
    drawCached(canvas, o, toDevice, 1);
  } else {
    drawSubtree(canvas, o, toDevice, 1);
  }
  if (o.tintAmount() > 0) canvas.endGroup(1, o.tintColor(), o.tintAmount());
  canvas.beginGroup();
  drawSubtree(canvas, m, maskToDevice, 1);
  canvas.endGroupsMasked();
  if (faded) canvas.endGroup(alpha, {}, 0);
  canvas.restore();
}

void Renderer::drawProjected(Canvas& canvas, DisplayObject& o, const Homography& toDevice, double alpha) {
  Rect b = o.localBounds();
  if (b.empty || b.w <= 0 || b.h <= 0) return;
  const std::array<Point, 4> corners = cornersOf(b);
  for (Point c : corners)
    if (planeW(toDevice, c) <= 1e-6) return;  // part of the plane is behind the viewer

  // Resolution: as many image pixels as the longest projected edge needs.
  double scale = 0;
  for (int i = 0; i < 4; ++i) {
    Point a = toDevice.apply(corners[i]), z = toDevice.apply(corners[(i + 1) % 4]);
    double local = std::hypot(corners[(i + 1) % 4].x - corners[i].x, corners[(i + 1) % 4].y - corners[i].y);
    if (local > 0) scale = std::max(scale, std::hypot(z.x - a.x, z.y - a.y) / local);
  }
  const Rect& view = target_;
  const std::optional<Rect> seen = seenOf(toDevice, view);
  if (!refreshCache(canvas, o, pictureScale(o.bitmapCache(), scale, false), seen ? &*seen : nullptr)) return;
  const auto& cache = o.bitmapCache();

  // The mesh covers the cache's padding too: the hard-edged cells then cut
  // through transparent pixels, and the content keeps its own soft outline.
  double pad = kCachePad / cache.scale;
  Rect m = Rect::of(cache.bounds.x - pad, cache.bounds.y - pad, cache.bounds.w + 2 * pad, cache.bounds.h + 2 * pad);
  const std::array<Point, 4> mc = cornersOf(m);
  for (Point c : mc)
    if (planeW(toDevice, c) <= 1e-6) return;
  const std::vector<Strip> strips = straightStrips(toDevice, m, view);
  if (strips.empty() && canvas.drawImageProjected(*cache.image, toDevice * Homography::fromAffine(pixelToLocal(cache)), alpha)) {
    if (inPicture_ == 0) drawMovers(canvas, o, toDevice, alpha);
    return;
  }
  // The pieces of a see-through plane are one layer, composited at once: as
  // large as the plane's projection (a fading particle), not the stage's.
  const bool faded = alpha < 1;
  if (faded) {
    Rect box;
    for (Point c : mc) box.include(toDevice.apply(c));
    canvas.save();
    clipToPixels(canvas, box);
    canvas.beginGroup();
  }
  if (!strips.empty()) drawStrips(canvas, strips, o.bitmapCache());
  else drawMesh(canvas, cache, toDevice, m);
  if (faded) {
    canvas.endGroup(alpha, {}, 0);
    canvas.restore();
  }
  if (inPicture_ == 0) drawMovers(canvas, o, toDevice, alpha);
}

}  // namespace rt
