#include "levels/wereld10_3/painting.h"

#include <algorithm>
#include <cmath>

#include "levels/wereld10_3/tables.h"

namespace pheasant {

namespace {

// Segments a piece holds before it is kept as a picture and the next begins.
constexpr size_t kPieceSegments = 12;

std::shared_ptr<rt::Shape> piece(rt::Point from) {
  auto shape = std::make_shared<rt::Shape>();
  shape->lineStyle(kStrokeWidth, rt::Color{1, 0, 0, 1});
  shape->moveTo(from.x, from.y);
  return shape;
}

// The segment ending at point `index` of its stroke.
void addSegment(rt::Clip& art, rt::Point from, rt::Point to, size_t index) {
  auto* last = art.numChildren() > 0 ? dynamic_cast<rt::Shape*>(art.childAt(art.numChildren() - 1)) : nullptr;
  if (!last || index % kPieceSegments == 0) {
    if (last) last->setCacheAsBitmap(true);
    last = static_cast<rt::Shape*>(art.addChild(piece(from)));
  }
  last->lineTo(to.x, to.y);
}

double distanceToSegment(rt::Point p, rt::Point a, rt::Point b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  const double t = length2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / length2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

}  // namespace

std::shared_ptr<rt::Clip> strokeArt(const Stroke& stroke) {
  // The pieces are opaque and the whole is faded once, so where they meet shows no seam.
  auto art = std::make_shared<rt::Clip>();
  art->setAlpha(0.5);
  art->setCacheAsBitmap(true);
  if (stroke.empty()) return art;
  auto first = piece(stroke.front());
  first->lineTo(stroke.front().x, stroke.front().y);  // a press without a move still leaves a dot
  art->addChild(first);
  for (size_t i = 1; i < stroke.size(); ++i) addSegment(*art, stroke[i - 1], stroke[i], i);
  return art;
}

void extendStrokeArt(rt::Clip& art, const Stroke& stroke) {
  const size_t n = stroke.size();
  if (n >= 2) addSegment(art, stroke[n - 2], stroke[n - 1], n - 1);
}

bool covered(const std::vector<Stroke>& strokes, rt::Point p, double reach) {
  for (const Stroke& s : strokes) {
    if (s.size() == 1 && distanceToSegment(p, s[0], s[0]) <= reach) return true;
    for (size_t i = 1; i < s.size(); ++i)
      if (distanceToSegment(p, s[i - 1], s[i]) <= reach) return true;
  }
  return false;
}

}  // namespace pheasant
