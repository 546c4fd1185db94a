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

std::optional<std::filesystem::path> chosenDir(std::string_view override) {
  if (!override.empty()) return std::filesystem::path(override);
  if (auto xdg = absoluteFromEnv("XDG_DATA_HOME")) return *xdg / kAppFolder;
  if (auto home = absoluteFromEnv("HOME")) return *home / ".local" / "share" / kAppFolder;
  return std::nullopt;
}

}  // namespace

std::optional<std::filesystem::path> dataDir(std::string_view override) {
  auto dir = chosenDir(override);
  if (!dir) {
    rt::log("data directory: neither XDG_DATA_HOME nor HOME is set");
    return std::nullopt;
  }
  std::error_code ec;
  std::filesystem::create_directories(*dir, ec);
  if (!ec && std::filesystem::is_directory(*dir, ec)) return dir;
  rt::log("data directory " + dir->string() + " cannot be created: " +
          (ec ? ec.message() : std::string("not a directory")));
  return std::nullopt;
}

}  // namespace native
