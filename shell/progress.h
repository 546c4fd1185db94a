// The five progress tables of a game, their fresh values, the merge of what the
// room engine hands back, and their form in the local store.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell {

constexpr int kLevels = 10;
constexpr int kPositions = 140;
constexpr int kObjects = 106;
constexpr int kInventorySlots = 103;
constexpr int kProgressSlots = 15;
constexpr int kStars = 10;
constexpr int kBestStar = 4;  // the best result a dish can have

// One level's rows: a number per position and object.
using LevelRows = std::vector<std::vector<double>>;                 // kPositions x kObjects
using LevelTable = std::vector<std::shared_ptr<LevelRows>>;        // kLevels, shared with the room engine
using InventoryTable = std::vector<std::shared_ptr<std::vector<int>>>;  // kLevels rows of item numbers
// The progress record: numbers, and at slots 10 to 12 arrays made on first use.
using Record = nlohmann::json;

// Reads entries that may lie beyond an array's end (or in a slot that still holds
// 0): those count as 0.
double entry(const Record& r, std::initializer_list<int> path);
// A cell of a level's table of rows; missing rows and cells read 0.
double entry(const LevelRows& rows, int position, int index);
// The tables hold what a save file held, which can be any number a double can:
// the game reads whole numbers from them only through these. A value that is
// not a whole number within [lo, hi] reads as `otherwise`.
int wholeIn(double v, int lo, int hi, int otherwise);
int wholeEntry(const Record& r, std::initializer_list<int> path, int lo, int hi, int otherwise = 0);
// Any whole number an int holds (a frame, a count, an item number); anything else reads 0.
int whole(double v);
// A place kept in a table (a card laid on a board): a finite number within
// [lo, hi], else `otherwise`.
double placeIn(double v, double lo, double hi, double otherwise);
// A clip's stored frame: anything but a whole number from 1 up shows frame 1.
int storedFrame(double v);
// Makes sure r[slot] is an array of at least `size` entries (0 becomes an array of zeros).
Record& ensureArray(Record& r, int slot, int size);

// The tables as the store keeps them, copied out of play: rows without their
// trailing zeros, levels without their empty rows at the end. Made on the game
// thread in well under a millisecond, it can become JSON on another.
struct StoredTables {
  std::vector<std::vector<std::vector<double>>> levels, extra;
  std::vector<std::vector<int>> invent;
  Record progress;
  std::vector<int> stars;

  // The five fields of the local store.
  nlohmann::json toStore() const;
};

struct Tables {
  std::shared_ptr<LevelTable> levels;      // levelsArray
  std::shared_ptr<LevelTable> extra;       // extraArray
  std::shared_ptr<InventoryTable> invent;  // inventArray
  std::shared_ptr<Record> progress;        // progressArray
  std::shared_ptr<std::vector<int>> stars; // starsArray

  // What the shell holds before play begins: progress of 20 zeros, stars of 10 zeros.
  static Tables initial();

  // Fresh tables; only `level` when it is 0 or more (then the progress record stays).
  // The stars are never touched here.
  void resetGame(int level = -1);
  void resetStars();

  // Merges what the room engine hands back; null pointers and -1 mean no change.
  void saveGame(int level, const LevelRows* levelRow, const LevelRows* infoRow, const std::vector<int>* inventoryRow,
                int position);
  void saveOtherLevel(int level, int position, int object, double frame);

  StoredTables stored() const;
  // The five fields of the local store: stored().toStore().
  nlohmann::json toStore() const;
  // Takes what can be read from stored fields over the present tables; rows that are
  // missing or malformed keep their fresh values. Returns what was ignored (empty: nothing).
  std::string fromStore(const nlohmann::json& fields);
};

// A save that the player brings in is checked whole before it replaces
// anything: the five fields of the store, each of the shape this game writes.
// Empty when it is one; else what is wrong with it.
std::string checkCarriedSave(const nlohmann::json& fields);

}  // namespace shell
