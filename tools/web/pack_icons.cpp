// pack-icons LIBRARY_DIR ICONS_JSON OUT_JSON
// Writes the icons that the clip library names (with the aliases that lead
// to them) as an icon set of the same form: what the web edition and the
// installed game read instead of the whole emoji set.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

json readJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return json::parse(text.str(), nullptr, false);
}

// Every text under an "icon" key, at any depth of a library file.
void collectIcons(const json& j, std::set<std::string>& names) {
  if (j.is_object()) {
    for (const auto& [key, value] : j.items()) {
      if (key == "icon" && value.is_string()) names.insert(value.get<std::string>());
      collectIcons(value, names);
    }
  } else if (j.is_array()) {
    for (const auto& e : j) collectIcons(e, names);
  }
}

// An icon by name into `out`, following aliases to the icon under them.
bool take(const json& set, const std::string& name, json& out) {
  const json& icons = set["icons"];
  const json aliases = set.value("aliases", json::object());
  std::string at = name;
  for (size_t steps = 0; steps <= aliases.size(); ++steps) {
    if (icons.contains(at)) {
      out["icons"][at] = icons[at];
      return true;
    }
    if (!aliases.contains(at) || !aliases[at].contains("parent")) return false;
    out["aliases"][at] = aliases[at];
    at = aliases[at]["parent"].get<std::string>();
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: pack-icons LIBRARY_DIR ICONS_JSON OUT_JSON\n";
    return 2;
  }
  std::set<std::string> names;
  std::error_code ec;
  for (const auto& e : fs::recursive_directory_iterator(argv[1], ec)) {
    if (e.path().extension() != ".json") continue;
    json library = readJson(e.path());
    if (library.is_discarded()) {
      std::cerr << e.path().string() << ": not JSON\n";
      return 1;
    }
    collectIcons(library, names);
  }
  const json set = readJson(argv[2]);
  if (!set.is_object() || !set.contains("icons") || !set["icons"].is_object()) {
    std::cerr << argv[2] << ": not an icon set\n";
    return 1;
  }
  json out = json::object();
  for (const auto& [key, value] : set.items())
    if (key != "icons" && key != "aliases") out[key] = value;
  out["icons"] = json::object();
  int missing = 0;
  for (const std::string& name : names) {
    if (take(set, name, out)) continue;
    std::cerr << "unknown icon '" << name << "'\n";
    ++missing;
  }
  if (missing > 0) return 1;
  std::ofstream(argv[3], std::ios::binary) << out.dump();
  std::cout << "pack-icons: " << out["icons"].size() << " icons of " << set["icons"].size() << "\n";
  return 0;
}
