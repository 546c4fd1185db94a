// Draws the display list into a canvas: transforms, alpha, tints, masks,
// glows, perspective and bitmap caches of static subtrees.
#pragma once

#include <map>
#include <optional>

#include "canvas.h"
#include "display.h"
#include "picture_store.h"

namespace rt {

class Stage;
struct Symbol;

class Renderer {
 public:
  // `stageToDevice` maps stage units to the canvas's pixels (scaling, letterbox).
  // A full render clears the stage's change mark.
  void render(Canvas& canvas, Stage& stage, const Matrix& stageToDevice);
  // Whether nothing on the stage changed since its last full render, so the
  // canvas still shows it: a frame can then skip rendering and presenting.
  // Each such frame counts in `skippedRenders`.
  bool skipUnchanged(const Stage& stage);
  int skippedRenders = 0;
  // One object and its subtree, with `toDevice` as its own transform.
  void renderObject(Canvas& canvas, DisplayObject& object, const Matrix& toDevice);

  // Cached subtrees are composited as images while they do not change.
  bool bitmapCaching = true;
  // Counters of the last frame, for benchmarks and tests.
  struct Stats {
    int objectsDrawn = 0;
    int cacheHits = 0;
    int cacheRedraws = 0;
  } stats;

 private:
  void draw(Canvas& canvas, DisplayObject& o, const Matrix& parentToDevice, double alpha);
  void drawLooked(Canvas& canvas, DisplayObject& o, const Matrix& toDevice, double alpha);
  void drawSubtree(Canvas& canvas, DisplayObject& o, const Matrix& toDevice, double alpha);
  void drawCached(Canvas& canvas, DisplayObject& o, const Matrix& toDevice, double alpha);
  void drawProjected(Canvas& canvas, DisplayObject& o, const Homography& toDevice, double alpha);
  void drawMasked(Canvas& canvas, DisplayObject& o, const Matrix& toDevice, double alpha);
  void drawHalo(Canvas& canvas, DisplayObject& o, const Matrix& toDevice, double alpha);
  // Renders the subtree of `o` into its bitmap cache at `scale` device pixels per
  // unit, unless the cache is still good; with `seen`, only that local box, and
  // with `roomAround`, some room around it. False when there is nothing to draw.
  bool refreshCache(Canvas& canvas, DisplayObject& o, double scale, const Rect* seen = nullptr, bool roomAround = true);
  // The movers of `o`'s subtree, over its picture just composited: `rootToDevice`
  // maps `o`'s space to the canvas as the picture was drawn.
  void drawMovers(Canvas& canvas, DisplayObject& o, const Homography& rootToDevice, double alpha);
  // What else shows what `o` shows, for the picture store; none when only `o` does.
  PictureStore::Subject lookOf(const DisplayObject& o);
  static double pictureScale(DisplayObject::BitmapCache& cache, double wanted, bool exactWhenStill);
  std::optional<Rect> flatSeen(DisplayObject& o, const Matrix& toDevice, double scale, bool scaleHeld) const;

  // Enough for a few stage-sized pictures, in the stage's own pixels: the
  // budget grows with the square of the scale the stage is drawn at, up to
  // the default window's (1.25x): larger windows keep fewer.
  static constexpr std::size_t kKeptPictureBytesAt1x = 16u << 20;
  PictureStore pictures_{kKeptPictureBytesAt1x};
  // One subject for each symbol and frame that an untouched clip showed.
  std::map<std::pair<const Symbol*, int>, std::shared_ptr<const void>> looks_;
  Matrix deviceOfStage_;
  Rect target_;  // device box of what is drawn into: the canvas, or a picture being made
  bool flat3D_ = false;  // inside a projected subtree: depth below it is drawn flat
  int inPicture_ = 0;    // cached pictures being drawn: movers stay out of them
};

}  // namespace rt
