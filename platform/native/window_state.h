// The window's place between runs: its size and position out of full screen,
// and whether it was in full screen, kept as window.json in the config directory.
#pragma once

#include <filesystem>
#include <optional>

namespace native {

struct WindowPlacement {
  int x = 0, y = 0;           // the top left of the drawable area, in screen coordinates
  int width = 0, height = 0;  // of the drawable area, in window units
  bool fullscreen = false;
  friend bool operator==(const WindowPlacement&, const WindowPlacement&) = default;
};

// None when the file is missing; none and one log line when it is damaged or
// is not a window state of this game.
std::optional<WindowPlacement> readWindowPlacement(const std::filesystem::path& configDir);
// Replaces the file atomically; false (and a log line) when that fails.
bool writeWindowPlacement(const std::filesystem::path& configDir, const WindowPlacement& placement);

}  // namespace native
