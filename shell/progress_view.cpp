#include "shell/progress_view.h"

#include <cmath>

namespace shell {

namespace {
// Whole numbers only: a save may hold anything.
int whole(double v, int high) { return std::isfinite(v) && v >= 0 ? static_cast<int>(std::fmin(v, high)) : 0; }
}  // namespace

int ProgressView::deadCount() const {
  int dead = 0;
  for (int g = 1; g <= guest::count; ++g) dead += gone(g);
  return dead;
}

int ProgressView::dish(int guest) const { return whole(entry(r_, {slot::dish, guest}), 4); }

bool ProgressView::allServed() const {
  for (int g = 1; g <= guest::count; ++g)
    if (!served(g)) return false;
  return true;
}

int ProgressView::lastLevel() const { return whole(entry(r_, {slot::lastLevel}), kLevels - 1); }

}  // namespace shell
