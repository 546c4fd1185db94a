/*
 * Does the arithmetic behind drawing and hit testing: boxes, affine and projective transforms, and
 * paths. Products apply their right-hand side first; depth is carried in a Matrix3D until
 * Perspective::project reduces a plane to a Homography, which can drop to a Matrix when it turns
 * out affine. Path stores moves, lines, cubics and closes, and rewrites quadratics and arcs as
 * cubics on entry. Its hit tests run on polylines flattened from those commands, held in a cache
 * that drawing calls mark stale, so a new method that edits the commands must do the same.
 */
#include "geom.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace rt {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDefaultTolerance = 0.25;
constexpr int kMaxSubdivision = 12;  // at most 4096 segments per cubic

double degToRad(double deg) { return deg * kPi / 180.0; }

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

double distanceToSegment(Point p, Point a, Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len2 = dx * dx + dy * dy;
  // Position of p's projection along the segment, 0 at a and 1 at b. A zero-length segment takes
  // 0, which measures to a and avoids dividing by zero. With a (0,0), b (4,0) and p (5,3), t is
  // 20/16 = 1.25, clamps to 1, and the distance is hypot(1, 3), about 3.16.
  double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// Flat enough when the control points lie within the tolerance of the chord's
// thirds (the bound used by most rasterisers).
bool flatEnough(Point p0, Point c1, Point c2, Point p3, double tolerance) {
  // u is three times the offset of c1 from the point a third along the chord; v is the same for c2
  // and the far third.
  double ux = 3 * c1.x - 2 * p0.x - p3.x, uy = 3 * c1.y - 2 * p0.y - p3.y;
  double vx = 3 * c2.x - 2 * p3.x - p0.x, vy = 3 * c2.y - 2 * p3.y - p0.y;
  ux *= ux, uy *= uy, vx *= vx, vy *= vy;
  // Compared in squares to avoid a root. At tolerance 0.25 the limit is 1: the curve (0,0) (1,1)
  // (2,1) (3,0) gives 0 + 9, so it is split.
  return std::max(ux, vx) + std::max(uy, vy) <= 16 * tolerance * tolerance;
}

// Appends end points only, so the caller must already have put p0 in `out`. The depth limit ends
// the recursion even when the flatness test never passes, as with NaN coordinates.
void flattenCubic(Point p0, Point c1, Point c2, Point p3, double tolerance, int depth, std::vector<Point>& out) {
  if (depth >= kMaxSubdivision || flatEnough(p0, c1, c2, p3, tolerance)) {
    out.push_back(p3);
    return;
  }
  // De Casteljau's split at the middle: p0, a, ab, mid is the first half and mid, bc, c, p3 the
  // second. The first half must be emitted first to keep the points in path order.
  const Point a = lerp(p0, c1, 0.5), b = lerp(c1, c2, 0.5), c = lerp(c2, p3, 0.5);
  const Point ab = lerp(a, b, 0.5), bc = lerp(b, c, 0.5), mid = lerp(ab, bc, 0.5);
  flattenCubic(p0, a, ab, mid, tolerance, depth + 1, out);
  flattenCubic(mid, bc, c, p3, tolerance, depth + 1, out);
}

// Signed crossings of the ray from p towards +x with the edge a-b.
int windingOfEdge(Point p, Point a, Point b) {
  const double side = (b.x - a.x) * (p.y - a.y) - (p.x - a.x) * (b.y - a.y);
  // The lower bound is inclusive and the upper exclusive, so a ray through a vertex shared by two
  // rising edges counts once, and horizontal edges never count.
  if (a.y <= p.y) return (b.y > p.y && side > 0) ? 1 : 0;
  return (b.y <= p.y && side < 0) ? -1 : 0;
}

// Signed angle from u to v, within half a turn either way. The lengths cancel out, so neither
// vector needs normalising.
double angleBetween(Point u, Point v) { return std::atan2(u.x * v.y - u.y * v.x, u.x * v.x + u.y * v.y); }

}  // namespace

// ---- Rect

bool Rect::intersects(const Rect& o) const {
  // Boxes that merely share an edge or a corner count as intersecting.
  return !empty && !o.empty && x <= o.right() && o.x <= right() && y <= o.bottom() && o.y <= bottom();
}

void Rect::include(Point p) {
  // An empty box has no meaningful position, so the first point replaces it instead of stretching
  // it from wherever it was.
  if (empty) {
    *this = of(p.x, p.y, 0, 0);
    return;
  }
  // The far edges are taken before x and y move, because they are derived from the old position
  // and size.
  const double r = std::max(right(), p.x), b = std::max(bottom(), p.y);
  x = std::min(x, p.x);
  y = std::min(y, p.y);
  w = r - x;
  h = b - y;
}

void Rect::include(const Rect& r) {
  // An empty box must add nothing; its corners would otherwise drag this box towards them.
  if (r.empty) return;
  include(Point{r.x, r.y});
  include(Point{r.right(), r.bottom()});
}

Rect Rect::inflated(double d) const {
  if (empty) return *this;
  return of(x - d, y - d, w + 2 * d, h + 2 * d);
}

Rect Rect::intersected(const Rect& o) const {
  if (!intersects(o)) return {};
  const double l = std::max(x, o.x), t = std::max(y, o.y);
  return of(l, t, std::min(right(), o.right()) - l, std::min(bottom(), o.bottom()) - t);
}

// Shared edges still count as covered. An empty box neither covers nor is covered.
bool Rect::covers(const Rect& o) const {
  return !empty && !o.empty && o.x >= x && o.y >= y && o.right() <= right() && o.bottom() <= bottom();
}

// ---- Matrix

Matrix Matrix::rotate(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {c, s, -s, c, 0, 0};
}

// Scales first, then rotates, then moves. With x 10, y 5, sx 2 and 90 degrees, the point (1,0)
// becomes (2,0), then (0,2), then (10,7).
Matrix Matrix::compose(double x, double y, double sx, double sy, double rotationDeg) {
  const double r = degToRad(rotationDeg);
  const double c = std::cos(r), s = std::sin(r);
  return {c * sx, s * sx, -s * sy, c * sy, x, y};
}

Matrix Matrix::operator*(const Matrix& o) const {
  return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
          b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

std::optional<Matrix> Matrix::inverse() const {
  const double det = a * d - b * c;
  // Null when the matrix squashes the plane to a line or a point, as a zero scale does. The test
  // is for exactly zero, so very small scales still invert.
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  const double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  // The new translation is the old one negated and taken through the inverted linear part.
  return Matrix{ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

Rect Matrix::applyBox(const Rect& r) const {
  // Passed through as it is, since including its corners would turn it into a non-empty box.
  if (r.empty) return r;
  Rect out;
  out.include(apply({r.x, r.y}));
  out.include(apply({r.right(), r.y}));
  out.include(apply({r.x, r.bottom()}));
  out.include(apply({r.right(), r.bottom()}));
  return out;
}

// Averages the lengths that the unit x and y vectors take on, so rotation and mirroring do not
// affect it: scales of 2 and -4 give 3.
double Matrix::meanScale() const { return (std::hypot(a, b) + std::hypot(c, d)) / 2; }

// ---- Homography

Homography Homography::fromAffine(const Matrix& a) { return {{a.a, a.c, a.tx, a.b, a.d, a.ty, 0, 0, 1}}; }

Point Homography::apply(Point p) const {
  // The perspective divisor, 1 throughout for an affine map. The point must not lie where it is
  // zero.
  const double w = m[6] * p.x + m[7] * p.y + m[8];
  return {(m[0] * p.x + m[1] * p.y + m[2]) / w, (m[3] * p.x + m[4] * p.y + m[5]) / w};
}

Homography Homography::operator*(const Homography& o) const {
  Homography r;
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      r.m[i * 3 + j] = m[i * 3] * o.m[j] + m[i * 3 + 1] * o.m[3 + j] + m[i * 3 + 2] * o.m[6 + j];
  return r;
}

std::optional<Homography> Homography::inverse() const {
  const auto& a = m;
  // Cofactors of the first row; they give the determinant and are reused as the first column of
  // the inverse.
  const double c00 = a[4] * a[8] - a[5] * a[7];
  const double c01 = a[5] * a[6] - a[3] * a[8];
  const double c02 = a[3] * a[7] - a[4] * a[6];
  const double det = a[0] * c00 + a[1] * c01 + a[2] * c02;
  if (det == 0 || !std::isfinite(det)) return std::nullopt;
  Homography r;
  r.m = {c00 / det, (a[2] * a[7] - a[1] * a[8]) / det, (a[1] * a[5] - a[2] * a[4]) / det,
         c01 / det, (a[0] * a[8] - a[2] * a[6]) / det, (a[2] * a[3] - a[0] * a[5]) / det,
         c02 / det, (a[1] * a[6] - a[0] * a[7]) / det, (a[0] * a[4] - a[1] * a[3]) / det};
  return r;
}

bool Homography::isAffine() const {
  constexpr double eps = 1e-12;
  // Multiplying a homography by a constant does not change what it maps, so the bottom row is
  // judged relative to m[8].
  if (m[8] == 0) return false;
  return std::abs(m[6] / m[8]) <= eps && std::abs(m[7] / m[8]) <= eps;
}

// Meaningful when isAffine() holds: m[6] and m[7] are dropped, and m[8] must not be zero.
Matrix Homography::toAffine() const {
  const double w = m[8];
  return {m[0] / w, m[3] / w, m[1] / w, m[4] / w, m[2] / w, m[5] / w};
}

// ---- Matrix3D

Matrix3D Matrix3D::fromAffine(const Matrix& a) {
  return {{a.a, a.c, 0, a.tx, a.b, a.d, 0, a.ty, 0, 0, 1, 0, 0, 0, 0, 1}};
}

Matrix3D Matrix3D::translate(double x, double y, double z) {
  return {{1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1}};
}

Matrix3D Matrix3D::scale(double sx, double sy, double sz) {
  return {{sx, 0, 0, 0, 0, sy, 0, 0, 0, 0, sz, 0, 0, 0, 0, 1}};
}

Matrix3D Matrix3D::rotateX(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {{1, 0, 0, 0, 0, c, -s, 0, 0, s, c, 0, 0, 0, 0, 1}};
}

Matrix3D Matrix3D::rotateY(double radians) {
  // A positive turn carries +x towards -z, the side that project() draws larger.
  const double c = std::cos(radians), s = std::sin(radians);
  return {{c, 0, s, 0, 0, 1, 0, 0, -s, 0, c, 0, 0, 0, 0, 1}};
}

Matrix3D Matrix3D::rotateZ(double radians) {
  const double c = std::cos(radians), s = std::sin(radians);
  return {{c, -s, 0, 0, s, c, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
}

Matrix3D Matrix3D::operator*(const Matrix3D& o) const {
  Matrix3D r;
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[i * 4 + k] * o.m[k * 4 + j];
      r.m[i * 4 + j] = sum;
    }
  return r;
}

std::array<double, 3> Matrix3D::apply(double x, double y, double z) const {
  const double w = m[12] * x + m[13] * y + m[14] * z + m[15];
  return {(m[0] * x + m[1] * y + m[2] * z + m[3]) / w, (m[4] * x + m[5] * y + m[6] * z + m[7]) / w,
          (m[8] * x + m[9] * y + m[10] * z + m[11]) / w};
}

bool Matrix3D::isFlat() const {
  constexpr double eps = 1e-12;
  // These entries mix depth or perspective into a point at z = 0. The z scale m[10] is left out
  // because it has no effect on such a point.
  for (int i : {2, 6, 8, 9, 11, 12, 13, 14})
    if (std::abs(m[i]) > eps) return false;
  // toAffine() does not divide by m[15], so it has to be 1 already.
  return std::abs(m[15] - 1) <= eps;
}

Matrix Matrix3D::toAffine() const { return {m[0], m[4], m[1], m[5], m[3], m[7]}; }

// ---- Perspective

// With (X, Y, Z, W) = toStage * (x, y, 0, 1) the screen point is
// (f X + c Z) / (f W + Z); dividing every row by f keeps flat planes affine.
// Without a focal length depth has no effect.
Homography Perspective::project(const Matrix3D& toStage) const {
  const auto& t = toStage.m;
  // The third column is skipped because the object's own points have z = 0, which leaves three
  // columns for a 3x3 result.
  const std::array<double, 3> rx{t[0], t[1], t[3]}, ry{t[4], t[5], t[7]}, rz{t[8], t[9], t[11]},
      rw{t[12], t[13], t[15]};
  // A k of zero cancels the depth terms below. With focal length 500 and centre (100,100), a point
  // at (200,100) and depth 500 gets divisor 2 and lands at (150,100), halfway to the centre.
  const double k = focalLength > 0 ? 1 / focalLength : 0;
  Homography h;
  for (int j = 0; j < 3; ++j) {
    h.m[j] = rx[j] + centre.x * k * rz[j];
    h.m[3 + j] = ry[j] + centre.y * k * rz[j];
    h.m[6 + j] = rw[j] + k * rz[j];
  }
  return h;
}

double Perspective::focalFor(double fieldOfViewDeg, double width) {
  // The distance at which `width` exactly fills the angle: 90 degrees over 800 units gives 400.
  return (width / 2) / std::tan(degToRad(fieldOfViewDeg) / 2);
}

// ---- Path

void Path::moveTo(Point p) {
  cmds_.push_back({Op::Move, {p, {}, {}}});
  // Resetting the last control here keeps that of an earlier curve from carrying over into the new
  // subpath.
  current_ = start_ = lastControl_ = p;
  flatValid_ = false;
}

// Drawing after a close (or on an empty path) starts a new subpath at the
// current point, so every subpath in `cmds_` begins with a move.
void Path::lineTo(Point p) {
  if (cmds_.empty() || cmds_.back().op == Op::Close) moveTo(current_);
  cmds_.push_back({Op::Line, {p, {}, {}}});
  current_ = lastControl_ = p;
  flatValid_ = false;
}

void Path::cubicTo(Point c1, Point c2, Point end) {
  if (cmds_.empty() || cmds_.back().op == Op::Close) moveTo(current_);
  cmds_.push_back({Op::Cubic, {c1, c2, end}});
  current_ = end;
  lastControl_ = c2;
  flatValid_ = false;
}

void Path::quadTo(Point c, Point end) {
  const Point p0 = current_;
  // Raises the quadratic to an identical cubic, whose controls lie two thirds of the way from each
  // end to c.
  cubicTo(lerp(p0, c, 2.0 / 3), lerp(end, c, 2.0 / 3), end);
  lastControl_ = c;  // a smooth quadratic reflects the quadratic control
}

void Path::arcTo(double rx, double ry, double xAxisRotationDeg, bool largeArc, bool sweep, Point end) {
  const Point p0 = current_;
  // Coinciding ends draw nothing, so a full ellipse has to be built from several arcs, as
  // ellipse() does.
  if (p0 == end) return;
  rx = std::abs(rx);
  ry = std::abs(ry);
  if (rx == 0 || ry == 0) {
    lineTo(end);
    return;
  }
  const double phi = degToRad(xAxisRotationDeg);
  const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
  const double dx2 = (p0.x - end.x) / 2, dy2 = (p0.y - end.y) / 2;
  // Half the chord, turned into the ellipse's own axes with the chord's midpoint as origin; the
  // start is then (x1, y1) and the end its negative.
  const double x1 = cosPhi * dx2 + sinPhi * dy2, y1 = -sinPhi * dx2 + cosPhi * dy2;

  // Radii too small to span the end points grow until they just do. Everything
  // is reckoned in units of the radii, so huge radii cannot overflow.
  const double ux = x1 / rx, uy = y1 / ry;
  // Squared half chord in units of the radii; above 1 the ellipse cannot reach both ends. A chord
  // of 10 with radii 3 gives 25/9, and the radii grow to 5.
  const double lambda = ux * ux + uy * uy;
  if (lambda > 1) {
    rx *= std::sqrt(lambda);
    ry *= std::sqrt(lambda);
  }
  // Radii so large that the chord vanishes beside them draw a straight line.
  const double coefSquared = lambda > 1 ? 0 : (1 - lambda) / lambda;
  // A lambda of zero makes the division above non-finite, which is caught here.
  if (!std::isfinite(coefSquared) || !std::isfinite(rx) || !std::isfinite(ry)) {
    lineTo(end);
    return;
  }
  double coef = std::sqrt(coefSquared);
  // Two ellipses pass through both ends, with centres on opposite sides of the chord; the flags
  // choose one. From (1,0) to (0,1) with radius 1, a small arc and sweep set, coef stays 1 and the
  // centre is (0,0).
  if (largeArc == sweep) coef = -coef;
  const double cxp = coef * rx * (y1 / ry), cyp = -coef * ry * (x1 / rx);
  const double cx = cosPhi * cxp - sinPhi * cyp + (p0.x + end.x) / 2;
  const double cy = sinPhi * cxp + cosPhi * cyp + (p0.y + end.y) / 2;
  if (!std::isfinite(cx) || !std::isfinite(cy)) {
    lineTo(end);
    return;
  }

  const double theta1 = angleBetween({1, 0}, {(x1 - cxp) / rx, (y1 - cyp) / ry});
  double delta = angleBetween({(x1 - cxp) / rx, (y1 - cyp) / ry}, {(-x1 - cxp) / rx, (-y1 - cyp) / ry});
  // angleBetween gives the shorter way round; a full turn is added or taken off when that runs
  // against the requested direction.
  if (!sweep && delta > 0) delta -= 2 * kPi;
  if (sweep && delta < 0) delta += 2 * kPi;
  if (!std::isfinite(theta1) || !std::isfinite(delta)) {
    lineTo(end);
    return;
  }

  const auto onEllipse = [&](double ux, double uy) {
    return Point{cx + rx * cosPhi * ux - ry * sinPhi * uy, cy + rx * sinPhi * ux + ry * cosPhi * uy};
  };
  // Each cubic spans at most about a quarter turn, so 270 degrees takes three. The small allowance
  // keeps rounding from adding a segment to an exact quarter.
  const int segments = std::max(1, static_cast<int>(std::ceil(std::abs(delta) / (kPi / 2) - 1e-9)));
  const double step = delta / segments;
  // Length of the control arms in units of the radii, about 0.5523 for a quarter turn. It takes
  // the sign of step, so arcs in either direction work.
  const double k = 4.0 / 3.0 * std::tan(step / 4);
  for (int i = 0; i < segments; ++i) {
    const double t1 = theta1 + i * step, t2 = t1 + step;
    const double c1 = std::cos(t1), s1 = std::sin(t1), c2 = std::cos(t2), s2 = std::sin(t2);
    // The last piece ends on the given point itself, so rounding leaves no gap before whatever is
    // drawn next.
    const Point segEnd = i == segments - 1 ? end : onEllipse(c2, s2);
    cubicTo(onEllipse(c1 - k * s1, s1 + k * c1), onEllipse(c2 + k * s2, s2 - k * c2), segEnd);
  }
}

void Path::close() {
  if (cmds_.empty() || cmds_.back().op == Op::Close) return;
  cmds_.push_back({Op::Close, {}});
  // The pen returns to the subpath's start, where a following lineTo or cubicTo opens a new
  // subpath.
  current_ = lastControl_ = start_;
  flatValid_ = false;
}

void Path::rect(double x, double y, double w, double h) {
  moveTo({x, y});
  lineTo({x + w, y});
  lineTo({x + w, y + h});
  lineTo({x, y + h});
  close();
}

void Path::roundedRect(double x, double y, double w, double h, double rx, double ry) {
  // Radii stop at half a side so that neighbouring corners cannot overlap: a width of 10 with rx 8
  // uses 5, and the top edge shrinks to a point.
  rx = std::min(rx, w / 2);
  ry = std::min(ry, h / 2);
  if (rx <= 0 || ry <= 0) {
    rect(x, y, w, h);
    return;
  }
  moveTo({x + rx, y});
  lineTo({x + w - rx, y});
  arcTo(rx, ry, 0, false, true, {x + w, y + ry});
  lineTo({x + w, y + h - ry});
  arcTo(rx, ry, 0, false, true, {x + w - rx, y + h});
  lineTo({x + rx, y + h});
  arcTo(rx, ry, 0, false, true, {x, y + h - ry});
  lineTo({x, y + ry});
  arcTo(rx, ry, 0, false, true, {x + rx, y});
  close();
}

void Path::ellipse(double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  moveTo({cx + rx, cy});
  arcTo(rx, ry, 0, false, true, {cx, cy + ry});
  arcTo(rx, ry, 0, false, true, {cx - rx, cy});
  arcTo(rx, ry, 0, false, true, {cx, cy - ry});
  arcTo(rx, ry, 0, false, true, {cx + rx, cy});
  close();
}

Path Path::transformed(const Matrix& m) const {
  Path out = *this;
  for (Cmd& c : out.cmds_)
    for (Point& p : c.p) p = m.apply(p);
  out.current_ = m.apply(current_);
  out.start_ = m.apply(start_);
  out.lastControl_ = m.apply(lastControl_);
  // The copied polylines still describe the untransformed path.
  out.flatValid_ = false;
  out.flatCache_.clear();
  return out;
}

Rect Path::bounds() const {
  Rect r;
  for (const Cmd& c : cmds_) {
    switch (c.op) {
      case Op::Move:
      case Op::Line:
        r.include(c.p[0]);
        break;
      case Op::Cubic:
        // Control points enclose the curve but may overshoot it: (0,0) (0,4) (4,4) (4,0) gives a
        // height of 4 though the curve reaches 3. The box is therefore fit for quick rejection,
        // not exact measurement.
        for (const Point& p : c.p) r.include(p);
        break;
      case Op::Close:
        break;
    }
  }
  return r;
}

namespace {

std::vector<Path::Polyline> flattenCommands(const std::vector<Path::Cmd>& cmds, double tolerance) {
  std::vector<Path::Polyline> lines;
  const auto finish = [&] {
    // Drops a subpath that was only a move, so every polyline returned has at least two points.
    if (!lines.empty() && lines.back().points.size() < 2) lines.pop_back();
  };
  for (const Path::Cmd& c : cmds) {
    switch (c.op) {
      case Path::Op::Move:
        finish();
        lines.push_back({{c.p[0]}, false});
        break;
      case Path::Op::Line:
        // Relies on every subpath beginning with a move; without one there would be no polyline to
        // extend.
        lines.back().points.push_back(c.p[0]);
        break;
      case Path::Op::Cubic: {
        auto& pts = lines.back().points;
        flattenCubic(pts.back(), c.p[0], c.p[1], c.p[2], tolerance, 0, pts);
        break;
      }
      case Path::Op::Close:
        // The start point is not repeated at the end; users of the polyline join the last point to
        // the first when this is set.
        lines.back().closed = true;
        break;
    }
  }
  finish();
  return lines;
}

// Hit tests share the default tolerance, so only that one is kept.
const std::vector<Path::Polyline>& cachedFlattening(const std::vector<Path::Cmd>& cmds,
                                                    std::vector<Path::Polyline>& cache, bool& valid) {
  if (!valid) {
    cache = flattenCommands(cmds, kDefaultTolerance);
    valid = true;
  }
  return cache;
}

}  // namespace

std::vector<Path::Polyline> Path::flatten(double tolerance) const {
  // Other tolerances are flattened afresh on each call and leave the cache alone.
  if (tolerance == kDefaultTolerance) return cachedFlattening(cmds_, flatCache_, flatValid_);
  return flattenCommands(cmds_, tolerance);
}

bool Path::containsPoint(Point p, FillRule rule) const {
  if (!bounds().contains(p)) return false;
  int winding = 0, crossings = 0;
  for (const Polyline& line : cachedFlattening(cmds_, flatCache_, flatValid_)) {
    const auto& pts = line.points;
    for (size_t i = 0; i < pts.size(); ++i) {
      // The index wraps round, so open subpaths are filled as though closed.
      const int w = windingOfEdge(p, pts[i], pts[(i + 1) % pts.size()]);
      winding += w;
      crossings += w != 0;
    }
  }
  // Inside two nested squares drawn in the same direction, winding and crossings are both 2:
  // NonZero counts the point as inside, the other rule as outside.
  return rule == FillRule::NonZero ? winding != 0 : crossings % 2 == 1;
}

double Path::distanceTo(Point p) const {
  // Stays infinite when the path has no segments, so comparing it with a finite reach fails.
  double best = std::numeric_limits<double>::infinity();
  for (const Polyline& line : cachedFlattening(cmds_, flatCache_, flatValid_)) {
    const auto& pts = line.points;
    for (size_t i = 0; i + 1 < pts.size(); ++i) best = std::min(best, distanceToSegment(p, pts[i], pts[i + 1]));
    // Unlike in containsPoint, the closing edge counts only when the subpath was really closed.
    if (line.closed) best = std::min(best, distanceToSegment(p, pts.back(), pts.front()));
  }
  return best;
}

}  // namespace rt
