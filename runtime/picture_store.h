// Pictures kept for the way back. A room builds its view's shapes anew each
// time the player comes back to a wall, and the background art they show is
// the same; a zoom into a close-up and out again asks the same objects for
// the same two scales. Rasterising a room's art costs whole frames, where
// finding its picture again costs nothing.
#pragma once

#include <cstddef>
#include <list>
#include <memory>

#include "canvas.h"
#include "geom.h"

namespace rt {

class PictureStore {
 public:
  explicit PictureStore(std::size_t budgetBytes) : budget_(budgetBytes) {}

  // What a picture is of: art from the library, which never changes, or an
  // object, whose pictures hold only until it changes. Held weakly: a picture
  // of something gone is never found again.
  using Subject = std::weak_ptr<const void>;

  struct Picture {
    ImagePtr image;
    Rect bounds;  // the part of its subject it shows
    explicit operator bool() const { return image != nullptr; }
  };
  // A picture of `subject` at `scale` showing all of `wanted`, or none.
  Picture find(const Subject& subject, double scale, const Rect& wanted);
  // Keeps a picture, dropping the ones least lately used beyond the budget.
  // The budget is for what only the store holds: pictures still shown cost it nothing.
  void keep(const Subject& subject, double scale, const Rect& bounds, ImagePtr image);
  // Every picture of `subject`: it changed.
  void forget(const Subject& subject);
  // A new budget, kept to at once.
  void setBudget(std::size_t bytes);
  std::size_t bytes() const;

 private:
  struct Entry {
    Subject subject;
    double scale;
    Rect bounds;
    ImagePtr image;
  };
  static bool same(const Subject& a, const Subject& b);
  static std::size_t sizeOf(const Image& image);
  void trim();

  std::list<Entry> entries_;  // most lately used first
  std::size_t budget_;
};

}  // namespace rt
