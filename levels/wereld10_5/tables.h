// The pigeon's room's fixed data: its level-info cells, the objects shown in
// two views, the outside behind its window, and the puzzles' numbers.
#pragma once

#include <array>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/kit/tables.h"

namespace pigeon {

// Level-info cells, [position][index].
constexpr engine::Cell kMachineLamp{2, 1};  // 2 once the machine runs
constexpr engine::Cell kPanelLamp{2, 2};    // 2 once the switch panel is thrown
constexpr engine::Cell kPeepLamp{2, 3};     // 2 once the peep box is solved
constexpr std::array<engine::Cell, 3> kLamps{kMachineLamp, kPanelLamp, kPeepLamp};
constexpr engine::Cell kGrainsLeft{11, 0};  // pecks of corn the pigeon has left
constexpr engine::Cell kStrap1{23, 1};      // lock and strap 1: 0 or 1 locked, 2 key in, 3 open
constexpr engine::Cell kStrap2{23, 2};
constexpr engine::Cell kBerriesTaken{23, 10};
// The runner's tile on the trap board: column, row.
constexpr engine::CellList kRunnerTile{14, 0, 2};
// The peep box's disc: the picture on each of its eight segments (10: none).
constexpr engine::CellList kSegments{24, 0, 8};
static_assert(kRunnerTile.fits() && kSegments.fits());

// Objects shown up close and on their wall.
constexpr std::array<engine::Copy, 5> kCopies{{
    {12, 1, 2, 1},   // the machine
    {24, 1, 4, 1},   // the peep box
    {23, 1, 3, 5},   // the bird cage
    {34, 1, 4, 5},   // the cabinet
    {34, 1, 44, 9},  // the cabinet, seen from the radio
}};

// The storm outside the window shifts with the room's tilt.
constexpr std::array<engine::ParallaxRow, 1> kParallax{{{1, 9, 1, "buiten", 2}}};

// The cage's chest: four reels of ten symbols.
constexpr int kChestSymbols = 10;
inline const std::vector<int> kChestCode{8, 6, 1, 3};

// The peep box: its pictures at the start, the two segments with a slot, and
// the picture each piece of paper carries.
constexpr std::array<double, 8> kStartSegments{1, 10, 3, 4, 10, 6, 7, 8};
constexpr int kEmptySegment = 10;
constexpr std::array<int, 2> kSlotSegments{1, 4};
constexpr int kPaper91Picture = 2;
constexpr int kPaper92Picture = 5;
constexpr int kSpinSteps = 20;

// The radio: the needle's places that open it, oldest first, and the station of each place.
constexpr std::array<int, 8> kTuning{1, 2, 3, 2, 3, 2, 1, 0};
constexpr std::array<std::string_view, 4> kStations{"music1", "music2", "music3", "music6"};
constexpr int kLastPlace = 3;

// The trap board: 9 by 9 tiles, the stones laid at the start (column, row),
// and where the runner starts.
constexpr int kBoardSize = 9;
constexpr std::array<std::pair<int, int>, 7> kStones{{{5, 1}, {1, 5}, {1, 3}, {5, 4}, {2, 1}, {4, 7}, {7, 3}}};
constexpr std::pair<int, int> kRunnerStart{4, 4};
constexpr int kWalks = 500;
constexpr int kCorneredWalks = 10;
constexpr int kWalkLength = 100;

// Pecks of corn from a full dish, and the grains drawn in it.
constexpr int kGrains = 7;
// Steps of the coil's strike, 0.1 s apart.
constexpr int kStrikeSteps = 32;

// The frames of the room's objects.
namespace frames {
enum PigeonFrame { hungry = 1, fed = 2, keyTaken = 3, struck = 5 };
enum CoilFrame { dead = 1, charged = 2, firing = 3 };
enum MachineFrame { idle = 1, running = 2 };
enum PanelFrame { noWing = 1, wingIn = 2, thrown = 3 };
enum CabinetFrame { cabinetLocked = 1, cabinetUnlocked = 2, cabinetOpen = 3, cornTaken = 4 };
enum PeepBoxFrame { discIn = 1, discOut = 2, solved = 3 };
enum RadioFrame { playing = 1, tuned = 3, radioKeyTaken = 4 };
enum CageFrame { closed = 1, chestOpened = 2, doorsOpen = 3, birdFree = 4, birdGone = 5 };
enum BirdFrame { perched = 1, underCurrent = 2, loose = 4, flown = 5 };
enum BerriesFrame { noBerries = 1, shown = 2, pulled = 3, taken = 4 };
enum LockFrame { keyIn = 2, opened = 3 };
enum BoardFrame { playingBoard = 1, done = 2 };
enum TileFrame { freeTile = 1, blocked = 2, edge = 3 };
}  // namespace frames

}  // namespace pigeon
