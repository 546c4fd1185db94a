// The boar's room's fixed data: its level-info cells and the lists kept in
// them, the objects shown in two views, the parallax of the toilet, the window
// and the trip's trees, and the puzzles' numbers.
#pragma once

#include <array>

#include "engine/kit/tables.h"

namespace boar {

// Positions with a name of their own.
constexpr int kBoarWall = 1;
constexpr int kBoarCloseUp = 21;
constexpr int kToiletWall = 2;
constexpr int kBowl = 32;
constexpr int kDiscs = 23;
constexpr int kCrowBranch = 24;
constexpr int kCrow = 34;
constexpr int kPaperWall = 3;

// Scene objects seen in several views.
constexpr int kBoarObject = 1;
constexpr int kChandelier = 4;
constexpr int kFloorAxe = 7;
constexpr int kMist = 9;
constexpr int kTrees = 11;
constexpr int kPaper = 57;
constexpr int kBowlObject = 1;  // at 32

// Level-info cells, [position][index].
constexpr engine::Cell kOnToilet{2, 0};     // 0 not there, 1 just gone there, 2 seated
constexpr engine::Cell kMistViews{5, 0};    // 0 no mist; one more for every view built that shows it
constexpr engine::Cell kTripPhase{5, 1};    // 0 none, 1 to 4 the small crow shown, 5 the large crow
constexpr engine::CellList kSandwich{12, 1, 4};  // on the board: first slice, second slice, lettuce, droppings
constexpr engine::Cell kPipe{21, 2};        // 0 empty, 2 opium in it, 3 lit
constexpr engine::Cell kBites{21, 3};       // the frame the boar's arm shows while he eats: 2, 3, 4
constexpr engine::Cell kHatch1{23, 51};     // 0 closed, 2 open, 3 emptied
constexpr engine::Cell kHatch2{23, 52};
constexpr engine::Cell kDroppings{32, 10};  // taken from the bowl: 0 to 3; 10 once the tomatoes are found

// The disc puzzle's arrangement, stored whole at the end of every turn (never
// half of one): a flag that it has been stored, each disc's pieces (a count,
// then up to six piece numbers), and each piece's x, y and rotation.
constexpr engine::Cell kDiscsStored{23, 19};
constexpr int kDiscCount = 3;
constexpr int kPieceCount = 16;
constexpr int kMostOnADisc = 6;
constexpr std::array<engine::CellList, kDiscCount> kDiscLists{{{23, 20, 1 + kMostOnADisc},
                                                               {23, 27, 1 + kMostOnADisc},
                                                               {23, 34, 1 + kMostOnADisc}}};
constexpr engine::CellList kPiecePlaces{23, 58, 3 * kPieceCount};
static_assert(kDiscLists[0].fits() && kDiscLists[1].fits() && kDiscLists[2].fits() && kPiecePlaces.fits());
static_assert(kPiecePlaces.first > kHatch2.index && kDiscLists[2].first + kDiscLists[2].count <= kHatch1.index);

// The discs' centres (top, middle, bottom) and the pieces that are marked.
constexpr std::array<double, kDiscCount> kDiscY{-50, 0, 50};
constexpr std::array<int, 6> kMarked{1, 3, 6, 7, 12, 14};
constexpr double kTurnSeconds = 0.5;
constexpr double kStep = 60;

// Objects shown up close and on their wall.
constexpr std::array<engine::Copy, 4> kCopies{{
    {21, 1, 1, 1},  // the boar
    {11, 1, 1, 5},  // the axe mount
    {14, 1, 4, 1},  // the poppy
    {54, 1, 4, 7},  // the cupboard
}};

// The toilet's alcove, the night behind the window and the trip's trees (on
// every wall) shift with the room's tilt.
constexpr std::array<engine::ParallaxRow, 12> kParallax{{
    {2, 1, 3, "wc_achter", 1},  {2, 1, 2, "wc_voor", 0.5},  {4, 5, 3, "buiten1", 2},    {4, 5, 2, "buiten2", 1},
    {1, 11, 1, "bomen1", 4},    {1, 11, 2, "bomen2", -4},   {2, 11, 1, "bomen1", 4},    {2, 11, 2, "bomen2", -4},
    {3, 11, 1, "bomen1", 4},    {3, 11, 2, "bomen2", -4},   {4, 11, 1, "bomen1", 4},    {4, 11, 2, "bomen2", -4},
}};

// The monkeys' order, and the claps of the last one.
constexpr std::array<int, 10> kMonkeyOrder{1, 2, 3, 2, 1, 3, 3, 1, 2, 3};
constexpr int kFinalClaps = 5;

// The winch: one step of the chandelier, and how far the mist must grow for the trip.
constexpr double kWinchStep = 70;
constexpr int kMistForTrip = 12;

// Where the smoke of the lit pipe rises, on wall 1 and in close-up 21.
struct Point {
  double x, y;
};
constexpr Point kSmokeOnWall{50, 80};
constexpr Point kSmokeCloseUp{100, 50};
constexpr int kSmokeEvery = 100;

}  // namespace boar
