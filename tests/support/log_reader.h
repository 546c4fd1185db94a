// Reads a test's log in steps: each call gives the lines logged since the last.
#pragma once

#include <string>
#include <vector>

#include "runtime/log.h"

namespace test_support {

class LogReader {
 public:
  explicit LogReader(const rt::MemoryLog& log) : log_(log) {}
  std::vector<std::string> newLines() {
    std::vector<std::string> out(log_.lines.begin() + static_cast<long>(seen_), log_.lines.end());
    seen_ = log_.lines.size();
    return out;
  }

 private:
  const rt::MemoryLog& log_;
  size_t seen_ = 0;
};

}  // namespace test_support
