// Edition settings: variants over the defaults, the link table, safe addresses.
#include <gtest/gtest.h>

#include <fstream>

#include "runtime/runtime.h"
#include "shell/settings.h"

namespace {

TEST(Settings, TheGamesSettingsFileGivesEachVariantItsCode) {
  rt::Runtime rt;
  struct Case {
    const char* variant;
    int onMobile;
    bool portalA;
  } cases[] = {{"", 1, false}, {"web", 0, false}, {"android", 1, false}, {"ios", 2, false},
               {"web-android", -1, false}, {"web-ios", -2, false}, {"portalA", 0, true}};
  for (auto c : cases) {
    auto s = shell::Settings::load(SETTINGS_FILE, c.variant);
    EXPECT_EQ(s.onMobile, c.onMobile) << c.variant;
    EXPECT_EQ(s.portalEditionA, c.portalA) << c.variant;
    EXPECT_TRUE(shell::isWebAddress(s.url(10, 1))) << "this game's Android store page";
    EXPECT_EQ(s.url(10, 3), "") << "column 3 of this game holds the walkthrough list, not one address";
    // A row beyond the link table reads as an empty address, the same answer column 3 gives, so
    // callers have one value to test for.
    EXPECT_EQ(s.url(99, 0), "");
    EXPECT_EQ(s.socialArray.size(), 3u);
  }
}

TEST(Settings, DamagedFileKeepsDefaultsAndSaysSo) {
  rt::Runtime rt;
  rt::MemoryLog log;
  rt.addLogSink(&log);
  auto path = std::filesystem::temp_directory_path() / "owl_settings_test.json";
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // load() reads it.
  std::ofstream(path) << R"({"defaults": {"onMobile": "two", "trackingOn": false}})";
  auto s = shell::Settings::load(path, "nosuch");
  // The string "two" is no number, so this field alone keeps its default 1, while trackingOn
  // beside it is still applied.
  EXPECT_EQ(s.onMobile, 1);
  EXPECT_FALSE(s.trackingOn);
  EXPECT_TRUE(log.contains("ignored malformed onMobile"));
  EXPECT_TRUE(log.contains("no variant named nosuch"));
  std::filesystem::remove(path);
  auto missing = shell::Settings::load(path);
  EXPECT_TRUE(log.contains("cannot read"));
  EXPECT_EQ(missing.onMobile, 1);
  // log is declared after rt and so destroyed first; rt has to drop its pointer to it here.
  rt.removeLogSink(&log);
}

TEST(Settings, OnlyWebAddressesMayOpen) {
  struct Case {
    const char* url;
    bool ok;
  } cases[] = {{"https://example.org/", true},    {"HTTP://example.org/a?b=1;c", true}, {"http://x", true},
               {"javascript:alert(1)", false},   {"file:///etc/passwd", false},        {"ftp://example.org", false},
               {"https://", false},              {"https:///path", false},             {"https://exa mple.org", false},
               {"https://example.org/\nx", false}, {"", false},                        {" https://example.org", false}};
  for (auto c : cases) EXPECT_EQ(shell::isWebAddress(c.url), c.ok) << c.url;
}

}  // namespace
