/*
 * Stores the placement as one flat JSON object and gives it back only when every field passes its
 * check, so a caller gets a full placement or none. Reader and writer share kStore and kKind;
 * changing either leaves files already on disk unread.
 */
#include "platform/native/window_state.h"

#include <fstream>
#include <iterator>
#include <string>

#include "platform/native/file_store.h"
#include "runtime/log.h"

namespace native {

namespace {

using nlohmann::json;

constexpr const char* kStore = "window";
constexpr const char* kKind = "owls-table window";
// Beyond any screen there is: such a number is not a place we wrote.
constexpr int kFarthest = 1 << 16;

// Compared as long long, before any narrowing: 4294967297 fails here, while as int it would wrap
// to 1 and pass. A missing field, a string or 3.0 fails too.
bool wholeWithin(const json& j, const char* field, int low, int high) {
  auto it = j.find(field);
  return it != j.end() && it->is_number_integer() && it->get<long long>() >= low && it->get<long long>() <= high;
}

}  // namespace

std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& configDir) {
  const std::filesystem::path file = configDir / (std::string(kStore) + ".json");
  std::error_code ec;
  // With ec a failed lookup returns false instead of throwing, and counts as missing.
  if (!std::filesystem::exists(file, ec)) return std::nullopt;
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // The false turns exceptions off: bad text, or the empty text of a file that would not open,
  // gives a discarded value.
  const json j = json::parse(text, nullptr, false);
  if (j.is_discarded()) {
    rt::log("window state " + file.string() + " is damaged; ignored");
    return std::nullopt;
  }
  // The order matters: contains comes before j[...], since reading an absent key of a const json
  // is undefined.
  const bool ours = j.is_object() && j.contains("kind") && j["kind"] == kKind && wholeWithin(j, "x", -kFarthest, kFarthest) &&
                    wholeWithin(j, "y", -kFarthest, kFarthest) && wholeWithin(j, "width", 1, kFarthest) &&
                    wholeWithin(j, "height", 1, kFarthest) && j.contains("fullscreen") && j["fullscreen"].is_boolean();
  if (!ours) {
    rt::log("window state " + file.string() + " is not one of this game's; ignored");
    return std::nullopt;
  }
  return WindowPlacement{j["x"].get<int>(), j["y"].get<int>(), j["width"].get<int>(), j["height"].get<int>(),
                         j["fullscreen"].get<bool>()};
}

bool writeWindowPlacement(const std::filesystem::path& configDir, const WindowPlacement& p) {
  return FileStore(configDir).write(kStore, {{"kind", kKind},
                                             {"x", p.x},
                                             {"y", p.y},
                                             {"width", p.width},
                                             {"height", p.height},
                                             {"fullscreen", p.fullscreen}});
}

}  // namespace native
