/*
 * Builds the settings in layers: the built-in values, then the file's "defaults" block, then the
 * block of the named variant, all applied by the same code. A key that is absent or of the wrong
 * type leaves the value of the layer below, and malformed keys are gathered into one log line. The
 * lookups check their indexes and answer "" for whatever is not there.
 */
#include "shell/settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "runtime/log.h"

namespace shell {

namespace {

using nlohmann::json;

template <class T>
void take(const json& block, const char* key, T& into, std::string& faults) {
  // An absent key is no fault. With "trackingOn": "yes" the conversion throws before the
  // assignment, so the earlier value stays and the key is noted.
  if (!block.contains(key)) return;
  try {
    into = block.at(key).get<T>();
  } catch (const json::exception&) {
    faults += std::string(" ") + key;
  }
}

// Fields are taken one by one, so a variant that gives just "home" keeps the other links of the
// defaults.
void takePortal(const json& block, const char* key, Settings::Portal& p, std::string& faults) {
  if (!block.contains(key) || !block[key].is_object()) return;
  const json& b = block[key];
  take(b, "home", p.home, faults);
  take(b, "facebook", p.facebook, faults);
  take(b, "moreGames", p.moreGames, faults);
  take(b, "game1", p.game1, faults);
  take(b, "game2", p.game2, faults);
}

void apply(const json& block, Settings& s, std::string& faults) {
  if (!block.is_object()) return;
  take(block, "onMobile", s.onMobile, faults);
  take(block, "portalEditionA", s.portalEditionA, faults);
  take(block, "portalEditionB", s.portalEditionB, faults);
  take(block, "trackingOn", s.trackingOn, faults);
  take(block, "socialArray", s.socialArray, faults);
  // Replaces the whole table instead of merging rows; the cells are checked later, in url.
  if (block.contains("urlArray") && block["urlArray"].is_array()) s.urlArray = block["urlArray"];
  takePortal(block, "portalA", s.portalA, faults);
  takePortal(block, "portalB", s.portalB, faults);
  take(block, "analyticsAccounts", s.analyticsAccounts, faults);
}

}  // namespace

Settings Settings::load(const std::filesystem::path& file, const std::string& variant) {
  Settings s;
  std::ifstream in(file);
  // With exceptions off, bad text gives a discarded value, tested next.
  json all = json::parse(in, nullptr, false);
  if (!in || all.is_discarded() || !all.is_object()) {
    rt::log("settings: cannot read " + file.filename().string() + ", using the built-in defaults");
    return s;
  }
  std::string faults;
  apply(all.value("defaults", json::object()), s, faults);
  if (!variant.empty()) {
    const json variants = all.value("variants", json::object());
    if (variants.contains(variant)) {
      apply(variants[variant], s, faults);
    } else {
      rt::log("settings: no variant named " + variant);
    }
  }
  if (!faults.empty()) rt::log("settings: ignored malformed" + faults);
  return s;
}

// For the table [["a", 7]], column 0 of row 0 gives "a", column 1 gives "" because 7 is no text,
// and column 2 is out of range.
std::string Settings::url(int row, int column) const {
  if (row < 0 || column < 0 || row >= static_cast<int>(urlArray.size())) return {};
  const auto& r = urlArray[static_cast<size_t>(row)];
  if (!r.is_array() || column >= static_cast<int>(r.size())) return {};
  const auto& v = r[static_cast<size_t>(column)];
  return v.is_string() ? v.get<std::string>() : std::string();
}

std::string Settings::account(int gameId) const {
  if (gameId < 0 || gameId >= static_cast<int>(analyticsAccounts.size())) return {};
  return analyticsAccounts[static_cast<size_t>(gameId)];
}

bool isWebAddress(std::string_view url) {
  auto lower = [](std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
  };
  for (std::string_view scheme : {"http://", "https://"}) {
    if (url.size() > scheme.size() && lower(url.substr(0, scheme.size())) == scheme) {
      std::string_view rest = url.substr(scheme.size());
      return !rest.empty() && rest[0] != '/' &&
             std::none_of(rest.begin(), rest.end(), [](unsigned char c) { return c <= ' ' || c >= 0x7f; });
    }
  }
  return false;
}

}  // namespace shell
