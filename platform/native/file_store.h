// Saves on disk: one JSON file per store in the data directory, replaced
// atomically so that a crash or a full disk never costs the previous save.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "runtime/services.h"

namespace native {

class FileStore : public rt::LocalStore {
 public:
  explicit FileStore(std::filesystem::path dir);

  // A missing file is an empty object; an unreadable one is kept aside as
  // <store>.json.unreadable-N and also reads as an empty object.
  nlohmann::json read(std::string_view store) override;
  // Temporary file, fsync, previous file kept as <store>.json.bak, rename, fsync
  // of the directory; false (and a log line) when any step fails.
  bool write(std::string_view store, const nlohmann::json& fields) override;

  // Store names become file names, so only [A-Za-z0-9_-]{1,64} is taken.
  static bool validName(std::string_view store);

  // Runs once the temporary file is on disk, just before it replaces the save:
  // lets a test stop the process at the worst moment.
  std::function<void()> beforeReplace;

 private:
  bool acceptName(std::string_view store) const;
  std::filesystem::path fileOf(std::string_view store) const;
  void keepAside(const std::filesystem::path& file, std::string_view why) const;

  std::filesystem::path dir_;
};

}  // namespace native
