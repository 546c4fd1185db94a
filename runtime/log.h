// Log lines: the game's messages go to every sink; tests read a memory sink.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace rt {

class LogSink {
 public:
  virtual ~LogSink() = default;
  virtual void write(std::string_view line) = 0;
};

class MemoryLog : public LogSink {
 public:
  void write(std::string_view line) override { lines.emplace_back(line); }
  bool contains(std::string_view text) const;
  std::vector<std::string> lines;
};

class StderrLog : public LogSink {
 public:
  void write(std::string_view line) override;
};

// Writes a line to the current runtime's sinks (stderr when there is no runtime).
void log(std::string_view line);

}  // namespace rt
