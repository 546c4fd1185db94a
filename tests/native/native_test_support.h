// What the native service tests share: a fresh folder per test and the log.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

#include "runtime/log.h"
#include "runtime/runtime.h"

namespace native_test {

inline std::string readFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const std::filesystem::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary) << bytes;
}

// A temporary folder, removed afterwards, and the log lines written meanwhile.
class NativeTest : public ::testing::Test {
 protected:
  NativeTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "owl-native-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    dir = pattern;
    runtime.addLogSink(&log);
  }
  ~NativeTest() override {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }

  std::filesystem::path dir;
  rt::MemoryLog log;  // outlives the runtime that writes to it
  rt::Runtime runtime;
};

}  // namespace native_test
