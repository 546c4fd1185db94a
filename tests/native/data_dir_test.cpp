/*
 * Checks which folder dataDir() and configDir() choose from the override, the XDG variables and
 * HOME, and that the chosen folder exists afterwards. Each case sets the environment through
 * EnvVar objects that put the old values back at the end of its loop pass. The tests run with the
 * test folder as working directory, and a case with no usable folder must give an empty result and
 * one log line.
 */
#include "platform/native/data_dir.h"

#include <cstdlib>
#include <optional>
#include <string>

#include "native_test_support.h"

namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the length of a test.
class EnvVar {
 public:
  EnvVar(const char* name, const std::optional<std::string>& value) : name_(name) {
    // The old value is copied, since the setenv or unsetenv below may invalidate the pointer from
    // getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value->c_str(), 1);
    } else {
      unsetenv(name);
    }
  }
  // A variable that was not set before is removed again, not left as an empty string, because the
  // two are separate cases in these tests.
  ~EnvVar() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, perhaps after someone else had set it.
  EnvVar(const EnvVar&) = delete;
  EnvVar& operator=(const EnvVar&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

struct Choice {
  const char* what;
  bool override;
  // No value leaves the variable unset, while "" sets it to an empty string.
  std::optional<std::string> xdg;  // relative to the test folder unless absolute
  bool home;
  std::optional<std::string> expected;  // none: no data directory
};

// Runs inside the test folder, so that a relative path wrongly taken lands there.
class DataDirTest : public native_test::NativeTest {
 protected:
  // The working directory belongs to the whole process, so the old one is stored before the change
  // and restored by the destructor.
  DataDirTest() : previous_(fs::current_path()) { fs::current_path(dir); }
  ~DataDirTest() override { fs::current_path(previous_); }

 private:
  fs::path previous_;
};

TEST_F(DataDirTest, OverrideThenXdgThenHomeAndCreatedWhenMissing) {
  const std::string xdg = (dir / "xdg").string();
  // The log is not cleared between rows and the rows with a folder expect it empty, so "nowhere",
  // which logs a line, has to stay last.
  const Choice choices[] = {
      {"override wins", true, xdg, true, "override/saves"},
      {"xdg", false, xdg, true, "xdg/owls-table"},
      {"home without xdg", false, std::nullopt, true, "home/.local/share/owls-table"},
      {"empty xdg counts as unset", false, "", true, "home/.local/share/owls-table"},
      {"relative xdg is ignored", false, "relative/xdg", true, "home/.local/share/owls-table"},
      {"nowhere", false, std::nullopt, false, std::nullopt},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.what);
    EnvVar xdgVar("XDG_DATA_HOME", c.xdg);
    EnvVar homeVar("HOME", c.home ? std::optional((dir / "home").string()) : std::nullopt);
    const std::string override = c.override ? (dir / "override" / "saves").string() : "";

    std::optional<fs::path> got = native::dataDir(override);
    if (!c.expected) {
      EXPECT_FALSE(got);
      EXPECT_EQ(log.lines.size(), 1u);
      continue;
    }
    ASSERT_TRUE(got);
    EXPECT_EQ(*got, dir / *c.expected);
    EXPECT_TRUE(fs::is_directory(*got));
    EXPECT_TRUE(log.lines.empty());
  }
}

TEST_F(DataDirTest, SettingsGoToTheConfigFolderOnTheSameRules) {
  struct Config {
    std::optional<std::string> xdg;
    bool home;
    std::optional<std::string> expected;
  } cases[] = {
      {(dir / "cfg").string(), true, "cfg/owls-table"},
      {std::nullopt, true, "home/.config/owls-table"},
      {"relative", true, "home/.config/owls-table"},
      {std::nullopt, false, std::nullopt},
  };
  for (const Config& c : cases) {
    EnvVar xdgVar("XDG_CONFIG_HOME", c.xdg);
    EnvVar dataVar("XDG_DATA_HOME", (dir / "data").string());  // never taken for settings
    EnvVar homeVar("HOME", c.home ? std::optional((dir / "home").string()) : std::nullopt);
    std::optional<fs::path> got = native::configDir();
    EXPECT_EQ(got, c.expected ? std::optional(dir / *c.expected) : std::nullopt);
    if (got) {
      EXPECT_TRUE(fs::is_directory(*got));
    }
  }
  EXPECT_EQ(log.lines.size(), 1u) << "only the case with nowhere to go says so";
}

TEST_F(DataDirTest, AFolderThatCannotBeMadeIsReported) {
  native_test::writeFile(dir / "file", "not a folder");
  // First a parent of the wanted folder is a regular file, then the wanted folder itself is. Both
  // must fail with one line each.
  EXPECT_FALSE(native::dataDir((dir / "file" / "saves").string()));
  EXPECT_FALSE(native::dataDir((dir / "file").string()));
  EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace
