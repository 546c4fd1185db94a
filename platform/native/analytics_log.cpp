/*
 * Turns each analytics call into a JSON object, stamps it with the time and appends it as one line
 * to a local file. While disabled, calls are dropped before anything is built or opened. The file
 * is opened and closed for each report, and a failure costs that report and a log line, with no
 * error passed to the game.
 */
#include "platform/native/analytics_log.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "runtime/log.h"

namespace native {

namespace {

// UTC with milliseconds, e.g. 2024-05-01T20:15:03.042Z.
std::string utcNow() {
  using namespace std::chrono;
  // Seconds and milliseconds come from one clock reading, so they cannot fall on different sides
  // of a second.
  const auto now = system_clock::now();
  const std::time_t seconds = system_clock::to_time_t(now);
  // For 1714594503042 ms this leaves 42, which %03d pads to "042".
  const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  ::gmtime_r(&seconds, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &tm);
  char withMillis[40];
  std::snprintf(withMillis, sizeof withMillis, "%s.%03dZ", text, static_cast<int>(millis));
  return withMillis;
}

}  // namespace

JsonlAnalytics::JsonlAnalytics(const std::filesystem::path& dir, bool enabled)
    : file_(dir / "analytics.jsonl"), enabled_(enabled) {}

void JsonlAnalytics::pageView(std::string_view account, std::string_view page) {
  if (!enabled_) return;
  append({{"kind", "pageview"}, {"account", account}, {"page", page}});
}

void JsonlAnalytics::event(std::string_view account, std::string_view category, std::string_view action,
                           std::string_view label) {
  if (!enabled_) return;
  append({{"kind", "event"}, {"account", account}, {"category", category}, {"action", action}, {"label", label}});
}

// The report is taken by value so the time can be added here. Line breaks inside strings are
// escaped by dump(), which keeps a report on one line.
void JsonlAnalytics::append(nlohmann::json report) {
  report["time"] = utcNow();
  // One write() per line with O_APPEND, so lines from two runs never interleave.
  const std::string line = report.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  // Creates a missing file but not a missing folder.
  const int fd = ::open(file_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  if (fd < 0) {
    rt::log("analytics not recorded: cannot open " + file_.filename().string() + ": " + std::strerror(errno));
    return;
  }
  const ssize_t written = ::write(fd, line.data(), line.size());
  // Saved at once, since close() may change errno.
  const int error = errno;
  ::close(fd);
  if (written != static_cast<ssize_t>(line.size()))
    rt::log("analytics not recorded: " + std::string(written < 0 ? std::strerror(error) : "short write"));
}

}  // namespace native
