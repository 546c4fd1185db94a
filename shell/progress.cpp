/*
 * Builds, resets, merges and stores a game's progress tables. Play works on shared row objects:
 * saveGame puts the rows handed back into the tables, notes position and last level in the record,
 * then merges dish results into the stars. Saving first makes a trimmed deep copy and turns that
 * into JSON. Loading goes through fromStore, which handles each field apart, keeps what fits and
 * returns notes on the rest. checkCarriedSave accepts or refuses a save as a whole and changes
 * nothing, so it belongs before fromStore.
 */
#include "shell/progress.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>

#include "shell/codes.h"
#include "shell/dishes.h"

namespace shell {

namespace {

// Also the longest record a carried save may have: one stored before a full reset still has 20
// slots, while a full reset starts again from 15.
constexpr int kInitialRecordSlots = 20;

std::shared_ptr<LevelRows> freshLevelRows() {
  return std::make_shared<LevelRows>(kPositions, std::vector<double>(kObjects, 0));
}

std::shared_ptr<std::vector<int>> freshInventoryRow() { return std::make_shared<std::vector<int>>(kInventorySlots, 0); }

std::shared_ptr<LevelTable> freshLevelTable() {
  auto table = std::make_shared<LevelTable>(kLevels);
  for (auto& rows : *table) rows = freshLevelRows();
  return table;
}

std::shared_ptr<InventoryTable> freshInventoryTable() {
  auto table = std::make_shared<InventoryTable>(kLevels);
  for (auto& row : *table) row = freshInventoryRow();
  return table;
}

std::shared_ptr<Record> zeroRecord(int slots) { return std::make_shared<Record>(Record(std::vector<int>(slots, 0))); }

std::shared_ptr<std::vector<int>> freshStars() { return std::make_shared<std::vector<int>>(kStars, 0); }

// A slot of the record, padding the record with zeros up to it.
Record& slotOf(Record& r, int slot) {
  if (!r.is_array()) r = Record::array();
  while (r.size() <= static_cast<size_t>(slot)) r.push_back(0);
  // The reference points into the record's array, so it holds only until that array grows again; a
  // caller must pass a slot of 0 or more.
  return r[static_cast<size_t>(slot)];
}

bool validLevel(int level) { return level >= 0 && level < kLevels; }

// The lobby and the finale carry one inventory between them.
int inventoryPartner(int level) {
  if (level == shell::level::lobby) return shell::level::finale;
  if (level == shell::level::finale) return shell::level::lobby;
  return -1;
}

// Keeps the table's own row object when the engine hands that very row back.
template <class Row>
std::shared_ptr<Row> adopt(const std::shared_ptr<Row>& present, const Row& given) {
  // Keeping the same object costs no copy and leaves other holders of the row in step with the
  // table; any other row is copied, so the caller's own stays apart from the table.
  if (present.get() == &given) return present;
  return std::make_shared<Row>(given);
}

// ---------------------------------------------------------------------------
// The store form: whole numbers are written as integers.

nlohmann::json number(double v) {
  // Below 9.0e15 a double holds whole numbers exactly and the cast fits int64_t. So 3.0 is written
  // as 3 while 2.5 stays as it is; NaN fails the first test and infinity the second.
  if (std::nearbyint(v) == v && std::abs(v) < 9.0e15) return static_cast<int64_t>(v);
  return v;
}

// The store keeps what is not zero: a row ends at its last number that is not
// 0, a level at its last row that is not empty, so an empty level is []. A
// reader takes what is missing as 0.
std::vector<std::vector<double>> storedRows(const LevelRows& rows) {
  std::vector<std::vector<double>> out;
  for (size_t p = 0; p < rows.size(); ++p) {
    const auto& row = rows[p];
    size_t end = row.size();
    while (end > 0 && row[end - 1] == 0) --end;
    if (end == 0) continue;
    // Growing only at a row with content leaves empty rows before it as [] and none after it: with
    // content in rows 0 and 3 alone, the result has four rows, the middle two empty.
    out.resize(p + 1);
    out[p].assign(row.begin(), row.begin() + static_cast<std::ptrdiff_t>(end));
  }
  return out;
}

nlohmann::json levelTableToStore(const std::vector<std::vector<std::vector<double>>>& table) {
  nlohmann::json levels = nlohmann::json::array();
  for (const auto& rows : table) {
    // Made as an array at once, since a default JSON value is null and an empty level would then
    // read back as malformed.
    nlohmann::json level = nlohmann::json::array();
    for (const auto& row : rows) {
      nlohmann::json cells = nlohmann::json::array();
      for (double v : row) cells.push_back(number(v));
      level.push_back(std::move(cells));
    }
    levels.push_back(std::move(level));
  }
  return levels;
}

nlohmann::json recordToStore(const Record& r) {
  if (r.is_number()) return number(r.get<double>());
  if (!r.is_array()) return r;
  nlohmann::json out = nlohmann::json::array();
  for (const auto& e : r) out.push_back(recordToStore(e));
  return out;
}

// ---------------------------------------------------------------------------
// Reading a save: what fits is taken, the rest stays fresh and is noted.

class Notes {
 public:
  // Equal notes on a field are counted, not repeated, so a badly broken save still gives a short
  // text. Two cut rows and a malformed one give "levelsArray: long row cut (2), malformed row kept
  // fresh".
  void add(const std::string& field, const std::string& what, int count = 1) { counts_[field][what] += count; }

  std::string text() const {
    std::string out;
    for (const auto& [field, whats] : counts_) {
      if (!out.empty()) out += "; ";
      out += field + ":";
      bool first = true;
      for (const auto& [what, count] : whats) {
        out += first ? " " : ", ";
        first = false;
        out += count == 1 ? what : what + " (" + std::to_string(count) + ")";
      }
    }
    return out;
  }

 private:
  std::map<std::string, std::map<std::string, int>> counts_;
};

bool allNumbers(const nlohmann::json& a) {
  return std::all_of(a.begin(), a.end(), [](const nlohmann::json& e) { return e.is_number(); });
}

// A best dish result, 0 to 4; -1 for anything else.
int starOf(const nlohmann::json& e) { return e.is_number() ? wholeIn(e.get<double>(), 0, kBestStar, -1) : -1; }

// whole() turns what is no whole int into 0, so only true item numbers equal their own result: 12
// gives 12 and passes, 2.5 gives 0 and fails, 0 passes as 0.
bool allItemNumbers(const nlohmann::json& a) {
  return std::all_of(a.begin(), a.end(),
                     [](const nlohmann::json& e) { return e.is_number() && whole(e.get<double>()) == e.get<double>(); });
}

// Notes entries of a stored array past the length the table keeps.
void noteExtra(const nlohmann::json& a, size_t keep, Notes& notes, const std::string& field, const std::string& what) {
  if (a.size() > keep) notes.add(field, what + " beyond the end ignored", static_cast<int>(a.size() - keep));
}

void readLevelRow(const nlohmann::json& stored, std::vector<double>& row, Notes& notes, const std::string& field) {
  if (!stored.is_array() || !allNumbers(stored)) {
    notes.add(field, "malformed row kept fresh");
    return;
  }
  if (stored.size() > row.size()) notes.add(field, "long row cut");
  const size_t n = std::min(stored.size(), row.size());
  for (size_t i = 0; i < n; ++i) row[i] = stored[i].get<double>();
}

std::shared_ptr<LevelTable> readLevelTable(const nlohmann::json& stored, Notes& notes, const std::string& field) {
  auto table = freshLevelTable();
  noteExtra(stored, kLevels, notes, field, "level");
  for (int l = 0; l < kLevels; ++l) {
    if (l >= static_cast<int>(stored.size())) continue;
    const nlohmann::json& level = stored[l];
    if (!level.is_array()) {
      notes.add(field, "malformed level kept fresh");
      continue;
    }
    LevelRows& rows = *(*table)[l];
    noteExtra(level, kPositions, notes, field, "row");
    const size_t n = std::min(level.size(), rows.size());
    for (size_t p = 0; p < n; ++p) readLevelRow(level[p], rows[p], notes, field);
  }
  return table;
}

// Inventory rows keep the length the room engine wrote.
std::shared_ptr<InventoryTable> readInventoryTable(const nlohmann::json& stored, Notes& notes, const std::string& field) {
  auto table = freshInventoryTable();
  noteExtra(stored, kLevels, notes, field, "row");
  for (int l = 0; l < kLevels; ++l) {
    if (l >= static_cast<int>(stored.size())) {
      notes.add(field, "missing row kept fresh");
      continue;
    }
    const nlohmann::json& row = stored[l];
    if (!row.is_array() || !allItemNumbers(row)) {
      notes.add(field, "malformed row kept fresh");
      continue;
    }
    auto& items = *(*table)[l];
    // The fresh row of zeros is emptied first, so the row takes exactly the stored length, even
    // when that is 0.
    items.clear();
    for (const auto& item : row) items.push_back(whole(item.get<double>()));
  }
  return table;
}

// Slots 10 and 11 hold arrays of this depth (10: rows by guest; 11 and 12: one
// number per guest); every other slot a number.
int arrayDepthOfSlot(int slot) {
  if (slot == 10) return 2;
  if (slot == 11 || slot == 12) return 1;
  return 0;
}

// A number, or an array of such down to `depth`; anything else reads as 0.
Record readRecordValue(const nlohmann::json& stored, int depth, Notes& notes, const std::string& field, int slot) {
  // A bad entry becomes 0 in its place, so the entries after it keep their index. With depth 2,
  // [[1, "x"], 5] reads as [[1, 0], 5]; with depth 1 the same input reads as [0, 5].
  if (stored.is_number()) return stored;
  if (depth == 0 || !stored.is_array()) {
    notes.add(field, "malformed entry in slot " + std::to_string(slot) + " read as 0");
    return 0;
  }
  Record out = Record::array();
  for (const auto& e : stored) out.push_back(readRecordValue(e, depth - 1, notes, field, slot));
  return out;
}

std::shared_ptr<Record> readRecord(const nlohmann::json& stored, Notes& notes, const std::string& field) {
  auto record = zeroRecord(kProgressSlots);
  noteExtra(stored, kProgressSlots, notes, field, "slot");
  if (stored.size() < kProgressSlots)
    notes.add(field, "missing slot read as 0", static_cast<int>(kProgressSlots - stored.size()));
  const size_t n = std::min<size_t>(stored.size(), kProgressSlots);
  for (size_t slot = 0; slot < n; ++slot) {
    const int s = static_cast<int>(slot);
    (*record)[slot] = readRecordValue(stored[slot], arrayDepthOfSlot(s), notes, field, s);
  }
  return record;
}

std::shared_ptr<std::vector<int>> readStars(const nlohmann::json& stored, Notes& notes, const std::string& field) {
  auto stars = freshStars();
  noteExtra(stored, kStars, notes, field, "entry");
  if (stored.size() < kStars) notes.add(field, "missing entry read as 0", static_cast<int>(kStars - stored.size()));
  const size_t n = std::min<size_t>(stored.size(), kStars);
  for (size_t g = 0; g < n; ++g) {
    const int star = starOf(stored[g]);
    if (star >= 0)
      (*stars)[g] = star;
    else
      notes.add(field, "malformed entry read as 0");
  }
  return stars;
}

// A field that is present and an array is read by `read`; otherwise the present
// table stays and the field is noted.
template <class T>
void readField(const nlohmann::json& fields, const std::string& field, std::shared_ptr<T>& table, Notes& notes,
               const std::function<std::shared_ptr<T>(const nlohmann::json&, Notes&, const std::string&)>& read) {
  auto it = fields.find(field);
  if (it == fields.end()) {
    notes.add(field, "missing");
    return;
  }
  if (!it->is_array()) {
    notes.add(field, "not an array");
    return;
  }
  // The reader builds a new table, so pointers taken from the old one no longer follow the present
  // table after a load.
  table = read(*it, notes, field);
}

// ---------------------------------------------------------------------------
// The stars merge, first matching rule wins; no match keeps the best.

// Dish results of this game (slot 11) into the best results kept across games.
void mergeResults(const Record& record, std::vector<int>& stars) {
  if (!record.is_array() || record.size() <= shell::slot::dish || !record[shell::slot::dish].is_array()) return;
  stars.resize(std::max<size_t>(stars.size(), kStars), 0);
  for (int g = 0; g < kStars; ++g) {
    // A missing result or one outside 0 to 4 reads as 0, and 0 leaves the star as it was.
    const int result = wholeEntry(record, {shell::slot::dish, g}, 0, kBestStar);
    if (result >= 1) stars[g] = mergeStar(stars[g], result);
  }
}

// ---------------------------------------------------------------------------
// A carried save: the exact shapes this game writes, or a reason.

// Rows and levels may be shorter than the tables: the store leaves out trailing zeros.
bool isGrid(const nlohmann::json& a, size_t rows, size_t columns) {
  if (!a.is_array() || a.size() > rows) return false;
  return std::all_of(a.begin(), a.end(), [&](const nlohmann::json& row) {
    return row.is_array() && row.size() <= columns && allNumbers(row);
  });
}

bool isLevelTable(const nlohmann::json& a) {
  return a.is_array() && a.size() <= kLevels &&
         std::all_of(a.begin(), a.end(), [](const nlohmann::json& level) { return isGrid(level, kPositions, kObjects); });
}

// Unlike the level tables, all ten rows must be there, since the store leaves no inventory row
// out; a row may be empty or as long as 140 x 106 = 14840 items.
bool isInventoryTable(const nlohmann::json& a) {
  return a.is_array() && a.size() == kLevels && std::all_of(a.begin(), a.end(), [](const nlohmann::json& row) {
           return row.is_array() && row.size() <= kPositions * kObjects && allItemNumbers(row);
         });
}

// Follows the same depth rule as readRecordValue but refuses where that one puts 0, so a record
// that passes here loads with no malformed entry.
bool isRecordValue(const nlohmann::json& v, int depth) {
  if (v.is_number()) return true;
  return depth > 0 && v.is_array() &&
         std::all_of(v.begin(), v.end(), [&](const nlohmann::json& e) { return isRecordValue(e, depth - 1); });
}

bool isRecord(const nlohmann::json& a) {
  if (!a.is_array() || a.size() < kProgressSlots || a.size() > kInitialRecordSlots) return false;
  for (size_t slot = 0; slot < a.size(); ++slot)
    if (!isRecordValue(a[slot], arrayDepthOfSlot(static_cast<int>(slot)))) return false;
  return true;
}

}  // namespace

std::string checkCarriedSave(const nlohmann::json& fields) {
  if (!fields.is_object()) return "not a JSON object";
  // The names must match those toStore writes and fromStore reads. The first entry that fails
  // decides the message, and fields not listed here are not looked at.
  const std::pair<const char*, bool (*)(const nlohmann::json&)> kFields[] = {
      {"levelsArray", isLevelTable},
      {"extraArray", isLevelTable},
      {"inventArray", isInventoryTable},
      {"progressArray", isRecord},
      {"starsArray",
       [](const nlohmann::json& a) {
         return a.is_array() && a.size() == kStars &&
                std::all_of(a.begin(), a.end(), [](const nlohmann::json& e) { return starOf(e) >= 0; });
       }},
  };
  for (const auto& [field, fits] : kFields) {
    auto it = fields.find(field);
    if (it == fields.end()) return std::string(field) + " is missing";
    if (!fits(*it)) return std::string(field) + " is not of the shape this game saves";
  }
  return {};
}

// Walks down one index at a time and checks before each step, as indexing a const JSON array past
// its end is undefined. With slot 11 still 0, the path {11, 3} reaches the number 0, finds no
// array there and returns 0.
double entry(const Record& r, std::initializer_list<int> path) {
  const Record* at = &r;
  for (int i : path) {
    if (!at->is_array() || i < 0 || static_cast<size_t>(i) >= at->size()) return 0;
    at = &(*at)[static_cast<size_t>(i)];
  }
  return at->is_number() ? at->get<double>() : 0;
}

double entry(const LevelRows& rows, int position, int index) {
  if (position < 0 || static_cast<size_t>(position) >= rows.size()) return 0;
  const auto& row = rows[static_cast<size_t>(position)];
  return index >= 0 && static_cast<size_t>(index) < row.size() ? row[static_cast<size_t>(index)] : 0;
}

// With bounds 0 and 4 and -1 as the fallback, 3 gives 3, while 2.5, 5 and NaN give -1; the bounds
// themselves are allowed.
int wholeIn(double v, int lo, int hi, int otherwise) {
  // Compared as doubles first: converting a NaN or a number beyond int is undefined.
  if (!(v >= lo && v <= hi) || std::nearbyint(v) != v) return otherwise;
  return static_cast<int>(v);
}

int whole(double v) { return wholeIn(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), 0); }

int wholeEntry(const Record& r, std::initializer_list<int> path, int lo, int hi, int otherwise) {
  return wholeIn(entry(r, path), lo, hi, otherwise);
}

// NaN fails both comparisons and so gives the fallback; fractions are kept, unlike in wholeIn.
double placeIn(double v, double lo, double hi, double otherwise) { return v >= lo && v <= hi ? v : otherwise; }

int storedFrame(double v) { return wholeIn(v, 1, std::numeric_limits<int>::max(), 1); }

// A plain number in the slot gives way to an empty array, which is then padded; an array that is
// long enough is left alone. With size 3, 0 becomes [0, 0, 0] and [7] becomes [7, 0, 0].
Record& ensureArray(Record& r, int slot, int size) {
  Record& a = slotOf(r, slot);
  if (!a.is_array()) a = Record::array();
  while (a.size() < static_cast<size_t>(size)) a.push_back(0);
  return a;
}

Tables Tables::initial() {
  return {freshLevelTable(), freshLevelTable(), freshInventoryTable(), zeroRecord(kInitialRecordSlots), freshStars()};
}

void Tables::resetGame(int level) {
  if (level < 0) {
    // New objects replace the old tables, so whoever still holds an old table or row no longer
    // reaches the game's progress. The record starts with 15 slots here, not the 20 of initial().
    levels = freshLevelTable();
    extra = freshLevelTable();
    invent = freshInventoryTable();
    progress = zeroRecord(kProgressSlots);
    return;
  }
  if (!validLevel(level)) return;
  (*levels)[level] = freshLevelRows();
  (*extra)[level] = freshLevelRows();
  (*invent)[level] = freshInventoryRow();
}

void Tables::resetStars() { stars = freshStars(); }

void Tables::saveGame(int level, const LevelRows* levelRow, const LevelRows* infoRow,
                      const std::vector<int>* inventoryRow, int position) {
  if (!validLevel(level)) return;
  if (inventoryRow) {
    auto row = adopt((*invent)[level], *inventoryRow);
    (*invent)[level] = row;
    // One row object goes to both partner levels, so items changed in the lobby's row are at once
    // changed in the finale's.
    if (const int partner = inventoryPartner(level); partner >= 0) (*invent)[partner] = row;
  }
  if (infoRow) (*extra)[level] = adopt((*extra)[level], *infoRow);
  if (levelRow) (*levels)[level] = adopt((*levels)[level], *levelRow);

  Record& record = *progress;
  // Slots 0 to 9 are numbered as the levels are: level 3 handed back with position 12 puts 12 in
  // slot 3, and -1 leaves the old position there.
  if (position != -1) slotOf(record, level) = position;
  slotOf(record, shell::slot::lastLevel) = level;

  // Runs on each save of a valid level, even with null rows and position -1, so dish results reach
  // the stars without a call of their own.
  mergeResults(record, *stars);
}

void Tables::saveOtherLevel(int level, int position, int object, double frame) {
  if (!validLevel(level) || position < 0 || object < 0) return;
  LevelRows& rows = *(*levels)[level];
  if (static_cast<size_t>(position) >= rows.size() || static_cast<size_t>(object) >= rows[position].size()) return;
  // Written in place, so a holder of this level's shared rows sees the new frame too.
  rows[position][object] = frame;
}

// Copies values, not pointers, so play may go on changing the tables while the copy is written
// elsewhere. Level rows are trimmed; inventory rows keep their full length because the reader
// takes that length as it is.
StoredTables Tables::stored() const {
  StoredTables out;
  for (const auto& rows : *levels) out.levels.push_back(storedRows(*rows));
  for (const auto& rows : *extra) out.extra.push_back(storedRows(*rows));
  for (const auto& row : *invent) out.invent.push_back(*row);
  out.progress = *progress;
  out.stars = *stars;
  return out;
}

nlohmann::json StoredTables::toStore() const {
  return {{"levelsArray", levelTableToStore(levels)},
          {"extraArray", levelTableToStore(extra)},
          {"inventArray", invent},
          {"progressArray", recordToStore(progress)},
          {"starsArray", stars}};
}

nlohmann::json Tables::toStore() const { return stored().toStore(); }

std::string Tables::fromStore(const nlohmann::json& fields) {
  Notes notes;
  if (!fields.is_object()) {
    notes.add("save", "not an object");
    return notes.text();
  }
  // A missing or broken field leaves its table as it was and doesn't stop the rest, so a load can
  // be partial; the notes tell which. The type is spelled out because it can't be deduced from a
  // plain function passed as std::function.
  readField<LevelTable>(fields, "levelsArray", levels, notes, readLevelTable);
  readField<LevelTable>(fields, "extraArray", extra, notes, readLevelTable);
  readField<InventoryTable>(fields, "inventArray", invent, notes, readInventoryTable);
  readField<Record>(fields, "progressArray", progress, notes, readRecord);
  readField<std::vector<int>>(fields, "starsArray", stars, notes, readStars);
  return notes.text();
}

}  // namespace shell
