/*
 * Works out what a layer shows on a given frame: the keyframe covering it is found by binary
 * search, then its look is blended toward the next keyframe when both hold the same instance.
 */
#include "symbol.h"

#include <algorithm>

#include "tween.h"

namespace rt {

namespace {

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// Plain numeric blend: a rotation from 350 to 10 turns back through 180,
// as the artist keyed it.
PlacementLook blend(const PlacementLook& from, const PlacementLook& to, double t) {
  // Starting from a copy keeps `visible` at the earlier key's value for the whole tween.
  PlacementLook look = from;
  look.x = lerp(from.x, to.x, t);
  look.y = lerp(from.y, to.y, t);
  look.scaleX = lerp(from.scaleX, to.scaleX, t);
  look.scaleY = lerp(from.scaleY, to.scaleY, t);
  look.rotation = lerp(from.rotation, to.rotation, t);
  look.alpha = lerp(from.alpha, to.alpha, t);
  look.tintAmount = lerp(from.tintAmount, to.tintAmount, t);
  // Tinting in from nothing should head for the colour of the end key.
  if (from.tintAmount == 0) look.tint = to.tint;
  return look;
}

}  // namespace

std::optional<Symbol::FrameElement> Symbol::elementAt(const Layer& layer, int frame) const {
  const auto& keys = layer.keys;
  // Needs keys sorted by frame; `after` is the first key starting later than `frame`.
  auto after = std::upper_bound(keys.begin(), keys.end(), frame, [](int f, const Keyframe& k) { return f < k.frame; });
  if (after == keys.begin()) return std::nullopt;
  const Keyframe& key = *std::prev(after);
  // A key at 5 with duration 3 covers 5 to 7, so 8 is empty.
  if (frame >= key.frame + key.duration || !key.element) return std::nullopt;

  FrameElement fe;
  // Points into the layer's keys, so it dangles if they are changed.
  fe.placement = &*key.element;
  fe.look = key.element->look;
  fe.keyIndex = static_cast<int>(std::prev(after) - keys.begin());
  if (!key.tween || frame == key.frame || after == keys.end()) return fe;

  const Keyframe& next = *after;
  if (!next.element || next.element->key != key.element->key) return fe;
  // Keys at 1 and 11 give 0.5 on frame 6; `next.frame` exceeds `frame`, so the divisor is never
  // zero.
  double t = static_cast<double>(frame - key.frame) / (next.frame - key.frame);
  fe.look = blend(key.element->look, next.element->look, ease(easeByName(key.ease).value_or(Ease::Linear), t));
  fe.tweened = true;
  return fe;
}

bool Symbol::isStopFrame(int frame) const { return std::find(stops.begin(), stops.end(), frame) != stops.end(); }

}  // namespace rt
