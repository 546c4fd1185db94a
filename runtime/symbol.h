// What the clip library holds: symbols, their timelines and keyframes.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas.h"
#include "paint.h"

namespace rt {

// Transform and look of one instance on a keyframe.
struct PlacementLook {
  double x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0, alpha = 1;
  bool visible = true;
  Color tint;
  double tintAmount = 0;
};

// A text field laid out on a keyframe.
struct TextTemplate {
  std::string text;
  TextStyle style;
  double width = 100, height = 20;
  bool wordWrap = true;
};

// One instance on a keyframe. Keyframes that share a key and a symbol on the
// same layer show the same instance: it persists across those frames.
struct Placement {
  std::string key;     // identity on its layer
  std::string name;    // child name, empty for an unnamed child
  std::string symbol;  // library symbol to instantiate (empty for a text field)
  std::optional<TextTemplate> text;
  PlacementLook look;
  bool handCursor = false;
  bool cacheAsBitmap = false;
};

struct Keyframe {
  int frame = 1;     // first frame it covers (from 1)
  int duration = 1;  // frames it covers
  std::optional<Placement> element;  // none: the layer is empty here
  bool tween = false;                // interpolate the look toward the next keyframe
  std::string ease = "linear";
};

struct Layer {
  std::string name;
  std::vector<Keyframe> keys;  // sorted by frame, not overlapping
  std::string maskedBy;        // name of the mask layer over this one, if any
  bool isMask = false;
};

struct Symbol {
  enum class Kind { Clip, Art };
  std::string name;
  Kind kind = Kind::Clip;
  std::string sourceFile;  // for messages

  // Art
  ArtPtr art;

  // Clip
  int frames = 1;
  std::vector<Layer> layers;  // bottom first
  std::map<std::string, int> labels;
  std::vector<int> stops;     // frames where the playhead stops on arrival
  bool cacheAsBitmap = false;

  // The element a layer shows on a frame, with its look there (tweens applied),
  // and the index of the keyframe it comes from.
  struct FrameElement {
    const Placement* placement = nullptr;
    PlacementLook look;
    int keyIndex = -1;
    bool tweened = false;
  };
  std::optional<FrameElement> elementAt(const Layer& layer, int frame) const;
  bool isStopFrame(int frame) const;
};

}  // namespace rt
