// The desktop program's command line: what each option sets, help and
// version, and what is not understood.
#include "platform/native/options.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <vector>

namespace {

using Ask = native::CommandLine::Ask;

// The second argument is the variant used when the words name none, as the first test shows.
native::CommandLine parse(std::vector<std::string_view> words) { return native::parseCommandLine(words, "built-in"); }

TEST(Options, EachOptionSetsItsOwnField) {
  // With no words the defaults hold: analytics is the one switch that starts on, which is why its
  // option turns it off.
  const native::CommandLine none = parse({});
  EXPECT_EQ(none.ask, Ask::Play);
  EXPECT_EQ(none.options.variant, "built-in");
  EXPECT_TRUE(none.options.dataDir.empty());
  EXPECT_FALSE(none.options.fullscreen);
  EXPECT_TRUE(none.options.analytics);
  EXPECT_FALSE(none.options.stats);
  EXPECT_FALSE(none.options.vsync);
  EXPECT_TRUE(none.options.replay.empty());

  // Each value here differs from its default, so an option that is ignored or lands in another
  // field shows up.
  const native::CommandLine all = parse(
      {"--data-dir", "saves-elsewhere", "--variant", "web", "--fullscreen", "--no-analytics", "--stats", "--vsync",
             "--replay", "day.drive"});
  EXPECT_EQ(all.ask, Ask::Play);
  EXPECT_EQ(all.options.dataDir, "saves-elsewhere");
  EXPECT_EQ(all.options.variant, "web");
  EXPECT_TRUE(all.options.fullscreen);
  EXPECT_FALSE(all.options.analytics);
  EXPECT_TRUE(all.options.stats);
  EXPECT_TRUE(all.options.vsync);
  EXPECT_EQ(all.options.replay, "day.drive");
}

TEST(Options, HelpVersionAndWhatIsNotUnderstood) {
  struct Case {
    std::vector<std::string_view> words;
    Ask ask;
    const char* wrong;
  } cases[] = {
      {{"--help"}, Ask::Help, ""},
      {{"--fullscreen", "--version"}, Ask::Version, ""},
      {{"--print-data-paths"}, Ask::DataPaths, ""},
      {{"--bogus"}, Ask::Wrong, "unknown option --bogus"},
      {{"--help", "--bogus"}, Ask::Help, ""},
      {{"--data-dir"}, Ask::Wrong, "--data-dir needs DIR"},
      {{"-h"}, Ask::Wrong, "unknown option -h"},
  };
  // Help wins over the unknown word after it, while --data-dir as the last word lacks its value
  // and a short -h is not accepted as help.
  for (const Case& c : cases) {
    const native::CommandLine line = parse(c.words);
    EXPECT_EQ(line.ask, c.ask) << c.words.front();
    EXPECT_EQ(line.wrong, c.wrong);
  }
}

TEST(Options, TheUsageHasOneLineForEveryOption) {
  std::istringstream usage(native::usage());
  std::vector<std::string> optionLines;
  // Only lines that begin with two blanks and two dashes describe an option; the rest of the usage
  // text is passed over.
  for (std::string line; std::getline(usage, line);)
    if (line.rfind("  --", 0) == 0) optionLines.push_back(line);
  // A new option has to be added to this count and to the list below.
  ASSERT_EQ(optionLines.size(), 10u);
  for (const char* option : {"--data-dir DIR", "--variant NAME", "--fullscreen", "--no-analytics", "--stats",
                             "--vsync", "--replay FILE", "--print-data-paths", "--help", "--version"}) {
    const int lines = static_cast<int>(std::count_if(optionLines.begin(), optionLines.end(), [&](const std::string& l) {
      // The trailing space demands the whole option with its value name, so a longer name that
      // begins the same does not count.
      return l.find(std::string(option) + " ") != std::string::npos;
    }));
    EXPECT_EQ(lines, 1) << option;
  }
}

}  // namespace
