// The shell through the headless driver: screen changes and their fades,
// menus, the menu button, the speech bar, focus and the save store.
#include <gtest/gtest.h>

#include <functional>

#include "platform/headless/driver.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace {

using shell::Main;

// Serves as both screen and level, so one class can be registered for all the screen codes used
// here. It reports its construction argument as the level number, which lets a test read through
// runningLevelNum() what openScreen() passed on, and it counts saves instead of writing them.
struct TestScreen : shell::Screen, shell::LevelScreen {
  TestScreen(Main& m, int arg) : Screen("testScreen", m), argument(arg) {
    button("goBut", [this] { shell_.openMenu(5, argument); });
  }
  int levelNum() const override { return argument; }
  void saveGame() override { ++saves; }
  int argument;
  int saves = 0;
};

struct TestMenu : shell::Menu {
  TestMenu(Main& m, int arg) : Menu("testMenu", m) {
    // The name is a step in the click paths such as "main/testMenu/yesBut"; without it clickOn()
    // could not find the buttons that way.
    setName("testMenu");
    button("yesBut", [this, arg] { shell_.openScreen(2, arg); });
    button("noBut", [this] { shell_.closeMenu(); });
  }
};

// Codes 42 and 77, which later tests ask for, have no entry here; those tests rely on that.
void registerFixtures() {
  for (int code : {0, 2, 3, 7, 11, 12, 15})
    Main::registerScreen(code, [](Main& m, int arg, int) { return std::make_shared<TestScreen>(m, arg); });
  Main::registerMenu(5, [](Main& m, int arg, int) { return std::make_shared<TestMenu>(m, arg); });
}

class Shell : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp() makes gtest skip the test body, so no test runs on a library that
    // loaded with errors.
    ASSERT_TRUE(d.libraryErrors().empty()) << d.libraryErrors().front().text();
    registerFixtures();
    for (const char* sound : {"mainMusicMC", "woosh2MC", "menuSelectMC"}) d.runtime().library().addSound(sound);
    // The mute flags and the current music are static, so without this reset they would carry over
    // from one test to the next.
    shell::Sounds::reset();
    main = std::make_shared<Main>(shell::Settings{});
    main->setName("main");
    d.stage().addChild(main);
    main->beginAll();
    // Longer than the half-second fade. A test that called openScreen() before the fade ended
    // would have its request dropped.
    d.advanceSeconds(0.6);  // the start screen's fade-out
  }
  // The speech bar's text, or "" without a bar.
  std::string talkingText() {
    // A bar that has not typed yet also gives "", so tests that care whether a bar exists ask
    // runningTalking() itself.
    auto* bar = main->runningTalking();
    auto* txt = bar ? bar->childAs<rt::TextField>("txt") : nullptr;
    return txt ? txt->text() : "";
  }
  // Counts from the creation of the driver, SetUp() included, so tests compare two counts instead
  // of expecting an absolute one.
  int playsOf(const std::string& asset) {
    int n = 0;
    for (auto& c : d.audio.calls) n += c.op == "play" && c.asset == asset;
    return n;
  }
  // Members are destroyed in reverse order: main lets go of its shell while the driver and its
  // runtime still exist.
  headless::Driver d{{.libraryDir = FIXTURE_DIR}};
  std::shared_ptr<Main> main;
};

TEST_F(Shell, StartOfPlayShowsTheStartScreenUnderTheChrome) {
  EXPECT_EQ(main->gameID, 10) << "read from the shell's gameNum text";
  EXPECT_EQ(main->screenNum(), 0);
  EXPECT_EQ(main->blackScreen(), nullptr);
  ASSERT_NE(main->menuKnop(), nullptr);
  // Children are kept in drawing order, the last one on top.
  const auto& kids = main->children();
  EXPECT_EQ(kids.back().get(), main->zwarteRand()) << "the border clip stays on top";
  EXPECT_EQ(kids[kids.size() - 2].get(), main->menuKnop());
  EXPECT_EQ(shell::Sounds::currentMusic(), "mainMusicMC");
  ASSERT_FALSE(d.analytics.reports.empty());
  EXPECT_EQ(d.analytics.reports.front()["category"], "open game1");
  EXPECT_EQ(d.analytics.reports.back()["page"], "Start Screen");
}

TEST_F(Shell, ScreenChangeFadesHalfASecondEachWayAndDropsASecondRequest) {
  main->openScreen(11);
  main->openScreen(12);  // dropped: a change is under way
  // The first half second darkens and the second one clears. At 0.4 s the old screen is still
  // there under an alpha above 0.6; at 0.6 s the new one has replaced it. At 0.9 s the alpha is
  // below 0.3, and at 1.05 s the black screen is gone and requests count again.
  d.advanceSeconds(0.4);
  EXPECT_EQ(main->screenNum(), 0);
  EXPECT_GT(main->blackScreen()->alpha(), 0.6);
  d.advanceSeconds(0.2);
  EXPECT_EQ(main->screenNum(), 11);
  main->openScreen(12);  // still dropped during the fade-out
  d.advanceSeconds(0.3);
  ASSERT_NE(main->blackScreen(), nullptr);
  EXPECT_LT(main->blackScreen()->alpha(), 0.3);
  d.advanceSeconds(0.15);
  EXPECT_EQ(main->blackScreen(), nullptr);
  EXPECT_EQ(main->screenNum(), 11);
  main->openScreen(12);
  d.advanceSeconds(0.6);
  EXPECT_EQ(main->screenNum(), 12) << "accepted once the first change is over";
}

TEST_F(Shell, MenuButtonVisibilityFollowsTheScreen) {
  struct Case {
    int code;
    bool shown;
  } cases[] = {{3, false}, {7, false}, {15, false}, {11, true}, {2, true}, {42, true}, {0, true}};
  for (auto c : cases) {
    main->openScreen(c.code, 1);
    // Covers both fades, 0.5 s each; with a shorter wait the next case's openScreen() would be
    // dropped. Code 42 has no registered screen, yet it becomes the current number and shows the
    // button.
    d.advanceSeconds(1.1);
    EXPECT_EQ(main->screenNum(), c.code);
    EXPECT_EQ(main->menuKnop()->visible(), c.shown) << "screen " << c.code;
  }
  EXPECT_EQ(main->runningLevelNum(), 1) << "code 0 is built again";
}

TEST_F(Shell, KnockDialogYesShowsTheRoomAtOnceAndTwoPressesChangeOnce) {
  main->openMenu(5, 3);
  d.advanceSeconds(1);
  ASSERT_NE(main->runningMenu(), nullptr);
  // A baseline, so that only the sounds of the two presses below are counted.
  int woosh = playsOf("woosh2MC");
  ASSERT_TRUE(d.clickOn("main/testMenu/yesBut"));
  ASSERT_TRUE(d.clickOn("main/testMenu/yesBut"));  // a double press
  d.advanceSeconds(0.45);
  EXPECT_EQ(main->screenNum(), 0);
  d.advanceSeconds(0.1);
  EXPECT_EQ(main->screenNum(), 2);
  EXPECT_EQ(main->runningLevelNum(), 3);
  EXPECT_EQ(main->runningMenu(), nullptr) << "the dialog is gone at that moment";
  EXPECT_EQ(main->blackScreen(), nullptr) << "no fade-out after a change from a menu";
  // Long enough for a second change to show, had the second press queued one instead of being
  // dropped.
  d.advanceSeconds(2);
  EXPECT_EQ(main->screenNum(), 2);
  EXPECT_EQ(playsOf("woosh2MC") - woosh, 2) << "each press slid the dialog away";
}

TEST_F(Shell, MenuIsRefusedWhileAnotherSlidesOut) {
  main->openMenu(5, 1);
  d.advanceSeconds(1);
  ASSERT_TRUE(d.clickOn("main/testMenu/noBut"));
  d.advanceSeconds(0.5);
  main->openMenu(5, 2);
  // The cast is unchecked; it holds because screen 0 is registered as a TestScreen.
  EXPECT_EQ(static_cast<const TestScreen*>(main->runningLevel())->argument, 2) << "start screen built with 2";
  // Now 0.9 s after the press on noBut. A request that had been postponed rather than refused
  // would leave a menu here.
  d.advanceSeconds(0.4);
  EXPECT_EQ(main->runningMenu(), nullptr) << "the first menu is gone and the second never opened";
  main->openMenu(77);  // any other code falls back to the reset dialog, not registered here
  EXPECT_EQ(main->runningMenu(), nullptr);
  EXPECT_TRUE(d.log.contains("menu 77 not available"));
}

TEST_F(Shell, MenuButtonSavesALevelBeforeThePauseScreen) {
  main->openScreen(2, 4);
  d.advanceSeconds(1.1);
  auto* level = static_cast<TestScreen*>(main->runningLevel());
  int sounds = playsOf("menuSelectMC");
  ASSERT_TRUE(d.clickOn("main/menuKnop"));
  // level is a plain pointer the test does not own, so it is read now, before the change half a
  // second later replaces the screen.
  EXPECT_EQ(level->saves, 1);
  d.advanceSeconds(0.6);
  EXPECT_EQ(main->screenNum(), 3);
  EXPECT_EQ(main->runningLevelNum(), 4);
  EXPECT_EQ(playsOf("menuSelectMC") - sounds, 1);
  d.advanceSeconds(0.5);  // the fade-out, during which menus are refused
  main->openMenu(5, 1);
  d.advanceSeconds(1);
  ASSERT_NE(main->runningMenu(), nullptr);
  int before = playsOf("menuSelectMC");
  main->openPause();
  EXPECT_EQ(playsOf("menuSelectMC"), before) << "with a menu open the button does nothing";
}

TEST_F(Shell, SpeechBarTypesAfterSixteenFramesAndIgnoresTheSameLine) {
  main->high_performance = false;
  const std::string line = "Welcome to the hotel.";
  main->openTalking(line);
  // Character k appears on frame 16 + k. The line has 21 characters: nothing after 16 frames, "W"
  // after 17, 20 characters after 36 and the whole line after 37.
  d.advanceFrames(16);
  EXPECT_EQ(talkingText(), "");
  d.advanceFrames(1);
  EXPECT_EQ(talkingText(), "W");
  // Had this call restarted the typing, the frame counts below would no longer fit.
  main->openTalking(line, 3);  // the same line: nothing changes, not even the frame
  EXPECT_EQ(main->runningTalking()->currentFrame(), 1);
  d.advanceFrames(static_cast<int>(line.size()) - 2);
  EXPECT_NE(talkingText(), line);
  d.advanceFrames(1);
  EXPECT_EQ(talkingText(), line) << "n + 16 frames after it was set";

  // In this mode the text stands complete at once, with no frames to wait for.
  main->high_performance = true;
  main->openTalking("Another line.", 3);
  EXPECT_EQ(talkingText(), "Another line.");
  EXPECT_EQ(main->runningTalking()->currentFrame(), 3);
  const auto& kids = main->children();
  EXPECT_EQ(kids.back().get(), main->zwarteRand());
  EXPECT_EQ(kids[kids.size() - 2].get(), main->menuKnop()) << "the menu button stays above the bar";
  EXPECT_EQ(kids[kids.size() - 3].get(), main->runningTalking());
}

// The frame event comes after the tweens and timers of a tick: a line set
// from one of those must still wait its 16 frames like a line set by a click.
TEST_F(Shell, SpeechBarTypesAsLateWhenALineComesFromATimerOrATween) {
  main->high_performance = false;
  const std::string line = "Mr Owl: Good evening.";
  using Setter = std::function<void(std::function<void()>)>;
  const std::pair<const char*, Setter> setters[] = {
      {"a click", [](std::function<void()> say) { say(); }},
      {"a timer", [this](std::function<void()> say) { main->timer(0, std::move(say)); }},
      {"a delayed call", [this](std::function<void()> say) { main->later(0, std::move(say)); }},
      {"a tween's end",
       [this](std::function<void()> say) {
         // The tween runs to the alpha the button already has, so nothing changes on screen and
         // only its onComplete matters.
         main->tween(main->menuKnop(), 0.1, {{"alpha", main->menuKnop()->alpha()}}, {.onComplete = std::move(say)});
       }},
  };
  for (const auto& [how, set] : setters) {
    SCOPED_TRACE(how);
    // The bar from the previous round holds the same line, and setting it again would be ignored.
    main->removeTalking();
    uint64_t setOn = 0;
    set([&] {
      main->openTalking(line);
      // Taken inside the callback because a timer or tween may run it some ticks after set()
      // returns.
      setOn = d.runtime().frameCount();
    });
    int frames = 0;
    // The limit turns a line that never completes into a failed check instead of an endless loop.
    while (talkingText() != line && frames < 200) {
      d.advanceFrames(1);
      ++frames;
    }
    // Measured from setOn, since frames also counts the wait before the line was set. With 21
    // characters the difference is 37 for every setter.
    EXPECT_EQ(d.runtime().frameCount() - setOn, line.size() + 16);
  }
}

TEST_F(Shell, SpeechBarSlidesAwayAndANewLineKeepsIt) {
  main->openTalking("One.");
  d.advanceSeconds(0.6);
  main->closeTalking();
  d.advanceSeconds(0.2);
  main->openTalking("Two.");
  // The bar was 0.2 s into sliding away. After a full second it is still there at y 0, so the new
  // line also cancelled the removal at the end of that slide.
  d.advanceSeconds(1);
  ASSERT_NE(main->runningTalking(), nullptr);
  EXPECT_EQ(main->runningTalking()->y(), 0);
  main->openMenu(5, 1);  // a menu sends the bar away
  d.advanceSeconds(0.6);
  EXPECT_EQ(main->runningTalking(), nullptr);
}

TEST_F(Shell, FocusLossMutesAndComingBackRestoresOnlyWhatWasOn) {
  struct Case {
    bool musicMutedBefore, soundMutedBefore, musicAfter, soundAfter;
  } cases[] = {{false, true, false, false}, {true, false, true, true}, {false, false, false, false}};
  // Both flags afterwards follow what the music flag was before the loss: music on and sound muted
  // gives both on, music muted and sound on gives both muted.
  for (auto c : cases) {
    shell::Sounds::musicMute = c.musicMutedBefore;
    shell::Sounds::soundMute = c.soundMutedBefore;
    d.stage().deactivate();
    EXPECT_TRUE(shell::Sounds::musicMute);
    EXPECT_TRUE(shell::Sounds::soundMute);
    d.stage().activate();
    EXPECT_EQ(shell::Sounds::musicMute, c.musicAfter);
    EXPECT_EQ(shell::Sounds::soundMute, c.soundAfter);
  }
}

TEST_F(Shell, SaveStoreIsReadWhenPlayBeginsAndWrittenOnRequest) {
  auto& progress = main->progress();
  progress[8] = 3;
  main->saveToDisk();
  ASSERT_TRUE(d.store.stores.count(Main::kStoreName));
  EXPECT_EQ(d.store.stores[Main::kStoreName]["progressArray"][8], 3);

  // A restart: a new shell over the same store continues where the save says.
  auto again = std::make_shared<Main>(shell::Settings{});
  // The new shell shares only the runtime's store with the first one, so the 3 read below can have
  // come only from there.
  d.stage().addChild(again);
  again->beginAll();
  EXPECT_EQ(shell::entry(again->progress(), {8}), 3);

  d.runtime().store = nullptr;  // a store that cannot be opened
  again->saveToDisk();
  EXPECT_TRUE(d.log.contains("NO SAVE DATA?"));
}

TEST_F(Shell, LinksOpenOnlyWebAddresses) {
  main->openLink("https://example.org/page");
  main->openLink("javascript:alert(1)");
  main->openLink("file:///etc/passwd");
  // Comparing the whole list also shows that the two refused links never reached the opener.
  EXPECT_EQ(d.opener.opened, (std::vector<std::string>{"https://example.org/page"}));
  EXPECT_TRUE(d.log.contains("link refused"));
}

}  // namespace

namespace {

// A chain of steps runs each one its own delay after the one before, and what
// is left of it never runs once its owner is retired.
TEST_F(Shell, AChainOfStepsKeepsItsPaceAndStopsWithItsOwner) {
  std::vector<uint64_t> ranAt;
  auto note = [&] { ranAt.push_back(d.runtime().frameCount()); };
  const uint64_t start = d.runtime().frameCount();
  main->chain({{1, note}, {0.5, note}, {2, note}});
  d.advanceSeconds(4);
  // At 30 frames a second the delays are 30, 15 and 60 frames, and they add up: 30, 45, 105.
  EXPECT_EQ(ranAt, (std::vector<uint64_t>{start + 30, start + 45, start + 105}));

  auto owner = std::make_shared<shell::Wired>("testScreen");
  ranAt.clear();
  owner->chain({{0.5, note}, {0.5, note}});
  // Past the first step at 0.5 s and short of the second at 1.0 s, so exactly one step is still
  // pending when the owner retires.
  d.advanceSeconds(0.7);
  owner->retire();
  d.advanceSeconds(2);
  EXPECT_EQ(ranAt.size(), 1u) << "the second step belonged to a retired owner";
}

}  // namespace
