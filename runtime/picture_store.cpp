#include "picture_store.h"

namespace rt {

bool PictureStore::same(const Subject& a, const Subject& b) {
  return !a.expired() && !a.owner_before(b) && !b.owner_before(a);
}

std::size_t PictureStore::sizeOf(const Image& image) {
  return static_cast<std::size_t>(image.width()) * static_cast<std::size_t>(image.height()) * 4;
}

std::size_t PictureStore::bytes() const {
  std::size_t held = 0;
  for (const auto& e : entries_)
    if (e.image.use_count() == 1) held += sizeOf(*e.image);
  return held;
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
    if (it->subject.expired() || (same(it->subject, subject) && it->scale == scale && it->bounds == bounds))
      entries_.erase(it);
    it = next;
  }
  entries_.push_front({subject, scale, bounds, std::move(image)});
  trim();
}

void PictureStore::setBudget(std::size_t bytes) {
  budget_ = bytes;
  trim();
}

// Only what the store alone holds counts: a picture also on the stage costs no
// memory of the store's, and dropping it would leave the way back with less.
void PictureStore::trim() {
  std::size_t held = bytes();
  for (auto it = entries_.end(); held > budget_ && it != entries_.begin();) {
    --it;
    if (it->image.use_count() > 1) continue;
    held -= sizeOf(*it->image);
    it = entries_.erase(it);
  }
}

void PictureStore::forget(const Subject& subject) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    auto next = std::next(it);
    if (it->subject.expired() || same(it->subject, subject)) entries_.erase(it);
    it = next;
  }
}

}  // namespace rt
