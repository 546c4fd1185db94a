// The keys of the whole game through the driver's key events: Escape does what
// the menu button does or closes the open menu as its own close does, Enter
// takes a dialog's default answer, M switches the sound; during a fade or while
// a menu slides, Escape and Enter do nothing.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/codes.h"
#include "shell/sounds.h"
#include "tests/support/player.h"

namespace {

namespace screen = shell::screen;
namespace menu = shell::menu;
using shell::Sounds;

constexpr int kLobby = shell::level::lobby;

class Keys : public test_support::GameTest {
 public:
  // A fatal assertion in here ends only this helper and not the calling test, which goes on with
  // its next line.
  void tap(const char* key) {
    ASSERT_TRUE(d.keyDown(key)) << key;
    ASSERT_TRUE(d.keyUp(key)) << key;
  }
  // Waits one second so that the menu has finished sliding in. A key pressed earlier would be
  // ignored, which is a case that KeyMoments tests by opening menus without this helper.
  void openMenuAtRest(int code, int argument = -1, int second = -1) {
    main().openMenu(code, argument, second);
    d.advanceSeconds(1);
    ASSERT_FALSE(menuName().empty());
  }
  int screenNow() { return main().screenNum(); }
};

TEST_F(Keys, EscapePausesAsTheMenuButtonDoesAndContinuesFromThePauseScreen) {
  open(kLobby, 1);
  tap("Escape");
  // Longer than the fade to the next screen. Escape does nothing during a fade, so a shorter wait
  // would lose the second tap.
  d.advanceSeconds(1.5);
  EXPECT_EQ(screenNow(), screen::pause);
  tap("Escape");
  d.advanceSeconds(1.5);
  ASSERT_TRUE(inRoom());
  EXPECT_EQ(room().levelNum(), kLobby);
  EXPECT_EQ(room().currentPos, 1);

  main().openScreenNow(screen::start);
  d.advanceSeconds(1);
  tap("Escape");
  d.advanceSeconds(1.5);
  EXPECT_EQ(screenNow(), screen::pause) << "the start screen shows the menu button too";
  tap("Escape");
  d.advanceSeconds(1.5);
  EXPECT_EQ(screenNow(), screen::start);

  main().openScreenNow(screen::cutScene, shell::cut::sunrise);
  d.advanceSeconds(1);
  tap("Escape");
  d.advanceSeconds(1.5);
  EXPECT_EQ(screenNow(), screen::cutScene) << "where the menu button is hidden, Escape does nothing";
}

// Each row sets up a moment, presses a key in it and says what the player then sees.
struct Moment {
  // Names the row in a failure message.
  const char* what;
  // Runs after the lobby has been opened at its first view.
  std::function<void(Keys&)> setUp;
  const char* key;
  int screenAfter;
  // An empty text means that no menu is open at the end.
  const char* menuAfter;
};

class KeyMoments : public Keys {
 public:
  // Plays one row from a fresh lobby. Two seconds after the key, whatever fade or slide was under
  // way has ended, so the checks see the final state and not a passing one.
  void run(const Moment& m) {
    SCOPED_TRACE(m.what);
    open(kLobby, 1);
    m.setUp(*this);
    // No time passes between the set-up and the key. A row that calls openScreen or openMenu
    // directly is therefore caught in mid fade or mid slide, while a row using openMenuAtRest is
    // not.
    tap(m.key);
    d.advanceSeconds(2);
    EXPECT_EQ(screenNow(), m.screenAfter);
    EXPECT_EQ(menuName(), m.menuAfter);
    // Some rows end with their menu still open, and it must not be there when the next row begins.
    if (main().runningMenu()) main().removeMenu();
  }
};

TEST_F(KeyMoments, EachKeyAgainstItsGuard) {
  // The same notice appears at rest and while sliding, so the difference in outcome comes from the
  // moment alone. In the first row the kitchen must still arrive: an Escape that acted would have
  // led elsewhere.
  const Moment moments[] = {
      {"Escape during a screen change's fade", [](Keys& k) { k.main().openScreen(screen::kitchen); }, "Escape",
       screen::kitchen, ""},
      {"Escape while a menu slides in", [](Keys& k) { k.main().openMenu(menu::help); }, "Escape", screen::level,
       "helpMenu"},
      {"Enter while a menu slides in", [](Keys& k) { k.main().openMenu(menu::liftNotice); }, "Enter", screen::level,
       "liftMenu"},
      {"Escape on a notice closes it", [](Keys& k) { k.openMenuAtRest(menu::liftNotice); }, "Escape", screen::level,
       ""},
      {"Enter on a notice continues", [](Keys& k) { k.openMenuAtRest(menu::lockedDoor, 1); }, "Enter",
       screen::level, ""},
      {"Escape on the knock dialog says no", [](Keys& k) { k.openMenuAtRest(menu::knock, 2); }, "Escape",
       screen::level, ""},
      {"Escape with a menu open does not pause", [](Keys& k) { k.openMenuAtRest(menu::help); }, "Escape",
       screen::level, ""},
      {"Enter with no dialog open", [](Keys&) {}, "Enter", screen::level, ""},
      {"Alt+Enter is the window's", [](Keys& k) { k.openMenuAtRest(menu::liftNotice); }, "Alt+Enter", screen::level,
       "liftMenu"},
  };
  for (const Moment& m : moments) run(m);
}

TEST_F(Keys, EnterOnTheKnockDialogOpensTheGuestsRoomOnce) {
  open(kLobby, 1);
  openMenuAtRest(menu::knock, shell::guest::boar);
  quiet();
  tap("Enter");
  // Long enough for the answer to take effect, short enough to be still within the fade.
  d.advanceSeconds(0.2);
  tap("Enter");  // the fade to the room has begun: no second answer
  // The select sound is played once per accepted answer, so a count of 1 shows that the second
  // Enter was dropped.
  EXPECT_EQ(playCount("menuSelect"), 1);
  d.advanceSeconds(5);
  ASSERT_TRUE(inRoom());
  EXPECT_EQ(room().levelNum(), shell::level::boar);
}

TEST_F(Keys, TheResetDialogsSafeAnswerIsNoForBothKeys) {
  // A recognisable position. A reset would lose it, so finding 21 afterwards shows that the answer
  // was no.
  main().progress()[shell::slot::position(kLobby)] = 21;
  for (const char* key : {"Enter", "Escape"}) {
    SCOPED_TRACE(key);
    // Opened anew for each key, so the second key doesn't depend on how the first one left the
    // screen.
    main().openScreenNow(screen::pause, kLobby);
    d.advanceSeconds(1);
    d.clickOn("main/pauseMenu/resetBut");
    d.advanceSeconds(1);
    ASSERT_EQ(menuName(), "resetMenu");
    tap(key);
    d.advanceSeconds(1.5);
    EXPECT_EQ(menuName(), "");
    EXPECT_EQ(screenNow(), screen::pause);
    EXPECT_EQ(shell::entry(main().progress(), {shell::slot::position(kLobby)}), 21) << "the game is kept";
  }
}

TEST_F(Keys, EscapeOnTheRecipeBookDoesWhatItsContinueDoes) {
  open(shell::level::deer, 1);
  // Day 0 is night. Closing the book then leads to the sunrise and sets the entry to 1.
  main().progress()[shell::slot::day] = 0;
  openMenuAtRest(menu::recipeBook, shell::guest::deer, shell::ingredient::main);
  tap("Escape");
  d.advanceSeconds(0.2);
  tap("Escape");  // the book is sliding away: no second answer
  d.advanceSeconds(1.5);
  EXPECT_EQ(screenNow(), screen::cutScene) << "the night ends with the sunrise";
  EXPECT_EQ(shell::entry(main().progress(), {shell::slot::day}), 1);
  EXPECT_EQ(playCount("menuSelect"), 1);
}

TEST_F(Keys, MSwitchesTheSoundAnywhereAndThePauseScreensSwitchFollows) {
  open(kLobby, 1);
  // The mute flag is static and shared by the whole shell. From here it goes on, off, on, off and
  // on, and the last key leaves it on.
  ASSERT_FALSE(Sounds::soundMute);
  tap("M");
  EXPECT_TRUE(Sounds::soundMute);
  // openScreen fades, unlike openScreenNow, so the next key falls inside the fade.
  main().openScreen(screen::pause, kLobby);
  tap("M");  // during the fade
  EXPECT_FALSE(Sounds::soundMute);
  d.advanceSeconds(1.5);
  ASSERT_EQ(screenNow(), screen::pause);
  auto* toggle = dynamic_cast<rt::Clip*>(d.find("main/pauseMenu/soundBut"));
  ASSERT_NE(toggle, nullptr);
  // Frame 1 stands for sound on and frame 2 for muted. Two presses of M have cancelled out before
  // the screen is looked at.
  EXPECT_EQ(toggle->currentFrame(), 1);
  tap("M");
  EXPECT_TRUE(Sounds::soundMute);
  // Checked without advancing a frame: the key itself must update the switch.
  EXPECT_EQ(toggle->currentFrame(), 2) << "the switch shows what M did";
  d.clickOn("main/pauseMenu/soundBut");
  EXPECT_FALSE(Sounds::soundMute) << "and the switch undoes it";
  openMenuAtRest(menu::reset);
  tap("M");
  EXPECT_TRUE(Sounds::soundMute) << "over a dialog too";
  tap("Ctrl+M");
  EXPECT_TRUE(Sounds::soundMute) << "a chord is not the game's";
}

}  // namespace
