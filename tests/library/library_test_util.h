// Loading library snippets and fixtures in the library tests.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/loader.h"

namespace libtest {

inline std::filesystem::path fixture(const std::string& relative) {
  return std::filesystem::path(OWL_LIBRARY_FIXTURES) / relative;
}

// Writes `text` as case.json into a directory of this test's own and loads that directory.
inline std::vector<rt::LoadError> loadSnippet(rt::Library& lib, const std::string& text,
                                              const rt::IconSource* icons = nullptr) {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = std::string(info->test_suite_name()) + "." + info->name();
  for (char& c : name)
    if (c == '/') c = '_';
  std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("library-" + name);
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "case.json") << text;
  return rt::loadLibrary(lib, dir, icons);
}

inline std::string describe(const std::vector<rt::LoadError>& errors) {
  std::string out;
  for (const auto& e : errors) out += "  " + e.text() + "\n";
  return out.empty() ? "  (no faults)\n" : out;
}

}  // namespace libtest
