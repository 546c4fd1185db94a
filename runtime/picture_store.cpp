#include "picture_store.h"

namespace rt {

bool PictureStore::same(const Subject& a, const Subject& b) {
  return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

std::size_t PictureStore::sizeOf(const Image& image) {
  return static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 4;
}

void PictureStore::drop(std::list<Entry>::iterator it) {
  bytes_ -= sizeOf(*it->image);
  entries_.erase(it);
}

PictureStore::Picture PictureStore::find(const Subject& subject, double scale, const Rect& wanted) {
  for (auto it = entries_.begin(); it != entries_.end(); ++it) {
    if (!same(it->subject, subject) || it->scale != scale || !it->bounds.covers(wanted)) continue;
    entries_.splice(entries_.begin(), entries_, it);
    return {it->image, it->bounds};
  }
  return {};
}

void PictureStore::keep(const Subject& subject, double scale, const Rect& bounds, ImagePtr image) {
  if (subject.expired() || !image || sizeOf(*image) > budget_) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    // The same picture again, or one of something gone.
    if (it->subject.expired() || (same(it->subject, subject) && it->scale == scale && it->bounds == bounds)) drop(it);
    it = next;
  }
  bytes_ += sizeOf(*image);
  entries_.push_front({subject, scale, bounds, std::move(image)});
  trim();
}

void PictureStore::setBudget(std::size_t bytes) {
  budget_ = bytes;
  trim();
}

void PictureStore::trim() {
  while (bytes_ > budget_) drop(std::prev(entries_.end()));
}

void PictureStore::forget(const Subject& subject) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->subject.expired() || same(it->subject, subject)) drop(it);
    it = next;
  }
}

}  // namespace rt
