/*
 * Reads one scene's spoken lines from a JSON table and returns them sorted by their order number;
 * absent or mistyped values read as 0 or empty text.
 */
#include "shell/owner_lines.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

#include "runtime/log.h"

namespace shell {

namespace {

double number(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<double>() : 0;
}
std::string text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::vector<OwnerLine> ownerLines(const std::filesystem::path& table, std::string_view scene) {
  std::ifstream in(table);
  // Parsing with exceptions off turns a missing or broken file into a discarded value, which the
  // check below answers with a log line and an empty result.
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  std::vector<OwnerLine> lines;
  if (j.is_discarded() || !j.contains("scenes") || !j["scenes"].is_array()) {
    rt::log("NO OWNER LINES: " + table.string());
    return lines;
  }
  for (const auto& s : j["scenes"]) {
    if (text(s, "scene") != scene || !s.contains("lines") || !s["lines"].is_array()) continue;
    for (const auto& l : s["lines"]) {
      lines.push_back({static_cast<int>(number(l, "order")), text(l, "text"), text(l, "sound"),
                       static_cast<int>(number(l, "cutTo")), number(l, "seconds")});
    }
  }
  // A stable sort keeps lines with equal order numbers as the table lists them, also across
  // several entries of the same scene.
  std::stable_sort(lines.begin(), lines.end(), [](const OwnerLine& a, const OwnerLine& b) { return a.order < b.order; });
  return lines;
}

std::filesystem::path ownerLinesFile(const std::filesystem::path& assetDir) {
  return assetDir / "text" / "owner_lines.json";
}

}  // namespace shell
