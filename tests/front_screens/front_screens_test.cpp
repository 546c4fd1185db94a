// The start and pause screens over the real shell and library: where their
// buttons lead, the toggles, the links of each edition and the title's drop-in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "menus/screens.h"
#include "platform/headless/driver.h"
#include "shell/main.h"
#include "tests/support/stand_ins.h"
#include "shell/sounds.h"

namespace {

using shell::Main;

// Screens and menus that other parts of the game build: here they only tell
// what they were asked for.
using Asked = test_support::Built;
// Both lists live outside the session, so each Session clears them before its game starts. A test
// therefore reads what its own game asked for, in the order it was asked.
std::vector<Asked> screensAsked, menusAsked;

struct SpyScreen : shell::Screen {
  SpyScreen(Main& m) : Screen("frontAchter", m) {}
};
struct SpyMenu : shell::Menu {
  SpyMenu(Main& m) : Menu("frontHeading", m) {}
};

// Screens and menus are registered apart, so code 16 can stand for one of each. Codes 0 and 3 are
// not replaced here, which keeps the start and pause screens real.
void registerSpies() {
  for (int code : {2, 6, 16})
    Main::registerScreen(code, [code](Main& m, int arg, int) {
      // The request is noted when the shell builds the screen, not when the button is pressed, so
      // a test has to let the fade run before it looks at the list. The last int argument is not
      // recorded.
      screensAsked.push_back({code, arg});
      return std::make_shared<SpyScreen>(m);
    });
  for (int code : {1, 16, 18, 19, 20})
    Main::registerMenu(code, [code](Main& m, int arg, int) {
      menusAsked.push_back({code, arg});
      return std::make_shared<SpyMenu>(m);
    });
}

// One game from the start of play, in one edition of the settings file.
struct Session {
  // `edit` changes the edition's settings before the game starts.
  explicit Session(const std::string& variant = "", const std::function<void(shell::Settings&)>& edit = {}) {
    // The streamed text is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(d.libraryErrors().empty()) << d.libraryErrors().front().text();
    screensAsked.clear();
    menusAsked.clear();
    registerFrontScreens();
    registerSpies();
    // Mute flags and the current track are static in Sounds and would outlive a game. They are
    // reset before the start and again in the destructor, so a test that mutes cannot change what
    // the next one hears.
    shell::Sounds::reset();
    settings = shell::Settings::load(std::string(OWL_ASSET_DIR) + "/settings.json", variant);
    // The edit has to come before Main is built from these settings. The links tests use it to
    // swap one address.
    if (edit) edit(settings);
    main = std::make_shared<Main>(settings);
    main->setName("main");
    d.stage().addChild(main);
    // Sounds the shell and these screens play; the rest stay unknown.
    for (const char* sound : {"menuSelectMC", "mainMusicMC", "woosh2MC"}) d.runtime().library().addSound(sound);
    main->beginAll();
  }
  ~Session() { shell::Sounds::reset(); }

  // Counts from the start of the session. A test that presses several buttons in one session has
  // to compare the count before and after a press.
  int plays(const std::string& asset) const {
    return static_cast<int>(std::count_if(d.audio.calls.begin(), d.audio.calls.end(),
                                          [&](const auto& c) { return c.op == "play" && c.asset == asset; }));
  }
  // Returns the categories of reports of kind "event", in order. For a pressed link the category
  // is its address, which is what the links tests count.
  std::vector<std::string> events() const {
    std::vector<std::string> out;
    for (const auto& r : d.analytics.reports)
      if (r["kind"] == "event") out.push_back(r["category"]);
    return out;
  }
  // Opens the pause screen as if from the given level; the tests use -1 for no level. The 1.1
  // seconds cover the fade but end before the screen's own store write, due one second after it is
  // built. A failed ASSERT here leaves this helper only, and the calling test runs on.
  void openPause(int level) {
    main->openScreen(3, level);
    d.advanceSeconds(1.1);
    ASSERT_EQ(main->screenNum(), 3);
  }
  // Gives null both when the name is not found and when the object is not a Clip, so callers check
  // it before reading the frame.
  rt::Clip* toggle(const std::string& name) { return dynamic_cast<rt::Clip*>(d.find("main/pauseMenu/" + name)); }

  // Declared first, so the driver exists before the settings are loaded and Main joins its stage,
  // and it is destroyed after both.
  headless::Driver d{{.libraryDir = std::string(OWL_ASSET_DIR) + "/library", .iconsFile = OWL_ICON_FILE}};
  shell::Settings settings;
  std::shared_ptr<Main> main;
};

// Slot 8 of the progress holds the level to return to. A value of 3 opens screen 2 with argument
// 3, while 0 and -1 both count as no saved level and open the intro, screen 16, with argument -1.
TEST(StartScreen, ContinueStartsTheIntroOnAFreshSaveElseTheSavedLevel) {
  struct Case {
    int lastLevel;
    int screen;
    int argument;
  } cases[] = {{0, 16, -1}, {3, 2, 3}, {-1, 16, -1}};
  for (auto c : cases) {
    Session s;
    s.d.advanceSeconds(0.6);
    // Set after the start screen has been built, so the case passes only if the slot is read when
    // the button is pressed or later.
    s.main->progress()[8] = c.lastLevel;
    ASSERT_TRUE(s.d.clickOn("main/startMenu/continueBut"));
    // The next screen is built about half a second into the change, so 0.6 seconds is enough for
    // the spy to be asked.
    s.d.advanceSeconds(0.6);
    EXPECT_EQ(s.main->screenNum(), c.screen) << "slot 8 = " << c.lastLevel;
    // Stops the test before back() is called on an empty list, which would be undefined.
    ASSERT_FALSE(screensAsked.empty());
    EXPECT_EQ(screensAsked.back(), (Asked{c.screen, c.argument})) << "slot 8 = " << c.lastLevel;
    EXPECT_EQ(s.plays("menuSelectMC"), 1);
  }
}

TEST(StartScreen, ButtonsOpenTheirScreenOrMenuAndOnlySomeClick) {
  // `menu` picks which list the request must land in, and `clicks` tells whether the press plays
  // the menu sound. Of these five, levelBut and starsBut do.
  struct Case {
    const char* button;
    bool menu;
    int code;
    bool clicks;
  } cases[] = {{"levelBut", false, 6, true}, {"starsBut", true, 18, true}, {"helpBut", true, 19, false},
               {"infoBut", true, 20, false}, {"moreBut", true, 16, false}};
  for (auto c : cases) {
    Session s;
    s.d.advanceSeconds(0.6);
    ASSERT_TRUE(s.d.clickOn(std::string("main/startMenu/") + c.button)) << c.button;
    s.d.advanceSeconds(0.6);
    const auto& asked = c.menu ? menusAsked : screensAsked;
    // Exactly one request is allowed, so a press that opened its target twice would fail here.
    ASSERT_EQ(asked.size(), 1u) << c.button;
    EXPECT_EQ(asked[0].code, c.code) << c.button;
    EXPECT_EQ(s.plays("menuSelectMC"), c.clicks ? 1 : 0) << c.button;
    if (!c.menu) {
      EXPECT_EQ(s.main->screenNum(), c.code);
    }
  }
}

TEST(StartScreen, TheTitleDropsInAndTheNightBrightens) {
  Session s;  // the start screen is built at once by the start of play
  auto* titel = s.d.find("main/startMenu/titel");
  auto* naam = s.d.find("main/startMenu/titel/naam");
  auto* zwart = s.d.find("main/startMenu/achter/zwart");
  ASSERT_TRUE(titel && naam && zwart);
  const double titelPlace = 92, naamPlace = 60;  // where the layout puts them
  // A marker rather than a position: it lies far outside the range both objects move in, so it
  // cannot be mistaken for a real y.
  constexpr double kMoving = -999;  // between its start and its place
  // Frames are absolute and must rise from row to row. At frame 60, two seconds in, naam is
  // halfway through its move from 1 s to 3 s. Easing out puts it three quarters of the way, so y
  // is 100 - 40 * 0.75 = 70.
  struct Step {
    int frame;  // since the screen was built, at 30 frames a second
    double titel, naam;
  } steps[] = {{6, -110, 100},                                         // both wait out their delays
               {30, kMoving, 100},                                     // titel falls from 0.3 s, naam waits to 1 s
               {39, titelPlace, kMoving},                              // titel in place at 1.3 s
               {60, titelPlace, 100 - (100 - naamPlace) * 0.75},       // naam halfway, eased out
               {90, titelPlace, naamPlace}};
  int at = 0;
  for (auto st : steps) {
    // Advances by the difference from the previous row: 6, 24, 9, 21 and 30 frames, 90 in all.
    s.d.advanceFrames(st.frame - at);
    at = st.frame;
    // For a moving object the check is a band, not a value. The 20 units on either side let the
    // tween overshoot a little: titel may be anywhere between -130 and 112. min and max are needed
    // because titel's y grows while naam's shrinks.
    auto check = [&](const rt::DisplayObject* o, double want, double from, double to, const char* what) {
      if (want == kMoving) {
        EXPECT_GT(o->y(), std::min(from, to) - 20) << what << " frame " << st.frame;
        EXPECT_LT(o->y(), std::max(from, to) + 20) << what << " frame " << st.frame;
        EXPECT_GT(std::abs(o->y() - from), 1) << what << " has left its start, frame " << st.frame;
        EXPECT_GT(std::abs(o->y() - to), 1) << what << " is not yet in place, frame " << st.frame;
      } else {
        EXPECT_NEAR(o->y(), want, 0.01) << what << " frame " << st.frame;
      }
    };
    check(titel, st.titel, -110, titelPlace, "titel");
    check(naam, st.naam, 100, naamPlace, "naam");
  }
  // This is 3 seconds in. Seeing the cover still there shows that the later zero comes from fading
  // and not from a clip that was clear from the start. The next check falls at 10.1 seconds.
  EXPECT_GT(zwart->alpha(), 0.05);
  s.d.advanceSeconds(7.1);
  EXPECT_NEAR(zwart->alpha(), 0, 1e-9) << "clear after 10 s";
}

// The box that does not belong is absent from the tree, not merely hidden, so find returns null
// for it. Checking both names shows that exactly one of the two is there. Of these editions, plain
// web is the one with the download box.
TEST(StartScreen, EachEditionKeepsEitherTheRateOrTheDownloadBox) {
  struct Case {
    const char* variant;
    bool rate;
  } cases[] = {{"", true}, {"web", false}, {"ios", true}, {"web-android", true}};
  for (auto c : cases) {
    Session s(c.variant);
    s.d.advanceSeconds(0.6);
    for (const char* screen : {"startMenu", "pauseMenu"}) {
      // The start screen is already open in a new session; the pause screen has to be opened
      // before its boxes can be found.
      if (std::string(screen) == "pauseMenu") s.openPause(-1);
      std::string at = std::string("main/") + screen + "/";
      EXPECT_EQ(s.d.find(at + "rateBox") != nullptr, c.rate) << c.variant << " " << screen;
      EXPECT_EQ(s.d.find(at + "downloadBox") != nullptr, !c.rate) << c.variant << " " << screen;
    }
  }
}

// What a pressed link opens, by edition; rate links are not reported.
TEST(Links, PressedLinksOpenTheEditionsPageAndReportAllButRate) {
  // Whether a press is reported depends on the button, not on the address: entry 10, 1 is opened
  // unreported by rateButton and reported by androidButton.
  struct Case {
    const char* variant;
    const char* path;  // under the start screen
    int row, column;   // urlArray entry, or row -1: socialArray[column]
    bool reported;
  } cases[] = {
      {"", "rateBox/rateButton", 10, 1, false},       {"ios", "rateBox/rateButton", 10, 2, false},
      {"web-android", "rateBox/rateButton", 10, 1, false},
      {"web", "downloadBox/androidButton", 10, 1, true}, {"web", "downloadBox/iosButton", 10, 2, true},
      {"web", "downloadBox/desktopButton", 10, 4, true}, {"", "facebookButton", -1, 1, true},
      {"", "twitterButton", -1, 2, true},
  };
  for (auto c : cases) {
    Session s(c.variant);
    s.d.advanceSeconds(0.6);
    std::string want = c.row < 0 ? s.settings.socialArray.at(c.column) : s.settings.url(c.row, c.column);
    // An empty setting would leave nothing to compare, so the case stops here.
    ASSERT_FALSE(want.empty()) << c.path;
    ASSERT_TRUE(s.d.clickOn(std::string("main/startMenu/") + c.path)) << c.variant << " " << c.path;
    // No time passes between the click and this check: the link must open within the press itself.
    ASSERT_EQ(s.d.opener.opened.size(), 1u) << c.path;
    EXPECT_EQ(s.d.opener.opened[0], want) << c.variant << " " << c.path;
    auto events = s.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), want), c.reported ? 1 : 0) << c.variant << " " << c.path;
    EXPECT_EQ(s.plays("menuSelectMC"), 0) << "links make no sound";
  }
}

// A settings link that is no web address opens nothing, is not reported, and
// its one log line quotes it, so nothing in it can start a line of its own.
TEST(Links, RefusedLinksAreNeitherOpenedNorReportedAndLoggedQuoted) {
  // `logged` is a raw string, so its \n is a backslash and a letter, where `url` holds a real line
  // break. The expected line shows line breaks, carriage returns and quotes escaped.
  struct Case {
    const char* url;
    const char* logged;
  } cases[] = {
      {"javascript:alert(1)", R"x(link refused: "javascript:alert(1)")x"},
      {"file:///etc/passwd", R"x(link refused: "file:///etc/passwd")x"},
      {"javascript:x\nsave store ZorbekSave4 written", R"x(link refused: "javascript:x\nsave store ZorbekSave4 written")x"},
      {"http://host/a\"b\r\nforged", R"x(link refused: "http://host/a\"b\r\nforged")x"},
  };
  for (auto c : cases) {
    // Entry 2 of socialArray is the one twitterButton opens in the default edition.
    Session s("", [&](shell::Settings& settings) { settings.socialArray.at(2) = c.url; });
    s.d.advanceSeconds(0.6);
    ASSERT_TRUE(s.d.clickOn("main/startMenu/twitterButton")) << c.url;
    EXPECT_TRUE(s.d.opener.opened.empty()) << c.url;
    auto events = s.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), c.url), 0) << c.url;
    // The whole log is compared, so a second line from any source would fail the case too.
    EXPECT_EQ(s.d.log.lines, std::vector<std::string>{c.logged});
  }
}

// Asks linkOf directly instead of clicking, so a button can be checked without opening the screen
// or menu that holds it.
TEST(Links, EveryEditionSendsItsButtonsWhereItShould) {
  struct Case {
    const char* variant;
    const char* button;
    int row, column;  // urlArray entry; row -1: socialArray[column]; row -2: no link
    bool reported;
  } cases[] = {
      {"web", "rateButton", -1, 0, false},  // the web build has no store page to rate
      {"", "otherBut3", 3, 1, false},       {"ios", "otherBut3", 3, 2, false},
      {"web", "otherBut3", 3, 0, false},    {"web-android", "otherBut3", -2, 0, false},
      {"web-ios", "otherBut8", -2, 0, false}, {"", "premiumBut", 10, 5, true},
      {"ios", "premiumBut", 10, 6, true},   {"web", "zorbekBut", -1, 0, true},
      {"web", "aboutBut", -1, 0, true},     {"web", "portalButtonA", -2, 0, true},
  };
  for (auto c : cases) {
    Session s(c.variant);
    auto link = front::linkOf(c.button, *s.main);
    if (c.row == -2) {
      // A button may lead nowhere in two ways: no link at all, or a link with an empty address.
      // The loop then moves on, so `reported` is not compared for rows marked -2.
      EXPECT_TRUE(!link || link->url.empty()) << c.variant << " " << c.button;
      continue;
    }
    std::string want = c.row < 0 ? s.settings.socialArray.at(c.column) : s.settings.url(c.row, c.column);
    ASSERT_TRUE(link) << c.variant << " " << c.button;
    EXPECT_EQ(link->url, want) << c.variant << " " << c.button;
    EXPECT_EQ(link->tracked, c.reported) << c.variant << " " << c.button;
  }
}

// This edition takes its addresses from the portalA settings rather than from urlArray and
// socialArray. Its twitterButton stays in the tree but is hidden, unlike the rate and download
// boxes, which are left out.
TEST(Links, PortalAEditionUsesThePortalsPages) {
  Session s("portalA");
  s.d.advanceSeconds(0.6);
  const auto& portal = s.settings.portalA;
  EXPECT_EQ(front::linkOf("aboutBut", *s.main)->url, portal.moreGames);
  EXPECT_EQ(front::linkOf("otherBut1", *s.main)->url, portal.game1);
  EXPECT_EQ(front::linkOf("otherBut", *s.main)->url, portal.game2);
  EXPECT_FALSE(s.d.find("main/startMenu/twitterButton")->visible());
  ASSERT_TRUE(s.d.clickOn("main/startMenu/facebookButton"));
  ASSERT_EQ(s.d.opener.opened.size(), 1u);
  EXPECT_EQ(s.d.opener.opened[0], portal.facebook);
}

TEST(PauseScreen, TogglesFlipAtOnceAndShowTheirState) {
  // `flag` reads the real state behind a button. The two mutes are static in Sounds and ignore the
  // Main they are given, while the performance mode belongs to the Main.
  struct Case {
    const char* name;
    bool (*flag)(const Main&);
    bool clicks;
  } cases[] = {{"soundBut", [](const Main&) { return shell::Sounds::soundMute; }, true},
               {"musicBut", [](const Main&) { return shell::Sounds::musicMute; }, true},
               {"performanceButton", [](const Main& m) { return m.high_performance; }, false}};
  Session s;
  s.d.advanceSeconds(0.6);
  s.openPause(-1);
  for (auto c : cases) {
    rt::Clip* t = s.toggle(c.name);
    ASSERT_NE(t, nullptr) << c.name;
    const bool before = c.flag(*s.main);
    // Frame 2 shows the flag set and frame 1 shows it clear. For the two sound buttons, frame 2
    // therefore means muted.
    EXPECT_EQ(t->currentFrame(), before ? 2 : 1) << c.name;
    // The second press restores the first state. The next case relies on that: with effects still
    // muted, musicBut's click would not be heard.
    for (int press = 0; press < 2; ++press) {
      int clicks = s.plays("menuSelectMC");
      ASSERT_TRUE(s.d.clickOn(std::string("main/pauseMenu/") + c.name));
      const bool now = c.flag(*s.main);
      // On press 0 the flag must differ from `before`; on press 1 it must differ from its
      // opposite, which makes it equal to `before` again.
      EXPECT_NE(now, press == 0 ? before : !before) << c.name << " press " << press;
      EXPECT_EQ(t->currentFrame(), now ? 2 : 1) << c.name;
      // Muting effects silences the very click that muted them.
      bool heard = c.clicks && !(std::string(c.name) == "soundBut" && now);
      // The flag changes before the click sound is tried. Starting unmuted, soundBut gives 0 plays
      // on the press that mutes and 1 on the press that unmutes.
      EXPECT_EQ(s.plays("menuSelectMC") - clicks, heard ? 1 : 0) << c.name << " press " << press;
    }
  }
}

TEST(PauseScreen, MutedMusicStaysShownAfterLeavingAndComingBack) {
  Session s;
  s.d.advanceSeconds(0.6);
  s.openPause(-1);
  ASSERT_TRUE(s.d.clickOn("main/pauseMenu/musicBut"));
  ASSERT_TRUE(s.d.clickOn("main/pauseMenu/performanceButton"));
  EXPECT_EQ(shell::Sounds::currentMusic(), "mainMusicMC") << "muting keeps the track, silenced";
  ASSERT_TRUE(s.d.clickOn("main/pauseMenu/mainBut"));
  s.d.advanceSeconds(1.1);
  ASSERT_EQ(s.main->screenNum(), 0);
  // The toggles are looked up again after this, because the clips of the earlier pause screen
  // belong to a screen that has been left.
  s.openPause(-1);
  EXPECT_EQ(s.toggle("musicBut")->currentFrame(), 2);
  EXPECT_EQ(s.toggle("soundBut")->currentFrame(), 1);
  // A single press led to frame 1, so the mode was on when the game started; the mutes start the
  // other way round.
  EXPECT_EQ(s.toggle("performanceButton")->currentFrame(), 1) << "performance mode stays off";
}

TEST(PauseScreen, WritesTheStoreOneSecondAfterItIsBuilt) {
  Session s;
  s.d.advanceSeconds(0.6);
  // openPause is not used here because it runs 1.1 seconds on, past the moment of building from
  // which the write is timed.
  s.main->openScreen(3, 2);
  s.d.advanceSeconds(0.5);  // fade-in: the pause screen is built now
  ASSERT_EQ(s.main->screenNum(), 3);
  const int writes = s.d.store.writes;
  s.d.advanceSeconds(0.9);
  // The two checks stand at 0.9 and 1.05 seconds after the build, one on each side of the
  // one-second mark.
  EXPECT_EQ(s.d.store.writes, writes);
  s.d.advanceSeconds(0.15);
  EXPECT_EQ(s.d.store.writes, writes + 1);
  EXPECT_TRUE(s.d.store.stores.count(Main::kStoreName));
  s.d.advanceSeconds(3);
  EXPECT_EQ(s.d.store.writes, writes + 1) << "written once";
}

// `level` is the one the pause screen was opened from. Continue returns to it, so 4 gives screen 2
// with argument 4, and -1 gives the start screen.
TEST(PauseScreen, ContinueMainAndResetGoWhereTheyShould) {
  struct Case {
    int level;
    const char* button;
    bool menu;
    int code, argument;
  } cases[] = {{4, "continueBut", false, 2, 4}, {-1, "continueBut", false, 0, -1}, {6, "mainBut", false, 0, -1},
               {3, "resetBut", true, 1, -1},    {3, "starsBut", true, 18, -1}};
  for (auto c : cases) {
    Session s;
    s.d.advanceSeconds(0.6);
    s.openPause(c.level);
    screensAsked.clear();
    ASSERT_TRUE(s.d.clickOn(std::string("main/pauseMenu/") + c.button)) << c.button;
    s.d.advanceSeconds(0.6);
    EXPECT_EQ(s.plays("menuSelectMC"), 1) << c.button;
    if (c.menu) {
      ASSERT_EQ(menusAsked.size(), 1u);
      EXPECT_EQ(menusAsked[0].code, c.code) << c.button;
      continue;
    }
    EXPECT_EQ(s.main->screenNum(), c.code) << c.button << " from level " << c.level;
    // The argument is compared for screen 2 alone. Screen 0 is the real start screen, which leaves
    // no entry in screensAsked.
    if (c.code == 2) {
      EXPECT_EQ(screensAsked.back(), (Asked{2, c.argument}));
    }
  }
}

// Levels 1 to 5 have their own page in the list at urlArray[10][3]. The other values tried, -1, 6
// and 7, fall back to page 0.
TEST(PauseScreen, WalkthroughOpensTheLevelsPageAndReportsIt) {
  struct Case {
    int level, page;
  } cases[] = {{1, 1}, {5, 5}, {-1, 0}, {6, 0}, {7, 0}};
  for (auto c : cases) {
    Session s;
    s.d.advanceSeconds(0.6);
    s.openPause(c.level);
    std::string want = s.settings.urlArray[10][3][c.page];
    ASSERT_TRUE(s.d.clickOn("main/pauseMenu/walkBut"));
    ASSERT_EQ(s.d.opener.opened.size(), 1u);
    EXPECT_EQ(s.d.opener.opened[0], want) << "level " << c.level;
    auto events = s.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), want), 1);
  }
}

}  // namespace

// ---------------------------------------------------------------- carried saves

namespace {

// The player's side of the save files: what was offered, and the file picked next.
struct HandedFiles : rt::SaveFiles {
  // The returned text names the place the save went to, and the shell puts it into its message to
  // the player.
  std::optional<std::string> offer(std::string_view text) override {
    offered = std::string(text);
    return std::string("the test's folder");
  }
  // Answers within the call, with no wait for a picker. With `picked` unset it hands over no text
  // and the reason "No file was chosen."; otherwise the text comes with an empty reason.
  void choose(Chosen chosen) override { chosen(picked, picked ? "" : "No file was chosen."); }
  std::optional<std::string> offered, picked;
};

// Reads the message shown to the player. It gives an empty string when the text field is not on
// the stage, so a missing message fails the comparison instead of crashing.
std::string talking(Session& s) {
  auto* words = s.d.stage().find<rt::TextField>("main/talkingBalk/txt");
  return words ? words->text() : "";
}

}  // namespace

TEST(CarriedSave, ExportThenImportOnThePauseScreenGivesBackTheSameProgress) {
  Session s;
  HandedFiles files;
  s.d.runtime().saveFiles = &files;
  s.d.advanceSeconds(0.6);
  // Marks are set in the progress, the levels and the stars, so an export or import that dropped
  // one of these tables would show.
  s.main->progress()[6] = 12;
  s.main->progress()[8] = 6;
  (*(*s.main->tables().levels)[6])[12][3] = 2;
  (*s.main->tables().stars)[1] = 3;
  s.openPause(6);
  // Together with openPause this makes 2.1 seconds, beyond the half second of fading plus the one
  // second to the write. The write count taken later is then not disturbed by it.
  s.d.advanceSeconds(1);  // past the pause screen's own write
  ASSERT_TRUE(s.d.clickOn("main/pauseMenu/exportBut"));
  s.d.advanceSeconds(0.2);
  ASSERT_TRUE(files.offered);
  EXPECT_EQ(talking(s), "Save exported to the test's folder.");
  const nlohmann::json exported = nlohmann::json::parse(*files.offered);

  // Without these resets the tables would already equal the exported ones, and an import that did
  // nothing would pass.
  s.main->resetGame();  // another game in between
  s.main->resetStars();
  files.picked = files.offered;
  const int writes = s.d.store.writes;
  ASSERT_TRUE(s.d.clickOn("main/pauseMenu/importBut"));
  s.d.advanceSeconds(0.2);
  // Compared as parsed JSON, so the layout of the exported text does not matter.
  EXPECT_EQ(s.main->tables().toStore(), exported);
  EXPECT_EQ(s.main->progress()[6], 12);
  EXPECT_EQ((*s.main->tables().stars)[1], 3) << "the stars come along";
  EXPECT_EQ(s.d.store.writes, writes + 1) << "written at once";
  EXPECT_EQ(s.d.store.stores.at(Main::kStoreName), exported);
  EXPECT_EQ(s.main->screenNum(), 3) << "the pause screen stays, to show what happened";

  // The level the pause screen came from belonged to the other game.
  screensAsked.clear();
  // The pause screen was opened from level 6, which would normally lead to screen 2. After an
  // import it must forget that level and go to the start screen.
  ASSERT_TRUE(s.d.clickOn("main/pauseMenu/continueBut"));
  s.d.advanceSeconds(0.6);
  EXPECT_EQ(s.main->screenNum(), 0);
}

TEST(CarriedSave, AFileThatIsNoSaveIsRefusedAndTheSaveStays) {
  Session s;
  s.d.advanceSeconds(0.6);
  s.main->progress()[8] = 4;
  const nlohmann::json good = s.main->tables().toStore();
  // Both helpers work on a fresh copy of the good save, so a case built with them differs from it
  // in a single field.
  auto without = [&](const char* field) {
    nlohmann::json j = good;
    j.erase(field);
    return j.dump();
  };
  auto with = [&](const char* field, nlohmann::json value) {
    nlohmann::json j = good;
    j[field] = std::move(value);
    return j.dump();
  };
  // Rows and levels may end early (the store leaves out zeros), but not run long.
  nlohmann::json longLevel = good["levelsArray"];
  longLevel[3] = std::vector<std::vector<int>>(141);
  nlohmann::json longRow = good["levelsArray"];
  longRow[2][7] = std::vector<int>(107, 1);
  nlohmann::json textInRow = good["extraArray"];
  textInRow[0][5][2] = "x";
  // From top to bottom: no text, JSON that breaks off, a list where an object is needed, a missing
  // field, a level with too many rows, a row that is too long, text among numbers, a fraction, a
  // progress list that is too short, one of lists where numbers belong, and text in place of a
  // list.
  const std::string cases[] = {
      "",
      "{\"levelsArray\": [[",
      "[1, 2, 3]",
      without("starsArray"),
      with("levelsArray", longLevel),
      with("levelsArray", longRow),
      with("extraArray", textInRow),
      with("inventArray", nlohmann::json::array({1.5})),
      with("progressArray", nlohmann::json::array({0, 0})),
      with("progressArray", nlohmann::json(std::vector<nlohmann::json>(15, nlohmann::json::array({1})))),
      with("starsArray", "three"),
  };
  const auto progressBefore = s.main->tables().progress;
  const int writes = s.d.store.writes;
  for (const std::string& text : cases) {
    // Called directly rather than through the pause screen's button, so all the texts can be tried
    // in one session against the same tables.
    const Main::Imported result = s.main->importSave(text);
    EXPECT_FALSE(result.ok) << text.substr(0, 80);
    EXPECT_EQ(result.message, "That file is not a save of this game, so nothing was changed.");
  }
  EXPECT_EQ(s.main->tables().progress, progressBefore) << "the same tables, untouched";
  EXPECT_EQ(s.main->tables().toStore(), good);
  EXPECT_EQ(s.d.store.writes, writes);
  EXPECT_EQ(s.main->screenNum(), 0);
  // Shows that the unchanged save is accepted, so the refusals above come from what each text got
  // wrong and not from a flaw in `good`.
  EXPECT_TRUE(s.main->importSave(good.dump()).ok) << "the save itself is taken";
}

// Covers two ways to end without a file: first no save files are set on the runtime at all, then
// they are set but nothing is picked. Each has its own message.
TEST(CarriedSave, WithoutSaveFilesThePlayerIsToldAndNothingChanges) {
  Session s;
  HandedFiles files;
  s.d.advanceSeconds(0.6);
  s.openPause(-1);
  ASSERT_TRUE(s.d.clickOn("main/pauseMenu/importBut"));
  s.d.advanceSeconds(0.2);
  EXPECT_EQ(talking(s), "Saves cannot be imported here.");
  // Set while the pause screen is already open, so the import button has to look at the runtime at
  // each press.
  s.d.runtime().saveFiles = &files;  // a picker closed without a file
  const auto progressBefore = s.main->tables().progress;
  ASSERT_TRUE(s.d.clickOn("main/pauseMenu/importBut"));
  s.d.advanceSeconds(0.2);
  EXPECT_EQ(talking(s), "No file was chosen.");
  EXPECT_EQ(s.main->tables().progress, progressBefore);
}
