/*
 * Routes each log line to the current runtime, or straight to stderr when none exists.
 */
#include "log.h"

#include <cstdio>

#include "runtime.h"

namespace rt {

bool MemoryLog::contains(std::string_view text) const {
  for (const auto& l : lines)
    if (l.find(text) != std::string::npos) return true;
  return false;
}

void StderrLog::write(std::string_view line) {
  // The precision bounds the read, since a string_view need not end in a null.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

void log(std::string_view line) {
  if (Runtime::exists()) {
    Runtime::current().writeLog(line);
  } else {
    StderrLog().write(line);
  }
}

}  // namespace rt
