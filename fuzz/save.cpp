// A save file's text read back as the game does at start: parsed as the file
// store parses it, taken into the progress tables, and every number read
// through the checked readers. What was taken must write back and read again
// to the same tables.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include <nlohmann/json.hpp>

#include "shell/progress.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const nlohmann::json fields = nlohmann::json::parse(text, nullptr, false);
  if (!fields.is_object()) return 0;  // the store sets such a file aside

  shell::Tables tables = shell::Tables::initial();
  tables.fromStore(fields);
  const nlohmann::json stored = tables.toStore();

  shell::Tables again = shell::Tables::initial();
  if (!again.fromStore(stored).empty() || again.toStore() != stored) __builtin_trap();
  return 0;
}
