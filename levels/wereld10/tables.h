// The deer's room's fixed data: its level-info cells, the objects shown in
// two views, the outside behind its windows, and the puzzles' numbers.
#pragma once

#include <array>
#include <deque>

#include "engine/kit/tables.h"

namespace deer {

// Level-info cells, [position][index].
constexpr engine::Cell kDrinkStage{21, 0};  // the deer's hand: 3 given the drink, 4 drunk
constexpr engine::Cell kDeerHead{21, 1};    // 2 cut, 3 bled
constexpr engine::Cell kTabasco{41, 1};     // 1 once tabasco went into the drink
constexpr engine::Cell kPotWater{11, 1};
constexpr engine::Cell kPotSeed{11, 2};
constexpr engine::Cell kPlantGrowth{11, 3};  // 1 half grown, 2 grown, 3 seeds taken
constexpr engine::Cell kMillGlass{33, 0};    // 0 empty glass, 1 no glass, 2 powder in it
constexpr engine::Cell kLabDish{32, 1};      // frame of the seed dish
constexpr engine::Cell kLabFlask{32, 2};     // frame of the flask
constexpr engine::Cell kBucketDown{44, 1};
constexpr engine::Cell kBucketFrame{44, 2};  // rope and bucket: 2 empty bucket, 3 filled
constexpr engine::Cell kButterflyVisit{54, 0};  // 0, 1, 2: where the butterfly is on this visit
// The bottle cabinet's list: 0, then bottle 1 to 3 in decilitres.
constexpr engine::CellList kBottles{22, 1, 4};
// The scale: 1 where weight g1 to g5 lies on a pan.
constexpr engine::CellList kWeightsOnPans{12, 1, 5};
static_assert(kBottles.fits() && kWeightsOnPans.fits());

// Objects shown up close and on their wall.
constexpr std::array<engine::Copy, 9> kCopies{{
    {31, 1, 1, 3},   // the antler trophy
    {11, 12, 1, 12},  // the gas lamp
    {41, 1, 1, 7},   // the mixing glass
    {32, 1, 2, 4},   // the lab
    {22, 1, 2, 8},   // the bottle cabinet
    {23, 1, 3, 9},   // the moth case
    {44, 1, 4, 4},   // the bucket window
    {54, 1, 4, 5},   // the butterfly window
    {21, 1, 1, 1},   // the deer
}};

// The outside behind each window shifts with the room's tilt.
constexpr std::array<engine::ParallaxRow, 4> kParallax{{
    {4, 4, 3, "buiten", 2}, {4, 5, 2, "buiten", 2}, {44, 1, 2, "buiten", 2}, {54, 1, 2, "buiten", 2}}};

// The chest's code on its four reels of ten symbols.
constexpr int kChestSymbols = 10;
inline const std::vector<int> kChestCode{3, 5, 3, 1};

// Bottle capacities in decilitres, bottle 1 to 3.
constexpr std::array<double, 3> kCapacity{10, 5, 6};
// Weights g1 to g5 as the scale counts them.
constexpr std::array<double, 5> kWeights{-1, -4, 3, 5, 1};
// The moths to click, oldest first, that wake the first moth.
inline const std::deque<int> kMothCode{1, 2, 3, 3, 1, 1};

}  // namespace deer
