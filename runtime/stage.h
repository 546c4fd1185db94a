// The stage: the root of the display list, the pointer, the keys and the frame events.
#pragma once

#include <optional>
#include <set>

#include "display.h"

namespace rt {

class Stage : public Container {
 public:
  static constexpr double kWidth = 800;
  static constexpr double kHeight = 480;

  Stage();

  // Pointer input in stage coordinates. The event goes to the topmost object
  // under the pointer that takes pointer input, then to its ancestors and the stage.
  void pointerDown(Point p);
  void pointerUp(Point p);
  void pointerMove(Point p);
  Point pointer() const { return pointer_; }
  bool pointerIsDown() const { return pointerDown_; }

  // A release on `target` as the pointer would give it over its middle, the
  // pointer staying where it is: keys that stand for a button use it.
  void releaseOn(DisplayObject& target);

  // The object a press at p would reach (null: the stage itself).
  DisplayObject* targetAt(Point p) const;
  // Whether the pointer at p is over something that asks for a hand cursor.
  bool handCursorAt(Point p) const;
  // A stage point where a press reaches `object` (it, or something inside it),
  // as near its middle as can be; none when it cannot be reached.
  std::optional<Point> pointReaching(const DisplayObject& object) const;

  void activate();
  void deactivate();

  // Key input, sent to every object on the stage that listens for it. A key
  // that is already down does not go down again (the platform's repeats).
  void keyDown(KeyPress press);
  void keyUp(KeyPress press);
  bool keyIsDown(Key key) const;

  // One tick: playing clips advance, then every object on the stage with a
  // frame listener gets an EnterFrame event.
  void tick();

  // The default perspective for 3D objects.
  const Perspective& defaultPerspective() const { return perspective_; }

 private:
  void dispatchPointer(EventType type, Point p);
  // To the target, then its ancestors up to the stage, until one stops it.
  void dispatchTo(DisplayObject& target, EventType type, Point p);
  // Sends the event to every object on the stage that listens for it, in tree order.
  void broadcast(EventType type, KeyPress key = {});
  Point pointer_;
  bool pointerDown_ = false;
  std::set<Key> keysDown_;
  Perspective perspective_;
};

}  // namespace rt
