#include "levels/wereld10_3/painting.h"

#include <algorithm>
#include <cmath>

#include "levels/wereld10_3/tables.h"

namespace pheasant {

std::shared_ptr<rt::Shape> strokeShape(const Stroke& stroke) {
  auto shape = std::make_shared<rt::Shape>();
  shape->setAlpha(0.5);
  if (stroke.empty()) return shape;
  shape->lineStyle(kStrokeWidth, rt::Color{1, 0, 0, 1});
  shape->moveTo(stroke.front().x, stroke.front().y);
  // A press without a move still leaves a dot.
  if (stroke.size() == 1) shape->lineTo(stroke.front().x, stroke.front().y);
  for (size_t i = 1; i < stroke.size(); ++i) shape->lineTo(stroke[i].x, stroke[i].y);
  return shape;
}

namespace {

double distanceToSegment(rt::Point p, rt::Point a, rt::Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

bool covered(const std::vector<Stroke>& strokes, rt::Point p, double reach) {
  for (const Stroke& s : strokes) {
    if (s.size() == 1 && distanceToSegment(p, s[0], s[0]) <= reach) return true;
    for (size_t i = 1; i < s.size(); ++i)
      if (distanceToSegment(p, s[i - 1], s[i]) <= reach) return true;
  }
  return false;
}

}  // namespace pheasant
