// The drawing surface that a platform provides. The renderer walks the display
// list and calls these; a platform maps them onto its 2D library.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "geom.h"
#include "paint.h"

namespace rt {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string font = "text";  // "text" or "display": the platform picks the real faces
  double size = 16;
  Color color{1, 1, 1, 1};
  bool bold = false;
  bool italic = false;
  TextAlign align = TextAlign::Left;
  double leading = 0;  // extra space between lines
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextSize {
  double width = 0, height = 0;
};

// Pixels owned by the canvas: an offscreen layer that can be drawn into and composited.
class Image {
 public:
  virtual ~Image() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
};
using ImagePtr = std::shared_ptr<Image>;

class Canvas {
 public:
  virtual ~Canvas() = default;

  // Size of the surface being drawn into, in device pixels.
  virtual int width() const = 0;
  virtual int height() const = 0;

  // State stack: transform and clip.
  virtual void save() = 0;
  virtual void restore() = 0;
  // Replaces the current transform (user space to device pixels).
  virtual void setTransform(const Matrix& m) = 0;
  // Intersects the clip, in the current transform. Aliased clips cover whole
  // pixels, so clips that share an edge leave neither gap nor overlap.
  virtual void clip(const Path& path, bool antialias = true) = 0;

  virtual void clear(Color c) = 0;
  virtual void fillPath(const Path& path, const Paint& paint, FillRule rule, double alpha) = 0;
  virtual void strokePath(const Path& path, const Paint& paint, const StrokeStyle& style, double alpha) = 0;

  // Text laid out in a box of width `wrapWidth` (0: no wrapping), top left at (0, 0).
  virtual TextSize measureText(const TextStyle& style, std::string_view text, double wrapWidth) = 0;
  virtual void drawText(const TextStyle& style, std::string_view text, double wrapWidth, double alpha) = 0;

  // Offscreen images; drawing goes into `target` between begin and end.
  virtual ImagePtr createImage(int width, int height) = 0;
  virtual void beginImage(Image& target) = 0;
  virtual void endImage() = 0;
  // Draws the image with its top left at (0, 0) of the current transform.
  virtual void drawImage(const Image& image, double alpha) = 0;
  // Takes away from what is drawn so far as much coverage as the image has
  // there, placed as drawImage places it (a halo around a shape, not under it).
  virtual void eraseImage(const Image& image) = 0;
  // Draws the image through a perspective map from its pixels to device
  // pixels, under the current clip. False when this canvas cannot; the caller
  // then draws it in affine pieces.
  virtual bool drawImageProjected(const Image& image, const Homography& imageToDevice, double alpha) {
    (void)image, (void)imageToDevice, (void)alpha;
    return false;
  }

  // Groups: what is drawn between begin and end is composited at once.
  virtual void beginGroup() = 0;
  // Composite the group with an alpha and, when tintAmount > 0, a colour tint
  // (each pixel moves toward `tint` by tintAmount, keeping its coverage).
  virtual void endGroup(double alpha, Color tint, double tintAmount) = 0;
  // Two nested groups: content, then mask; the content shows where the mask has coverage.
  virtual void endGroupsMasked() = 0;
};

// Paints vector art with `toDevice` as the art's transform.
void drawArt(Canvas& canvas, const VectorArt& art, const Matrix& toDevice, double alpha);

}  // namespace rt
