// Items of the inventory: their numbers by name, and the names the panel and
// the speech bar show for them.
#pragma once

#include <string>

namespace engine::item {

constexpr int none = 0;
constexpr int seed = 1;
constexpr int butterfly = 2;
constexpr int knife = 3;
constexpr int tabascoInGlass = 4;
constexpr int glass = 5;
constexpr int poisonousPowder = 6;
constexpr int poisonousSeeds = 7;
constexpr int matches = 8;
constexpr int poison = 9;
constexpr int water8dl = 10;
constexpr int boarShit = 11;
constexpr int opiumPipe = 12;
constexpr int lettuce = 13;
constexpr int candle = 14;
constexpr int opium = 15;
constexpr int key16 = 16;
constexpr int hammer = 17;
constexpr int brush = 19;
constexpr int bullet = 20;
constexpr int brushWithBlood = 21;
constexpr int owlMask = 22;
constexpr int crowMask = 23;
constexpr int hat24 = 24;
constexpr int magnifyingGlass = 25;
constexpr int key26 = 26;
constexpr int key27 = 27;
constexpr int pistol = 28;
constexpr int key29 = 29;
constexpr int twoOfHearts31 = 31;
constexpr int fourOfDiamonds32 = 32;
constexpr int fiveOfClubs = 33;
constexpr int aceOfClubs34 = 34;
constexpr int eightOfDiamonds = 35;
constexpr int kingOfSpades = 36;
constexpr int eye = 37;
constexpr int stagBeetle = 41;
constexpr int cocktail1 = 42;
constexpr int cocktail2 = 43;
constexpr int cocktail3 = 44;
constexpr int cocktail4 = 45;
constexpr int cocktail5 = 46;
constexpr int cocktail6 = 47;
constexpr int tabascoInCanteen = 48;
constexpr int emptyCanteen = 49;
constexpr int wodka = 50;
constexpr int bloodInCanteen = 51;
constexpr int emptyBucket = 52;
constexpr int bucketWithWater = 53;
constexpr int bloodyMary = 54;
constexpr int bloodInGlass = 55;
constexpr int cabinetKey = 56;
constexpr int toiletPaper = 57;
constexpr int sandwich = 58;
constexpr int triangleStone = 60;
constexpr int hat61 = 61;
constexpr int sword = 62;
constexpr int dryGlassPlate = 70;
constexpr int wetGlassPlate = 71;
constexpr int photoOnGlassPlate72 = 72;
constexpr int photoOnGlassPlate73 = 73;
constexpr int photoOnGlassPlate74 = 74;
constexpr int smallRollingPin = 78;
constexpr int smallAxe = 79;
constexpr int smallTorch = 80;
constexpr int photoLiquid = 81;
constexpr int twoOfHearts82 = 82;
constexpr int fourOfDiamonds83 = 83;
constexpr int aceOfClubs84 = 84;
constexpr int knife85 = 85;
constexpr int ring = 86;
constexpr int key87 = 87;
constexpr int key88 = 88;
constexpr int key89 = 89;
constexpr int corn = 90;
constexpr int pieceOfPaper91 = 91;
constexpr int pieceOfPaper92 = 92;
constexpr int key93 = 93;
constexpr int key94 = 94;
constexpr int key95 = 95;
constexpr int key96 = 96;
constexpr int key97 = 97;

// The lobby's keys to the guests' rooms: item 100 + guest.
constexpr int roomKey(int guest) { return 100 + guest; }

// The name shown for an item; "???" for one without a name.
std::string name(int number);
// Whether the item has a name of its own in the table (numbers 0 to 130).
bool named(int number);

}  // namespace engine::item
