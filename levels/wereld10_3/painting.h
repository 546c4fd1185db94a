// Strokes painted on the backdrop: kept as their points, drawn as shapes in
// whichever view shows the backdrop, and read back at the canvas's check points.
#pragma once

#include <memory>
#include <vector>

#include "runtime/display.h"
#include "runtime/geom.h"

namespace pheasant {

using Stroke = std::vector<rt::Point>;

// A stroke as the brush leaves it: 20 px of pure red at half strength, round at its ends.
std::shared_ptr<rt::Shape> strokeShape(const Stroke& stroke);

// Whether a point lies within `reach` of any stroke (its segments, or its dot when it has one point).
bool covered(const std::vector<Stroke>& strokes, rt::Point p, double reach);

}  // namespace pheasant
