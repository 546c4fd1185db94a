#include "shell/dishes.h"

#include <array>

#include "shell/codes.h"
#include "shell/progress_view.h"

namespace shell {

namespace {

// Dish result by which of the main and the two side ingredients were found.
struct DishRow {
  bool main, second, third;
  int result;
};
constexpr std::array<DishRow, 4> kDishTable{{
    {true, false, false, 1},
    {true, true, false, 2},
    {true, true, true, 3},
    {true, false, true, 4},
}};

// The first rule that applies sets the best result: a 3 is never replaced, a
// 1 never lowers a better one, and 2 and 4 replace each other.
struct StarRule {
  bool (*applies)(int best, int result);
  int (*outcome)(int best, int result);
};
constexpr std::array kStarRules{
    StarRule{[](int s, int r) { return r > s && s <= 1; }, [](int, int r) { return r; }},
    StarRule{[](int s, int r) { return r == 3 && s != 3; }, [](int, int) { return 3; }},
    StarRule{[](int s, int r) { return r == 4 && s == 2; }, [](int, int) { return 4; }},
    StarRule{[](int s, int r) { return r == 2 && s == 4; }, [](int, int) { return 2; }},
};

}  // namespace

int dishResult(const Record& progress, int guest) {
  const ProgressView view(progress);
  const bool main = view.found(guest, ingredient::main), second = view.found(guest, ingredient::second),
             third = view.found(guest, ingredient::third);
  for (const DishRow& row : kDishTable) {
    if (row.main == main && row.second == second && row.third == third) return row.result;
  }
  return 0;
}

int mergeStar(int best, int result) {
  for (const StarRule& rule : kStarRules) {
    if (rule.applies(best, result)) return rule.outcome(best, result);
  }
  return best;
}

}  // namespace shell
