// The runtime's canvas drawn with Cairo, text set with Pango.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>
#include <vector>

#include "runtime/canvas.h"

namespace platform {

class TextSetter;

// An offscreen ARGB32 surface.
class CairoImage final : public rt::Image {
 public:
  CairoImage(int width, int height);
  ~CairoImage() override;
  CairoImage(const CairoImage&) = delete;
  CairoImage& operator=(const CairoImage&) = delete;

  int width() const override;
  int height() const override;
  cairo_surface_t* surface() const { return surface_; }

 private:
  cairo_surface_t* surface_;
};

class CairoCanvas final : public rt::Canvas {
 public:
  // Draws into an ARGB32 surface of its own, transparent at first.
  CairoCanvas(int width, int height);
  // Draws into a context owned by someone else (a window's), of that size in pixels.
  CairoCanvas(cairo_t* target, int width, int height);
  ~CairoCanvas() override;
  CairoCanvas(const CairoCanvas&) = delete;
  CairoCanvas& operator=(const CairoCanvas&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }

  void save() override;
  void restore() override;
  void setTransform(const rt::Matrix& m) override;
  void clip(const rt::Path& path, bool antialias = true) override;

  void clear(rt::Color c) override;
  void fillPath(const rt::Path& path, const rt::Paint& paint, rt::FillRule rule, double alpha) override;
  void strokePath(const rt::Path& path, const rt::Paint& paint, const rt::StrokeStyle& style, double alpha) override;

  rt::TextSize measureText(const rt::TextStyle& style, std::string_view text, double wrapWidth) override;
  void drawText(const rt::TextStyle& style, std::string_view text, double wrapWidth, double alpha) override;

  rt::ImagePtr createImage(int width, int height) override;
  void beginImage(rt::Image& target) override;
  void endImage() override;
  void drawImage(const rt::Image& image, double alpha) override;
  void eraseImage(const rt::Image& image) override;
  // Straight into the pixels when the target is an image surface and the clip is boxes.
  bool drawImageProjected(const rt::Image& image, const rt::Homography& imageToDevice, double alpha) override;

  void beginGroup() override;
  void endGroup(double alpha, rt::Color tint, double tintAmount) override;
  void endGroupsMasked() override;

  // The surface drawn into (the window's when the context was handed in).
  cairo_surface_t* surface() const;
  // False when the surface is not an image surface or the file cannot be written.
  bool writePng(const std::string& path) const;
  // One pixel of an image surface, not premultiplied; transparent outside it.
  rt::Color pixel(int x, int y) const;

 private:
  // What save() and beginGroup() push, so that a pop only undoes its own kind:
  // cairo's context breaks for good on an unmatched pop.
  enum class FrameKind { Save, Group };
  struct Frame {
    FrameKind kind;
    bool singular;  // the state to return to
  };
  // One context per surface being drawn into: the canvas's own, then images begun on it.
  struct Target {
    cairo_t* cr;
    std::vector<Frame> frames;
    // Under a transform that cannot be inverted everything collapses to nothing,
    // and cairo refuses such a matrix, so drawing is skipped instead.
    bool singular = false;
  };

  Target& top() { return targets_.back(); }
  const Target& base() const { return targets_.front(); }
  void pushFrame(FrameKind kind);
  bool popFrame(FrameKind kind);
  // The group on top as a pattern in device space, for compositing under any transform.
  cairo_pattern_t* popGroupToDevice();
  void paintInDevice(cairo_pattern_t* source, double alpha);
  void paintImage(const rt::Image& image, double alpha, cairo_operator_t op);
  bool setSource(const rt::Paint& paint, double alpha);
  void addPath(const rt::Path& path);

  int width_, height_;
  std::vector<Target> targets_;
  std::unique_ptr<TextSetter> text_;
};

}  // namespace platform
