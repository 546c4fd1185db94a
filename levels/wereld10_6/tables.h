// The lobby's fixed data: where the guests stand and what they say, which
// progress slots and level-info entries the lobby reads, its parallax rows.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "engine/items.h"
#include "engine/kit/tables.h"
#include "shell/progress.h"

namespace lobby {

// Level-info cells, [position][index].
constexpr engine::Cell kBatCounter{5, 0};   // 9 to 6 the wall the bat waits on, 1 to 5 chase over
constexpr engine::Cell kCometLanded{6, 0};  // 1 once the comet has landed
constexpr engine::Cell kCocktailsServed{9, 0};
// Frames of the safe's slots 1 to 5 (key k shows as frame k + 1).
constexpr engine::CellList kSafeSlots{22, 1, 5};
// 1 once key k was taken from the cabinet.
constexpr engine::CellList kKeysTaken{31, 1, 5};
static_assert(kSafeSlots.fits() && kKeysTaken.fits());

constexpr int kFirstCocktail = engine::item::cocktail1;
constexpr int kLastCocktail = engine::item::cocktail5;

// A find for the recipe book: the guest's page and the ingredient's slot.
struct Find {
  int guest = 0;
  int slot = 0;
};

struct Guest {
  int number;
  int wall;
  int wallObject;
  int closeUp;
  const char* prefix;
  const char* served;
  const char* standing;
  const char* sound;
  double volume;
  Find leftover;  // what a gone guest leaves for the recipe book, if anything
};

// By guest number 1 to 5.
inline const std::array<Guest, 5> kGuests{{
    {1, 3, 2, 33, "Mr Deer: ", "Mr Deer: Thank you, but I am more a meat person",
     "Mr Deer: Bring me a bloody mary tonight!", "deer1", 0.5, {}},
    {2, 3, 3, 13, "Mr Boar: ", "Mr Boar: Blurp", "Mr Boar: I am so hungry!", "boar", 0.5, {}},
    {3, 3, 1, 23, "Ms Pheasant: ", "Ms Pheasant: This smells a bit fishy",
     "Ms Pheasant: Are you ready for my photoshoot?", "pheasant1", 0.2, {2, 3}},
    {4, 4, 2, 14, "Mr Rabbit: ", "Mr Rabbit: Funny looking food",
     "Mr Rabbit: Do you believe in magic? Come see me tonight", "rabbit1", 1, {}},
    {5, 4, 3, 24, "Mrs Pigeon: ", "Mrs Pigeon: I\"m sorry, I don\"t eat pink food with eyes",
     "Mrs Pigeon: I need you to run my bath tonight!", "pigeon1", 1, {3, 2}},
}};

// The cocktails as wall 1 shows them, and as the desk close-up holds them.
constexpr std::array<std::pair<int, int>, 5> kCocktails{{{16, 42}, {17, 43}, {18, 44}, {19, 45}, {20, 46}}};

// The safe opens with the keys of pheasant, pigeon, rabbit, deer and boar in
// slots 1 to 5, as slot frames (item number minus 99).
constexpr std::array<int, 5> kSafeCombination{4, 6, 5, 2, 3};

// The wall the bat waits on for each value of the bat counter from 9 down to 6.
constexpr std::array<std::pair<int, int>, 4> kBatWalls{{{9, 3}, {8, 1}, {7, 4}, {6, 2}}};

constexpr std::array<engine::ParallaxRow, 11> kParallax{{{4, 5, 1, "muur", 2},
                                                        {4, 5, 2, "lamp", 1},
                                                        {4, 5, 3, "tafel", 1},
                                                        {1, 4, 2, "binnen", 2},
                                                        {3, 4, 1, "buiten1", 3},
                                                        {3, 4, 2, "buiten2", 2},
                                                        {3, 5, 1, "buiten1", 3},
                                                        {3, 5, 2, "buiten2", 2},
                                                        {23, 4, 2, "buiten2", 2},
                                                        {23, 5, 2, "buiten2", 2},
                                                        {2, 3, 1, "muur", 2}}};

// Objects shown up close and on their wall.
constexpr std::array<engine::Copy, 8> kCopies{{
    {13, 1, 3, 3},   // the boar
    {23, 1, 3, 1},   // the pheasant
    {33, 1, 3, 2},   // the deer
    {14, 1, 4, 2},   // the rabbit
    {24, 1, 4, 3},   // the pigeon
    {21, 3, 1, 7},   // the phone
    {22, 1, 2, 8},   // the safe
    {21, 9, 1, 9},   // the desk lamp
}};

inline std::string numbered(const char* name, int k) { return name + std::to_string(k); }

}  // namespace lobby
