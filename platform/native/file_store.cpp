#include "platform/native/file_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <utility>

#include "runtime/log.h"

namespace native {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr size_t kMaxNameLength = 64;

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
  Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (!fd.ok()) return "cannot create " + path.filename().string() + ": " + lastError();
  if (!writeAll(fd.get(), text)) return "cannot write " + path.filename().string() + ": " + lastError();
  if (::fsync(fd.get()) != 0) return "cannot flush " + path.filename().string() + ": " + lastError();
  if (!fd.close()) return "cannot close " + path.filename().string() + ": " + lastError();
  return {};
}

// The backup is a second name for the current save, so the save itself never
// leaves its place; where hard links are not supported it is a copy.
std::string keepBackup(const fs::path& file, const fs::path& backup) {
  if (::unlink(backup.c_str()) != 0 && errno != ENOENT) return "cannot remove old backup: " + lastError();
  if (::link(file.c_str(), backup.c_str()) == 0 || errno == ENOENT) return {};
  std::error_code ec;
  fs::copy_file(file, backup, fs::copy_options::overwrite_existing, ec);
  return ec ? "cannot keep backup: " + ec.message() : std::string();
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
    std::error_code ec;
    if (!fs::exists(aside, ec)) return aside;
  }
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
  std::error_code ec;
  if (!fs::exists(file, ec)) return json::object();
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    rt::log("save store " + std::string(store) + " cannot be opened");
    return json::object();
  }
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  json fields = json::parse(text, nullptr, false);
  if (fields.is_object()) return fields;
  keepAside(file, fields.is_discarded() ? "truncated or corrupt" : "not a JSON object");
  return json::object();
}

void FileStore::keepAside(const fs::path& file, std::string_view why) const {
  const fs::path aside = freeAsideName(file);
  const std::string what = "save file " + file.filename().string() + " is " + std::string(why);
  if (::rename(file.c_str(), aside.c_str()) != 0) {
    rt::log(what + " and cannot be kept aside: " + lastError() + "; starting fresh");
    return;
  }
  rt::log(what + "; kept as " + aside.filename().string() + ", starting fresh");
}

bool FileStore::write(std::string_view store, const json& fields) {
  if (!acceptName(store)) return false;
  const std::string error = replace(store, fields);
  if (!error.empty()) rt::log(error);
  return error.empty();
}

std::string FileStore::replace(std::string_view store, const json& fields) {
  const fs::path file = fileOf(store);
  const fs::path temporary = withSuffix(file, ".tmp");
  // Invalid UTF-8 in a string would make dump() throw; a replaced character is better than no save.
  const std::string text = fields.dump(-1, ' ', false, json::error_handler_t::replace);

  std::string error = writeSynced(temporary, text);
  if (error.empty()) {
    if (beforeReplace) beforeReplace();
    error = keepBackup(file, withSuffix(file, ".bak"));
  }
  if (error.empty()) error = replaceSave(temporary, file);
  if (!error.empty()) {
    ::unlink(temporary.c_str());
    return "save store " + std::string(store) + " not written: " + error;
  }
  error = syncDir(dir_);
  if (!error.empty()) return "save store " + std::string(store) + " may not have reached the disk: " + error;
  return {};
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
    std::string error;
    try {
      error = replace(request.store, request.prepare());
    } catch (const std::exception& e) {
      error = "save store " + request.store + " not written: " + e.what();
    }
    lock.lock();
    busy_ = false;
    if (!error.empty()) unsaid_.push_back(error);
    answers_.emplace_back(std::move(request.done), error.empty());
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
