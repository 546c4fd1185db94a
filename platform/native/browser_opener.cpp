#include "platform/native/browser_opener.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "runtime/log.h"

namespace native {

namespace {

// Addresses with spaces, control or non-ASCII characters are refused outright:
// a link of ours is always percent-encoded.
bool printableAscii(std::string_view s) {
  for (char c : s)
    if (c <= ' ' || c >= 0x7f) return false;
  return true;
}

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i) {
    char c = s[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// What follows the scheme's "//", without the path, the user and the port.
std::string_view hostOf(std::string_view rest) {
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  if (authority.starts_with('[')) {
    size_t close = authority.find(']');
    return close == std::string_view::npos ? std::string_view() : authority.substr(1, close - 1);
  }
  return authority.substr(0, authority.find(':'));
}

std::string jsonQuoted(std::string_view s) {
  return nlohmann::json(std::string(s)).dump(-1, ' ', true, nlohmann::json::error_handler_t::replace);
}

bool isExecutableFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

// Resolved before forking: the child may only make async-signal-safe calls,
// and execvp is not one of them.
std::optional<std::string> findProgram(const std::string& command) {
  if (command.empty()) return std::nullopt;
  if (command.find('/') != std::string::npos)
    return isExecutableFile(command) ? std::optional(command) : std::nullopt;
  const char* env = std::getenv("PATH");
  std::string_view dirs = env != nullptr && *env != '\0' ? env : "/usr/local/bin:/usr/bin:/bin";
  while (!dirs.empty()) {
    size_t colon = dirs.find(':');
    std::string_view dir = dirs.substr(0, colon);
    dirs.remove_prefix(colon == std::string_view::npos ? dirs.size() : colon + 1);
    if (dir.empty()) continue;  // an empty entry would mean the current directory
    std::string candidate = std::string(dir) + "/" + command;
    if (isExecutableFile(candidate)) return candidate;
  }
  return std::nullopt;
}

[[noreturn]] void exitReporting(int pipe, int error) {
  ssize_t ignored = ::write(pipe, &error, sizeof error);
  (void)ignored;
  ::_exit(127);
}

// Double fork: the intermediate child exits at once and is reaped here, the
// opener is adopted by init, so no zombie is left behind. A close-on-exec pipe
// carries an exec failure back; end of file means the opener is running.
// Answers the error number, 0 when it started.
int startDetached(std::string program, std::string url) {
  char* argv[] = {program.data(), url.data(), nullptr};
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return errno;
  pid_t child = ::fork();
  if (child < 0) {
    int error = errno;
    ::close(report[0]);
    ::close(report[1]);
    return error;
  }
  if (child == 0) {
    ::close(report[0]);
    pid_t opener = ::fork();
    if (opener < 0) exitReporting(report[1], errno);
    if (opener == 0) {
      ::setsid();  // a Ctrl-C meant for the game does not close the browser
      ::execv(argv[0], argv);
      exitReporting(report[1], errno);
    }
    ::_exit(0);
  }
  ::close(report[1]);
  int error = 0;
  ssize_t n = 0;
  do {
    n = ::read(report[0], &error, sizeof error);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  pid_t reaped = 0;
  do {
    reaped = ::waitpid(child, nullptr, 0);
  } while (reaped < 0 && errno == EINTR);
  return n == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

XdgOpener::XdgOpener(std::string command) : command_(std::move(command)) {}

bool XdgOpener::acceptable(std::string_view url) {
  if (!printableAscii(url)) return false;
  // The scheme check also refuses a leading '-' that the opener could take for an option.
  std::string_view rest;
  if (startsWithNoCase(url, "https://")) {
    rest = url.substr(8);
  } else if (startsWithNoCase(url, "http://")) {
    rest = url.substr(7);
  } else {
    return false;
  }
  return !hostOf(rest).empty();
}

bool XdgOpener::open(std::string_view url) {
  if (!acceptable(url)) {
    rt::log("link refused: " + jsonQuoted(url));
    return false;
  }
  std::optional<std::string> program = findProgram(command_);
  if (!program) {
    rt::log("link not opened: no program " + jsonQuoted(command_));
    return false;
  }
  if (int error = startDetached(*program, std::string(url)); error != 0) {
    rt::log("link not opened: " + jsonQuoted(command_) + " cannot start: " + std::strerror(error));
    return false;
  }
  return true;
}

}  // namespace native
