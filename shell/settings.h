// Build settings of an edition: the platform variant, the portal editions,
// analytics, and the tables of outbound links. One settings file holds them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace shell {

struct Settings {
  int onMobile = 1;  // 0 web; 1 Android; 2 iOS; -1 and -2 web-like builds linking to the stores
  bool portalEditionA = false;
  bool portalEditionB = false;
  bool trackingOn = true;

  std::vector<std::string> socialArray;           // 0 maker's site, 1 Facebook, 2 Twitter
  nlohmann::json urlArray = nlohmann::json::array();  // rows by game id (see the settings file)
  struct Portal {
    std::string home, facebook, moreGames, game1, game2;
  } portalA, portalB;
  std::vector<std::string> analyticsAccounts;     // by game id

  // Where the game's data files are (the owner's lines, …); set by the start-up.
  std::filesystem::path assetDir;
  // Whether the program's own window answers F11, Alt+Enter and F12 (the
  // desktop's does; in a browser they are the browser's); set by the start-up.
  bool windowKeys = false;

  // Reads the settings file; a named variant ("web", "android", "ios", "portalA"...)
  // overrides the defaults with its own block. Unreadable values keep the defaults;
  // what was wrong is logged.
  static Settings load(const std::filesystem::path& file, const std::string& variant = "");

  // urlArray[row][column] when it is a text, else "".
  std::string url(int row, int column) const;
  std::string account(int gameId) const;
};

// Whether an address may be opened: http or https only.
bool isWebAddress(std::string_view url);

}  // namespace shell
