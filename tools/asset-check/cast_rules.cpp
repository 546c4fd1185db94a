/*
 * Searches the JSON files of a clip library for icons used where a character's own model belongs.
 * castFaults gathers and sorts the files, then has iconsIn collect the icons of each symbol's
 * whole element tree. The file's folder decides the rule: under characters/ any icon is a fault,
 * elsewhere only one from kCastIcons in a symbol that kNotTheCast does not excuse.
 */
#include "tools/asset-check/cast_rules.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace asset_check {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Icons of the set that picture an animal of our cast.
const std::set<std::string> kCastIcons = {
    "deer",   "boar",      "pig",  "pig-face", "rooster", "chicken", "turkey", "bird", "blackbird",
    "dove",   "rabbit",    "rabbit-face", "owl", "frog",  "mouse",   "mouse-face", "rat"};

// Symbols outside the models that may picture such an animal, and why: none of them is one of ours.
const std::map<std::string, std::string, std::less<>> kNotTheCast = {
    {"deerLog", "the prey in Mr Deer's hunting log"},
    {"frontRoundTwitter", "the social page's bird logo"},
};

// The closing slash keeps out a sibling folder whose name merely begins the same way.
constexpr std::string_view kModelsFolder = "characters/";

// The icons an element tree places, in the order met.
void iconsIn(const json& v, std::vector<std::string>& out) {
  if (v.is_object()) {
    // An icon does not end the search: the element's other values are still walked, so nested
    // icons are found too.
    if (auto it = v.find("icon"); it != v.end() && it->is_string()) out.push_back(it->get<std::string>());
    for (const auto& [key, child] : v.items()) iconsIn(child, out);
  } else if (v.is_array()) {
    for (const auto& child : v) iconsIn(child, out);
  }
}

}  // namespace

std::vector<rt::LoadError> castFaults(const fs::path& libraryDir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(libraryDir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory order is unspecified; sorting keeps the list of faults the same from run to run.
  std::sort(files.begin(), files.end());

  std::vector<rt::LoadError> faults;
  for (const fs::path& file : files) {
    std::ifstream in(file);
    // With exceptions off, broken JSON comes back as a discarded value.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded() || !doc.contains("symbols") || !doc["symbols"].is_object()) continue;  // the loader reports it
    // generic_string() writes forward slashes on every platform, which the prefix test below
    // relies on.
    const std::string shown = file.lexically_relative(libraryDir).generic_string();
    const bool model = shown.starts_with(kModelsFolder);
    for (const auto& [name, symbol] : doc["symbols"].items()) {
      std::vector<std::string> icons;
      iconsIn(symbol, icons);
      for (const std::string& icon : icons) {
        if (model) {
          faults.push_back({shown, name, "icon", "a character's model draws icon '" + icon + "'; draw it in the model's own parts"});
        } else if (kCastIcons.count(icon) && !kNotTheCast.count(name)) {
          faults.push_back({shown, name, "icon", "draws one of the cast from icon '" + icon +
                                                    "'; place that character's model from characters/"});
        }
      }
    }
  }
  return faults;
}

}  // namespace asset_check
