// Vector art from a subset of SVG: paths (every command, arcs included), rect,
// circle, ellipse, line, polyline, polygon, groups, transforms, solid and
// gradient fills, strokes, opacity and fill rules.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "paint.h"

namespace rt {

struct SvgResult {
  ArtPtr art;         // null on error
  std::string error;  // what is wrong and where, empty when parsed
};

// A whole document (<svg> root) or a fragment of elements without a root.
SvgResult parseSvg(std::string_view text);

// Path data ("M0 0 L10 10 A5 5 0 0 1 20 20 Z"); sets `error` and returns none when malformed.
std::optional<Path> parsePathData(std::string_view d, std::string* error = nullptr);

// "#rgb", "#rrggbb", "#rrggbbaa", "rgb(r, g, b)", "rgba(r, g, b, a)" and the basic colour names.
std::optional<Color> parseColor(std::string_view text);

}  // namespace rt
