#include "keys.h"

#include <algorithm>
#include <array>
#include <utility>

namespace rt {

namespace {

constexpr std::array<std::pair<Key, std::string_view>, 6> kKeys{{
    {Key::Escape, "Escape"}, {Key::Enter, "Enter"}, {Key::Space, "Space"},
    {Key::M, "M"},           {Key::F11, "F11"},     {Key::F12, "F12"},
}};

constexpr std::array<std::pair<Modifier, std::string_view>, 3> kModifiers{{
    {kCtrl, "Ctrl"}, {kAlt, "Alt"}, {kShift, "Shift"},
}};

}  // namespace

std::optional<KeyPress> keyByName(std::string_view name) {
  KeyPress press;
  for (size_t plus; (plus = name.find('+')) != std::string_view::npos; name.remove_prefix(plus + 1)) {
    std::string_view part = name.substr(0, plus);
    auto m = std::find_if(kModifiers.begin(), kModifiers.end(), [&](const auto& e) { return e.second == part; });
    if (m == kModifiers.end()) return std::nullopt;
    press.modifiers |= m->first;
  }
  auto k = std::find_if(kKeys.begin(), kKeys.end(), [&](const auto& e) { return e.second == name; });
  if (k == kKeys.end()) return std::nullopt;
  press.key = k->first;
  return press;
}

std::string keyName(const KeyPress& press) {
  std::string name;
  for (const auto& [bit, text] : kModifiers)
    if (press.modifiers & bit) name += std::string(text) + "+";
  for (const auto& [key, text] : kKeys)
    if (key == press.key) name += text;
  return name;
}

}  // namespace rt
