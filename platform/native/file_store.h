// Saves on disk: one JSON file per store in the data directory, replaced
// atomically so that a crash or a full disk never costs the previous save.
// `writeSoon` makes and writes the fields on a thread of the store's own, so
// a save never holds up a frame.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "runtime/services.h"

namespace native {

class FileStore : public rt::LocalStore {
 public:
  explicit FileStore(std::filesystem::path dir);
  // Ends the write in progress and the one waiting first: quitting keeps the last save.
  ~FileStore() override;
  FileStore(const FileStore&) = delete;
  FileStore& operator=(const FileStore&) = delete;

  // A missing file is an empty object. A save that cannot be read (damaged,
  // too large, or no regular file: a folder, a device, a FIFO) is kept aside as
  // <store>.json.unreadable-N, and the backup is read in its place; with no
  // usable backup either, the store reads as an empty object. One log line says
  // which. Waits for the writes asked for, so it reads the newest; a file never
  // makes it wait.
  nlohmann::json read(std::string_view store) override;
  // Temporary file, fsync, previous save kept as <store>.json.bak, rename, fsync
  // of the directory; false (and a log line) when any step fails. Anything in
  // the way of these files (a folder named like one of them) is kept aside first.
  bool write(std::string_view store, const nlohmann::json& fields) override;
  void writeSoon(std::string_view store, std::function<nlohmann::json()> prepare, Done done) override;
  // Runs the answers of the writes that have ended, and logs what they found.
  void settle() override;
  // Waits until the writes asked for have ended; their answers wait for `settle`.
  void finish();

  // Saves are a few kilobytes; anything far larger is not one.
  static constexpr size_t kMaxSaveBytes = 16 << 20;

  // Store names become file names, so only [A-Za-z0-9_-]{1,64} is taken.
  static bool validName(std::string_view store);

  // Runs once the temporary file is on disk, just before it replaces the save
  // (on the store's thread for `writeSoon`): lets a test stop the process at
  // the worst moment, or make the write fail.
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
  // Writes the fields; whether they reached the disk. What is worth a log line
  // goes into `said`, since this also runs on the store's thread.
  bool replace(std::string_view store, const nlohmann::json& fields, std::vector<std::string>& said);
  void work();

  std::filesystem::path dir_;

  struct Request {
    std::string store;
    std::function<nlohmann::json()> prepare;
    Done done;
  };
  std::mutex mutex_;               // guards what follows
  std::condition_variable wake_;   // a request waits, or the store ends
  std::condition_variable ended_;  // the thread has nothing left to do
  std::optional<Request> waiting_;
  bool busy_ = false;
  bool stopping_ = false;
  std::vector<std::pair<Done, bool>> answers_;
  std::vector<std::string> unsaid_;  // the thread's log lines, for the game thread
  std::thread thread_;
};

}  // namespace native
