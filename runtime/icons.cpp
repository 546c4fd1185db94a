// Icons from an Iconify JSON set (the emoji set installed by npm).
#include <algorithm>
#include <nlohmann/json.hpp>

#include "loader.h"
#include "number_text.h"
#include "read_file.h"
#include "svg.h"

namespace rt {

namespace {

using nlohmann::json;

double numberOr(const json& obj, const char* key, double fallback) {
  auto it = obj.find(key);
  return it != obj.end() && it->is_number() ? it->get<double>() : fallback;
}

bool flagOf(const json& obj, const char* key) {
  auto it = obj.find(key);
  return it != obj.end() && it->is_boolean() && it->get<bool>();
}

int quarterTurnsOf(const json& obj) {
  auto it = obj.find("rotate");
  return it != obj.end() && it->is_number_integer() ? static_cast<int>(((it->get<long long>() % 4) + 4) % 4) : 0;
}

// Flips and quarter turns of an icon and the aliases over it. Like Iconify,
// flips combine by toggling and turns by adding; flips apply first.
struct Turn {
  bool hFlip = false, vFlip = false;
  int quarterTurns = 0;

  void add(const json& obj) {
    hFlip ^= flagOf(obj, "hFlip");
    vFlip ^= flagOf(obj, "vFlip");
    quarterTurns = (quarterTurns + quarterTurnsOf(obj)) % 4;
  }
  bool isNone() const { return !hFlip && !vFlip && quarterTurns == 0; }
};

// The real icon an alias leads to, with the turns met on the way; empty when
// the chain breaks or loops.
std::string followAlias(const json& aliases, const json& icons, const json& alias, Turn& turn) {
  const json* link = &alias;
  for (size_t steps = 0; steps <= aliases.size() && link->is_object(); ++steps) {
    turn.add(*link);
    auto parent = link->find("parent");
    if (parent == link->end() || !parent->is_string()) return {};
    const std::string& name = parent->get_ref<const std::string&>();
    if (auto icon = icons.find(name); icon != icons.end()) {
      turn.add(*icon);
      return name;
    }
    auto next = aliases.find(name);
    if (next == aliases.end()) return {};
    link = &*next;
  }
  return {};
}

}  // namespace

bool IconSource::open(const std::filesystem::path& iconsJson, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = iconsJson.string() + ": " + why;
    return false;
  };
  open_ = false;
  icons_.clear();
  aliases_.clear();

  std::string text;
  if (!readWholeFile(iconsJson, text)) return fail("cannot read the icon set");
  json set = json::parse(text, nullptr, false);
  if (!set.is_object() || !set.contains("icons") || !set["icons"].is_object()) return fail("not an Iconify icon set");

  const json& icons = set["icons"];
  const double defaultWidth = numberOr(set, "width", 16);
  const double defaultHeight = numberOr(set, "height", 16);
  const double defaultLeft = numberOr(set, "left", 0);
  const double defaultTop = numberOr(set, "top", 0);
  std::map<std::string, Turn> turns;
  for (const auto& [name, icon] : icons.items()) {
    if (!icon.is_object() || !icon.contains("body") || !icon["body"].is_string()) continue;
    icons_[name] = {icon["body"].get<std::string>(), numberOr(icon, "width", defaultWidth),
                    numberOr(icon, "height", defaultHeight), numberOr(icon, "left", defaultLeft),
                    numberOr(icon, "top", defaultTop)};
    Turn turn;
    turn.add(icon);
    if (!turn.isNone()) turns[name] = turn;
  }

  const json noAliases = json::object();
  auto aliasesIt = set.find("aliases");
  const json& aliases = aliasesIt != set.end() && aliasesIt->is_object() ? *aliasesIt : noAliases;
  for (const auto& [name, alias] : aliases.items()) {
    Turn turn;
    std::string parent = followAlias(aliases, icons, alias, turn);
    auto base = icons_.find(parent);
    if (base == icons_.end() || icons_.count(name)) continue;
    if (turn.isNone()) {
      aliases_[name] = parent;
    } else {
      icons_[name] = base->second;
      turns[name] = turn;
    }
  }

  // A turned icon gets its body wrapped in the transform, about the box centre.
  for (const auto& [name, turn] : turns) {
    Entry& e = icons_[name];
    static constexpr double kCos[] = {1, 0, -1, 0}, kSin[] = {0, 1, 0, -1};
    const double fx = turn.hFlip ? -1 : 1, fy = turn.vFlip ? -1 : 1;
    const double cs = kCos[turn.quarterTurns], sn = kSin[turn.quarterTurns];
    const double a = cs * fx, b = sn * fx, c = -sn * fy, d = cs * fy;
    const double cx = e.left + e.width / 2, cy = e.top + e.height / 2;
    e.body = "<g transform=\"matrix(" + formatDouble(a) + " " + formatDouble(b) + " " + formatDouble(c) + " " +
             formatDouble(d) + " " + formatDouble(cx - (a * cx + c * cy)) + " " + formatDouble(cy - (b * cx + d * cy)) +
             ")\">" + e.body + "</g>";
    if (turn.quarterTurns % 2 == 1) {
      std::swap(e.width, e.height);
      e.left = cx - e.width / 2;
      e.top = cy - e.height / 2;
    }
  }
  open_ = true;
  return true;
}

bool IconSource::has(std::string_view name) const { return icons_.count(name) > 0 || aliases_.count(name) > 0; }

ArtPtr IconSource::icon(std::string_view name, double size, std::string* error) const {
  auto fail = [&](const std::string& why) -> ArtPtr {
    if (error) *error = why;
    return nullptr;
  };
  if (!(size > 0)) return fail("icon size must be above 0");
  auto alias = aliases_.find(name);
  auto it = icons_.find(alias == aliases_.end() ? name : std::string_view(alias->second));
  if (it == icons_.end()) return fail("unknown icon '" + std::string(name) + "'");
  const Entry& e = it->second;
  if (!(e.width > 0 && e.height > 0)) return fail("icon '" + std::string(name) + "' has an empty box");

  SvgResult parsed = parseSvg(e.body);
  if (!parsed.art) return fail("icon '" + std::string(name) + "': " + parsed.error);

  // Uniform scale into the box, centred along the shorter side.
  const double s = size / std::max(e.width, e.height);
  const Matrix fit{s, 0, 0, s, (size - e.width * s) / 2 - e.left * s, (size - e.height * s) / 2 - e.top * s};
  auto art = std::make_shared<VectorArt>(*parsed.art);
  for (VectorItem& item : art->items) {
    item.transform = fit * item.transform;
    for (Path& clip : item.clips) clip = clip.transformed(fit);
  }
  return art;
}

}  // namespace rt
