// A script the headless driver recorded, played into another runtime by the
// desktop program's replay: the same input reaches the stage on the same
// ticks, with the same random numbers, and a script asking for more than
// recorded input is refused at its line.
#include "platform/native/replay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "platform/headless/driver.h"

namespace {

class ReplayTest : public ::testing::Test {
 protected:
  std::filesystem::path write(const std::string& text) {
    std::ofstream(file_) << text;
    return file_;
  }
  void TearDown() override { std::filesystem::remove(file_); }

  std::filesystem::path file_ =
      std::filesystem::temp_directory_path() / ("replay_test_" + std::to_string(getpid()) + ".drive");
};

// Every press, release and move the stage hears: its tick, where, and a random draw.
struct Heard {
  std::vector<std::string> lines;
  void on(rt::Runtime& runtime) {
    for (auto [type, what] : {std::pair{rt::EventType::MouseDown, "down"}, std::pair{rt::EventType::MouseUp, "up"},
                              std::pair{rt::EventType::MouseMove, "move"}}) {
      runtime.stage().addEventListener(type, [this, &runtime, what](rt::Event& e) {
        lines.push_back(std::string(what) + " at tick " + std::to_string(runtime.frameCount()) + " " +
                        std::to_string(e.stageX) + "," + std::to_string(e.stageY) + " draws " +
                        std::to_string(runtime.random().below(1000)));
      });
    }
  }
};

TEST_F(ReplayTest, PlaysARecordedSessionOnTheSameTicksWithTheSameRandomNumbers) {
  headless::Driver driver;
  Heard recorded;
  recorded.on(driver.runtime());
  headless::ScriptRecorder script;
  driver.script = &script;
  driver.advanceFrames(3);
  driver.click({100.25, 1.0 / 3});
  driver.seed(14);
  driver.drag({10, 20}, {50, 60}, 4);
  driver.advanceFrames(2);
  std::string text = script.text();
  text.insert(text.find("seed"), "capture first.png\nstate\n");  // what a test checks is not input

  std::string error;
  auto replay = native::Replay::read(write(text), &error);
  ASSERT_TRUE(replay) << error;
  int captures = 0;
  replay->onCapture = [&] { ++captures; };
  rt::Runtime runtime;
  Heard replayed;
  replayed.on(runtime);
  while (replay->beforeTick(runtime)) runtime.tick();

  ASSERT_FALSE(recorded.lines.empty());
  EXPECT_EQ(replayed.lines, recorded.lines);
  EXPECT_EQ(runtime.frameCount(), driver.runtime().frameCount()) << "the script's last frames are played too";
  EXPECT_EQ(captures, 1);
  EXPECT_FALSE(replay->beforeTick(runtime)) << "an ended script stays ended";
}

TEST_F(ReplayTest, RefusesWhatIsNotRecordedInputAtItsLine) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"frames 2\nclickon menu/okBut\n", ":2: not a recorded step: clickon menu/okBut"},
      {"frames many\n", ":1: not a recorded step: frames many"},
      {"frames 1\n\npress 10\n", ":3: not a recorded step: press 10"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(native::Replay::read(write(c.text), &error)) << c.text;
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(native::Replay::read(file_.string() + ".missing", &error));
  EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

}  // namespace
