/*
 * Checks the progress tables on their own, without a shell or driver: their shapes, what a save
 * merges, what a reset clears and what survives the trip through JSON. The tests take tables from
 * freshTables() or playedTables(), change them and read them back. The tables and their rows sit
 * behind shared pointers, so some tests compare the pointers too, to tell an object that was
 * replaced from one changed in place. For loading, toStore() output is damaged or reshaped and
 * given to fromStore(), whose returned note is empty when nothing had to be ignored.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "shell/progress.h"

namespace {

using shell::Tables;

// initial() has to come first because it supplies the ten zero stars, which resetGame() leaves as
// they are.
Tables freshTables() {
  Tables t = Tables::initial();
  t.resetGame();
  return t;
}

// Says nothing about the shape: a table without rows also passes. Use expectFreshShape() where the
// size matters.
bool allZero(const shell::LevelRows& rows) {
  for (const auto& row : rows)
    for (double v : row)
      if (v != 0) return false;
  return true;
}

// Ten levels of 140 rows by 106 columns. A failed ASSERT leaves only this helper, so the calling
// test goes on with its next line.
void expectFreshShape(const shell::LevelTable& table) {
  ASSERT_EQ(table.size(), 10u);
  for (const auto& rows : table) {
    ASSERT_EQ(rows->size(), 140u);
    for (const auto& row : *rows) ASSERT_EQ(row.size(), 106u);
  }
}

TEST(Progress, InitialAndFreshTables) {
  Tables t = Tables::initial();
  // The record starts with 20 slots and has 15 after a reset, so code must not count on slots 15
  // to 19.
  EXPECT_EQ(*t.progress, shell::Record(std::vector<int>(20, 0)));
  EXPECT_EQ(*t.stars, std::vector<int>(10, 0));

  (*t.stars)[3] = 2;
  t.resetGame();
  EXPECT_EQ(*t.progress, shell::Record(std::vector<int>(15, 0)));
  expectFreshShape(*t.levels);
  expectFreshShape(*t.extra);
  for (const auto& rows : *t.levels) EXPECT_TRUE(allZero(*rows));
  ASSERT_EQ(t.invent->size(), 10u);
  for (const auto& row : *t.invent) EXPECT_EQ(*row, std::vector<int>(103, 0));
  EXPECT_EQ((*t.stars)[3], 2);
}

TEST(Progress, EntriesBeyondTheEndReadAsZero) {
  shell::Record r = std::vector<int>(15, 0);
  // The path goes on below a plain number, which also reads as 0 instead of failing.
  EXPECT_EQ(shell::entry(r, {10, 2, 1}), 0);  // slot 10 still holds 0
  // ensureArray() turns the slot into an array of at least the given length and returns it, so
  // calls nest: slot 10 gets 9 entries, its entry 2 gets 9 of its own, and number 1 of those is
  // set.
  shell::ensureArray(shell::ensureArray(r, 10, 9), 2, 9)[1] = 1;
  EXPECT_EQ(shell::entry(r, {10, 2, 1}), 1);
  EXPECT_EQ(shell::entry(r, {10, 2, 40}), 0);
  EXPECT_EQ(shell::entry(r, {10, 30}), 0);
  EXPECT_EQ(shell::entry(r, {40}), 0);
  // An existing array grows and keeps what it holds.
  shell::ensureArray(r, 10, 12);
  EXPECT_EQ(r[10].size(), 12u);
  EXPECT_EQ(shell::entry(r, {10, 2, 1}), 1);
}

// One game per result; each game saves its level a few times, as every view shown does.
struct StarHistory {
  std::string title;
  std::vector<int> results;  // 0: the game did not cook the dish
  int expected;
};

// The results do not rank by size. A 3 stays whatever follows, and a 1 never replaces a higher
// result, but 2 and 4 replace each other, so the later one counts. The history 1, 2, 4, 2
// therefore goes 1, 2, 4 and back to 2, while 1, 3, 2 stops at 3.
const std::vector<StarHistory> kStarHistories = {
    {"1, 2, 4, 2 ends at 2", {1, 2, 4, 2}, 2},
    {"3 then 4 ends at 3", {3, 4}, 3},
    {"4 then 1 ends at 4", {4, 1}, 4},
    {"2 then 4 ends at 4", {2, 4}, 4},
    {"1, 3, 2 ends at 3", {1, 3, 2}, 3},
    {"2 then 1 ends at 2", {2, 1}, 2},
    {"a game without the dish changes nothing", {4, 0}, 4},
    {"no dish at all leaves 0", {0}, 0},
};

TEST(Progress, StarsKeepTheBestDishOverGames) {
  constexpr int kGuest = 3;
  for (const StarHistory& h : kStarHistories) {
    SCOPED_TRACE(h.title);
    Tables t = freshTables();
    for (int result : h.results) {
      // Each result is a game of its own: the reset clears the dishes in the progress record,
      // while the stars carry over to the next round.
      t.resetGame();
      // Dishes live in progress slot 11, indexed by guest. For a result of 0 the slot stays a
      // plain number, as in a game that never reached the kitchen.
      if (result > 0) shell::ensureArray(*t.progress, 11, 9)[kGuest] = result;
      // The same dish is merged three times, so merging has to give the same star however often a
      // game saves.
      for (int position : {1, 2, 11}) t.saveGame(kGuest, nullptr, nullptr, nullptr, position);
    }
    EXPECT_EQ((*t.stars)[kGuest], h.expected);
    for (int g = 0; g < 10; ++g) {
      if (g != kGuest) {
        EXPECT_EQ((*t.stars)[g], 0) << g;
      }
    }
  }
}

TEST(Progress, StarsMergeOnlyWhenResultsExist) {
  Tables t = freshTables();
  (*t.stars)[8] = 1;  // the owner's special
  // Slot 11 is still a plain 0 here, so there is nothing to merge and the star set by hand must
  // stay.
  t.saveGame(2, nullptr, nullptr, nullptr, 4);
  EXPECT_EQ(*t.stars, (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 1, 0}));
  // A dish cooked in the kitchen reaches the stars at the next save of any level.
  shell::ensureArray(*t.progress, 11, 11)[5] = 4;
  // Level 6 is saved but guest 5 gets the star: the merge goes through all the results, not just
  // the saved level's.
  t.saveGame(6, nullptr, nullptr, nullptr, 1);
  EXPECT_EQ((*t.stars)[5], 4);
}

TEST(Progress, SaveGameMergesRowsAndPositions) {
  Tables t = freshTables();
  shell::LevelRows rows(140, std::vector<double>(106, 0));
  rows[11][20] = 3;
  shell::LevelRows info(140, std::vector<double>(106, 0));
  info[2][0] = 7;
  // After the level come its rows, its extra rows, the inventory and the position. The position
  // goes to the progress slot of the level, and slot 8 takes the number of the level saved last.
  t.saveGame(4, &rows, &info, nullptr, 11);
  EXPECT_EQ((*(*t.levels)[4])[11][20], 3);
  EXPECT_EQ((*(*t.extra)[4])[2][0], 7);
  EXPECT_EQ(shell::entry(*t.progress, {4}), 11);
  EXPECT_EQ(shell::entry(*t.progress, {8}), 4);

  // Nulls and -1 change nothing but the last level played.
  t.saveGame(5, nullptr, nullptr, nullptr, -1);
  EXPECT_EQ(shell::entry(*t.progress, {5}), 0);
  EXPECT_EQ(shell::entry(*t.progress, {8}), 5);
  EXPECT_EQ((*(*t.levels)[4])[11][20], 3);

  // The table's own row handed back stays the same object.
  auto own = (*t.levels)[4];
  (*own)[1][1] = 2;
  // Source and target are the same rows. If the save put a copy in their place, whoever still
  // holds own would write to rows the tables no longer use.
  t.saveGame(4, own.get(), nullptr, nullptr, -1);
  EXPECT_EQ((*t.levels)[4], own);

  // Row 139 and column 105 are the last valid cell. The two calls further down are one row and one
  // level too far and pass by returning without harm.
  t.saveOtherLevel(2, 139, 105, 4);
  EXPECT_EQ((*(*t.levels)[2])[139][105], 4);
  t.saveOtherLevel(2, 140, 0, 4);  // off the table: ignored
  t.saveOtherLevel(10, 0, 0, 4);
}

TEST(Progress, LobbyAndFinaleShareOneInventory) {
  struct Case {
    int saved;
    int partner;
  };
  // Tried in both directions, because either of the two levels may be the one that saves.
  for (Case c : {Case{6, 7}, Case{7, 6}}) {
    SCOPED_TRACE(c.saved);
    Tables t = freshTables();
    const std::vector<int> items = {12, 40, 0, 7};  // the engine's own row length
    t.saveGame(c.saved, nullptr, nullptr, &items, -1);
    // The row takes the length it is given, 4 here instead of the fresh 103, so readers must not
    // assume 103 entries.
    EXPECT_EQ(*(*t.invent)[c.saved], items);
    EXPECT_EQ(*(*t.invent)[c.partner], items);
    // One row: a change through either level is seen by the other.
    (*(*t.invent)[c.partner])[2] = 9;
    EXPECT_EQ((*(*t.invent)[c.saved])[2], 9);
    for (int l : {0, 1, 5, 8, 9}) EXPECT_EQ(*(*t.invent)[l], std::vector<int>(103, 0)) << l;
  }
  // Level 2 has no partner, so its neighbour 3 keeps a fresh row.
  Tables t = freshTables();
  const std::vector<int> items = {3};
  t.saveGame(2, nullptr, nullptr, &items, -1);
  EXPECT_EQ(*(*t.invent)[2], items);
  EXPECT_EQ(*(*t.invent)[3], std::vector<int>(103, 0));
}

TEST(Progress, ResetOfOneLevelTouchesOnlyThatLevel) {
  Tables t = freshTables();
  for (int l : {2, 3}) {
    (*(*t.levels)[l])[1][1] = 5;
    (*(*t.extra)[l])[1][1] = 6;
    (*(*t.invent)[l])[0] = 7;
  }
  (*t.progress)[2] = 11;
  (*t.progress)[8] = 2;
  (*t.stars)[2] = 3;
  // Copies of the pointers, not of the tables, to show below that a one-level reset works inside
  // the existing objects.
  const auto levelsBefore = t.levels;
  const auto progressBefore = t.progress;

  t.resetGame(2);
  EXPECT_TRUE(allZero(*(*t.levels)[2]));
  EXPECT_TRUE(allZero(*(*t.extra)[2]));
  EXPECT_EQ(*(*t.invent)[2], std::vector<int>(103, 0));
  EXPECT_EQ((*(*t.levels)[3])[1][1], 5);
  EXPECT_EQ((*(*t.extra)[3])[1][1], 6);
  EXPECT_EQ((*(*t.invent)[3])[0], 7);
  EXPECT_EQ(t.progress, progressBefore);
  // The position in progress slot 2 outlives the reset of level 2; only its rows, extra rows and
  // inventory are cleared.
  EXPECT_EQ(shell::entry(*t.progress, {2}), 11);
  EXPECT_EQ(t.levels, levelsBefore);
  EXPECT_EQ((*t.stars)[2], 3);
}

TEST(Progress, NewGameReplacesTheTablesButKeepsTheStars) {
  Tables t = freshTables();
  (*t.progress)[8] = 3;
  (*t.stars)[1] = 4;
  // Holding the old record keeps its memory in use, so the new one cannot land at the same address
  // and make the comparison below fail by chance.
  const auto oldProgress = t.progress;
  t.resetGame();
  EXPECT_NE(t.progress, oldProgress);  // screens built afterwards get the new record
  EXPECT_EQ(shell::entry(*t.progress, {8}), 0);
  EXPECT_EQ((*t.stars)[1], 4);
  t.resetStars();
  EXPECT_EQ(*t.stars, std::vector<int>(10, 0));
}

// A game in the middle: something in every table.
Tables playedTables() {
  // The values reach the edges that storing must handle: the very last cell (139, 105), a
  // fraction, a short inventory row and arrays nested two deep in the progress record.
  Tables t = freshTables();
  (*(*t.levels)[1])[11][20] = 3;
  (*(*t.levels)[7])[139][105] = 2;
  (*(*t.extra)[5])[4][2] = 0.5;
  *(*t.invent)[6] = {14, 0, 22};
  (*t.progress)[1] = 21;
  (*t.progress)[8] = 1;
  (*t.progress)[9] = 1;
  shell::ensureArray(shell::ensureArray(*t.progress, 10, 9), 1, 9)[1] = 1;
  shell::ensureArray(*t.progress, 11, 9)[1] = 3;
  shell::ensureArray(*t.progress, 12, 8)[1] = 1;
  *t.stars = {0, 3, 0, 0, 0, 0, 0, 0, 1, 0};
  return t;
}

// Compares what the pointers lead to, since two separately built Tables never share rows. Both
// must already have ten levels, as the indexing is unchecked.
void expectSameTables(const Tables& a, const Tables& b) {
  for (int l = 0; l < 10; ++l) {
    EXPECT_EQ(*(*a.levels)[l], *(*b.levels)[l]) << l;
    EXPECT_EQ(*(*a.extra)[l], *(*b.extra)[l]) << l;
    EXPECT_EQ(*(*a.invent)[l], *(*b.invent)[l]) << l;
  }
  EXPECT_EQ(*a.progress, *b.progress);
  EXPECT_EQ(*a.stars, *b.stars);
}

TEST(Progress, StoreRoundTrip) {
  const Tables played = playedTables();
  const nlohmann::json fields = played.toStore();
  for (const char* f : {"levelsArray", "extraArray", "inventArray", "progressArray", "starsArray"})
    EXPECT_TRUE(fields.contains(f)) << f;
  // Rows hold doubles, but whole numbers are written as integers; only a true fraction such as the
  // 0.5 below stays a float.
  EXPECT_TRUE(fields["levelsArray"][1][11][20].is_number_integer());
  // Only what is not zero is written: rows end at their last number, levels at their last row.
  EXPECT_EQ(fields["levelsArray"][0], nlohmann::json::array());
  // The last used row is 11, so 12 rows are written. Row 10 before it becomes an empty array to
  // keep the index, and row 11 ends at column 20 with 21 numbers.
  EXPECT_EQ(fields["levelsArray"][1].size(), 12u);
  EXPECT_EQ(fields["levelsArray"][1][10], nlohmann::json::array());
  EXPECT_EQ(fields["levelsArray"][1][11].size(), 21u);
  EXPECT_EQ(fields["levelsArray"][7][139].size(), 106u);
  EXPECT_TRUE(fields["extraArray"][5][4][2].is_number_float());
  EXPECT_TRUE(fields["progressArray"][10][1][1].is_number_integer());
  EXPECT_EQ(fields["inventArray"][6], nlohmann::json({14, 0, 22}));

  Tables loaded = freshTables();
  // Going through text gives the number types a parser produces, not the ones toStore() happened
  // to build.
  EXPECT_EQ(loaded.fromStore(nlohmann::json::parse(fields.dump())), "");
  expectSameTables(loaded, played);
}

struct DamagedSave {
  std::string title;
  // Edits a copy of a good save in place; check then looks at the tables loaded from it.
  std::function<void(nlohmann::json&)> damage;
  std::function<void(const Tables&)> check;
};

// Damage costs the smallest unit that can be dropped, and that unit differs by field: a whole row
// for levels and inventory, a single entry for the progress record and the stars. Several checks
// therefore also read an undamaged value nearby, which must have loaded.
const std::vector<DamagedSave> kDamagedSaves = {
    {"an older build's smaller tables",
     [](nlohmann::json& f) {
       nlohmann::json levels = nlohmann::json::array();
       // Eight levels of 100 rows by 80 columns. They load into the current shape, and the cells
       // they do not cover read 0.
       for (int l = 0; l < 8; ++l) levels.push_back(nlohmann::json(std::vector<std::vector<int>>(100, std::vector<int>(80, 0))));
       levels[1][11][20] = 3;
       f["levelsArray"] = levels;
       f["starsArray"] = {0, 3, 0, 0, 0, 0};
     },
     [](const Tables& t) {
       expectFreshShape(*t.levels);
       EXPECT_EQ((*(*t.levels)[1])[11][20], 3);
       EXPECT_EQ((*(*t.levels)[7])[139][105], 0);  // beyond the old shape
       EXPECT_EQ(*t.stars, (std::vector<int>{0, 3, 0, 0, 0, 0, 0, 0, 0, 0}));
       EXPECT_EQ((*(*t.extra)[5])[4][2], 0.5);
     }},
    {"a string in a row of frames",
     [](nlohmann::json& f) {
       // The text in column 5 also costs the 3 in column 20 of the same row, while row 12 loads.
       f["levelsArray"][1][11][5] = "open";
       f["levelsArray"][1][12][0] = 6;
     },
     [](const Tables& t) {
       EXPECT_EQ((*(*t.levels)[1])[11], std::vector<double>(106, 0));  // the whole row stays fresh
       EXPECT_EQ((*(*t.levels)[1])[12][0], 6);
       EXPECT_EQ((*(*t.levels)[7])[139][105], 2);
     }},
    {"a level that is not a table",
     [](nlohmann::json& f) { f["extraArray"][5] = 0; },
     [](const Tables& t) {
       expectFreshShape(*t.extra);
       EXPECT_TRUE(allZero(*(*t.extra)[5]));
       EXPECT_EQ((*(*t.levels)[1])[11][20], 3);
     }},
    {"strings and nulls in the progress record",
     [](nlohmann::json& f) {
       f["progressArray"][1] = "21";
       // Here only the bad entry is lost: 0, "3", 4 loads as 0, 0, 4. Text is never converted,
       // even when it spells a number.
       f["progressArray"][11] = {0, "3", 4};
       f["progressArray"][10][1] = nullptr;
     },
     [](const Tables& t) {
       EXPECT_EQ(shell::entry(*t.progress, {1}), 0);
       EXPECT_EQ(shell::entry(*t.progress, {8}), 1);
       EXPECT_EQ(shell::entry(*t.progress, {11, 1}), 0);
       EXPECT_EQ(shell::entry(*t.progress, {11, 2}), 4);
       EXPECT_EQ(shell::entry(*t.progress, {10, 1, 1}), 0);
       EXPECT_EQ(shell::entry(*t.progress, {12, 1}), 1);
     }},
    {"an array where a number belongs",
     [](nlohmann::json& f) { f["progressArray"][8] = {1}; },
     [](const Tables& t) {
       EXPECT_EQ(shell::entry(*t.progress, {8}), 0);
       EXPECT_EQ(shell::entry(*t.progress, {9}), 1);
     }},
    {"a progress record of an older length",
     [](nlohmann::json& f) {
       // Twenty slots, the length initial() gives; loading cuts the record to 15 and keeps slot 8.
       f["progressArray"] = std::vector<int>(20, 0);
       f["progressArray"][8] = 2;
     },
     [](const Tables& t) {
       EXPECT_EQ(t.progress->size(), 15u);
       EXPECT_EQ(shell::entry(*t.progress, {8}), 2);
     }},
    {"a short progress record",
     [](nlohmann::json& f) { f["progressArray"] = {0, 4}; },
     [](const Tables& t) {
       EXPECT_EQ(t.progress->size(), 15u);
       EXPECT_EQ(shell::entry(*t.progress, {1}), 4);
       EXPECT_EQ(shell::entry(*t.progress, {8}), 0);
     }},
    {"an inventory row with a name in it",
     [](nlohmann::json& f) {
       f["inventArray"][6] = {14, "key"};
       // 1.5 is not whole and drops the row, while the 2.0 on the next line counts as the integer
       // 2.
       f["inventArray"][2] = {5, 1.5};
       f["inventArray"][3] = {5, 2.0};
     },
     [](const Tables& t) {
       EXPECT_EQ(*(*t.invent)[6], std::vector<int>(103, 0));
       EXPECT_EQ(*(*t.invent)[2], std::vector<int>(103, 0));
       EXPECT_EQ((*(*t.invent)[3])[1], 2);
     }},
    {"stars with a string and a fraction",
     [](nlohmann::json& f) { f["starsArray"] = {0, "3", 2.5, 4, 0, 0, 0, 0, 1, 0, 7}; },
     [](const Tables& t) { EXPECT_EQ(*t.stars, (std::vector<int>{0, 0, 0, 4, 0, 0, 0, 0, 1, 0})); }},
    {"missing fields",
     [](nlohmann::json& f) {
       // The two missing fields end differently: the stars keep what the tables held before
       // loading, and the extra rows stay fresh.
       f.erase("starsArray");
       f.erase("extraArray");
     },
     [](const Tables& t) {
       EXPECT_EQ((*t.stars)[4], 2);  // the stars held before loading
       EXPECT_TRUE(allZero(*(*t.extra)[5]));
       EXPECT_EQ((*(*t.levels)[1])[11][20], 3);
     }},
    {"fields of the wrong type",
     [](nlohmann::json& f) {
       f["progressArray"] = 5;
       f["levelsArray"] = "none";
     },
     [](const Tables& t) {
       EXPECT_EQ(*t.progress, shell::Record(std::vector<int>(15, 0)));
       EXPECT_TRUE(allZero(*(*t.levels)[1]));
       EXPECT_EQ(*(*t.invent)[6], (std::vector<int>{14, 0, 22}));
     }},
};

TEST(Progress, DamagedSavesLoadWhatCanBeRead) {
  const nlohmann::json good = playedTables().toStore();
  for (const DamagedSave& s : kDamagedSaves) {
    SCOPED_TRACE(s.title);
    // A new copy for each case, so that one case's damage does not reach the next.
    nlohmann::json fields = good;
    s.damage(fields);
    Tables t = freshTables();
    (*t.stars)[4] = 2;
    const std::string ignored = t.fromStore(fields);
    EXPECT_FALSE(ignored.empty());
    // The note has to fit on one line, whatever was wrong with the save.
    EXPECT_EQ(ignored.find('\n'), std::string::npos);
    s.check(t);
  }
}

// Saves of every build so far load whole, whatever they leave out: what is
// missing reads 0, and none of it is worth a note.
TEST(Progress, ShortRowsAndLevelsOfOlderAndNewerSavesLoadWithoutANote) {
  const nlohmann::json compact = playedTables().toStore();
  nlohmann::json full = compact;  // the form of earlier builds: every cell written
  for (const char* field : {"levelsArray", "extraArray"})
    full[field] = std::vector<std::vector<std::vector<int>>>(10, std::vector<std::vector<int>>(140, std::vector<int>(106, 0)));
  full["levelsArray"][1][11][20] = 3;
  full["levelsArray"][7][139][105] = 2;
  full["extraArray"][5][4][2] = 0.5;
  nlohmann::json fewer = compact;  // levels and rows cut short by hand
  // Level 9 moves down to index 8, which changes no value because both levels are empty; only the
  // count drops from 10 to 9.
  fewer["levelsArray"].erase(8);
  fewer["levelsArray"][1][11] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 3};
  for (const auto& [title, fields] : {std::pair{"compact", compact}, {"full", full}, {"fewer", fewer}}) {
    SCOPED_TRACE(title);
    Tables t = freshTables();
    EXPECT_EQ(t.fromStore(nlohmann::json::parse(fields.dump())), "");
    expectSameTables(t, playedTables());
    expectFreshShape(*t.levels);
    // checkCarriedSave() has to agree with fromStore(): a save that loads without a note must pass
    // it as well.
    EXPECT_EQ(shell::checkCarriedSave(fields), "");
  }
}

TEST(Progress, SaveThatIsNotAnObjectChangesNothing) {
  Tables t = playedTables();
  EXPECT_FALSE(t.fromStore(nlohmann::json::array({1, 2})).empty());
  // The tables keep the played game; a save refused as a whole must not leave them reset to a
  // fresh one.
  expectSameTables(t, playedTables());
}

}  // namespace
