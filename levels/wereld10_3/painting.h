// Strokes painted on the backdrop: kept as their points, drawn in whichever
// view shows the backdrop, and read back at the canvas's check points.
#pragma once

#include <memory>
#include <vector>

#include "runtime/clip.h"
#include "runtime/geom.h"

namespace pheasant {

using Stroke = std::vector<rt::Point>;

// A stroke as the brush leaves it: 20 px of pure red at half strength, round
// at its ends. It is drawn in pieces of a few segments, each kept as a picture
// once it is done, so a long stroke costs a frame no more than a short one.
std::shared_ptr<rt::Clip> strokeArt(const Stroke& stroke);
// Adds the stroke's newest point (its last) to its art.
void extendStrokeArt(rt::Clip& art, const Stroke& stroke);

// Whether a point lies within `reach` of any stroke (its segments, or its dot when it has one point).
bool covered(const std::vector<Stroke>& strokes, rt::Point p, double reach);

}  // namespace pheasant
