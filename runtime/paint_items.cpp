/*
 * Hit-tests vector art and measures its box, item by item. An item's fill is tested in its own
 * space, its stroke in the art's space, with the width scaled by the transform's mean scale. For
 * bounds the transformed path is flattened and the box grown around each vertex of a stroke; clips
 * limit hits but do not narrow the box.
 */
#include <cmath>
#include <numbers>

#include "paint.h"

namespace rt {

namespace {

bool isStroked(const VectorItem& item) { return !item.stroke.isNone() && item.strokeStyle.width > 0; }

// Half the stroke width in the art's space.
double halfStroke(const VectorItem& item) { return item.strokeStyle.width * item.transform.meanScale() / 2; }

Point unit(Point from, Point to) {
  const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
  return {dx / len, dy / len};
}

void includeDisc(Rect& r, Point p, double radius) {
  r.include(Point{p.x - radius, p.y - radius});
  r.include(Point{p.x + radius, p.y + radius});
}

// The tip of a miter join at `at`, when the miter limit lets it show.
void includeMiter(Rect& r, Point before, Point at, Point after, double half, double miterLimit) {
  const Point in = unit(before, at), out = unit(at, after);
  const double cosTurn = in.x * out.x + in.y * out.y;  // 1 when straight on
  const double sinHalfAngle = std::sqrt((1 + cosTurn) / 2);
  // A right-angle turn has cosTurn 0 and sinHalfAngle 0.707, so the tip lies 1.41 half widths out
  // and shows under a limit of 4. A full reversal gives 0 and must leave before the division.
  if (sinHalfAngle <= 0 || 1 / sinHalfAngle > miterLimit) return;
  const Point outward = unit(out, in);  // direction of in - out
  // Straight on, in equals out and unit divides 0 by 0; the NaN stops here, as such a vertex has
  // no tip.
  if (!std::isfinite(outward.x)) return;
  r.include(Point{at.x + outward.x * half / sinHalfAngle, at.y + outward.y * half / sinHalfAngle});
}

// Equal neighbours would give unit a zero length. A closed line also loses a last point equal to
// its first, because strokeBox wraps around.
std::vector<Point> withoutRepeats(const std::vector<Point>& pts, bool closed) {
  std::vector<Point> out;
  for (const Point& p : pts)
    if (out.empty() || !(out.back() == p)) out.push_back(p);
  if (closed && out.size() > 1 && out.back() == out.front()) out.pop_back();
  return out;
}

// Box of the stroke of an art-space polyline: round joins and caps reach half
// the width from every vertex, square caps and miters reach further.
Rect strokeBox(const Path::Polyline& line, const StrokeStyle& style, double half) {
  const std::vector<Point> pts = withoutRepeats(line.points, line.closed);
  Rect r;
  const size_t n = pts.size();
  for (size_t i = 0; i < n; ++i) {
    const bool end = !line.closed && (i == 0 || i == n - 1);
    // A square cap's corner lies half * sqrt2 from the end point, whatever the line's direction.
    includeDisc(r, pts[i], end && style.cap == LineCap::Square ? half * std::numbers::sqrt2 : half);
    if (end || n < 3 || style.join != LineJoin::Miter) continue;
    includeMiter(r, pts[(i + n - 1) % n], pts[i], pts[(i + 1) % n], half, style.miterLimit);
  }
  return r;
}

}  // namespace

bool VectorItem::hits(Point p) const {
  const bool filled = !fill.isNone(), stroked = isStroked(*this);
  if (!filled && !stroked) return false;
  for (const Path& clip : clips)
    if (!clip.containsPoint(p, FillRule::NonZero)) return false;

  if (filled) {
    // Without an inverse the fill cannot be hit, but the stroke still may be.
    const auto toItem = transform.inverse();
    if (toItem && path.containsPoint(toItem->apply(p), fillRule)) return true;
  }
  if (!stroked) return false;
  const double half = halfStroke(*this);
  // The box turns away far points before the path is transformed and measured.
  if (!transform.applyBox(path.bounds()).inflated(half).contains(p)) return false;
  const double distance = transform.isIdentity() ? path.distanceTo(p) : path.transformed(transform).distanceTo(p);
  return distance <= half;
}

Rect VectorItem::bounds() const {
  const Path inArt = transform.isIdentity() ? path : path.transformed(transform);
  Rect r = inArt.bounds();
  if (!isStroked(*this)) return r;
  const double half = halfStroke(*this);
  for (const Path::Polyline& line : inArt.flatten()) r.include(strokeBox(line, strokeStyle, half));
  return r;
}

Rect VectorArt::bounds() const {
  Rect r;
  for (const VectorItem& item : items) r.include(item.bounds());
  return r;
}

bool VectorArt::hits(Point p) const {
  for (const VectorItem& item : items)
    if (item.hits(p)) return true;
  return false;
}

}  // namespace rt
