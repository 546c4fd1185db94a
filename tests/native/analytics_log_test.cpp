/*
 * Checks the log that JsonlAnalytics appends to analytics.jsonl in the folder it is given. The
 * tests report page views and events, then reports() reads the file back from disk and parses each
 * line by itself. The inherited log gathers the program's own messages, and a test expects one
 * there only when the file cannot be written.
 */
#include "platform/native/analytics_log.h"

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "native_test_support.h"

namespace {

namespace fs = std::filesystem;
using native::JsonlAnalytics;
using nlohmann::json;

class AnalyticsTest : public native_test::NativeTest {
 protected:
  // Every line parsed on its own, as a reader of the log would.
  std::vector<json> reports() const {
    std::istringstream in(native_test::readFile(dir / "analytics.jsonl"));
    std::vector<json> parsed;
    // json::parse throws on an incomplete value, so a raw line break inside a field would fail the
    // test here instead of passing as one more record.
    for (std::string line; std::getline(in, line);) parsed.push_back(json::parse(line));
    return parsed;
  }
};

TEST_F(AnalyticsTest, PageViewsAndEventsAreAppendedOnePerLine) {
  JsonlAnalytics(dir, true).pageView("owl-account", "Start Screen");
  JsonlAnalytics later(dir, true);  // a second run adds to the same file
  later.event("owl-account", "open game 1", "1", "0");
  later.event("owl-account", "https://example.org/?a=\"1\"", "line\nbreak", "tab\there");
  // The byte ff never occurs in UTF-8, and nlohmann's dump() throws on it by default. The record
  // must hold U+FFFD instead, which is EF BF BD in UTF-8.
  later.pageView("owl-account", "broken \xff byte");

  const std::vector<json> got = reports();
  ASSERT_EQ(got.size(), 4u);
  EXPECT_EQ(got[0]["kind"], "pageview");
  EXPECT_EQ(got[0]["account"], "owl-account");
  EXPECT_EQ(got[0]["page"], "Start Screen");
  EXPECT_EQ(got[1]["kind"], "event");
  EXPECT_EQ(got[1]["category"], "open game 1");
  EXPECT_EQ(got[1]["action"], "1");
  EXPECT_EQ(got[1]["label"], "0");
  EXPECT_EQ(got[2]["category"], "https://example.org/?a=\"1\"");
  EXPECT_EQ(got[2]["action"], "line\nbreak");
  EXPECT_EQ(got[2]["label"], "tab\there");
  EXPECT_EQ(got[3]["page"], "broken \xEF\xBF\xBD byte");  // replaced, not thrown
  const std::regex utc(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (const json& r : got) EXPECT_TRUE(std::regex_match(r["time"].get<std::string>(), utc)) << r;
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(AnalyticsTest, DisabledWritesNothingUntilEnabled) {
  JsonlAnalytics analytics(dir, false);
  analytics.pageView("owl-account", "Start Screen");
  analytics.event("owl-account", "open game 1", "1", "0");
  EXPECT_FALSE(fs::exists(dir / "analytics.jsonl"));

  analytics.setEnabled(true);
  analytics.pageView("owl-account", "Level 1");
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0]["page"], "Level 1");
}

TEST_F(AnalyticsTest, AnUnwritableLogIsReportedNotFatal) {
  // Nothing creates the folder "gone", so the log file has nowhere to go.
  JsonlAnalytics(dir / "gone", true).pageView("owl-account", "Start Screen");
  EXPECT_EQ(log.lines.size(), 1u);
}

}  // namespace
