// A save file's text read back as the game does at start: parsed as the file
// store parses it, taken into the progress tables, then every number read as
// the game reads it, through the checked readers.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/progress.h"

namespace {

void readRecord(const shell::Record& r, std::initializer_list<int> path) {
  shell::wholeEntry(r, path, 1, shell::kPositions - 1, 1);
  shell::storedFrame(shell::entry(r, path));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json fields = nlohmann::json::parse(text, nullptr, false);
  if (!fields.is_object()) return 0;  // the store sets such a file aside
  // A save the player brings in is checked before it replaces anything.
  shell::checkCarriedSave(fields);

  shell::Tables tables = shell::Tables::initial();
  tables.fromStore(fields);

  for (int slot = 0; slot < shell::kProgressSlots; ++slot) {
    readRecord(*tables.progress, {slot});
    for (int g = 0; g < shell::kStars; ++g) {
      readRecord(*tables.progress, {slot, g});
      for (int k = 0; k < 4; ++k) readRecord(*tables.progress, {slot, g, k});
    }
  }
  for (const auto* table : {tables.levels.get(), tables.extra.get()})
    for (const auto& rows : *table)
      for (const auto& row : *rows)
        for (double v : row) shell::storedFrame(v);
  // The best results kept across games are what the star screens can show.
  for (int star : *tables.stars)
    if (star < 0 || star > shell::kBestStar) __builtin_trap();
  // The engine saving over what was read merges its results into the stars.
  tables.saveGame(1, nullptr, nullptr, nullptr, 13);
  return 0;
}
