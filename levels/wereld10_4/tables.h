// The rabbit's room's fixed data: its level-info cells and lists, the objects
// shown in two views, the parallax of the bed, the cups and the window, and
// the puzzles' numbers.
#pragma once

#include <array>

#include "engine/items.h"
#include "engine/kit/tables.h"

namespace rabbit {

// The rabbit's tricks, [22][index].
constexpr engine::Cell kHeadFrame{22, 1};      // 0 or 1 plain, 2 wearing the hat, 3 after the hat trick
constexpr engine::Cell kArmFrame{22, 2};       // 0 or 1 at rest, 2 the empty hand held out, 4 holding the hat
constexpr engine::Cell kHeadTrickDone{22, 7};  // 1 once the head trick gave its key
constexpr engine::Cell kCardTrickDone{22, 10};  // 1 once the card trick gave its card

// The card board: [13][k] is 1 while card k lies on the board, and its place
// (x, y in the board's space) is kept in a list, card k at 2(k - 1) and 2(k - 1) + 1.
constexpr int kCards = 6;
constexpr engine::Cell onBoard(int card) { return {13, card}; }
constexpr engine::CellList kCardPlaces{13, 11, 2 * kCards};
// No card is dropped this far from the board's origin, in either direction.
constexpr double kFarthestPlace = 10000;

// The slot cabinet, [42][index].
constexpr engine::Cell lockState(int lock) { return {42, lock}; }  // 0 or 1 locked, 2 key in, 3 turned
constexpr engine::Cell kTriangleSet{42, 11};
constexpr engine::Cell kEyeSet{42, 12};
constexpr engine::Cell swordTaken(int sword) { return {42, 20 + sword}; }

// The sword box: the item number of the sword in slot 1 to 6, 0 when empty.
constexpr int kSlots = 6;
constexpr engine::CellList kBoxSlots{14, 1, kSlots};
static_assert(kCardPlaces.fits() && kBoxSlots.fits());

// Items of the room without a name of their own in the item table.
constexpr int kFirstSword = 65;  // sword k of the cabinet is item 64 + k
constexpr int kLastSword = 67;
constexpr int swordItem(int k) { return 64 + k; }
constexpr bool isSword(int item) { return item >= kFirstSword && item <= kLastSword; }
// The lock each key opens, key k for lock k.
constexpr std::array<int, 4> kLockKey{0, engine::item::key87, engine::item::key88, engine::item::key89};
// The card each item lays on the board, card k from kCardItem[k].
constexpr std::array<int, 7> kCardItem{0,
                                       engine::item::twoOfHearts82,
                                       engine::item::fourOfDiamonds83,
                                       engine::item::fiveOfClubs,
                                       engine::item::aceOfClubs84,
                                       engine::item::eightOfDiamonds,
                                       engine::item::kingOfSpades};
// The contents of drawers 1 to 4.
constexpr std::array<int, 4> kDrawerItems{engine::item::fourOfDiamonds32, engine::item::twoOfHearts31,
                                          engine::item::aceOfClubs34, engine::item::knife};

// Where dragged cards may go, in the board's space.
constexpr double kCardMinX = -10, kCardMaxX = 460, kCardMinY = 240, kCardMaxY = 520;
// A card laid from the panel lies with its corner this far above and left of the pointer.
constexpr double kLayOffset = 20;

// The flowers from the left that solve the hat: bloem2, bloem4, bloem1, bloem3.
constexpr std::array<int, 4> kFlowerOrder{2, 4, 1, 3};
// How long each flower takes to fall into the hat, bloem1 to bloem4.
constexpr std::array<double, 4> kFallSeconds{0.3, 1, 0.6, 0.8};

// The cups: swaps per shuffle, and each kind of swap (1 to 3): the two cups
// it changes, and how the higher one steps aside first.
constexpr int kSwaps = 10;
struct Swap {
  int low, high;
  double asideX, asideY;
};
constexpr std::array<Swap, 4> kSwapKinds{{{0, 0, 0, 0}, {1, 2, -20, 30}, {1, 3, -20, -30}, {2, 3, -50, 20}}};
constexpr int kLastStage = 5;  // four right guesses bring the ball to its last frame, the eye

// Sword box slots the trick needs: 1, 4 and 5.
constexpr std::array<int, 3> kDeadlySlots{1, 4, 5};
// The useless box's hand is out, and can be cut, on these frames of its own.
constexpr int kHandOutFrom = 41, kHandOutTo = 64;

// Objects shown up close and on their wall.
constexpr std::array<engine::Copy, 5> kCopies{{
    {22, 1, 2, 2},  // the rabbit
    {42, 1, 2, 4},  // the slot cabinet
    {14, 1, 4, 1},  // the sword box
    {33, 1, 3, 5},  // the owl
    {13, 1, 3, 4},  // the card board
}};

// The bed and lamp, the cups on their table and the night outside shift with the room's tilt.
constexpr std::array<engine::ParallaxRow, 9> kParallax{{
    {1, 1, 1, "bed", 1},
    {1, 1, 2, "lamp", 1},
    {1, 1, 3, "shadow", 2},
    {41, 1, 1, "bed", 1},
    {41, 1, 2, "lamp", 1},
    {41, 1, 3, "shadow", 2},
    {2, 3, 1, "binnen", -0.5},
    {4, 6, 1, "buiten1", 2},
    {4, 6, 2, "buiten2", 1},
}};

}  // namespace rabbit
