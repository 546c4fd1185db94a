// The desktop program's command line.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace native {

struct DesktopOptions {
  std::string dataDir;  // empty: the usual place
  std::string variant;
  bool fullscreen = false;
  bool analytics = true;
  bool stats = false;  // frame times, skipped renders and memory each second
  bool vsync = false;  // present through the graphics driver at the display's refresh
  std::string replay;  // a script of recorded input to play, then quit; empty: none
};

struct CommandLine {
  enum class Ask { Play, Help, Version, DataPaths, Wrong } ask = Ask::Play;
  DesktopOptions options;
  std::string wrong;  // what was not understood
};

// The arguments after the program's name; `variant` is the build's own edition.
CommandLine parseCommandLine(std::span<const std::string_view> args, std::string variant);
// Every option with one line each.
std::string usage();

}  // namespace native
