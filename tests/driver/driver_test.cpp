// The headless driver over a small fixture scene: objects clicked by path,
// the virtual clock, capture.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/driver.h"
#include "runtime/clip.h"

namespace {

// Gives a test its own Driver with the fixture's desk on the stage. gtest builds a new fixture
// object per test, so a moved cover, a seed or an attached recorder does not carry over.
class DriverScene : public ::testing::Test {
 protected:
  void SetUp() override {
    // A load fault stops the set-up here, and gtest then skips the test body. The message is
    // evaluated on failure alone, so front() is not called on an empty list.
    ASSERT_TRUE(driver.libraryErrors().empty()) << driver.libraryErrors().front().text();
    auto desk = driver.runtime().library().makeClip("desk");
    ASSERT_TRUE(desk);
    // Paths such as desk/okBut are looked up by instance name, so the clip needs this one.
    desk->setName("desk");
    driver.stage().addChild(desk);
  }
  headless::Driver driver{{.libraryDir = FIXTURE_DIR}};
};

TEST_F(DriverScene, ClickOnPathReachesTheObjectAndItsListeners) {
  int presses = 0, releases = 0;
  auto* ok = driver.find("desk/okBut");
  ASSERT_NE(ok, nullptr);
  ok->addEventListener(rt::EventType::MouseDown, [&](rt::Event&) { ++presses; });
  ok->addEventListener(rt::EventType::MouseUp, [&](rt::Event&) { ++releases; });
  EXPECT_TRUE(driver.clickOn("desk/okBut"));
  EXPECT_EQ(presses, 1);
  EXPECT_EQ(releases, 1);
  EXPECT_EQ(driver.time(), 1.0 / rt::Runtime::kFrameRate) << "a click spans one frame";
  EXPECT_TRUE(driver.stage().handCursorAt(*driver.pointOn(*ok)));
  EXPECT_FALSE(driver.clickOn("desk/nothing"));
}

// What the driver was given comes back as a script the drive tool plays:
// points exactly, the frames between inputs merged, the seeds it was given.
TEST_F(DriverScene, RecordsItsInputAsADriveScript) {
  headless::ScriptRecorder script;
  driver.script = &script;
  // Half a second at 30 frames a second is recorded as "frames 15".
  driver.advanceSeconds(0.5);
  // A third needs 17 significant digits to read back as the same double; 100.25 is exact in binary
  // and stays short.
  driver.click({100.25, 1.0 / 3});
  driver.advanceFrames(2);
  driver.move({7, 8});
  driver.seed(14);
  // Detaching ends the recording, so the five frames after it must not show in the text.
  driver.script = nullptr;
  driver.advanceFrames(5);
  EXPECT_EQ(script.text(),
            "frames 15\npress 100.25 0.33333333333333331\nframes 1\nrelease 100.25 0.33333333333333331\n"
            "frames 2\nmove 7 8\nseed 14\n");
}

TEST_F(DriverScene, PartlyCoveredObjectIsClickedWhereItShows) {
  auto* bell = driver.find("desk/bell");
  auto at = driver.pointOn(*bell);
  ASSERT_TRUE(at);
  EXPECT_LT(at->y, 215) << "the cover hides the lower part of the bell";
  // Raising the cover to y 190 hides the strip above 215 that was still clickable.
  driver.find("desk/cover")->setY(190);
  EXPECT_FALSE(driver.pointOn(*bell)) << "fully covered";
  driver.find("desk/cover")->setVisible(false);
  EXPECT_TRUE(driver.pointOn(*bell));
}

TEST_F(DriverScene, StateReportsFramesAndTree) {
  auto* bell = driver.runtime().stage().find("desk/bell");
  // The clip is stopped on frame 2 so that the 60 frames that follow cannot play it on.
  static_cast<rt::Clip*>(bell)->gotoAndStop(2);
  driver.advanceSeconds(2);
  auto state = driver.state();
  EXPECT_EQ(state["frame"], 2 * rt::Runtime::kFrameRate);
  auto tree = driver.tree(driver.find("desk"));
  // Without this flag the loop would pass unnoticed if no child were called bell.
  bool found = false;
  for (auto& c : tree["children"])
    if (c["name"] == "bell") {
      EXPECT_EQ(c["frame"], 2);
      found = true;
    }
  EXPECT_TRUE(found);
}

TEST_F(DriverScene, CaptureWritesAPictureOfTheStage) {
  auto png = std::filesystem::temp_directory_path() / "driver_capture_test.png";
  // A picture left by an earlier run would otherwise satisfy the size check.
  std::filesystem::remove(png);
  ASSERT_TRUE(driver.capture(png));
  EXPECT_GT(std::filesystem::file_size(png), 1000u);
  std::filesystem::remove(png);
}

}  // namespace
