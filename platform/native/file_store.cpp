#include "platform/native/file_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "runtime/log.h"

namespace native {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr size_t kMaxNameLength = 64;
constexpr std::string_view kBackup = ".bak";
constexpr std::string_view kTemporary = ".tmp";
constexpr std::string_view kNextBackup = ".bak.tmp";

std::string lastError() { return std::strerror(errno); }

fs::path withSuffix(const fs::path& file, std::string_view suffix) {
  fs::path p = file;
  p += suffix;
  return p;
}

// Closes on every path out of a step.
class Fd {
 public:
  explicit Fd(int fd) : fd_(fd) {}
  ~Fd() {
    if (fd_ >= 0) ::close(fd_);
  }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  // Closing can report a late write error, so it is checked.
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

bool writeAll(int fd, std::string_view text) {
  while (!text.empty()) {
    ssize_t n = ::write(fd, text.data(), text.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    text.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

// Each step answers an error text, empty when it succeeded.
std::string writeSynced(const fs::path& path, std::string_view text) {
  // Exclusive and never through a link: the way was cleared just before.
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
  if (!fd.ok()) return "cannot create " + path.filename().string() + ": " + lastError();
  if (!writeAll(fd.get(), text)) return "cannot write " + path.filename().string() + ": " + lastError();
  if (::fsync(fd.get()) != 0) return "cannot flush " + path.filename().string() + ": " + lastError();
  if (!fd.close()) return "cannot close " + path.filename().string() + ": " + lastError();
  return {};
}

bool isRegularFile(const fs::path& path, bool followLink) {
  struct stat st {};
  const int rc = followLink ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
  return rc == 0 && S_ISREG(st.st_mode);
}

bool present(const fs::path& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// The save before this one becomes the backup in one step, by a second name for
// it (a copy where hard links are not supported) renamed over the old backup:
// at no moment is there no backup while there was one. With no save yet, the
// backup stays as it is: it may be the only good copy.
std::string keepBackup(const fs::path& file, const fs::path& backup, const fs::path& next) {
  if (!isRegularFile(file, true)) return {};
  if (::link(file.c_str(), next.c_str()) != 0) {
    if (errno != EPERM && errno != EOPNOTSUPP && errno != EMLINK) return "cannot keep backup: " + lastError();
    std::error_code ec;
    fs::copy_file(file, next, ec);
    if (ec) return "cannot keep backup: " + ec.message();
  }
  if (::rename(next.c_str(), backup.c_str()) != 0) return "cannot keep backup: " + lastError();
  return {};
}

std::string syncDir(const fs::path& dir) {
  Fd fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!fd.ok() || ::fsync(fd.get()) != 0) return "cannot flush directory: " + lastError();
  return {};
}

std::string replaceSave(const fs::path& temporary, const fs::path& file) {
  if (::rename(temporary.c_str(), file.c_str()) != 0) return "cannot replace save: " + lastError();
  return {};
}

// The first number not taken: an earlier kept file may be someone's only copy.
fs::path freeAsideName(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path aside = withSuffix(file, ".unreadable-" + std::to_string(n));
    if (!present(aside)) return aside;
  }
}

// What a save file holds, or why it cannot be used.
struct SaveRead {
  std::optional<json> fields;
  bool missing = false;
  std::string problem;
};

// Only a regular file of a sane size is read, and opening never waits: a FIFO,
// a device or a folder where the save should be is refused.
SaveRead readSave(const fs::path& file) {
  Fd fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.ok()) {
    if (errno == ENOENT) return {.missing = true};
    return {.problem = "not readable (" + lastError() + ")"};
  }
  struct stat st {};
  if (::fstat(fd.get(), &st) != 0) return {.problem = "not readable (" + lastError() + ")"};
  if (!S_ISREG(st.st_mode)) return {.problem = S_ISDIR(st.st_mode) ? "a folder" : "not a regular file"};
  const std::string tooLarge = "larger than " + std::to_string(FileStore::kMaxSaveBytes) + " bytes";
  if (st.st_size > static_cast<off_t>(FileStore::kMaxSaveBytes)) return {.problem = tooLarge};
  std::string text;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return {.problem = "not readable (" + lastError() + ")"};
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
    if (text.size() > FileStore::kMaxSaveBytes) return {.problem = tooLarge};  // it grew while read
  }
  json fields = json::parse(text, nullptr, false);
  if (fields.is_discarded()) return {.problem = "truncated or corrupt"};
  if (!fields.is_object()) return {.problem = "not a JSON object"};
  return {.fields = std::move(fields)};
}

}  // namespace

FileStore::FileStore(fs::path dir) : dir_(std::move(dir)) {}

FileStore::~FileStore() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  settle();
}

bool FileStore::validName(std::string_view store) {
  if (store.empty() || store.size() > kMaxNameLength) return false;
  for (char c : store) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
  }
  return true;
}

bool FileStore::acceptName(std::string_view store) const {
  if (validName(store)) return true;
  // Quoted through JSON so that control characters in the name stay on one line.
  rt::log("save store name refused: " + json(std::string(store)).dump(-1, ' ', true, json::error_handler_t::replace));
  return false;
}

fs::path FileStore::fileOf(std::string_view store) const { return dir_ / (std::string(store) + ".json"); }

json FileStore::read(std::string_view store) {
  if (!acceptName(store)) return json::object();
  finish();
  const fs::path file = fileOf(store);
  // Left by a write that was cut short: the save beside them is whole.
  for (const fs::path& leftover : {withSuffix(file, kTemporary), withSuffix(file, kNextBackup)})
    if (isRegularFile(leftover, false)) ::unlink(leftover.c_str());

  SaveRead save = readSave(file);
  if (save.fields) return *save.fields;
  const fs::path backupFile = withSuffix(file, kBackup);
  SaveRead backup = readSave(backupFile);
  if (save.missing && backup.missing) return json::object();

  // One line tells what was found and what is played.
  std::string line = "save file " + file.filename().string() + " is ";
  line += save.missing ? "missing" : save.problem + keepAside(file);
  if (backup.fields) {
    rt::log(line + "; read the backup " + backupFile.filename().string());
    return *backup.fields;
  }
  if (!backup.missing) line += "; its backup is " + backup.problem + keepAside(backupFile);
  rt::log(line + "; starting fresh");
  return json::object();
}

std::string FileStore::keepAside(const fs::path& file) const {
  const fs::path aside = freeAsideName(file);
  if (::rename(file.c_str(), aside.c_str()) != 0) return " and cannot be kept aside (" + lastError() + ")";
  return ", kept as " + aside.filename().string();
}

std::string FileStore::clearWay(const fs::path& path, bool followLink) const {
  if (!present(path) || isRegularFile(path, followLink)) return {};
  // A link of that name just goes; a folder or anything else is kept for whoever made it.
  if (!followLink && fs::is_symlink(fs::symlink_status(path)) && ::unlink(path.c_str()) == 0) return {};
  const std::string aside = keepAside(path);
  return path.filename().string() + " was in the way" + aside;
}

bool FileStore::write(std::string_view store, const json& fields) {
  if (!acceptName(store)) return false;
  std::vector<std::string> said;
  const bool written = replace(store, fields, said);
  for (const auto& line : said) rt::log(line);
  return written;
}

bool FileStore::replace(std::string_view store, const json& fields, std::vector<std::string>& said) {
  const fs::path file = fileOf(store);
  const fs::path temporary = withSuffix(file, kTemporary);
  const fs::path next = withSuffix(file, kNextBackup);
  // Invalid UTF-8 in a string would make dump() throw; a replaced character is better than no save.
  const std::string text = fields.dump(-1, ' ', false, json::error_handler_t::replace);

  // Our own temporary files from an earlier try go; whatever else stands where
  // the files go is kept aside, so that writes go on.
  ::unlink(temporary.c_str());
  ::unlink(next.c_str());
  const std::pair<fs::path, bool> ways[] = {{file, true}, {withSuffix(file, kBackup), false}, {temporary, false}, {next, false}};
  for (const auto& [path, followLink] : ways) {
    if (std::string cleared = clearWay(path, followLink); !cleared.empty())
      said.push_back("save store " + std::string(store) + ": " + cleared);
  }

  std::string error = writeSynced(temporary, text);
  if (error.empty()) {
    if (beforeReplace) beforeReplace();
    error = keepBackup(file, withSuffix(file, kBackup), next);
  }
  if (error.empty()) error = replaceSave(temporary, file);
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    ::unlink(next.c_str());
    said.push_back("save store " + std::string(store) + " not written: " + error);
    return false;
  }
  error = syncDir(dir_);
  if (!error.empty()) {
    said.push_back("save store " + std::string(store) + " may not have reached the disk: " + error);
    return false;
  }
  return true;
}

void FileStore::writeSoon(std::string_view store, std::function<json()> prepare, Done done) {
  if (!acceptName(store)) {
    if (done) done(false);
    return;
  }
  {
    std::lock_guard lock(mutex_);
    waiting_ = Request{std::string(store), std::move(prepare), std::move(done)};
    if (!thread_.joinable()) thread_ = std::thread([this] { work(); });
  }
  wake_.notify_one();
}

void FileStore::work() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return waiting_ || stopping_; });
    if (!waiting_) return;  // stopping, with nothing left to write
    Request request = std::move(*waiting_);
    waiting_.reset();
    busy_ = true;
    lock.unlock();
    std::vector<std::string> said;
    bool written = false;
    try {
      written = replace(request.store, request.prepare(), said);
    } catch (const std::exception& e) {
      said.push_back("save store " + request.store + " not written: " + e.what());
    }
    lock.lock();
    busy_ = false;
    unsaid_.insert(unsaid_.end(), said.begin(), said.end());
    answers_.emplace_back(std::move(request.done), written);
    if (!waiting_) ended_.notify_all();
  }
}

void FileStore::finish() {
  std::unique_lock lock(mutex_);
  ended_.wait(lock, [this] { return !waiting_ && !busy_; });
}

void FileStore::settle() {
  std::vector<std::string> lines;
  std::vector<std::pair<Done, bool>> answers;
  {
    std::lock_guard lock(mutex_);
    if (unsaid_.empty() && answers_.empty()) return;
    lines.swap(unsaid_);
    answers.swap(answers_);
  }
  for (const auto& line : lines) rt::log(line);
  for (auto& [done, written] : answers)
    if (done) done(written);
}

}  // namespace native
