// The deer's room solved from a fresh save by clicks alone: moves through the
// arrows and the objects that lead to close-ups, items picked in the panel.
#pragma once

#include <functional>
#include <string>

#include "tests/deer_room/deer_room.h"
#include "tests/support/entrances.h"

namespace deer_room {

using test_support::Entrance;

// Where each close-up is entered from, and the object clicked there.
constexpr Entrance kEntrances[] = {{11, 1, 11}, {21, 1, 1}, {31, 1, 3}, {41, 1, 7}, {61, 1, 16},
                                   {12, 2, 1},  {22, 2, 8}, {32, 2, 4}, {42, 2, 9}, {13, 3, 5},
                                   {23, 3, 7},  {33, 3, 3}, {14, 4, 3}, {44, 4, 4}, {54, 4, 5}, {51, 41, 4}};
// Each wall comes right before the close-ups entered from it, and 51 follows 41, its own entrance,
// so the search moves on in short steps.
constexpr int kPositions[] = {1, 11, 21, 31, 41, 51, 61, 2, 12, 22, 32, 42, 3, 13, 23, 33, 4, 14, 44, 54};

// Walks to a position the way a player would.
inline void goTo(Player& p, int target) { test_support::walkTo(p, kEntrances, target); }

// From a fresh room shown at wall 1, however the player came in; `step` runs
// after each milestone, with the room showing where the player stands.
inline void solveFromTheStart(Player& p, const std::function<void(const std::string&)>& step) {
  auto& d = p.d;
  // A failed ASSERT_ returns from this function alone. The caller keeps running and can tell from
  // the missing steps that the walk broke off.
  ASSERT_TRUE(p.inRoom());
  ASSERT_EQ(p.room().currentPos, 1);

  // No fixed place is assumed for items 50, 52 and 56: each position is searched for all three,
  // absent objects are skipped, and the check after the loop demands the full set.
  for (int position : kPositions) {
    goTo(p, position);
    for (int n : {50, 52, 56}) {
      if (!p.object(n)) continue;
      p.clickObject(n);
      d.advanceSeconds(0.6);
    }
  }
  for (int item : {50, 52, 56}) ASSERT_TRUE(p.holds(item)) << "item " << item << " lies somewhere";
  step("picked up");

  goTo(p, 44);
  p.clickObject(1);
  p.clickObject(1);
  p.use(52, 1);
  p.clickObject(1);
  d.advanceSeconds(2.2);
  p.clickObject(1);
  d.advanceSeconds(2.2);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(53));
  step("bucket of water");

  goTo(p, 13);
  p.clickObject(4);
  d.advanceSeconds(0.8);
  p.clickPart(4, "onderLa");
  ASSERT_TRUE(p.holds(8));

  goTo(p, 22);
  p.use(56, 1);
  p.clickObject(1);
  p.use(53, 1);
  d.advanceSeconds(1.2);
  p.deselect();
  // Each pair names the bottle poured from and the one poured into: {3, 1} clicks fles3, then
  // fles1. The nine pours build on one another, so their order matters. The list takes its element
  // type from the one pair that is spelled out.
  for (auto [from, to] : {std::pair{3, 1}, {3, 2}, {1, 3}, {3, 2}, {2, 1}, {3, 2}, {1, 3}, {3, 2}, {2, 1}}) {
    for (int bottle : {from, to}) {
      p.clickPart(1, "fles" + std::to_string(bottle));
      d.advanceSeconds(0.3);
    }
    d.advanceSeconds(1);
  }
  d.advanceSeconds(1.2);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(10));
  step("8 dl water");

  goTo(p, 11);
  p.use(8, 12);
  p.deselect();
  goTo(p, 33);
  p.clickPart(1, "bakje");
  ASSERT_TRUE(p.holds(5));

  goTo(p, 54);
  // At most two clicks bring the object to frame 3; if it gets there sooner the loop stops, so no
  // click is spent on the next state.
  for (int i = 0; i < 2 && p.object(1)->currentFrame() < 3; ++i) p.clickObject(1);
  // Frame 3 lasts until the catch succeeds. A visit on which the moth flies off also uses up one
  // of the three rounds, and the check for frame 4 after the loop reports a catch that never came.
  for (int visit = 0; visit < 3 && p.object(1)->currentFrame() == 3; ++visit) {
    const double phase = p.info(54, 0);
    if (phase == 0) {  // it flies off: come back for its next visit
      goTo(p, 4);
      goTo(p, 54);
      continue;
    }
    if (phase == 1) d.advanceSeconds(9.5);
    p.select(5);
    rt::DisplayObject* moth = p.part(1, "mot");
    ASSERT_NE(moth, nullptr);
    // The point is looked up after any wait and just before the release, so it is where the moth
    // is at that moment.
    auto at = d.pointOn(*moth);
    ASSERT_TRUE(at);
    p.releaseAt(*at);
  }
  ASSERT_EQ(p.object(1)->currentFrame(), 4);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(2));
  step("butterfly");

  goTo(p, 23);
  p.use(2, 1);
  for (int moth : {1, 2, 3, 3, 1, 1}) {
    p.clickPart(1, "mot" + std::to_string(moth));
    d.advanceSeconds(0.5);
  }
  // Frames divided by 30 give the clip's length in seconds, with half a second to spare: a clip of
  // 45 frames would be given 2 s.
  d.advanceSeconds(p.partClip(1, "mot1")->totalFrames() / 30.0 + 0.5);
  p.clickPart(1, "mot1");
  ASSERT_TRUE(p.holds(1));
  step("seed");

  goTo(p, 11);
  p.clickPart(1, "stolp");
  d.advanceSeconds(1.2);
  // Item 53 was already used at position 22 and is needed again here, so the walk relies on it
  // staying in the panel.
  p.use(53, 1, "pot");
  p.use(1, 1, "pot");
  d.advanceSeconds(1.2);
  p.clickPart(1, "stolp");
  d.advanceSeconds(1.2);
  p.clickPart(1, "stolp");
  d.advanceSeconds(2);
  p.clickObject(1);
  d.advanceSeconds(p.partClip(1, "plant")->totalFrames() / 30.0);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(7));
  step("poisonous seeds");

  goTo(p, 33);
  p.use(5, 1, "hendel");
  p.use(7, 1, "hendel");
  d.advanceSeconds(1);
  p.clickPart(1, "hendel");
  d.advanceSeconds(3.2);
  p.clickPart(1, "bakje");
  ASSERT_TRUE(p.holds(6));

  goTo(p, 32);
  p.use(8, 1);
  p.use(6, 1, "zaad");
  p.use(10, 1, "vocht");
  d.advanceSeconds(1);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(9));
  step("poison");

  goTo(p, 14);
  // These are numbers of clicks, not digits: cijfer0 is clicked 3 times, cijfer1 5 times. They fit
  // only the reels' starting position.
  for (auto [reel, clicks] : {std::pair{0, 3}, {1, 5}, {2, 3}, {3, 1}}) {
    for (int i = 0; i < clicks; ++i) {
      p.clickPart(1, "cijfer" + std::to_string(reel));
      d.advanceSeconds(0.4);
    }
  }
  p.clickObject(1);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(3));
  step("knife");

  goTo(p, 31);
  rt::Clip* right = p.partClip(1, "rechts");
  ASSERT_NE(right, nullptr);
  p.clickPart(1, "rechts");
  d.advanceSeconds(right->totalFrames() / 30.0 + 0.5);
  p.clickPart(1, "rechts");
  // The taps are clicked in turn, 1, 2, 3, 1 and so on, until the object leaves frame 2. The limit
  // of 20 keeps a failure from looping forever.
  for (int tap = 0; tap < 20 && p.object(1)->currentFrame() == 2; ++tap) {
    d.advanceSeconds(0.6);
    p.clickPart(1, "rechts/tap" + std::to_string(tap % 3 + 1));
  }
  d.advanceSeconds(0.6);
  ASSERT_EQ(p.object(1)->currentFrame(), 3);
  p.select(5);
  // The twig lies inside links, so the click needs a point of links that is off the twig. A second
  // click follows only if the first did not yield item 4.
  p.clickPartAvoiding(1, "links", "links/takje");
  if (!p.holds(4)) p.clickPartAvoiding(1, "links", "links/takje");
  ASSERT_TRUE(p.holds(4));
  d.advanceSeconds(1);
  rt::Clip* twig = p.partClip(1, "links/takje");
  ASSERT_NE(twig, nullptr);
  p.clickPart(1, "links/takje");
  d.advanceSeconds(twig->totalFrames() / 30.0 + 0.5);
  p.clickPart(1, "links/takje");
  d.advanceSeconds(1);
  ASSERT_EQ(p.menuName(), "receptMenu");
  p.closeMenu();
  step("tabasco and rosemary");

  goTo(p, 41);
  p.use(50, 1);
  goTo(p, 21);
  p.use(3, 1, "hoofd");
  p.use(49, 1, "hoofd");
  ASSERT_TRUE(p.holds(51));
  p.deselect();
  goTo(p, 41);
  p.use(51, 1);
  p.use(9, 1);
  p.use(4, 1);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(54));
  step("bloody mary");

  goTo(p, 21);
  p.use(54, 1);
  p.clickObject(1);
  d.advanceSeconds(2.2);
  step("drunk");

  goTo(p, 1);
  ASSERT_EQ(p.object(1)->currentFrame(), 5);
  d.advanceSeconds(5);
  p.clickObject(1);
  d.advanceSeconds(1);
  p.clickObject(1);
  d.advanceSeconds(1.5);
  ASSERT_EQ(p.room().currentPos, 1);
  ASSERT_EQ(p.object(1)->currentFrame(), 10);
  step("dead");
  // What these last two clicks bring about is left to the caller to check.
  p.clickObject(1);
  d.advanceSeconds(1);
  p.clickObject(1);
  d.advanceSeconds(1);
}

// Opens the room straight from a fresh save and solves it.
inline void playWalkthrough(Player& p, const std::function<void(const std::string&)>& step) {
  // The room needs time to open, because the solution starts by asserting that the player is in it
  // at wall 1.
  p.main().openScreenNow(2, kDeerRoom);
  p.d.advanceSeconds(4.5);
  solveFromTheStart(p, step);
}

}  // namespace deer_room
