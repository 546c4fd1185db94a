// What one view of a level keeps on its objects while it is shown: where a
// part rests, whether an object is busy with its own animation, which line a
// character says next. It all ends with the view.
#pragma once

#include <map>
#include <optional>

#include "runtime/display.h"

namespace engine {

class ViewState {
 public:
  // Where a part stood when first asked: the place a drop or a rise returns it to.
  double restY(const rt::DisplayObject& part) { return rest(part).y.value_or(part.y()); }
  double restRotation(const rt::DisplayObject& part) { return rest(part).rotation.value_or(part.rotation()); }
  // Records the part's present place and turn as its rest, once.
  void noteRest(const rt::DisplayObject& part);
  // Sets a rest turn (a pose a view starts in).
  void setRestRotation(const rt::DisplayObject& part, double rotation) { rest(part).rotation = rotation; }

  bool busy(const rt::DisplayObject* o) const { return o && busy_.count(o) > 0; }
  void setBusy(const rt::DisplayObject* o, bool busy);

  // The next line a character says, counted per view from 0.
  int& talkStep(const rt::DisplayObject* o) { return talk_[o]; }

 private:
  struct Rest {
    std::optional<double> y, rotation;
  };
  Rest& rest(const rt::DisplayObject& part);

  std::map<const rt::DisplayObject*, Rest> rests_;
  std::map<const rt::DisplayObject*, bool> busy_;
  std::map<const rt::DisplayObject*, int> talk_;
};

}  // namespace engine
