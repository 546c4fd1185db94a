// The contact sheets: every screen, menu and room position that the level
// select and the sweep reach, one labelled sheet per area in the build tree
// (tools/contact-sheet runs them). Each area also fails on any log line.
#include <gtest/gtest.h>

#include <iostream>

#include "engine/room_engine.h"
#include "shell/progress.h"
#include "tests/contact_sheet/sheet.h"
#include "tests/deer_room/walkthrough.h"
#include "tests/support/player.h"

namespace {

using contact_sheet::Sheet;

// Drives the game into its screens, menus and room states and adds a picture of each to a labelled
// sheet. The fixture's helpers set progress, open a place and let time pass, then a shot is taken
// and the sheet is written at the end. Progress is set before the screen that shows it is opened.
// No picture is compared with a stored one: they are for looking at, and the fixture's tests
// assert only on the log.
constexpr int kDaySlot = 9;

// %g drops trailing zeros, so labels read "0.5 s" and "3 s".
std::string seconds(double t) {
  char label[32];
  std::snprintf(label, sizeof label, "%g s", t);
  return label;
}

class ContactSheet : public test_support::GameTest {
 protected:
  void shoot(Sheet& sheet, const std::string& label) { sheet.add(d, label); }
  void finish(const Sheet& sheet) {
    // Writing comes before the log check, so the pictures are there to look at even when that
    // fails.
    std::cout << sheet.write().string() << ": " << sheet.size() << " cells\n";
    EXPECT_EQ(newLines(), std::vector<std::string>{});
  }
  // Inside this method the parameter hides the seconds() function above. The wait lets the screen
  // settle before it is shot.
  void screen(int code, int argument, double seconds = 3) {
    main().openScreenNow(code, argument);
    d.advanceSeconds(seconds);
  }
  // Shots at times after now, in seconds.
  void timeline(Sheet& sheet, const std::string& prefix, std::initializer_list<double> times) {
    const double start = d.time();
    for (double t : times) {
      // Each step is what remains up to the next mark: 0.5, 3 and 4.5 give steps of 0.5, 2.5 and
      // 1.5. Times must rise, or the step would be negative.
      d.advanceSeconds(start + t - d.time());
      shoot(sheet, prefix + seconds(t));
    }
  }
  void day(bool isDay) { main().progress()[kDaySlot] = isDay ? 1 : 0; }
  // Replaces slots 10 to 12 on every call, so a lower count isn't mixed with an earlier higher
  // one. The count must be 0 to 5, the dishes that get records here.
  void fillDishes(int cooked) {
    auto& p = main().progress();
    for (int slot : {10, 11, 12}) p[slot] = shell::Record(9, 0.0);
    // Slot 10 is one level deeper: each dish needs its own record before its entries can be set.
    for (int g = 1; g <= 5; ++g) p[10][g] = shell::Record(9, 0.0);
    for (int g = 1; g <= cooked; ++g) {
      p[10][g][1] = 1;
      p[11][g] = 2;
      p[12][g] = 1;
    }
  }
  // The positions a level's clip draws something on.
  std::vector<int> positionsOf(const std::string& clipName) {
    std::vector<int> positions;
    const rt::Symbol* clip = d.runtime().library().symbol(clipName);
    // An unknown clip gives an empty list, so the caller's loop takes no shots.
    if (!clip) return positions;
    for (int f = 1; f <= clip->frames; ++f)
      for (const rt::Layer& layer : clip->layers)
        if (clip->elementAt(layer, f)) {
          positions.push_back(f);
          // One drawn layer is enough; leaving the loop here lists a frame once however many
          // layers it has.
          break;
        }
    return positions;
  }
  // Opens the level once and then moves from view to view, so day or night has to be set before
  // the call.
  void everyPosition(Sheet& sheet, int level, const std::string& clipName, const std::string& prefix) {
    open(level, 1);
    for (int position : positionsOf(clipName)) {
      room().moveRoom(position, -1, true);
      d.advanceSeconds(0.6);
      shoot(sheet, prefix + "position " + std::to_string(position));
    }
  }
};

// The loading screen as it counts, turns ready, and fades once continue is pressed.
TEST(ContactSheetLoading, Loading) {
  test_support::Rig rig;
  auto& d = rig.driver;
  // The game is made and started by hand here, so the first shot can show its very first frame.
  rig.started = std::make_unique<app::Game>(
      d.runtime(), app::GameOptions{OWL_ASSET_DIR, OWL_ICON_FILE, OWL_SOUNDS_DIR, ""});
  ASSERT_TRUE(rig.started->faults().empty());
  rig.started->start();
  Sheet sheet("loading");
  d.advanceFrames(1);
  sheet.add(d, "first frame");
  for (int i = 1; i <= 11; ++i) {
    d.advanceSeconds(0.5);
    sheet.add(d, seconds(i * 0.5));
  }
  // After 11 half-second steps the button must take a click. If it doesn't, the test ends here and
  // no sheet is written.
  ASSERT_TRUE(d.clickOn("main/preloader/continueButton"));
  d.advanceSeconds(0.8);
  sheet.add(d, "continue pressed, fading");
  std::cout << sheet.write().string() << "\n";
}

TEST_F(ContactSheet, Screens) {
  Sheet sheet("screens");
  screen(0, 2, 0.5);
  shoot(sheet, "start 0.5 s");
  d.advanceSeconds(10);
  shoot(sheet, "start 10 s");
  screen(6, 1);
  shoot(sheet, "level select");
  screen(3, -1);
  shoot(sheet, "pause");
  day(false);
  // The lift and the corridors: every frame of the corridor screen that draws something.
  for (int frame : positionsOf("gang")) {
    screen(11, frame);
    shoot(sheet, "corridor frame " + std::to_string(frame));
  }
  fillDishes(0);
  day(true);
  screen(12, 1);
  shoot(sheet, "kitchen by day");
  screen(7, 3);
  shoot(sheet, "dining room empty by day");
  day(false);
  // Opened again because the change to night comes after the daytime screen was already up.
  screen(7, 3);
  shoot(sheet, "dining room empty by night");
  screen(9, 1);
  shoot(sheet, "end screen");
  finish(sheet);
}

TEST_F(ContactSheet, CutScenes) {
  Sheet sheet("cut-scenes");
  for (int argument : {1, 2}) {
    main().openScreenNow(15, argument);
    timeline(sheet, argument == 1 ? "sunrise " : "sunset ", {0.5, 3, 4.5, 5.5, 6.5, 8, 10});
  }
  finish(sheet);
}

TEST_F(ContactSheet, Intro) {
  Sheet sheet("intro");
  main().openScreenNow(16, 1);
  timeline(sheet, "", {0.5, 2, 5, 9, 14, 18, 22, 27, 32, 35, 38, 40});
  finish(sheet);
}

TEST_F(ContactSheet, Dinner) {
  Sheet sheet("dinner");
  for (int cooked : {1, 3, 5}) {
    // Marks the earlier dishes as done, then the lines below set up the current one: for 3, dishes
    // 1 and 2 get the value 2 in slot 11 and dish 3 gets 3.
    fillDishes(cooked - 1);
    auto& p = main().progress();
    p[10][cooked][1] = 1;
    p[11][cooked] = 3;
    p[10][cooked][2] = p[10][cooked][3] = 1;
    day(true);
    main().openScreenNow(7, 1);
    timeline(sheet, std::to_string(cooked) + " cooked, ", {0.5, 2.5, 4.5, 7, 10, 14, 20});
    d.advanceSeconds(5);
    // Closes the menu before the next round resets the dishes and opens the dining room again.
    main().closeMenu();
    d.advanceSeconds(1);
  }
  finish(sheet);
}

TEST_F(ContactSheet, Menus) {
  Sheet sheet("menus");
  open(6, 1);
  struct Case {
    int code, argument, second;
    const char* label;
  };
  const Case cases[] = {
      {1, 1, -1, "reset"},         {4, 1, -1, "door 1"},       {4, 3, -1, "door 3"},
      {5, 1, -1, "knock 1"},       {5, 2, -1, "knock 2"},      {5, 3, -1, "knock 3"},
      {5, 4, -1, "knock 4"},       {5, 5, -1, "knock 5"},      {5, 7, -1, "knock owner"},
      {8, 1, -1, "closed door 1"}, {8, 5, -1, "closed door 5"}, {8, 7, -1, "closed owner"},
      {6, 1, -1, "dinner"},        {7, -1, -1, "lift"},         {10, 1, -1, "recipe 1"},
      {10, 2, -1, "recipe 2"},     {10, 3, -1, "recipe 3"},     {10, 4, -1, "recipe 4"},
      {10, 5, -1, "recipe 5"},     {10, 6, -1, "recipe 6"},     {11, 1, -1, "cook 1"},
      {11, 3, -1, "cook 3"},       {15, 1, -1, "stars 1"},      {18, 1, -1, "achievements"},
      {19, 1, -1, "help"},         {20, 1, -1, "info"},         {16, 1, -1, "more games"},
  };
  for (const Case& c : cases) {
    main().openMenu(c.code, c.argument, c.second);
    d.advanceSeconds(1.2);
    shoot(sheet, c.label);
    // Closing and waiting again keeps one menu from showing in the next one's shot.
    main().closeMenu();
    d.advanceSeconds(1.2);
  }
  // The recipe book and the achievements with dishes cooked and stars won.
  fillDishes(5);
  auto& p = main().progress();
  p[11][2] = 3;
  p[11][4] = 4;
  // fillDishes makes records for dishes 1 to 5 only, so the sixth needs its own before an entry in
  // it is set.
  p[10][6] = shell::Record(9, 0.0);
  p[10][6][1] = 1;
  // Follows the values in slot 11: 3 for dish 2, 4 for dish 4 and the 2 from fillDishes for the
  // others.
  for (int g = 1; g <= 5; ++g) (*main().tables().stars)[g] = g == 2 ? 3 : g == 4 ? 4 : 2;
  for (const Case& c : {Case{10, 1, -1, "recipe 1 cooked"}, Case{10, 2, -1, "recipe 2 cooked"},
                        Case{10, 6, 1, "recipe 6 special found"}, Case{15, 2, -1, "stars 2"},
                        Case{18, 1, -1, "achievements with stars"}}) {
    main().openMenu(c.code, c.argument, c.second);
    d.advanceSeconds(1.2);
    shoot(sheet, c.label);
    main().closeMenu();
    d.advanceSeconds(1.2);
  }
  finish(sheet);
}

TEST_F(ContactSheet, LobbyByDay) {
  Sheet sheet("lobby-day");
  day(true);
  everyPosition(sheet, 6, "wereld10_6", "day ");
  finish(sheet);
}

TEST_F(ContactSheet, LobbyByNight) {
  Sheet sheet("lobby-night");
  day(false);
  everyPosition(sheet, 6, "wereld10_6", "night ");
  finish(sheet);
}

// The lobby's characters and objects in the states its days and nights pass
// through, each set in the frame table and then looked at.
TEST_F(ContactSheet, LobbyStates) {
  Sheet sheet("lobby-states");
  // A frame to give one object at one position, with the time of day it is seen in.
  struct State {
    int day, position, object, frame;
    const char* label;
  };
  const State states[] = {
      {0, 21, 1, 2, "crow beckons"},        {0, 21, 1, 3, "crow points at his pocket"},
      {0, 21, 1, 4, "crow's pocket open"},  {0, 21, 1, 5, "the carrot lifted"},
      {0, 21, 1, 6, "the pocket emptied"},  {0, 1, 1, 2, "wall: crow beckons"},
      {1, 33, 1, 2, "deer holds a cocktail"}, {1, 13, 1, 3, "boar's glass empty"},
      {1, 23, 1, 4, "pheasant gone, her wine left"}, {1, 24, 1, 4, "pigeon gone, her wine left"},
      {1, 14, 1, 5, "rabbit's chair empty"}, {1, 3, 2, 2, "wall: the deer with a cocktail"},
      {0, 32, 1, 2, "portrait after the call"}, {0, 32, 1, 3, "portrait, mushrooms raised"},
      {0, 12, 1, 3, "bellboy holds the potatoes"}, {0, 12, 1, 4, "the potatoes held up"},
      {0, 22, 1, 3, "the safe open: the owner's cigars"}, {0, 21, 3, 6, "phone after the owl's call"},
  };
  for (const State& s : states) {
    day(s.day);
    open(6, s.position);
    // Stored once the level is open and before the move to the position, so the view is shown with
    // the new frame.
    setStored(s.position, s.object, s.frame);
    moveTo(s.position);
    shoot(sheet, s.label);
  }
  finish(sheet);
}

// What the player sees while people talk: the speech bar over each screen.
TEST_F(ContactSheet, Talking) {
  Sheet sheet("talking");
  open(1, 21);
  clickObject(1);
  d.advanceSeconds(1.5);
  shoot(sheet, "deer's room: the deer asks");
  // Ends this speech so that its bar isn't carried into the next scene.
  closeSpeech();
  day(true);
  open(6, 33);
  clickObject(1);
  d.advanceSeconds(3);
  shoot(sheet, "lobby: the deer's standing line");
  closeSpeech();
  // The item has to be in the player's hands before it can be used on the deer.
  give(42);
  use(42, 1);
  d.advanceSeconds(3);
  shoot(sheet, "lobby: the deer takes a cocktail");
  closeSpeech();
  fillDishes(0);
  screen(12, 1, 2);
  // Clicks a point instead of an object number, so this shot depends on the toad standing there.
  d.click({470, 290});
  d.advanceSeconds(2);
  shoot(sheet, "kitchen: the toad talks");
  finish(sheet);
}

TEST_F(ContactSheet, DeersRoom) {
  Sheet sheet("deer-room");
  everyPosition(sheet, 1, "wereld10", "");
  finish(sheet);
}

// After each milestone of the walkthrough, every view of the deer's room.
TEST_F(ContactSheet, DeersRoomWalkthrough) {
  int milestone = 0;
  deer_room::playWalkthrough(*this, [&](const std::string& step) {
    ++milestone;
    // The leading zero keeps the sheets in order when sorted by name: step 02 comes before step
    // 10.
    Sheet sheet("deer-room-step-" + std::string(milestone < 10 ? "0" : "") + std::to_string(milestone));
    auto& room = this->room();
    // Remembered because the loop below wanders through every view, and the walkthrough goes on
    // from where the player stood.
    const int standing = room.currentPos;
    shoot(sheet, "as the player stands: " + step);
    for (int position : deer_room::kPositions) {
      room.moveRoom(position, -1, true);
      d.advanceSeconds(0.5);
      shoot(sheet, "position " + std::to_string(position));
    }
    room.moveRoom(standing, -1, true);
    d.advanceSeconds(0.6);
    std::cout << sheet.write().string() << "\n";
  });
  // The log is checked once after the whole walkthrough, which is why the sheets are written
  // directly and not through finish.
  EXPECT_EQ(newLines(), std::vector<std::string>{});
}

}  // namespace
