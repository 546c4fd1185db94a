// Where the game keeps its saves, logs and settings on this machine.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace native {

// The override (the --data-dir option) when given, else $XDG_DATA_HOME/owls-table,
// else $HOME/.local/share/owls-table; created when missing. None (and a log line)
// when there is no such place or it cannot be created.
std::optional<std::filesystem::path> dataDir(std::string_view override = {});

// $XDG_CONFIG_HOME/owls-table, else $HOME/.config/owls-table, on the same terms.
std::optional<std::filesystem::path> configDir();

}  // namespace native
