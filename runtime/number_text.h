// Decimal numbers to and from text in the C locale's form, whatever the
// process's locale and whichever standard library builds the game.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rt {

// The number that the whole of `text` spells ("-1.5e3"; no leading '+' or
// spaces); none when it spells none, or more than a double holds.
std::optional<double> parseDouble(std::string_view text);
// The shortest text that reads back as `v`.
std::string formatDouble(double v);

}  // namespace rt
