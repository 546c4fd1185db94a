// The owner's lines table (assets/text/owner_lines.json): everything the owl
// says aloud, scene by scene, each line with the sound that voices it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace shell {

struct OwnerLine {
  int order = 0;
  std::string text;   // as the speech bar shows it
  std::string sound;
  int cutTo = 0;       // the intro's view shown with the line, 0 none
  double seconds = 0;  // the longest the voice may take
};

// The lines of one scene in their order; none, and a log line, when the table cannot be read.
std::vector<OwnerLine> ownerLines(const std::filesystem::path& table, std::string_view scene);

// The table of the game's assets.
std::filesystem::path ownerLinesFile(const std::filesystem::path& assetDir);

}  // namespace shell
