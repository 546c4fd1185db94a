/*
 * Finds the folders for the game's data and settings and creates them when needed. Both public
 * calls go through the same two steps, first choosing a path and then making sure a directory is
 * there. Failures are logged and answered with no path, so callers have to check the result.
 */
#include "platform/native/data_dir.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include "runtime/log.h"

namespace native {

namespace {

constexpr std::string_view kAppFolder = "owls-table";

// An unset or empty variable counts as absent; the XDG rules also ignore relative paths.
std::optional<std::filesystem::path> absoluteFromEnv(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  std::filesystem::path p(value);
  if (!p.is_absolute()) return std::nullopt;
  return p;
}

// Where the XDG rules put one kind of the game's files.
struct Place {
  const char* what;          // for the log
  const char* variable;      // XDG_DATA_HOME
  const char* underHome;     // .local/share
};
constexpr Place kData{"data directory", "XDG_DATA_HOME", ".local/share"};
constexpr Place kConfig{"config directory", "XDG_CONFIG_HOME", ".config"};

// The override is used exactly as given: it may be relative and gets no app folder. Otherwise
// XDG_DATA_HOME=/data gives /data/owls-table, while a relative value there is passed over in
// favour of HOME.
std::optional<std::filesystem::path> chosenDir(const Place& place, std::string_view override) {
  if (!override.empty()) return std::filesystem::path(override);
  if (auto xdg = absoluteFromEnv(place.variable)) return *xdg / kAppFolder;
  if (auto home = absoluteFromEnv("HOME")) return *home / place.underHome / kAppFolder;
  return std::nullopt;
}

std::optional<std::filesystem::path> madeDir(const Place& place, std::string_view override) {
  auto dir = chosenDir(place, override);
  if (!dir) {
    rt::log(std::string(place.what) + ": neither " + place.variable + " nor HOME is set");
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(*dir, ec);
  // create_directories() answers false for a folder that already exists, so success is judged by
  // the error code and a check of what is there.
  if (!ec && std::filesystem::is_directory(*dir, ec)) return dir;
  rt::log(std::string(place.what) + " " + dir->string() + " cannot be created: " +
          (ec ? ec.message() : std::string("not a directory")));
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> dataDir(std::string_view override) { return madeDir(kData, override); }

// The empty override means settings always follow the environment, even when the data folder was
// overridden.
std::optional<std::filesystem::path> configDir() { return madeDir(kConfig, {}); }

}  // namespace native
