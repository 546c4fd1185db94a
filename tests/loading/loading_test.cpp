// The loading screen on the shell's frame 1, through the real shell.
#include <gtest/gtest.h>

#include "tests/loading/fixture.h"

namespace {

using loading_test::testSettings;

// Being a fixture itself, it gives each test a fresh driver, and the tests reach d, progress and
// main directly. The shell does not exist until a test calls start with its settings.
class Loading : public ::testing::Test, public loading_test::ShellFixture {
 protected:
  void SetUp() override { ASSERT_TRUE(d.libraryErrors().empty()) << d.libraryErrors().front().text(); }
  rt::TextField* percentText() { return dynamic_cast<rt::TextField*>(d.find("main/preloader/load_txt")); }
  rt::DisplayObject* continueButton() { return d.find("main/preloader/continueButton"); }
  rt::DisplayObject* cover() { return d.find("main/preloader/blackScreen"); }
  // Frames until the shell begins play (screen 0), at most `limit`; -1 when it never does.
  int framesUntilPlay(int limit) {
    // Counting starts at 1 and includes the frame on which play begins. Callers compare the result
    // with a number or with 0, so the -1 of a timeout fails them.
    for (int i = 1; i <= limit; ++i) {
      d.advanceFrames(1);
      if (main->screenNum() == 0) return i;
    }
    return -1;
  }
};

TEST_F(Loading, PercentageFollowsTheProgress) {
  start(testSettings(1));
  struct Case {
    double progress;
    const char* shown;
  };
  // The percentage is cut off, not rounded: 0.999 shows 99%, so 100% appears only when loading is
  // really complete.
  for (const Case& c : {Case{0, "0%"}, Case{0.004, "0%"}, Case{0.42, "42%"}, Case{0.999, "99%"}, Case{1, "100%"}}) {
    progress = c.progress;
    d.advanceFrames(1);
    ASSERT_NE(percentText(), nullptr);
    EXPECT_EQ(percentText()->text(), c.shown) << "progress " << c.progress;
  }
}

TEST_F(Loading, TitleLettersStartOnTheRowersFirstPullPastTheLeftEdgeWithTheSoundOnce) {
  start(testSettings(1));  // progress stays 0: the letters do not wait for loading
  rt::Clip* rower = preloaderChild("rower");
  rt::Clip* letters = preloaderChild("letters");
  ASSERT_TRUE(rower && letters);
  ASSERT_LT(rower->x(), 0) << "the rower enters from off the left edge";
  int frames = 0;
  double xBefore = rower->x();
  int frameBefore = rower->currentFrame();
  // Position and frame are saved before each step, so after the loop they hold what the rower had
  // just before the letters started. The 2000 frame limit turns a start that never comes into a
  // failure instead of an endless loop.
  while (letters->currentFrame() == 1 && !letters->isPlaying() && frames < 2000) {
    xBefore = rower->x();
    frameBefore = rower->currentFrame();
    d.advanceFrames(1);
    ++frames;
  }
  ASSERT_LT(frames, 2000) << "the letters never started";
  EXPECT_GE(xBefore, 0);
  EXPECT_GE(frameBefore, 25) << "they start as the rower's pull begins, well before x 350";
  EXPECT_LT(xBefore, 350);
  EXPECT_EQ(playsOf("loadingSoundMC"), 1);

  // Long enough for the letters to reach their last frame and for the rower to settle, so a second
  // start or a repeated sound would show.
  d.advanceSeconds(30);
  EXPECT_EQ(playsOf("loadingSoundMC"), 1) << "played once";
  EXPECT_EQ(letters->currentFrame(), letters->totalFrames()) << "the letters play once and stay";
  EXPECT_FALSE(letters->isPlaying());
  EXPECT_NEAR(rower->x(), 400, 10) << "the rower drifts to a halt near 400";
  EXPECT_EQ(rower->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(rower->rotation(), 0) << "it sinks only once loading is complete";
}

TEST_F(Loading, TitleLettersStartAtOnceForARowerAlreadyPast350) {
  start(testSettings(1));
  rt::Clip* rower = preloaderChild("rower");
  rt::Clip* letters = preloaderChild("letters");
  ASSERT_TRUE(rower && letters);
  // Puts the rower just past 350 without waiting for a pull, so the next frame must start the
  // letters by position alone.
  rower->setX(352);
  d.advanceFrames(1);
  EXPECT_TRUE(letters->isPlaying());
  EXPECT_EQ(playsOf("loadingSoundMC"), 1);
}

TEST_F(Loading, ContinueShowsOnlyOnceLoadedAndLeadsToPlay) {
  start(testSettings(1));
  progress = 0.99;
  d.advanceSeconds(3);
  ASSERT_NE(continueButton(), nullptr);
  EXPECT_EQ(continueButton()->alpha(), 0);
  // The click succeeds although the button is fully transparent: alpha does not stop it from being
  // hit. The handler itself therefore has to ignore presses until loading is complete.
  EXPECT_TRUE(d.clickOn("main/preloader/continueButton"));
  d.advanceSeconds(3);
  EXPECT_EQ(cover()->alpha(), 0) << "a press before loading completes does nothing";
  // -1 is the screen number before play begins; play starts at screen 0.
  EXPECT_EQ(main->screenNum(), -1);

  progress = 1;
  d.advanceFrames(100);
  // The small tolerance leaves room for floating-point rounding in the fade.
  EXPECT_NEAR(continueButton()->alpha(), 1, 1e-9) << "fades in over 100 frames";
  EXPECT_EQ(percentText()->alpha(), 0) << "while the percentage fades out";

  rt::Clip* rower = preloaderChild("rower");
  d.advanceSeconds(20);
  EXPECT_GT(rower->rotation(), 0) << "once loaded, the halted rower slowly sinks and tilts";

  ASSERT_TRUE(d.clickOn("main/preloader/continueButton"));
  auto* preloader = dynamic_cast<rt::Container*>(d.find("main/preloader"));
  // The last child is drawn on top, so the cover must be moved to the end of the list to hide
  // everything else.
  EXPECT_EQ(preloader->children().back().get(), cover()) << "the cover comes on top of the loading screen";
  EXPECT_EQ(cover()->y(), 0);
  const int frames = framesUntilPlay(200);
  EXPECT_NEAR(frames, 50, 1) << "the cover rises for 50 frames, then play begins";
  EXPECT_EQ(main->currentFrame(), 3);
  EXPECT_EQ(d.find("main/preloader"), nullptr) << "frame 3 holds play only";
}

TEST_F(Loading, ContinueWorksWhileItIsStillFadingIn) {
  start(testSettings(1));
  progress = 1;
  // Ten frames of a 100 frame fade bring alpha to about 0.1, well inside the bounds checked below.
  d.advanceFrames(10);
  ASSERT_GT(continueButton()->alpha(), 0);
  ASSERT_LT(continueButton()->alpha(), 0.5);
  ASSERT_TRUE(d.clickOn("main/preloader/continueButton"));
  // Sixty frames leave some slack over the cover's 50; a result above 0 rules out the timeout's
  // -1.
  EXPECT_GT(framesUntilPlay(60), 0);
}

TEST_F(Loading, PortalEditionSkipsContinueAndPlaysTheSplashBeforePlay) {
  shell::Settings s = testSettings(0);
  s.portalEditionA = true;
  start(s);
  progress = 1;
  // Runs at once and gives the number of the frame on which the splash appears, or -1. The
  // expected 51 is the cover's 50 frames and one more, with no click on the way.
  const int fade = [&] {
    for (int i = 1; i <= 200; ++i) {
      d.advanceFrames(1);
      if (d.find("main/splashScreen")) return i;
    }
    return -1;
  }();
  EXPECT_NEAR(fade, 51, 1) << "the fade starts by itself when loading completes";
  EXPECT_EQ(main->currentFrame(), 3);
  EXPECT_EQ(main->screenNum(), -1) << "play waits for the splash";

  auto* splash = dynamic_cast<rt::Clip*>(d.find("main/splashScreen"));
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->x(), 400);
  EXPECT_EQ(splash->y(), 240);
  // The splash has to be clicked before it plays out, since it is removed when play begins.
  ASSERT_TRUE(d.clickOn("main/splashScreen"));
  ASSERT_EQ(d.opener.opened.size(), 1u);
  EXPECT_EQ(d.opener.opened[0], "https://portal-a.example/");

  const int total = splash->totalFrames();
  const int played = framesUntilPlay(total + 10);
  EXPECT_GT(played, 0);
  // The splash was already showing when the count began, so one frame is added: a splash of 100
  // frames would give about 99 here.
  EXPECT_NEAR(played + 1, total, 2) << "play begins when the splash reaches its last frame";
  EXPECT_EQ(d.find("main/splashScreen"), nullptr);
}

TEST_F(Loading, PortalEditionNeverShowsContinue) {
  shell::Settings s = testSettings(0);
  s.portalEditionA = true;
  start(s);
  progress = 1;
  // Forty frames would bring an ordinary continue button to about 0.4, yet the splash has not
  // replaced the loading screen, so both children can still be read.
  d.advanceFrames(40);
  EXPECT_EQ(continueButton()->alpha(), 0);
  EXPECT_EQ(percentText()->alpha(), 1);
}

TEST_F(Loading, LogoOpensTheMakersSiteInTheWebLikeVariantsOnly) {
  struct Case {
    int onMobile;
    bool portal;
    bool opens;
  };
  for (const Case& c : {Case{0, false, true}, Case{-1, false, true}, Case{-2, false, true}, Case{1, false, false},
                        Case{2, false, false}, Case{0, true, false}}) {
    // A separate fixture per case, not the inherited one, so each variant gets its own shell and
    // an empty list of opened links.
    loading_test::ShellFixture f;
    shell::Settings s = testSettings(c.onMobile);
    s.portalEditionA = c.portal;
    f.start(s);
    f.d.advanceFrames(1);
    // The click must land even where no link is expected; otherwise an empty list would prove
    // nothing.
    ASSERT_TRUE(f.d.clickOn("main/preloader/logo_knop"));
    const std::vector<std::string> expected =
        c.opens ? std::vector<std::string>{"https://maker.example/"} : std::vector<std::string>{};
    EXPECT_EQ(f.d.opener.opened, expected) << "variant " << c.onMobile << (c.portal ? " portal" : "");
  }
}

}  // namespace
