// Plane geometry: points, boxes, affine and projective matrices, vector paths.
#pragma once

#include <array>
#include <optional>
#include <vector>

namespace rt {

struct Point {
  double x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

// Axis-aligned box; an empty box has no extent and unions as the identity.
struct Rect {
  double x = 0, y = 0, w = 0, h = 0;
  bool empty = true;

  static Rect of(double x, double y, double w, double h) { return {x, y, w, h, false}; }
  double right() const { return x + w; }
  double bottom() const { return y + h; }
  bool contains(Point p) const { return !empty && p.x >= x && p.x <= right() && p.y >= y && p.y <= bottom(); }
  bool intersects(const Rect& o) const;
  void include(Point p);
  void include(const Rect& r);
  Rect inflated(double d) const;
  Rect intersected(const Rect& o) const;  // empty when they do not meet
  bool covers(const Rect& o) const;       // all of `o` lies inside
  friend bool operator==(const Rect&, const Rect&) = default;
};

// 2D affine matrix mapping (x, y) to (a x + c y + tx, b x + d y + ty).
struct Matrix {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Matrix translate(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Matrix scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Matrix rotate(double radians);
  // Display-object order: scale, then rotate (degrees), then translate.
  static Matrix compose(double x, double y, double sx, double sy, double rotationDeg);

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Point applyVector(Point p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }
  // this * o: apply o first, then this.
  Matrix operator*(const Matrix& o) const;
  std::optional<Matrix> inverse() const;
  Rect applyBox(const Rect& r) const;
  bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
  // Mean length of the unit vectors: the stroke-width scale of this matrix.
  double meanScale() const;
  friend bool operator==(const Matrix&, const Matrix&) = default;
};

// 3x3 projective matrix (row-major) for planes seen in perspective.
struct Homography {
  std::array<double, 9> m{1, 0, 0, 0, 1, 0, 0, 0, 1};

  static Homography fromAffine(const Matrix& a);
  Point apply(Point p) const;
  Homography operator*(const Homography& o) const;
  std::optional<Homography> inverse() const;
  // True when the bottom row is (0, 0, 1) up to rounding: a plain affine map.
  bool isAffine() const;
  Matrix toAffine() const;
};

// 4x4 matrix (row-major, column vectors) for transforms with depth.
struct Matrix3D {
  std::array<double, 16> m{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Matrix3D fromAffine(const Matrix& a);
  static Matrix3D translate(double x, double y, double z);
  static Matrix3D scale(double sx, double sy, double sz);
  static Matrix3D rotateX(double radians);
  static Matrix3D rotateY(double radians);
  static Matrix3D rotateZ(double radians);
  Matrix3D operator*(const Matrix3D& o) const;
  std::array<double, 3> apply(double x, double y, double z) const;
  bool isFlat() const;  // no depth terms: the same as an affine matrix
  Matrix toAffine() const;
};

// Perspective seen from focal length f in front of the stage plane, centred on c:
// a point at depth z appears scaled by f / (f + z) about c.
struct Perspective {
  double focalLength = 0;
  Point centre;
  // Fold a depth transform of the plane z = 0 into a plane-to-screen homography.
  Homography project(const Matrix3D& toStage) const;
  // Focal length of a field of view (degrees) across a given width.
  static double focalFor(double fieldOfViewDeg, double width);
};

enum class FillRule { NonZero, EvenOdd };

// A vector path made of move, line, cubic and close commands.
// Quadratics and arcs are turned into cubics when they are added.
class Path {
 public:
  enum class Op { Move, Line, Cubic, Close };
  struct Cmd {
    Op op;
    Point p[3];  // Line/Move use p[0]; Cubic uses control1, control2, end
  };

  void moveTo(Point p);
  void lineTo(Point p);
  void cubicTo(Point c1, Point c2, Point end);
  void quadTo(Point c, Point end);
  // SVG elliptical arc from the current point.
  void arcTo(double rx, double ry, double xAxisRotationDeg, bool largeArc, bool sweep, Point end);
  void close();
  void rect(double x, double y, double w, double h);
  void roundedRect(double x, double y, double w, double h, double rx, double ry);
  void ellipse(double cx, double cy, double rx, double ry);

  const std::vector<Cmd>& commands() const { return cmds_; }
  bool isEmpty() const { return cmds_.empty(); }
  Point currentPoint() const { return current_; }
  Point lastControl() const { return lastControl_; }
  Path transformed(const Matrix& m) const;
  Rect bounds() const;  // of the control points: never smaller than the curve

  // Polylines of the path's subpaths, curves flattened to within `tolerance`.
  struct Polyline {
    std::vector<Point> points;
    bool closed = false;
  };
  std::vector<Polyline> flatten(double tolerance = 0.25) const;

  bool containsPoint(Point p, FillRule rule) const;
  // Distance from p to the nearest point of the outline.
  double distanceTo(Point p) const;

 private:
  std::vector<Cmd> cmds_;
  Point current_, start_, lastControl_;
  mutable std::vector<Polyline> flatCache_;
  mutable bool flatValid_ = false;
};

}  // namespace rt
