/*
 * Turns a symbol's timeline into live children. Gotos and ticks both end in arrive, which clamps
 * the frame, has applyFrame bring the children in line with the symbol's layers, obeys stop frames
 * and then runs the frame's script. applyFrame compares each layer with timelineChildren_, keeps
 * an instance that still matches and makes or removes the rest, and bindMasks then links masked
 * layers to their masks. The constructors call applyFrame directly, so they check for a stop on
 * frame 1 themselves.
 */
#include "clip.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "library.h"
#include "log.h"
#include "runtime.h"

namespace rt {

// There is nothing to place, so frame 1 counts as shown already; a goto is clamped to 1 and
// returns early in arrive.
Clip::Clip() { applied_ = true; }

Clip::Clip(std::string_view symbolName) {
  Library& lib = Runtime::current().library();
  const Symbol* s = lib.symbol(symbolName);
  if (!s || s->kind != Symbol::Kind::Clip) {
    log(std::string(symbolName) + "  clip not found");
    applied_ = true;
    return;
  }
  symbol_ = s;
  library_ = &lib;
  applyFrame();
  // applyFrame does not look at stop frames, so a stop on frame 1 has to be read here.
  playing_ = totalFrames() > 1 && !s->isStopFrame(1);
  setCacheAsBitmap(s->cacheAsBitmap);
}

Clip::Clip(const Symbol* symbol, Library* library) : symbol_(symbol), library_(library) {
  // A symbol of another kind is dropped, which leaves an empty clip of one frame.
  if (symbol_ && symbol_->kind != Symbol::Kind::Clip) symbol_ = nullptr;
  applyFrame();
  playing_ = totalFrames() > 1 && !(symbol_ && symbol_->isStopFrame(1));
  if (symbol_) setCacheAsBitmap(symbol_->cacheAsBitmap);
}

int Clip::totalFrames() const { return symbol_ ? std::max(1, symbol_->frames) : 1; }

std::string Clip::currentLabel() const {
  if (!symbol_) return {};
  std::string best;
  int bestFrame = 0;
  // Picks the label with the highest frame not past the current one. With labels at 1 and 10,
  // frame 7 gives the label at 1; before the first label the answer is empty.
  for (const auto& [label, f] : symbol_->labels)
    if (f <= frame_ && f > bestFrame) {
      best = label;
      bestFrame = f;
    }
  return best;
}

void Clip::gotoAndStop(int frame) {
  playing_ = false;
  arrive(frame);
}

void Clip::gotoAndPlay(int frame) {
  // Set before arrive, so a stop frame or a script there has the last word. If the clip already
  // shows that frame, arrive returns early and the clip plays on, even from a stop frame.
  playing_ = true;
  arrive(frame);
}

std::optional<int> Clip::labelFrame(std::string_view label) const {
  if (!symbol_) return std::nullopt;
  auto it = symbol_->labels.find(std::string(label));
  if (it == symbol_->labels.end()) {
    log("unknown frame label " + std::string(label) + " in " + symbol_->name);
    return std::nullopt;
  }
  return it->second;
}

void Clip::gotoAndStop(std::string_view label) {
  if (auto f = labelFrame(label)) gotoAndStop(*f);
}

void Clip::gotoAndPlay(std::string_view label) {
  if (auto f = labelFrame(label)) gotoAndPlay(*f);
}

void Clip::play() { playing_ = totalFrames() > 1; }
void Clip::stop() { playing_ = false; }
void Clip::nextFrame() { gotoAndStop(frame_ + 1); }
void Clip::prevFrame() { gotoAndStop(frame_ - 1); }

void Clip::addFrameScript(int frame, std::function<void()> fn) {
  if (fn) {
    scripts_[frame] = std::move(fn);
  } else {
    scripts_.erase(frame);
  }
}

void Clip::advance() {
  // gotoAndPlay can set playing_ on a clip of one frame, hence the second test.
  if (!playing_ || totalFrames() <= 1) return;
  arrive(frame_ >= totalFrames() ? 1 : frame_ + 1);
}

void Clip::arrive(int frame) {
  frame = std::clamp(frame, 1, totalFrames());
  // Going to the frame already shown does nothing: no layout and no script.
  if (frame == frame_ && applied_) return;
  frame_ = frame;
  applyFrame();
  // Comes before the script, so a script on a stop frame can call play() and keep the clip moving.
  if (symbol_ && symbol_->isStopFrame(frame_)) playing_ = false;
  auto it = scripts_.find(frame_);
  if (it != scripts_.end()) {
    auto fn = it->second;  // the script may replace itself
    fn();
  }
}

namespace {

void applyLook(DisplayObject& o, const PlacementLook& look) {
  o.setPosition(look.x, look.y);
  o.setScaleX(look.scaleX);
  o.setScaleY(look.scaleY);
  o.setRotation(look.rotation);
  o.setAlpha(look.alpha);
  o.setVisible(look.visible);
  // setTint invalidates even when nothing changes, so it is skipped while there is no tint to set
  // or to clear.
  if (look.tintAmount > 0 || o.tintAmount() > 0) o.setTint(look.tint, look.tintAmount);
}

DisplayPtr makeElement(const Placement& p, Library& lib) {
  DisplayPtr made;
  if (p.text) {
    auto tf = std::make_shared<TextField>();
    tf->setText(p.text->text);
    tf->setStyle(p.text->style);
    tf->setSize(p.text->width, p.text->height);
    tf->setWordWrap(p.text->wordWrap);
    made = tf;
  } else if (const Symbol* s = lib.symbol(p.symbol)) {
    made = lib.instantiate(*s);
  }
  if (!made) {
    log(p.symbol + "  symbol not found");
    return nullptr;
  }
  // A named instance is something code talks to: a plain shape would not take
  // pointer events of its own, so it gets a one-frame clip around it.
  if (!p.name.empty() && dynamic_cast<Shape*>(made.get())) {
    auto holder = std::make_shared<Clip>();
    holder->addChild(made);
    made = holder;
  }
  made->setName(p.name);
  made->setHandCursor(p.handCursor);
  if (p.cacheAsBitmap) made->setCacheAsBitmap(true);
  markAsMade(*made);  // again: the cache flag counted as a change
  return made;
}

}  // namespace

// Works from the inside out: a clip's children must carry their marks before the clip is judged.
// The typeid test turns away classes derived from Clip, which the cast alone would let through.
void markAsMade(DisplayObject& made) {
  if (const auto* shape = dynamic_cast<const Shape*>(&made)) {
    if (shape->drawnAtRunTime()) return;
  } else if (const auto* clip = dynamic_cast<const Clip*>(&made)) {
    if (typeid(*clip) != typeid(Clip)) return;
    for (const auto& child : clip->children())
      if (!child->asMade()) return;
  } else if (!dynamic_cast<const TextField*>(&made)) {
    return;
  }
  made.markAsMade();
}

// Goes through the layers from the bottom up. For each it finds the element due on this frame,
// settles which existing instance may stay, and only then makes a new one.
void Clip::applyFrame() {
  applied_ = true;
  if (!symbol_ || !library_) return;
  const auto& layers = symbol_->layers;
  for (size_t li = 0; li < layers.size(); ++li) {
    auto fe = symbol_->elementAt(layers[li], frame_);
    std::string key = fe ? fe->placement->key : std::string();

    // The instance this layer showed until now, if it is still ours.
    DisplayPtr current;
    std::string currentKey;
    for (auto it = timelineChildren_.begin(); it != timelineChildren_.end();) {
      if (it->first.first != li) {
        ++it;
        continue;
      }
      auto obj = it->second.object.lock();
      // An instance stays only with the same layer, key and symbol, and only while it is still a
      // child of this clip. One that code has moved to another parent is forgotten here but left
      // where it is.
      if (obj && obj->parent() == this && fe && it->first.second == key && it->second.symbol == fe->placement->symbol) {
        current = obj;
        currentKey = key;
        ++it;
      } else {
        if (obj && obj->parent() == this) removeChild(obj.get());
        it = timelineChildren_.erase(it);
      }
    }
    if (!fe) continue;

    if (current) {
      TimelineChild& tc = timelineChildren_[{li, key}];
      // Inside a still span the look is not applied again, so a position set by code lasts until
      // the next keyframe or tween.
      if (tc.keyIndex != fe->keyIndex || fe->tweened || tc.tweened) applyLook(*current, fe->look);
      tc.keyIndex = fe->keyIndex;
      tc.tweened = fe->tweened;
      continue;
    }

    DisplayPtr made = makeElement(*fe->placement, *library_);
    if (!made) continue;
    applyLook(*made, fe->look);
    // Above the highest instance of a lower layer, so layer order holds.
    size_t at = 0;
    // Looks down from the layer just below and stops at the first that has a child here. If layer
    // 1 is empty and layer 0's instance is child 3, a new instance for layer 2 goes in at 4; with
    // nothing below, it goes in at 0.
    for (size_t lower = li; lower-- > 0 && at == 0;) {
      for (auto& [k, tc] : timelineChildren_) {
        if (k.first != lower) continue;
        auto obj = tc.object.lock();
        if (!obj) continue;
        if (auto idx = childIndex(obj.get())) at = std::max(at, *idx + 1);
      }
    }
    addChildAt(made, at);
    timelineChildren_[{li, key}] = {made, fe->keyIndex, fe->tweened, fe->placement->symbol};
  }
  // Done after all the layers, because a mask's layer may come later than the layer it masks.
  bindMasks();
}

void Clip::bindMasks() {
  const auto& layers = symbol_->layers;
  auto layerObject = [&](size_t li) -> DisplayPtr {
    for (auto& [k, tc] : timelineChildren_)
      if (k.first == li)
        if (auto obj = tc.object.lock(); obj && obj->parent() == this) return obj;
    return nullptr;
  };
  for (size_t li = 0; li < layers.size(); ++li) {
    if (layers[li].maskedBy.empty()) continue;
    DisplayPtr target = layerObject(li);
    if (!target) continue;
    DisplayPtr maskObj;
    for (size_t mi = 0; mi < layers.size(); ++mi)
      if (layers[mi].name == layers[li].maskedBy) maskObj = layerObject(mi);
    // When the mask's layer is empty on this frame, maskObj is null and the target loses its mask.
    target->setMask(maskObj);
  }
}

std::optional<double> Clip::getProperty(std::string_view name) const {
  if (name == "frame" || name == "currentFrame") return frame_;
  return Container::getProperty(name);
}

bool Clip::setProperty(std::string_view name, double value) {
  if (name == "frame" || name == "currentFrame") {
    // Rounded to the nearest frame, so 2.6 shows frame 3. Setting the frame this way also stops
    // the clip.
    gotoAndStop(static_cast<int>(std::lround(value)));
    return true;
  }
  return Container::setProperty(name, value);
}

}  // namespace rt
