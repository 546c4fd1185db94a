// The confirmation dialogs, opened through the real shell as the game opens them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "menus/dialogs.h"
#include "menus/hallMenu.h"
#include "menus/resetMenu.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/headless/driver.h"
#include "runtime/render.h"
#include "shell/main.h"
#include "tests/support/stand_ins.h"
#include "shell/sounds.h"

namespace {

using test_support::Built;

// The closing test brackets this time: a dialog is still on its way out after 0.7 s and gone after
// 0.9 s.
constexpr double kSlide = 0.9;  // a menu's slide in, and a little more

class Dialogs : public ::testing::Test {
 protected:
  Dialogs() : d({.libraryDir = OWL_LIBRARY_DIR, .iconsFile = OWL_ICON_FILE}) {
    shell::Sounds::reset();
    for (const char* sound : {"knockMC", "slideSoundMC", "woosh2MC", "menuSelectMC"}) d.runtime().library().addSound(sound);
    registerDialogs();
    test_support::standInScreens({0, 2, 7}, built);
    main = std::make_shared<shell::Main>(shell::Settings{});
    main->setName("main");
    d.stage().addChild(main);
    main->beginAll();
    d.advanceSeconds(1.2);  // the start screen's fade-out
    // Screens built during the start are dropped, so a test finds only those it caused itself.
    built.clear();
  }

  // Every dialog finds its art.
  void TearDown() override { EXPECT_FALSE(d.log.contains("clip not found")); }

  // The audio mark is set after the slide, so sounds made while opening do not count in
  // playedSince(). Tests of the opening sounds call openMenu themselves and set the mark to 0.
  void open(int code, int argument) {
    main->openMenu(code, argument);
    d.advanceSeconds(kSlide);
    calls = d.audio.calls.size();
  }

  std::string path(const std::string& menu, const std::string& child) { return "main/" + menu + "/" + child; }

  // Sounds played since the menu finished sliding in.
  std::vector<headless::RecordingAudio::Call> playedSince() const {
    return {d.audio.calls.begin() + static_cast<long>(calls), d.audio.calls.end()};
  }
  // Volumes are doubles, so they are compared with a tiny tolerance instead of exactly.
  bool played(const std::vector<headless::RecordingAudio::Call>& list, const std::string& asset, double volume) const {
    return std::any_of(list.begin(), list.end(), [&](const auto& c) {
      return c.op == "play" && c.asset == asset && std::abs(c.volume - volume) < 1e-9;
    });
  }

  headless::Driver d;
  std::shared_ptr<shell::Main> main;
  std::vector<Built> built;
  size_t calls = 0;
};

// One row is a dialog to open and a button to click: {5, 3, "hallMenu", "noBut"} calls openMenu(5,
// 3) and clicks main/hallMenu/noBut.
struct Notice {
  int code;
  int argument;
  const char* menu;
  const char* button;
};

// Buttons that only close: the dialog slides out, nothing else changes.
const Notice kClosers[] = {
    {1, -1, "resetMenu", "noBut"},     {4, 1, "doorMenu", "continueBut"},  {4, 5, "doorMenu", "continueBut"},
    {5, 3, "hallMenu", "noBut"},       {5, 6, "hallMenu", "noBut"},        {5, 7, "hallMenu", "noBut"},
    {6, 1, "dinnerMenu", "noBut"},     {6, 2, "dinnerMenu", "continueBut"}, {7, -1, "liftMenu", "continueBut"},
    {8, 2, "gangMenu", "continueBut"}, {8, 7, "gangMenu", "continueBut"},
};

// The rows share one shell, so each dialog must be fully gone before the next one opens; the null
// check on the running menu covers that too.
TEST_F(Dialogs, ClosingButtonsSlideTheDialogOutAndChangeNothingElse) {
  for (const auto& n : kClosers) {
    SCOPED_TRACE(std::string(n.menu) + " " + std::to_string(n.argument) + " " + n.button);
    open(n.code, n.argument);
    auto* menu = main->runningMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->name(), n.menu);
    // This is a copy of the table, not a reference, so the comparison at the end can notice a
    // change.
    auto progress = *main->tables().progress;
    ASSERT_TRUE(d.clickOn(path(n.menu, n.button)));
    EXPECT_TRUE(played(playedSince(), "menuSelectMC", 0.3));
    EXPECT_TRUE(played(playedSince(), "woosh2MC", 0.5));
    d.advanceSeconds(0.7);
    EXPECT_EQ(main->runningMenu(), menu) << "still sliding out";
    // A dialog rests at y 240, so a smaller y means that it is already moving up.
    EXPECT_LT(menu->y(), 240);
    d.advanceSeconds(0.2);
    EXPECT_EQ(main->runningMenu(), nullptr);
    // No black screen means that no fade to another screen has begun.
    EXPECT_EQ(main->blackScreen(), nullptr);
    EXPECT_TRUE(built.empty());
    EXPECT_EQ(*main->tables().progress, progress);
  }
  EXPECT_EQ(d.store.writes, 0);
}

// A dialog slides in and out as one picture: its art is drawn once.
TEST_F(Dialogs, ADialogSlidesAsOnePicture) {
  // At scale 1.25 the canvas covers 800 by 480 stage units, which puts a dialog resting at 400,
  // 240 in its middle.
  platform::CairoCanvas canvas(1000, 600);
  rt::Renderer renderer;
  // open() would skip past the slide, so the menu is opened directly and each frame is advanced
  // and rendered by hand.
  main->openMenu(5, 3);
  d.advanceFrames(1);
  renderer.render(canvas, d.stage(), rt::Matrix::scale(1.25, 1.25));
  // The first frame gives the measure: the number of objects drawn when the dialog is drawn from
  // its art.
  const int asArt = renderer.stats.objectsDrawn;
  int redraws = 0, mostDrawn = 0;
  // Together with the frame above this makes 27 frames, or 0.9 s at 30 frames a second, which is
  // the whole slide in.
  for (int frame = 0; frame < 26; ++frame) {
    d.advanceFrames(1);
    renderer.render(canvas, d.stage(), rt::Matrix::scale(1.25, 1.25));
    redraws += renderer.stats.cacheRedraws;
    mostDrawn = std::max(mostDrawn, renderer.stats.objectsDrawn);
  }
  ASSERT_NE(main->runningMenu(), nullptr);
  EXPECT_DOUBLE_EQ(main->runningMenu()->y(), 240) << "slid in";
  EXPECT_LE(redraws, 1) << "once more at its exact scale, at most";
  // Later frames must stay under half of the first count: if that was 21 objects, 10 would pass
  // and 11 would fail.
  EXPECT_LT(mostDrawn * 2, asArt) << "its art is not drawn again on the way";
}

struct Change {
  int code;
  int argument;
  const char* menu;
  Built screen;
};

// hallMenu hands its own argument on to screen 2, while dinnerMenu and resetMenu lead to a screen
// with -1. Argument 6 of hallMenu has no row because that page has no yesBut.
const Change kChanges[] = {
    {5, 1, "hallMenu", {2, 1}}, {5, 2, "hallMenu", {2, 2}},     {5, 3, "hallMenu", {2, 3}},
    {5, 4, "hallMenu", {2, 4}}, {5, 5, "hallMenu", {2, 5}},     {5, 7, "hallMenu", {2, 7}},
    {6, 1, "dinnerMenu", {7, -1}}, {1, -1, "resetMenu", {0, -1}},
};

// The swap is caught between two moments: 0.4 s after the click the dialog is there and nothing is
// built, at 0.6 s the dialog is gone and the screen exists.
TEST_F(Dialogs, YesFadesToTheScreenAndTheDialogGoesWithTheFade) {
  for (const auto& c : kChanges) {
    SCOPED_TRACE(std::string(c.menu) + " " + std::to_string(c.argument));
    built.clear();
    open(c.code, c.argument);
    ASSERT_TRUE(d.clickOn(path(c.menu, "yesBut")));
    EXPECT_TRUE(played(playedSince(), "menuSelectMC", 0.3));
    d.advanceSeconds(0.4);
    EXPECT_NE(main->runningMenu(), nullptr) << "the dialog stays during the fade to black";
    EXPECT_TRUE(built.empty());
    d.advanceSeconds(0.2);
    EXPECT_EQ(main->runningMenu(), nullptr);
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0], c.screen);
    // The rest of the fade has to pass before the next row opens its dialog.
    d.advanceSeconds(0.6);
  }
}

// The second press comes at 0.2 s, before the swap, when the button can still be clicked. The 2 s
// that follow leave time for a second change of screen to show itself, if there were one.
TEST_F(Dialogs, PressingYesTwiceChangesTheScreenOnce) {
  for (int code : {5, 6, 1}) {
    SCOPED_TRACE(code);
    built.clear();
    open(code, 1);
    std::string menu = main->runningMenu()->name();
    ASSERT_TRUE(d.clickOn(path(menu, "yesBut")));
    d.advanceSeconds(0.2);
    ASSERT_TRUE(d.clickOn(path(menu, "yesBut")));
    d.advanceSeconds(2);
    EXPECT_EQ(built.size(), 1u);
    EXPECT_EQ(main->runningMenu(), nullptr);
  }
}

TEST_F(Dialogs, EachDialogShowsThePageOfItsArgument) {
  // The argument picks the frame, and dialogs opened with -1 show frame 1.
  const struct {
    int code, argument;
    int frame;
  } pages[] = {{4, 3, 3}, {5, 2, 2}, {5, 7, 7}, {8, 5, 5}, {8, 7, 7}, {6, 1, 1}, {7, -1, 1}, {1, -1, 1}};
  for (const auto& p : pages) {
    SCOPED_TRACE(std::to_string(p.code) + " " + std::to_string(p.argument));
    open(p.code, p.argument);
    ASSERT_NE(main->runningMenu(), nullptr);
    EXPECT_EQ(main->runningMenu()->currentFrame(), p.frame);
    EXPECT_DOUBLE_EQ(main->runningMenu()->x(), 400);
    EXPECT_DOUBLE_EQ(main->runningMenu()->y(), 240);
    main->closeMenu();
    d.advanceSeconds(kSlide);
  }
}

TEST_F(Dialogs, TheKnockSoundsAlsoWhenThePlayerAnswersNo) {
  // The knock belongs to the opening, so it is checked before time moves on and before any button
  // is pressed.
  main->openMenu(5, 4);
  calls = 0;
  EXPECT_TRUE(played(playedSince(), "knockMC", 1));
  d.advanceSeconds(kSlide);
  ASSERT_TRUE(d.clickOn("main/hallMenu/noBut"));
  d.advanceSeconds(1);
  EXPECT_TRUE(built.empty());
}

TEST_F(Dialogs, TheLockedDoorSlidesItsBolt) {
  main->openMenu(4, 2);
  calls = 0;
  EXPECT_TRUE(played(playedSince(), "slideSoundMC", 0.7));
  EXPECT_FALSE(played(playedSince(), "knockMC", 1));
}

TEST_F(Dialogs, PagesWithoutAButtonLeaveItUnwired) {
  // The knock at a door with no room behind it only lets the player go back.
  open(5, 6);
  // Finding no button proves that the page lacks it; the click on noBut then shows that the rest
  // of the page still works.
  EXPECT_EQ(d.find("main/hallMenu/yesBut"), nullptr);
  ASSERT_TRUE(d.clickOn("main/hallMenu/noBut"));
  d.advanceSeconds(1);
  EXPECT_EQ(main->runningMenu(), nullptr);

  // The dinner question has no continue button, the dinner notice no yes or no.
  open(6, 1);
  EXPECT_EQ(d.find("main/dinnerMenu/continueBut"), nullptr);
  main->closeMenu();
  d.advanceSeconds(1);
  open(6, 2);
  EXPECT_EQ(d.find("main/dinnerMenu/yesBut"), nullptr);
  EXPECT_EQ(d.find("main/dinnerMenu/noBut"), nullptr);
  EXPECT_TRUE(built.empty());
}

// ---------------------------------------------------------------- the reset dialog

class ResetDialog : public Dialogs {
 protected:
  // The base constructor has already started the shell, so these values go straight into its live
  // tables without a save. They are nonzero to make a reset visible, and the dialog is open when a
  // test begins.
  ResetDialog() {
    (*main->tables().progress)[8] = 3;
    (*main->tables().progress)[2] = 40;
    (*main->tables().stars)[1] = 3;
    (*main->tables().stars)[4] = 2;
    open(1, -1);
  }
  // This is the saved copy, apart from the live tables, so a test can see what had been written at
  // the moment of the save.
  const nlohmann::json& stored() { return d.store.stores[shell::Main::kStoreName]; }
  rt::Clip* checkBox() { return dynamic_cast<rt::Clip*>(d.find("main/resetMenu/checkBox")); }
};

TEST_F(ResetDialog, TheCheckBoxTogglesWithoutASound) {
  ASSERT_NE(checkBox(), nullptr);
  EXPECT_EQ(checkBox()->currentFrame(), 1);
  ASSERT_TRUE(d.clickOn("main/resetMenu/checkBox"));
  EXPECT_EQ(checkBox()->currentFrame(), 2);
  ASSERT_TRUE(d.clickOn("main/resetMenu/checkBox"));
  EXPECT_EQ(checkBox()->currentFrame(), 1);
  EXPECT_TRUE(playedSince().empty());
}

TEST_F(ResetDialog, YesResetsTheGameAtOnceAndClearsTheStarsOnlyWhenTicked) {
  for (bool ticked : {false, true}) {
    SCOPED_TRACE(ticked ? "ticked" : "unticked");
    // The unticked pass has zeroed progress slot 8, so it is filled again. Star entry 4 still
    // holds the constructor's 2, because that pass leaves the stars alone.
    if (ticked) {
      (*main->tables().progress)[8] = 3;
      (*main->tables().stars)[1] = 3;
      // The fade of the previous pass must be over before the dialog is opened again.
      d.advanceSeconds(1.2);
      open(1, -1);
      ASSERT_TRUE(d.clickOn("main/resetMenu/checkBox"));
    }
    const int writes = d.store.writes;
    ASSERT_TRUE(d.clickOn("main/resetMenu/yesBut"));

    // Written before the fade has even begun, with the stars as they were.
    EXPECT_EQ(d.store.writes, writes + 1);
    EXPECT_EQ(stored()["progressArray"][8], 0);
    EXPECT_EQ(stored()["progressArray"][2], 0);
    EXPECT_EQ(stored()["starsArray"][1], 3);
    EXPECT_EQ(shell::entry(*main->tables().progress, {8}), 0);
    // After the ticked pass the live stars read 0 while the stored ones still read 3: the single
    // write comes before the clearing.
    EXPECT_EQ((*main->tables().stars)[1], ticked ? 0 : 3);
    EXPECT_EQ((*main->tables().stars)[4], ticked ? 0 : 2);

    d.advanceSeconds(0.6);
    ASSERT_EQ(built.size(), 1u);
    // Without the extra parentheses the macro would take the comma inside the braces as the start
    // of another argument.
    EXPECT_EQ(built[0], (Built{0, -1}));
    built.clear();
  }
}

// A tick has no effect by itself; the stars, the progress and the store must be just as before.
TEST_F(ResetDialog, NoIgnoresTheTickedBox) {
  ASSERT_TRUE(d.clickOn("main/resetMenu/checkBox"));
  ASSERT_TRUE(d.clickOn("main/resetMenu/noBut"));
  d.advanceSeconds(1);
  EXPECT_EQ(main->runningMenu(), nullptr);
  EXPECT_EQ((*main->tables().stars)[1], 3);
  EXPECT_EQ(shell::entry(*main->tables().progress, {8}), 3);
  EXPECT_EQ(d.store.writes, 0);
  EXPECT_TRUE(built.empty());
}

// ---------------------------------------------------------------- without their art

TEST(DialogsWithoutArt, AreBuiltAndWireNothing) {
  // This test stands outside the fixture, whose TearDown would fail on the very message that is
  // expected here.
  headless::Driver d;  // an empty library
  shell::Main main(shell::Settings{});
  auto reset = std::make_shared<resetMenu>(main);
  auto knock = std::make_shared<hallMenu>(3, main);
  EXPECT_EQ(reset->numChildren(), 0u);
  EXPECT_EQ(knock->numChildren(), 0u);
  EXPECT_TRUE(d.log.contains("hallMenu  clip not found"));
  // Removing a dialog that never got any children has to work as well.
  reset->remove();
  knock->remove();
}

}  // namespace
