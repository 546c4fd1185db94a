/*
 * Turns an item number into the name shown to the player, through a fixed table whose index is the
 * number itself. An entry put in or taken out in the middle would therefore rename the items after
 * it. The table must stay filled to its declared size, because a missing initializer becomes a
 * null pointer, from which no std::string can be made. Names are not unique: 16, 26 and 27 are all
 * "key", so code that has to tell items apart must compare numbers.
 */
#include "engine/items.h"

#include <array>

namespace engine::item {

namespace {

// Item names by item number; numbers past the end have none.
constexpr std::array<const char*, 131> kNames = {
    "???",                   // 0
    "seed",                  // 1
    "butterfly",             // 2
    "knife",                 // 3
    "tabasco",               // 4
    "glass",                 // 5
    "poisonous powder",      // 6
    "poisonous seeds",       // 7
    "matches",               // 8
    "poison",                // 9
    "8 dl water",            // 10
    "boar shit",             // 11
    "opium pipe",            // 12
    "lettuce",               // 13
    "candle",                // 14
    "opium",                 // 15
    "key",                   // 16
    "hammer",                // 17
    "???",                   // 18
    "brush",                 // 19
    "bullet",                // 20
    "brush with blood",      // 21
    "owl mask",              // 22
    "crow mask",             // 23
    "hat",                   // 24
    "magnifying glass",      // 25
    "key",                   // 26
    "key",                   // 27
    "pistol",                // 28
    "key",                   // 29
    "???",                   // 30
    "2 of hearts",           // 31
    "4 of diamonds",         // 32
    "5 of clubs",            // 33
    "ace of clubs",          // 34
    "8 of diamonds",         // 35
    "king of spades",        // 36
    "eye",                   // 37
    "???",                   // 38
    "???",                   // 39
    "???",                   // 40
    "stag beetle",           // 41
    "shrimp cocktail",       // 42
    "shrimp cocktail",       // 43
    "shrimp cocktail",       // 44
    "shrimp cocktail",       // 45
    "shrimp cocktail",       // 46
    "shrimp cocktail",       // 47
    "tabasco",               // 48
    "empty canteen",         // 49
    "wodka",                 // 50
    "blood",                 // 51
    "empty bucket",          // 52
    "bucket with water",     // 53
    "glass",                 // 54
    "blood",                 // 55
    "key",                   // 56
    "toilet paper",          // 57
    "sandwich",              // 58
    "???",                   // 59
    "triangle stone",        // 60
    "hat",                   // 61
    "sword",                 // 62
    "???",                   // 63
    "???",                   // 64
    "???",                   // 65
    "???",                   // 66
    "???",                   // 67
    "???",                   // 68
    "???",                   // 69
    "dry glass plate",       // 70
    "wet glass plate",       // 71
    "photo on glass plate",  // 72
    "photo on glass plate",  // 73
    "photo on glass plate",  // 74
    "???",                   // 75
    "???",                   // 76
    "???",                   // 77
    "small rolling pin",     // 78
    "small axe",             // 79
    "small torch",           // 80
    "photo liquid",          // 81
    "2 of hearts",           // 82
    "4 of diamonds",         // 83
    "ace of clubs",          // 84
    "knife",                 // 85
    "ring",                  // 86
    "key",                   // 87
    "key",                   // 88
    "key",                   // 89
    "corn",                  // 90
    "piece of paper",        // 91
    "piece of paper",        // 92
    "key",                   // 93
    "key",                   // 94
    "key",                   // 95
    "key",                   // 96
    "key",                   // 97
    "???", "???", "???", "???", "???", "???", "???", "???", "???", "???", "???",  // 98-108
    "???", "???", "???", "???", "???", "???", "???", "???", "???", "???", "???",  // 109-119
    "???", "???", "???", "???", "???", "???", "???", "???", "???", "???", "???",  // 120-130
};

}  // namespace

bool named(int number) { return number >= 0 && number < static_cast<int>(kNames.size()); }

std::string name(int number) { return named(number) ? kNames[static_cast<size_t>(number)] : "???"; }

}  // namespace engine::item
