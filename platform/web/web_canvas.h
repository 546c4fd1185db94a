// The runtime's canvas drawn on the browser's 2D canvas. The drawing itself
// happens in js/canvas.js; this side keeps the state the runtime's calls
// need (the transform, the clip's box, groups and images) and hands paths
// and paints over in one buffer per call.
#pragma once

#include <vector>

#include "runtime/canvas.h"

namespace web {

// An offscreen canvas on the page's side, known here by its number.
class WebImage final : public rt::Image {
 public:
  WebImage(int width, int height);
  ~WebImage() override;
  WebImage(const WebImage&) = delete;
  WebImage& operator=(const WebImage&) = delete;

  int width() const override { return width_; }
  int height() const override { return height_; }
  int id() const { return id_; }

 private:
  int id_, width_, height_;
};

class WebCanvas final : public rt::Canvas {
 public:
  // Draws into the page's stage canvas, which the page sizes; `resize` follows it.
  WebCanvas(int width, int height);
  // The stage canvas's size changed: the state starts over.
  void resize(int width, int height);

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

  void beginGroup() override;
  void endGroup(double alpha, rt::Color tint, double tintAmount) override;
  void endGroupsMasked() override;

 private:
  // What save() and beginGroup() push, so that a pop only undoes its own kind.
  enum class FrameKind { Save, Group };
  struct State {
    rt::Matrix transform;
    rt::Rect clipBox;  // device pixels of the surface: nothing is drawn outside it
    // Under a transform that cannot be inverted everything collapses to
    // nothing, as on the desktop, so drawing is skipped.
    bool singular = false;
  };
  struct Frame {
    FrameKind kind;
    State state;  // to return to
  };
  // The surface being drawn into: the canvas's own, then images begun on it.
  struct Target {
    int image;  // 0 for the canvas's own surface
    int width, height;
    State state;
    std::vector<Frame> frames;
  };

  Target& top() { return targets_.back(); }
  State& state() { return top().state; }
  void pushFrame(FrameKind kind);
  bool popFrame(FrameKind kind);
  // Hands the present transform to the page's context on top.
  void applyTransform();
  // The paint of a fill or stroke of `path` into its buffer; false when it draws nothing.
  bool encodePaint(const rt::Paint& paint, const rt::Path& path);
  void encodePath(const rt::Path& path);

  int width_, height_;
  std::vector<Target> targets_;
};

}  // namespace web
