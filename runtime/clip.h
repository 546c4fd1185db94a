// Clips: containers with a timeline of numbered frames from the clip library.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "display.h"
#include "symbol.h"

namespace rt {

class Library;

class Clip : public Container {
 public:
  // An empty clip of one frame.
  Clip();
  // A clip over a library symbol. A missing symbol is logged and gives an empty clip.
  explicit Clip(std::string_view symbolName);
  Clip(const Symbol* symbol, Library* library);

  const Symbol* symbol() const { return symbol_; }
  int currentFrame() const { return frame_; }
  int totalFrames() const;
  bool isPlaying() const { return playing_; }
  std::string currentLabel() const;

  // Frames below 1 show frame 1; frames past the end show the last.
  void gotoAndStop(int frame);
  void gotoAndPlay(int frame);
  // By label; an unknown label is logged and ignored.
  void gotoAndStop(std::string_view label);
  void gotoAndPlay(std::string_view label);
  void play();
  void stop();
  void nextFrame();
  void prevFrame();

  // Runs `fn` each time the clip arrives at `frame` (replacing an earlier script there).
  void addFrameScript(int frame, std::function<void()> fn);

  // One tick of the fixed frame rate: a playing clip moves one frame, looping at the end.
  void advance();

  std::optional<double> getProperty(std::string_view name) const override;
  bool setProperty(std::string_view name, double value) override;

 private:
  void arrive(int frame);
  std::optional<int> labelFrame(std::string_view label) const;  // logged when unknown
  void applyFrame();
  void bindMasks();

  const Symbol* symbol_ = nullptr;
  Library* library_ = nullptr;
  int frame_ = 1;
  bool playing_ = false;
  bool applied_ = false;
  std::map<int, std::function<void()>> scripts_;

  struct TimelineChild {
    std::weak_ptr<DisplayObject> object;
    int keyIndex = -1;
    bool tweened = false;
    std::string symbol;  // what it was made from: a keyframe that names another is a new instance
  };
  // Instances the timeline placed, by layer index and key.
  std::map<std::pair<size_t, std::string>, TimelineChild> timelineChildren_;
};

using ClipPtr = std::shared_ptr<Clip>;

// Marks an object the library has just finished making as made, when all of
// it is the library's own: a class bound to a symbol has behaviour of its own,
// so neither its instances nor what holds them look alike.
void markAsMade(DisplayObject& made);

// Null-safe steps for code that walks an object's parts, any of which a
// layout may lack.
inline DisplayObject* childIn(const Container* parent, std::string_view name) {
  return parent ? parent->child(name) : nullptr;
}
inline Clip* clipIn(const Container* parent, std::string_view name) {
  return parent ? parent->childAs<Clip>(name) : nullptr;
}
// A clip's frame; 0 without one.
inline int frameOf(const Clip* c) { return c ? c->currentFrame() : 0; }
inline void showChild(const Container* parent, std::string_view name, bool visible) {
  if (DisplayObject* c = childIn(parent, name)) c->setVisible(visible);
}

}  // namespace rt
