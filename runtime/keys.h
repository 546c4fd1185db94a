// The keys the game answers, by name, with their modifiers.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

enum class Key { Escape, Enter, Space, M, F11, F12 };

// Held with a key: bits of `KeyPress::modifiers`.
enum Modifier : unsigned { kShift = 1, kCtrl = 2, kAlt = 4 };

struct KeyPress {
  Key key = Key::Escape;
  unsigned modifiers = 0;
  friend bool operator==(const KeyPress&, const KeyPress&) = default;
};

// "Escape", "Enter", "Space", "M", "F11", "F12"; with modifiers in front, as
// in "Alt+Enter" or "Ctrl+Shift+M". None for any other name.
std::optional<KeyPress> keyByName(std::string_view name);
std::string keyName(const KeyPress& press);

}  // namespace rt
