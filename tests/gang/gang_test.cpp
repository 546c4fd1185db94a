// The lift and the guest floors, played through the real shell and dialogs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "menus/dialogs.h"
#include "platform/headless/driver.h"
#include "scenes/gang.h"
#include "shell/main.h"
#include "tests/support/stand_ins.h"
#include "shell/sounds.h"

namespace {

using test_support::Built;

// Half a second of fade passes before the new screen is built, so after this wait a new screen is
// about 0.6 s old. The ride tests count on that.
constexpr double kChange = 1.1;  // a screen change: fade in, build, fade out
constexpr double kSlide = 0.9;   // a menu sliding in

class Gang : public ::testing::Test {
 protected:
  Gang() : d({.libraryDir = OWL_LIBRARY_DIR, .iconsFile = OWL_ICON_FILE, .soundsDir = OWL_SOUNDS_DIR}) {
    // The sound state is shared between tests, so it is reset first. Screens and dialogs are
    // registered before the shell is made, so they are in place by the time it builds anything.
    shell::Sounds::reset();
    registerDialogs();
    registerGang();
    test_support::standInScreens({0, 2, 3}, built);
    main = std::make_shared<shell::Main>(shell::Settings{});
    // This name is the root of the paths used below, such as main/gang/deur; without it `find` and
    // `clickOn` would reach nothing.
    main->setName("main");
    d.stage().addChild(main);
    main->beginAll();
    d.advanceSeconds(1.2);
    // Whatever was recorded while the shell started is dropped, so a test can compare `built`
    // exactly with what its own clicks caused.
    built.clear();
  }

  void TearDown() override {
    // Checked after each test, whatever it covers: a missing clip, item or sound class that only
    // left a line in the log still fails the test.
    EXPECT_FALSE(d.log.contains("clip not found"));
    EXPECT_FALSE(d.log.contains("NO ITEM TO CLICK"));
    EXPECT_FALSE(d.log.contains("sound class not found"));
  }

  // Opens the corridor screen at a place, as the game does, and waits for the fade.
  void go(int frame) {
    // The mark at the end leaves out sounds made on the way in, so `playedSince` counts from the
    // arrival. A failed assertion here returns only from `go`, not from the test that called it.
    main->openScreen(11, frame);
    d.advanceSeconds(kChange);
    ASSERT_EQ(main->screenNum(), 11);
    mark();
  }
  // Null when the running level is not a clip; `place` then gives -1, which matches none of the
  // expected frames.
  rt::Clip* screen() const { return dynamic_cast<rt::Clip*>(main->runningLevel()); }
  int place() const { return screen() ? screen()->currentFrame() : -1; }
  rt::Clip* clipAt(const std::string& path) const { return dynamic_cast<rt::Clip*>(d.find("main/gang/" + path)); }
  bool clickOn(const std::string& path) { return d.clickOn("main/gang/" + path); }

  void mark() { calls = d.audio.calls.size(); }
  int playedSince(const std::string& asset, double volume) const {
    // Both the asset and the volume must match, so the right sound at the wrong volume counts as
    // 0. The 1e-9 only absorbs rounding.
    return static_cast<int>(std::count_if(d.audio.calls.begin() + static_cast<long>(calls), d.audio.calls.end(),
                                          [&](const auto& c) {
                                            return c.op == "play" && c.asset == asset &&
                                                   std::abs(c.volume - volume) < 1e-9;
                                          }));
  }

  headless::Driver d;
  std::shared_ptr<shell::Main> main;
  std::vector<Built> built;
  size_t calls = 0;
};

TEST_F(Gang, EachPlaceShowsItsFrameAndHidesTheExitInTheLift) {
  // Arguments -1, 0 and 1 all land on frame 1; the others show the frame of their own number. The
  // exit is off in the lift places 1, 3 and 4 and on from 5 up.
  const struct {
    int argument, frame;
    bool exit;
    int view;  // frame of `binnen`, 0 where the place has none
  } places[] = {{-1, 1, false, 0}, {0, 1, false, 0}, {1, 1, false, 0}, {3, 3, false, 1}, {4, 4, false, 2},
                {5, 5, true, 1},   {6, 6, true, 2},   {7, 7, true, 0},  {10, 10, true, 0}, {12, 12, true, 0}};
  for (const auto& p : places) {
    SCOPED_TRACE(p.argument);
    go(p.argument);
    EXPECT_EQ(place(), p.frame);
    auto* exit = d.find("main/gang/exitButton");
    // A missing button and a hidden one both count as no exit. In the same way, a place without
    // `binnen` gives view 0.
    EXPECT_EQ(exit && exit->visible(), p.exit);
    auto* view = clipAt("binnen");
    EXPECT_EQ(view ? view->currentFrame() : 0, p.view);
  }
  EXPECT_TRUE(built.empty());
}

TEST_F(Gang, TheDishSlotIsMadeOnlyWhenStillZero) {
  go(5);
  // The first visit leaves a list of eleven zeros. The shorter list put in next must come through
  // the visit to 6 unchanged, or the player's dishes would be wiped.
  EXPECT_EQ((*main->tables().progress)[11], nlohmann::json::array({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
  (*main->tables().progress)[11] = nlohmann::json::array({0, 2, 0});
  go(6);
  EXPECT_EQ((*main->tables().progress)[11], nlohmann::json::array({0, 2, 0}));
}

// In the six rows the first digit of the ride's frame is 2 going up and 3 going down, and the last
// digit is the arrival: from 4, knop1 gives 33, down to 3.
struct Ride {
  int from;
  const char* button;
  int ride;
  int wallDirection;  // +1 the wall scrolls down (riding up), -1 up
  int arrival;
};
const Ride kRides[] = {
    {1, "knop1", 23, 1, 3}, {1, "knop2", 24, 1, 4}, {3, "knop0", 31, -1, 1},
    {3, "knop2", 24, 1, 4}, {4, "knop0", 31, -1, 1}, {4, "knop1", 33, -1, 3},
};

TEST_F(Gang, LiftButtonsRideForThreeSecondsWithTheShaftScrollingAndArrive) {
  for (const auto& r : kRides) {
    SCOPED_TRACE(std::to_string(r.from) + " " + r.button);
    go(r.from);
    ASSERT_TRUE(clickOn(std::string("knoppen/") + r.button));
    EXPECT_EQ(playedSince("creakMC", 0.8), 1);
    // Frame by frame to the moment the ride is built.
    for (int i = 0; i < 30 && place() != r.ride; ++i) d.advanceFrames(1);
    ASSERT_EQ(place(), r.ride);
    // Taken in the frame where the ride appears, because the checks below are measured from it.
    // After a plain wait of `kChange` the clock would start about 0.6 s late.
    const double began = d.time();
    EXPECT_EQ(playedSince("cogsMC", 0.3), 1);
    rt::Clip* ride = screen();
    auto keep = ride->self();  // so the next screen cannot take its address
    rt::DisplayObject* wall = d.find("main/gang/muur");
    ASSERT_NE(wall, nullptr);
    // The wall counts as three bands and moves one band in 0.5 s before it jumps back. So it
    // stands at 0.5 band after 0.25 s, at 0.9 after 0.45 s, and at 1.1 - 1 = 0.1 after 0.55 s. At
    // 30 frames a second one frame moves it 1/15 of a band.
    const double band = wall->boundsIn(ride).h / 3;
    const double start = wall->y();
    const double tolerance = band / 15 + 1;  // one frame of scrolling
    d.advanceSeconds(0.25);
    EXPECT_NEAR(wall->y() - start, r.wallDirection * band / 2, tolerance);
    d.advanceSeconds(0.2);
    EXPECT_NEAR(wall->y() - start, r.wallDirection * band * 0.9, tolerance);
    d.advanceSeconds(0.1);  // a band has gone by: the wall starts over
    EXPECT_NEAR(wall->y() - start, r.wallDirection * band * 0.1, tolerance);
    // Waiting until a moment counted from `began` keeps the earlier waits from adding up. At 2.9 s
    // the ride shows without a fade, at 3.1 s the fade lies over it, and at 3.6 s the next screen
    // has replaced it.
    d.advanceSeconds(began + 2.9 - d.time());
    EXPECT_EQ(screen(), ride);
    EXPECT_EQ(main->blackScreen(), nullptr);
    d.advanceSeconds(0.2);
    EXPECT_NE(main->blackScreen(), nullptr) << "arriving fades to black";
    EXPECT_EQ(screen(), ride);
    d.advanceSeconds(0.5);
    EXPECT_NE(screen(), ride);
    EXPECT_EQ(place(), r.arrival);
    d.advanceSeconds(0.6);
  }
  EXPECT_TRUE(built.empty());
}

TEST_F(Gang, TheButtonOfTheFloorTheLiftIsOnOnlyPressesInAndOut) {
  const struct {
    int frame;
    const char* button;
  } own[] = {{1, "knop0"}, {3, "knop1"}, {4, "knop2"}};
  for (const auto& o : own) {
    SCOPED_TRACE(o.frame);
    go(o.frame);
    rt::Clip* button = clipAt(std::string("knoppen/") + o.button);
    ASSERT_NE(button, nullptr);
    auto p = d.pointOn(*button);
    ASSERT_TRUE(p);
    d.press(*p);
    d.advanceFrames(4);
    EXPECT_EQ(button->currentFrame(), 3) << "held in";
    d.release(*p);
    d.advanceFrames(4);
    EXPECT_EQ(button->currentFrame(), 1) << "out again";
    EXPECT_FALSE(button->isPlaying());
    // One creak in all for the press and the release, since the mark dates from `go`. The wait
    // that follows is longer than a screen change, so a ride started by this button would show.
    EXPECT_EQ(playedSince("creakMC", 0.8), 1);
    d.advanceSeconds(1.5);
    EXPECT_EQ(place(), o.frame);
    EXPECT_EQ(main->blackScreen(), nullptr);
  }
}

TEST_F(Gang, APressWhileAButtonIsInLetsItOutWithItsOwnCreak) {
  go(3);
  rt::Clip* held = clipAt("knoppen/knop1");
  auto p = d.pointOn(*held);
  ASSERT_TRUE(p);
  d.press(*p);  // the release is lost: the button stays in
  d.advanceFrames(4);
  ASSERT_EQ(held->currentFrame(), 3);
  mark();
  // This second press does the work of the lost release: one creak, and the button back on frame
  // 1.
  d.press({400, 470});
  EXPECT_EQ(playedSince("creakMC", 0.8), 1);
  d.advanceFrames(4);
  EXPECT_EQ(held->currentFrame(), 1);
}

TEST_F(Gang, TheGateOpensOnTheFirstClickAndTheSecondStepsOut) {
  const struct {
    int frame;
    Built leadsTo;  // code 11 is this screen again, at a corridor
  } lifts[] = {{3, {11, 5}}, {4, {11, 6}}, {1, {2, 6}}};
  for (const auto& l : lifts) {
    SCOPED_TRACE(l.frame);
    built.clear();
    go(l.frame);
    auto* leaf = d.find("main/gang/deur/binnen");
    auto* shade = d.find("main/gang/deur/binnen/vlak");
    auto* edge = d.find("main/gang/deur/rand");
    ASSERT_TRUE(leaf && shade && edge);
    const double scale = leaf->scaleX();
    ASSERT_TRUE(clickOn("vlak"));
    EXPECT_EQ(playedSince("rattleMC", 0.5), 1);
    // The gate is still moving after 1 s and has finished by 2.05 s, with the leaf squeezed to a
    // tenth of its starting width.
    d.advanceSeconds(1);
    EXPECT_GT(leaf->scaleX(), scale * 0.1);
    d.advanceSeconds(1.05);
    EXPECT_NEAR(leaf->scaleX(), scale * 0.1, 1e-6);
    EXPECT_NEAR(edge->x(), 45, 1e-6);
    EXPECT_NEAR(shade->alpha(), 0.9, 1e-6);
    EXPECT_EQ(main->blackScreen(), nullptr) << "opening the gate goes nowhere";

    mark();
    ASSERT_TRUE(clickOn("vlak"));
    EXPECT_EQ(playedSince("rattleMC", 0.5), 0);
    d.advanceSeconds(kChange);
    if (l.leadsTo.code == 11) {
      EXPECT_EQ(place(), l.leadsTo.argument);
      EXPECT_TRUE(built.empty());
    } else {
      EXPECT_EQ(built, std::vector<Built>{l.leadsTo});
    }
  }
}

TEST_F(Gang, ANewVisitFindsTheGateClosedAgain) {
  go(3);
  ASSERT_TRUE(clickOn("vlak"));
  // Long enough for the gate to be fully open before the place is built anew. If that state were
  // kept, the next click would step out to 5 without a rattle.
  d.advanceSeconds(2.1);
  go(3);
  mark();
  ASSERT_TRUE(clickOn("vlak"));
  EXPECT_EQ(playedSince("rattleMC", 0.5), 1);
  d.advanceSeconds(kChange);
  EXPECT_EQ(place(), 3);
}

TEST_F(Gang, ExitButtonsLeadBackOnePlace) {
  const struct {
    int from, to;
  } exits[] = {{5, 3}, {6, 4}, {7, 5}, {8, 5}, {9, 5}, {10, 6}, {11, 6}, {12, 6}};
  for (const auto& e : exits) {
    SCOPED_TRACE(e.from);
    go(e.from);
    ASSERT_TRUE(clickOn("exitButton"));
    d.advanceSeconds(kChange);
    EXPECT_EQ(place(), e.to);
    EXPECT_EQ(main->runningMenu(), nullptr) << "the exit comes before the knock";
  }
}

TEST_F(Gang, CorridorDoorsLeadToTheirGuestsDoors) {
  const struct {
    int corridor;
    const char* door;
    int to;
  } doors[] = {{5, "deur1", 7}, {5, "deur2", 8}, {5, "deur3", 9}, {6, "deur1", 10}, {6, "deur2", 11}, {6, "deur3", 12}};
  for (const auto& c : doors) {
    SCOPED_TRACE(std::to_string(c.corridor) + c.door);
    go(c.corridor);
    ASSERT_TRUE(clickOn(c.door));
    d.advanceSeconds(kChange);
    EXPECT_EQ(place(), c.to);
  }
}

TEST_F(Gang, ADoorKnocksOrTurnsThePlayerAwayByTheDishesAndDinners) {
  using J = nlohmann::json;
  // Doors 7 to 11 go by the dishes entry numbered frame - 6: zero or missing knocks and opens
  // hallMenu, nonzero opens gangMenu. With {0, 1, 0, 2} at door 8, entry 2 is 0, so it knocks.
  // Door 12 uses page 7 and goes by the dinners: entries 1 to 4 alone are not enough, and it
  // knocks once entry 5 is filled too.
  const struct {
    int frame;
    J dishes;   // progress slot 11
    J dinners;  // progress slot 12
    const char* menu;
    int page;
  } doors[] = {
      {7, 0, 0, "hallMenu", 1},
      {8, J::array({0, 0, 3}), 0, "gangMenu", 2},
      {8, J::array({0, 1, 0, 2}), 0, "hallMenu", 2},
      {9, J::array({0, 4, 4}), 0, "hallMenu", 3},
      {10, J::array({0, 0, 0, 0, 1}), 0, "gangMenu", 4},
      {11, J::array({0, 1, 1, 1, 1}), 0, "hallMenu", 5},  // an entry past the end counts as 0
      {11, J::array({0, 0, 0, 0, 0, 2}), 0, "gangMenu", 5},
      {12, J::array({0, 1, 1, 1, 1, 1}), 0, "gangMenu", 7},
      {12, 0, J::array({0, 1, 1, 1, 1, 0, 0, 0}), "gangMenu", 7},
      {12, 0, J::array({0, 1, 1, 1, 1}), "gangMenu", 7},
      {12, 0, J::array({0, 1, 1, 1, 1, 1, 0, 0}), "hallMenu", 7},
  };
  for (const auto& c : doors) {
    SCOPED_TRACE(std::to_string(c.frame) + " " + c.dishes.dump() + " " + c.dinners.dump());
    auto& progress = *main->tables().progress;
    progress[11] = c.dishes;
    progress[12] = c.dinners;
    go(c.frame);
    d.click({400, 200});
    EXPECT_EQ(playedSince("knockMC", 1), std::string(c.menu) == "hallMenu" ? 1 : 0);
    d.advanceSeconds(kSlide);
    ASSERT_NE(main->runningMenu(), nullptr);
    EXPECT_EQ(main->runningMenu()->name(), c.menu);
    EXPECT_EQ(main->runningMenu()->currentFrame(), c.page);
    // The dialog is closed and given time to slide away, so the next row does not find it still
    // running.
    main->closeMenu();
    d.advanceSeconds(kSlide);
  }
  EXPECT_TRUE(built.empty());
}

TEST_F(Gang, KnockingAndSayingYesOpensTheRoomBehindTheDoor) {
  auto& progress = *main->tables().progress;
  const struct {
    int frame;
    int level;
  } doors[] = {{7, 1}, {9, 3}, {11, 5}, {12, 7}};
  // Door 12 offers hallMenu, and with it the yes button, only with dinners 1 to 5 filled.
  progress[12] = nlohmann::json::array({0, 1, 1, 1, 1, 1, 0, 0});
  for (const auto& c : doors) {
    SCOPED_TRACE(c.frame);
    built.clear();
    go(c.frame);
    d.click({400, 200});
    d.advanceSeconds(kSlide);
    ASSERT_TRUE(d.clickOn("main/hallMenu/yesBut"));
    d.advanceSeconds(kChange);
    EXPECT_EQ(built, (std::vector<Built>{{2, c.level}}));
    EXPECT_EQ(main->runningMenu(), nullptr);
  }
}

TEST_F(Gang, TheBellboyBlinksDuringARideAndNothingElseChanges) {
  go(1);
  ASSERT_TRUE(clickOn("knoppen/knop2"));
  d.advanceSeconds(kChange);
  ASSERT_EQ(place(), 24);
  rt::Clip* ride = screen();
  auto keep = ride->self();  // so the next screen cannot take its address
  mark();
  ASSERT_TRUE(clickOn("piccolo"));
  EXPECT_TRUE(clipAt("piccolo/hoofd/oogL")->isPlaying());
  EXPECT_TRUE(clipAt("piccolo/hoofd/oogR")->isPlaying());
  d.advanceFrames(3);
  EXPECT_NE(clipAt("piccolo/hoofd/oogL")->currentFrame(), 1) << "the lids are down";
  d.advanceSeconds(0.5);
  EXPECT_EQ(clipAt("piccolo/hoofd/oogL")->currentFrame(), 1);
  // This compares the length of the whole list, so any recorded audio call fails it, not only a
  // play.
  EXPECT_EQ(d.audio.calls.size(), calls) << "no sound";
  EXPECT_EQ(main->runningMenu(), nullptr);
  // The ride keeps its own time: it arrives 3 s after it began.
  d.advanceSeconds(3 - 0.5 - 0.1 - 0.5 - 0.1);
  // The ride was about 0.6 s old at the click; 0.1 + 0.5 + 1.8 s more makes 3 s. The fade out has
  // half a second to go, so the ride is still the screen here, and 0.8 s later it is not.
  EXPECT_EQ(screen(), ride);
  d.advanceSeconds(0.8);
  EXPECT_EQ(place(), 4);
}

TEST_F(Gang, TheBellboyInTheLiftOnlyBlinks) {
  go(3);
  ASSERT_TRUE(clickOn("piccolo"));
  EXPECT_TRUE(clipAt("piccolo/hoofd/oogL")->isPlaying());
  // A rattle would mean the click on the bellboy had also reached the gate.
  EXPECT_EQ(playedSince("rattleMC", 0.5), 0);
  d.advanceSeconds(1.5);
  EXPECT_EQ(place(), 3);
  EXPECT_EQ(main->blackScreen(), nullptr);
}

TEST_F(Gang, ClicksDuringARideDoNothing) {
  go(4);
  ASSERT_TRUE(clickOn("knoppen/knop0"));
  d.advanceSeconds(kChange);
  ASSERT_EQ(place(), 31);
  rt::Clip* ride = screen();
  auto keep = ride->self();  // so the next screen cannot take its address
  mark();
  ASSERT_TRUE(clickOn("knoppen/knop2"));
  d.click({360, 240});
  EXPECT_EQ(playedSince("creakMC", 0.8), 0);
  EXPECT_EQ(clipAt("knoppen/knop2")->currentFrame(), 1);
  // This brings the ride to about 1.8 s of its 3 s, so a fade seen here could only come from the
  // clicks.
  d.advanceSeconds(1.2);
  EXPECT_EQ(screen(), ride);
  EXPECT_EQ(main->blackScreen(), nullptr);
}

TEST_F(Gang, LeavingDuringARideNeverArrives) {
  go(3);
  ASSERT_TRUE(clickOn("knoppen/knop2"));
  d.advanceSeconds(kChange);
  ASSERT_EQ(place(), 24);
  d.advanceSeconds(0.5);
  main->openScreen(0);
  d.advanceSeconds(kChange);
  ASSERT_EQ(main->screenNum(), 0);
  // The ride was about 1.1 s old when left, and this wait ends some 6 s after it began, well past
  // its arrival time. An arrival that outlived its screen would pull the player off screen 0.
  d.advanceSeconds(4);
  EXPECT_EQ(main->screenNum(), 0);
  EXPECT_EQ(built, (std::vector<Built>{{0, -1}}));
}

}  // namespace
