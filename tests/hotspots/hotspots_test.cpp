// Holding Space shows what can be clicked: a glow on exactly the scene objects
// of the view that a release would act on (by the room's routes, or lifted by
// the engine) and on the turn arrows that lead somewhere; letting go hides it,
// and no click does anything else for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "shell/codes.h"
#include "tests/support/player.h"

namespace {

using test_support::GameTest;
using test_support::Player;
using test_support::Rig;
using Names = std::vector<std::string>;

// Level numbers as `open` takes them; the other rooms in the table get theirs from shell::level.
constexpr int kDeer = 1;
constexpr int kLobby = 6;

// The names of everything on the stage that glows, sorted.
Names glowing(rt::DisplayObject& root) {
  Names names;
  // A std::function, because a lambda stored with auto could not call itself by name. The walk
  // tests the object itself before its children, and one that is no Container ends the branch.
  std::function<void(rt::DisplayObject&)> walk = [&](rt::DisplayObject& o) {
    if (o.glow()) names.push_back(o.name());
    if (auto* c = dynamic_cast<rt::Container*>(&o))
      for (const auto& child : c->children()) walk(*child);
  };
  walk(root);
  // Sorting makes the result independent of the order on the stage. It also fixes how the lists in
  // the table must be written: in text order, so "d16" comes before "d2".
  std::sort(names.begin(), names.end());
  return names;
}

// Writes straight into the saved progress, so the tests call it before they open the room.
void setDay(Player& p, bool day) { p.main().progress()[shell::slot::day] = day ? 1 : 0; }

// The boar's trip at a phase (1 to 4 a small crow waits), as the room keeps it.
void onBoarsTrip(Player& p, int phase) {
  // Bound by reference, so the writes reach the table the game keeps and not a copy. The tests
  // below do not set it back, and views after the boar's run in the same game.
  auto& info = *(*p.main().tables().extra)[shell::level::boar];
  info[5][0] = 14;
  info[5][1] = phase;
}

// One place to stand and the exact set that should glow there. `lit` is compared as a whole, so a
// glow too many fails just like one too few, and `before` runs ahead of opening the room for views
// that need more state than day or night.
struct View {
  const char* what;
  int level;
  int position;
  bool day;
  Names lit;
  std::function<void(Player&)> before = {};
};

// Sideways arrows on the walls; the way back too in a close-up.
const View kViews[] = {
    {"lobby desk by day: the kitchen door, the crow, the desk and what leads to it",
     kLobby, 1, true, {"d1", "d16", "d17", "d18", "d19", "d2", "d20", "d4", "d5", "d7", "pijlL", "pijlR"}},
    {"lobby lift wall by day: the bellboy gives the lift notice", kLobby, 2, true,
     {"d1", "d11", "d3", "d7", "d8", "d9", "pijlL", "pijlR"}},
    {"lobby lift wall by night: the bellboy is his close-up now", kLobby, 2, false,
     {"d1", "d11", "d3", "d7", "d8", "d9", "pijlL", "pijlR"}},
    {"lobby guests by day", kLobby, 3, true, {"d1", "d2", "d3", "pijlL", "pijlR"}},
    {"lobby guests' chairs by night, empty: nothing answers", kLobby, 3, false, {"pijlL", "pijlR"}},
    {"lobby desk close-up by night: the cocktails are lifted by the engine, the hidden lamp is not lit", kLobby, 21,
     false, {"d1", "d3", "d42", "d43", "d44", "d45", "d46", "d6", "pijlD", "pijlL", "pijlR"}},
    {"deer's room, the deer's wall", kDeer, 1, false, {"d1", "d11", "d12", "d14", "d15", "d16", "d3", "d7", "pijlL", "pijlR"}},
    {"deer's room, the bar wall", kDeer, 2, false, {"d1", "d4", "d8", "d9", "pijlL", "pijlR"}},
    {"deer's room, the door wall with the bucket to lift", kDeer, 3, false,
     {"d2", "d3", "d5", "d52", "d7", "d9", "pijlL", "pijlR"}},
    {"deer's room, the window wall", kDeer, 4, false, {"d3", "d4", "d5", "pijlL", "pijlR"}},
    {"deer's room, the chest of drawers", kDeer, 13, false, {"d1", "d2", "d3", "d4", "pijlD", "pijlL", "pijlR"}},
    {"boar's room: while the trip's trees stand, only they answer, not the toilet behind them", shell::level::boar, 2,
     false, {"d11", "pijlL", "pijlR"}, [](Player& p) { onBoarsTrip(p, 2); }},
    {"boar's room: the trip's crow on its branch, routed before the room's table", shell::level::boar, 24, false,
     {"d10", "pijlD", "pijlL", "pijlR"}, [](Player& p) { onBoarsTrip(p, 2); }},
    {"pheasant's room, the wall of the theatre and the key cabinets", shell::level::pheasant, 2, false,
     {"d1", "d2", "d4", "d5", "d7", "d8", "d9", "pijlL", "pijlR"}},
    {"pheasant's room, her canvas, which answers the press too", shell::level::pheasant, 21, false,
     {"d1", "pijlD", "pijlL", "pijlR"}},
    {"rabbit's room, the wall of the rabbit, his ball and the slot cabinet", shell::level::rabbit, 2, false,
     {"d2", "d3", "d4", "d5", "d6", "d7", "pijlL", "pijlR"}},
    {"pigeon's room, the wall of the peep box, the cupboard and the radio", shell::level::pigeon, 4, false,
     {"d1", "d4", "d5", "d6", "d8", "d9", "pijlL", "pijlR"}},
    {"owner's room, the owl's wall", shell::level::finale, 1, false, {"d1", "pijlL", "pijlR"}},
    {"owner's room, the owl and her bell jar up close", shell::level::finale, 11, false,
     {"d1", "d3", "pijlD", "pijlL", "pijlR"}},
};

class Hotspots : public GameTest {
 protected:
  Names lit() { return glowing(d.stage()); }
};

TEST_F(Hotspots, HoldingSpaceLightsExactlyWhatAnswersAClickAndLettingGoPutsItOut) {
  // The views share one game, so each pass has to end with the key up and the glow gone, or the
  // next would fail its first check.
  for (const View& v : kViews) {
    SCOPED_TRACE(v.what);
    // Day and any extra state go in before `open`, so the room is entered with them in place.
    setDay(*this, v.day);
    if (v.before) v.before(*this);
    open(v.level, v.position);
    EXPECT_EQ(lit(), Names{}) << "nothing glows while the key is up";
    d.keyDown("Space");
    // One frame is enough for the glow to appear, and after the release one frame is enough for it
    // to go.
    d.advanceFrames(1);
    EXPECT_EQ(lit(), v.lit);
    d.advanceFrames(10);
    EXPECT_EQ(lit(), v.lit) << "a held key keeps it";
    d.keyUp("Space");
    d.advanceFrames(1);
    EXPECT_EQ(lit(), Names{});
  }
}

TEST_F(Hotspots, WhileHeldTheGlowFollowsTheViewAndWaitsOutAMenu) {
  // The key goes down once and is not released in this test, so each change of the glow below
  // comes from the view, the inventory or the menu.
  open(kDeer, 3);
  d.keyDown("Space");
  d.advanceFrames(1);
  clickObject(52);  // the bucket goes to the inventory
  d.advanceSeconds(1);
  // The set this wall has in the table, less d52, which now lies in the inventory.
  EXPECT_EQ(lit(), (Names{"d2", "d3", "d5", "d7", "d9", "pijlL", "pijlR"}));

  clickObject(5);  // to the chest of drawers, the key still down
  d.advanceSeconds(1);
  // Stops here if the click led elsewhere, since the list below fits position 13 only.
  ASSERT_EQ(room().currentPos, 13);
  EXPECT_EQ(lit(), (Names{"d1", "d2", "d3", "d4", "pijlD", "pijlL", "pijlR"}));

  back();
  clickObject(2);  // the locked door's notice
  d.advanceSeconds(1);
  ASSERT_EQ(menuName(), "doorMenu");
  EXPECT_EQ(lit(), Names{}) << "a menu is what the player deals with now";
  closeMenu();
  // The glow comes back without a new key press, and d52 is still missing after the trip to the
  // drawers and back.
  EXPECT_EQ(lit(), (Names{"d2", "d3", "d5", "d7", "d9", "pijlL", "pijlR"}));
}

// What a player sees after a click: where, which screen and menu, what is held.
struct Outcome {
  int screen;
  int position;
  std::string menu;
  std::vector<int> inventory;
  // The defaulted comparison covers each member, so a field added here joins the check without
  // further work.
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

// The click is a function of the player, because each case is played twice, on two separate games.
// The fields after it hold the expected result, so that agreement between the two runs is not the
// only check.
struct ClickCase {
  const char* what;
  int level;
  int position;
  bool day;
  std::function<void(Player&)> click;
  int screenAfter;
  int positionAfter;  // -1 out of the room
  const char* menuAfter = "";
  bool bucketLifted = false;  // the bucket, object 52, is in the panel
};

Outcome playedWith(bool holdingSpace, const ClickCase& c) {
  // A new game for each run, so nothing the first run changed, such as a lifted bucket, can reach
  // the second.
  Rig rig;
  Player p(rig.driver, rig.started);
  p.game = test_support::startGame(p.d);
  p.d.advanceSeconds(1);
  setDay(p, c.day);
  p.open(c.level, c.position);
  if (holdingSpace) p.d.keyDown("Space");
  // Runs with and without the key, so both games have seen the same number of frames when the
  // click comes.
  p.d.advanceFrames(1);
  c.click(p);
  p.d.advanceSeconds(2);
  // The room is asked for its position and the slots are read only while the player is in a room;
  // elsewhere the position is -1 and the inventory stays empty.
  Outcome o{p.main().screenNum(), p.inRoom() ? p.room().currentPos : -1, p.menuName(), {}};
  if (p.inRoom()) o.inventory = p.slots();
  return o;
}

TEST(HotspotClicks, AClickWhileHoldingSpaceDoesWhatItDoesWithout) {
  using shell::screen::level;
  // The kitchen is a screen of its own, hence the -1. The last case clicks a guest's chair at
  // night, where the table of views has d1 unlit, and expects to stay where it was.
  const ClickCase cases[] = {
      {"a route to a close-up", kDeer, 3, false, [](Player& p) { p.clickObject(5); }, level, 13},
      {"a route to a menu", kDeer, 3, false, [](Player& p) { p.clickObject(2); }, level, 3, "doorMenu"},
      {"a pick-up", kDeer, 3, false, [](Player& p) { p.clickObject(52); }, level, 3, "", true},
      {"a route to another screen", kLobby, 1, true, [](Player& p) { p.clickObject(4); }, shell::screen::kitchen, -1},
      {"an arrow", kLobby, 1, true, [](Player& p) { p.turnRight(); }, level, 2},
      {"what answers no click", kLobby, 3, false, [](Player& p) { p.clickObject(1); }, level, 3},
  };
  for (const ClickCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome held = playedWith(true, c);
    // Equality alone would also hold if the click did nothing in both runs, so the checks that
    // follow compare the held run with the expected values.
    EXPECT_EQ(held, playedWith(false, c));
    EXPECT_EQ(held.screen, c.screenAfter);
    EXPECT_EQ(held.position, c.positionAfter);
    EXPECT_EQ(held.menu, c.menuAfter);
    // Exactly one 52 counts as lifted, so a bucket put in the panel twice fails the pick-up case.
    EXPECT_EQ(std::count(held.inventory.begin(), held.inventory.end(), 52) == 1, c.bucketLifted);
  }
}

}  // namespace
