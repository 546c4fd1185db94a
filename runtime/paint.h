// Colours and paints for fills and strokes, and the art made from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "geom.h"

namespace rt {

struct Color {
  double r = 0, g = 0, b = 0, a = 1;

  static Color rgb(uint32_t hex, double alpha = 1) {
    return {((hex >> 16) & 0xff) / 255.0, ((hex >> 8) & 0xff) / 255.0, (hex & 0xff) / 255.0, alpha};
  }
  friend bool operator==(const Color&, const Color&) = default;
};

struct GradientStop {
  double offset = 0;
  Color color;
};

struct Paint {
  enum class Kind { None, Solid, Linear, Radial };
  Kind kind = Kind::None;
  Color color;                       // Solid
  std::vector<GradientStop> stops;   // Linear, Radial
  Point p1, p2;                      // Linear: start and end
  Point centre, focus;               // Radial
  double radius = 0;                 // Radial
  Matrix gradientTransform;          // gradient space to the item's space
  enum class Spread { Pad, Reflect, Repeat } spread = Spread::Pad;

  static Paint solid(Color c) {
    Paint p;
    p.kind = Kind::Solid;
    p.color = c;
    return p;
  }
  bool isNone() const { return kind == Kind::None; }
};

enum class LineCap { Butt, Round, Square };
enum class LineJoin { Miter, Round, Bevel };

struct StrokeStyle {
  double width = 1;
  LineCap cap = LineCap::Butt;
  LineJoin join = LineJoin::Miter;
  double miterLimit = 4;
};

// One filled and/or stroked path, with its own transform and opacity.
struct VectorItem {
  Path path;  // in item space
  Matrix transform;  // item space to the art's space
  Paint fill;
  FillRule fillRule = FillRule::NonZero;
  Paint stroke;
  StrokeStyle strokeStyle;
  double opacity = 1;  // multiplies fill and stroke alike
  // Clip paths in the art's space; the item shows only inside all of them.
  std::vector<Path> clips;

  bool hits(Point artSpacePoint) const;
  Rect bounds() const;  // in the art's space, stroke included
};

// A piece of vector art: items painted in order.
struct VectorArt {
  std::vector<VectorItem> items;
  Rect bounds() const;
  bool hits(Point p) const;
};

using ArtPtr = std::shared_ptr<const VectorArt>;

}  // namespace rt
