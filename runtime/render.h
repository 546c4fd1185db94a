// Draws the display list into a canvas: transforms, alpha, tints, masks,
// glows, perspective and bitmap caches of static subtrees.
#pragma once

#include "canvas.h"
#include "display.h"

namespace rt {

class Stage;

class Renderer {
 public:
  // `stageToDevice` maps stage units to the canvas's pixels (scaling, letterbox).
  void render(Canvas& canvas, Stage& stage, const Matrix& stageToDevice);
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
  // unit, unless the cache is still good. False when there is nothing to draw.
  bool refreshCache(Canvas& canvas, DisplayObject& o, double scale);
  static double cacheScaleFor(DisplayObject::BitmapCache& cache, double wanted);

  Matrix deviceOfStage_;
  bool flat3D_ = false;  // inside a projected subtree: depth below it is drawn flat
};

}  // namespace rt
