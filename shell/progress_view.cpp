/*
 * Answers for the guests from the record on each call and keeps no copy: the totals scan guests 1
 * to guest::count, the single values are bounded whole numbers.
 */
#include "shell/progress_view.h"

namespace shell {

int ProgressView::deadCount() const {
  int dead = 0;
  for (int g = 1; g <= guest::count; ++g) dead += gone(g);
  return dead;
}

int ProgressView::dish(int guest) const { return wholeEntry(r_, {slot::dish, guest}, 0, kBestStar); }

bool ProgressView::allServed() const {
  for (int g = 1; g <= guest::count; ++g)
    if (!served(g)) return false;
  return true;
}

int ProgressView::lastLevel() const { return wholeEntry(r_, {slot::lastLevel}, 0, kLevels - 1); }

}  // namespace shell
