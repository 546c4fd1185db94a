// The rules of the dishes: what a dish scores by the ingredients found, and
// how a result joins the best ones kept across games.
#pragma once

#include "shell/progress.h"

namespace shell {

// The dish result of a guest from his found ingredients: 1 main only, 2 main
// and second, 3 all three, 4 main and third; 0 without the main ingredient.
int dishResult(const Record& progress, int guest);

// The best result kept across games after a new one.
int mergeStar(int best, int result);

}  // namespace shell
