/*
 * Fills the achievements screen from a table of results that it reads but does not own. The
 * constructor does all the work: the special and then each dish read their result through star()
 * and add to count_, and only then can the code reward be shown or hidden by the total. Nothing is
 * refreshed afterwards.
 */
#include "menus/achievementMenu.h"

#include <array>
#include <string>

#include "shell/codes.h"

namespace {

// Results are not ranked by size: 4 is the meat with the third ingredient only, so just 3 counts
// as perfect.
constexpr int kPerfect = 3;
constexpr int kEverything = shell::guest::count + 1;  // five perfect dishes and the special

// Frames of star1..star3 (1 off, 2 on, 3 on in the all-three style) by best result.
constexpr std::array<std::array<int, 3>, 5> kStarFrames = {{
    {1, 1, 1},  // never cooked
    {2, 1, 1},  // the meat alone
    {2, 2, 1},  // with the second ingredient
    {3, 3, 3},  // all three
    {2, 1, 2},  // with the third ingredient
}};

// Tells which ingredients a result contains. Result 4 gives true for 1 and 3 and false for 2.
struct Shown {
  int result;
  bool operator()(int ingredient) const {
    switch (ingredient) {
      case 1: return result >= 1;
      case 2: return result == 2 || result == 3;
      default: return result == 3 || result == 4;
    }
  }
};

void show(rt::Container* in, const std::string& child, bool visible) {
  if (!in) return;
  if (rt::DisplayObject* c = in->child(child)) c->setVisible(visible);
}

}  // namespace

achievementMenu::achievementMenu(int, const std::vector<int>* stars, shell::Main& shell)
    : Menu("achievementMenu", shell), stars_(stars) {
  setName("achievementMenu");
  button("continueBut", [this] { shell_.closeMenu(); });
  showSpecial();
  for (int g = 1; g <= shell::guest::count; ++g) showDish(g);
  show(this, "codeWin", count_ >= kEverything);
}

// A missing table or an entry outside it reads as 0, the same as never achieved.
int achievementMenu::star(int entry) const {
  if (!stars_ || entry < 0 || static_cast<size_t>(entry) >= stars_->size()) return 0;
  return (*stars_)[static_cast<size_t>(entry)];
}

void achievementMenu::showSpecial() {
  const bool found = star(shell::stars::special) >= 1;
  if (found) ++count_;
  if (auto* ding = clip("ding")) ding->gotoAndStop(found ? 2 : 1);
}

void achievementMenu::showDish(int g) {
  auto* dish = childAs<rt::Container>("gerecht" + std::to_string(g));
  // A dish without its clip is not counted, even when its result is perfect.
  if (!dish) return;
  const int s = star(g);
  if (auto* stolp = dish->childAs<rt::Clip>("stolp")) {
    // The frames run one ahead of the guests: guest 1 is on frame 2.
    stolp->gotoAndStop(g + 1);
    show(stolp, "deksel", s <= 0);
    for (int k = 1; k <= 3; ++k) show(stolp, "ding" + std::to_string(k), Shown{s}(k));
  }
  // Returning here also keeps a negative result from indexing kStarFrames.
  if (s <= 0) {
    for (int k = 1; k <= 3; ++k) show(dish, "star" + std::to_string(k), false);
    return;
  }
  if (s == kPerfect) ++count_;
  // A result of 5 or more has no row in the table, so the stars keep the frame they are on.
  if (s >= static_cast<int>(kStarFrames.size())) return;
  for (int k = 1; k <= 3; ++k) {
    if (auto* st = dish->childAs<rt::Clip>("star" + std::to_string(k)))
      st->gotoAndStop(kStarFrames[static_cast<size_t>(s)][static_cast<size_t>(k - 1)]);
  }
}
