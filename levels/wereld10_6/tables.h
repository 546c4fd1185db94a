// The lobby's fixed data: where the guests stand and what they say, which
// progress slots and level-info entries the lobby reads, its parallax rows.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "shell/progress.h"

namespace lobby {

// Progress record slots.
constexpr int kLobbySlot = 6;  // the lobby's saved position
constexpr int kDaySlot = 9;
constexpr int kMainIngredientSlot = 10;
constexpr int kDishSlot = 11;
constexpr int kDinnerServedSlot = 12;

// Level-info entries, as [position][index].
constexpr int kBatEntry = 5;        // [5][0]: 9 to 6 the wall the bat waits on, 1 to 5 chase over
constexpr int kCometEntry = 6;      // [6][0]: 1 once the comet has landed
constexpr int kCocktailEntry = 9;   // [9][0]: guests served a cocktail
constexpr int kSafeEntry = 22;      // [22][k]: the frame of safe slot k
constexpr int kCabinetEntry = 31;   // [31][k]: 1 once key k was taken

constexpr int kFirstKey = 100;  // key k is item 100 + k
constexpr int kFirstCocktail = 42;
constexpr int kLastCocktail = 46;
constexpr int kRecipeBook = 10;  // menu code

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

struct Layer {
  int position;
  int object;
  int slot;
  const char* child;
  double factor;
};
constexpr std::array<Layer, 11> kParallax{{{4, 5, 1, "muur", 2},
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

inline std::string numbered(const char* name, int k) { return name + std::to_string(k); }

}  // namespace lobby
