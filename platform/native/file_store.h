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

  // A missing file is an empty object. A save that cannot be read (damaged,
  // too large, or no regular file: a folder, a device, a FIFO) is kept aside as
  // <store>.json.unreadable-N, and the backup is read in its place; with no
  // usable backup either, the store reads as an empty object. One log line says
  // which. Reading never blocks.
  nlohmann::json read(std::string_view store) override;
  // Temporary file, fsync, previous save kept as <store>.json.bak, rename, fsync
  // of the directory; false (and a log line) when any step fails. Anything in
  // the way of these files (a folder named like one of them) is kept aside first.
  bool write(std::string_view store, const nlohmann::json& fields) override;

  // Saves are a few hundred kilobytes; anything far larger is not one.
  static constexpr size_t kMaxSaveBytes = 16 << 20;

  // Store names become file names, so only [A-Za-z0-9_-]{1,64} is taken.
  static bool validName(std::string_view store);

  // Runs once the temporary file is on disk, just before it replaces the save:
  // lets a test stop the process at the worst moment.
  std::function<void()> beforeReplace;

 private:
  bool acceptName(std::string_view store) const;
  std::filesystem::path fileOf(std::string_view store) const;
  // Renames a file aside; answers ", kept as NAME" or why it could not.
  std::string keepAside(const std::filesystem::path& file) const;
  // Keeps aside what is not a regular file at `path` (where links are not
  // followed, a link there just goes); answers what it did, empty when the way
  // was clear.
  std::string clearWay(const std::filesystem::path& path, bool followLink) const;

  std::filesystem::path dir_;
};

}  // namespace native
