// The pheasant's room solved from a fresh room by clicks and drags alone:
// moves through the arrows and the objects that lead to close-ups, items
// picked in the panel, the patterns painted by press, move and release.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/items.h"
#include "tests/pheasant_room/pheasant_room.h"
#include "tests/support/entrances.h"

namespace pheasant_room {

using test_support::Entrance;

// Where each close-up is entered from, and the object clicked there.
constexpr Entrance kEntrances[] = {{11, 1, 1},  {21, 11, 2}, {12, 2, 4},  {22, 2, 1},  {32, 22, 3}, {42, 2, 7},
                                   {52, 2, 5},  {62, 22, 9}, {13, 3, 3},  {23, 3, 5},  {33, 3, 4},  {14, 4, 6},
                                   {24, 4, 7},  {34, 4, 4},  {44, 4, 5},  {54, 4, 9}};
constexpr int kPositions[] = {1, 11, 21, 2, 12, 22, 32, 42, 52, 62, 3, 13, 23, 33, 4, 14, 24, 34, 44, 54};

// Walks to a position the way a player would.
inline void goTo(Player& p, int target) { test_support::walkTo(p, kEntrances, target); }

// One stroke from mark to mark of the canvas at 21, as the pointer drags it.
inline void drag(Player& p, int from, int to) {
  rt::DisplayObject* surface = p.part(1, "vlak");
  ASSERT_NE(surface, nullptr);
  p.d.drag(surface->localToGlobal(mark(from)), surface->localToGlobal(mark(to)), 12);
  p.d.advanceFrames(2);
}

// A wet plate into the camera and the shutter pressed once it stands still.
inline void expose(Player& p) {
  auto& d = p.d;
  goTo(p, 13);
  d.advanceSeconds(5);
  p.use(engine::item::wetGlassPlate, 1, "vlak");
  d.advanceSeconds(2);
  p.deselect();
  p.clickPart(1, "knop/binnen");
  d.advanceSeconds(3.2);
}

// Her costume on, the pattern painted, the plate exposed and the photo taken out of the camera.
inline void shoot(Player& p, int costume, const std::vector<std::pair<int, int>>& strokes) {
  auto& d = p.d;
  goTo(p, 11);
  p.use(costume, 1, "head");
  goTo(p, 21);
  p.select(engine::item::brushWithBlood);
  for (auto [from, to] : strokes) drag(p, from, to);
  expose(p);
  p.clickPart(1, "vlak");
  d.advanceSeconds(1.2);
  p.clickPart(1, "plaat");
}

// A part of object n clicked again and again, waiting after each click.
inline void clickRepeatedly(Player& p, int n, const std::string& part, int times, double wait) {
  for (int k = 0; k < times; ++k) {
    p.clickPart(n, part);
    p.d.advanceSeconds(wait);
  }
}

// A drawer opened and its content taken.
inline void takeFromDrawer(Player& p, int n) {
  p.clickObject(n);
  p.d.advanceSeconds(0.8);
  p.clickPart(n, "onderLa");
  p.d.advanceSeconds(0.3);
  p.clickObject(n);  // closed again
  p.d.advanceSeconds(0.6);
}

// From the room shown at wall 1, however the player came in; `step` runs
// after each milestone, with the room showing where the player stands.
inline void solveFromTheStart(Player& p, const std::function<void(const std::string&)>& step) {
  using namespace engine::item;
  auto& d = p.d;
  ASSERT_TRUE(p.inRoom());
  ASSERT_EQ(p.room().currentPos, 1);

  for (int position : kPositions) {
    goTo(p, position);
    for (int n : {27, 81}) {
      if (!p.object(n)) continue;
      p.clickObject(n);
      d.advanceSeconds(0.6);
    }
  }
  for (int item : {key27, photoLiquid}) ASSERT_TRUE(p.holds(item)) << "item " << item << " lies somewhere";
  goTo(p, 14);
  for (int n : {1, 2, 4}) takeFromDrawer(p, n);
  goTo(p, 22);
  takeFromDrawer(p, 2);
  for (int item : {matches, magnifyingGlass, brush, dryGlassPlate}) ASSERT_TRUE(p.holds(item)) << "item " << item;
  step("picked up");

  p.use(photoLiquid, 5);
  d.advanceSeconds(1.1);
  p.use(dryGlassPlate, 5);
  p.deselect();
  p.clickObject(5);
  ASSERT_TRUE(p.holds(wetGlassPlate));
  goTo(p, 2);
  p.use(key27, 9);
  p.clickObject(9);
  p.clickObject(9);
  ASSERT_TRUE(p.holds(hat24)) << "the hat from the second cabinet";
  goTo(p, 54);
  p.deselect();
  p.clickObject(1);
  d.advanceSeconds(2.8);
  p.clickObject(1);
  d.advanceSeconds(1.2);
  p.clickObject(1);
  d.advanceSeconds(1.2);
  p.use(brush, 1, "bloed");
  ASSERT_TRUE(p.holds(brushWithBlood));
  step("blood on the brush");

  goTo(p, 1);
  p.deselect();
  p.clickObject(2);
  d.advanceSeconds(1.2);
  ASSERT_EQ(p.object(2)->currentFrame(), 2) << "the backdrop is down";
  shoot(p, hat24, {{0, 2}, {1, 7}});
  ASSERT_TRUE(p.holds(photoOnGlassPlate72)) << "the first photo";
  goTo(p, 23);
  p.use(photoOnGlassPlate72, 1);
  for (const char* area : {"plaat/vlak1", "plaat/vlak2", "plaat/vlak3"}) {
    p.select(magnifyingGlass);
    p.clickPart(1, area);
    ASSERT_TRUE(p.part(1, "zoom")->visible()) << area;
    p.clickObject(1);
  }
  step("the first photo");

  goTo(p, 42);
  p.deselect();
  clickRepeatedly(p, 2, "knop2", 3, 0.3);
  clickRepeatedly(p, 2, "knop1", 6, 0.3);
  ASSERT_EQ(p.object(2)->currentFrame(), 2) << "the clock opens at six and three";
  d.advanceSeconds(3.2);
  p.clickPart(2, "roller");
  for (int k = 0; k < 4; ++k) {
    p.clickObject(1);
    d.advanceSeconds(1);
  }
  ASSERT_EQ(p.menuName(), "receptMenu") << "the thyme";
  p.closeMenu();
  goTo(p, 24);
  for (const char* reel : {"cijfer0", "cijfer0", "cijfer2", "cijfer2", "cijfer2"}) p.clickPart(1, reel);
  p.clickObject(1);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(crowMask));
  shoot(p, crowMask, {{0, 6}, {2, 8}});
  ASSERT_TRUE(p.holds(photoOnGlassPlate73)) << "the second photo";
  goTo(p, 33);
  p.use(photoOnGlassPlate73, 1);
  step("the second photo");

  goTo(p, 12);
  p.deselect();
  p.clickObject(1);
  d.advanceSeconds(1.2);
  p.clickObject(1);
  d.advanceSeconds(1.2);
  p.use(smallRollingPin, 1, "katrien");
  p.deselect();
  clickRepeatedly(p, 1, "katrien", 8, 0.7);  // until the axe has come down
  p.clickPart(1, "bijl");
  ASSERT_TRUE(p.holds(smallAxe));
  p.use(smallAxe, 1, "jan");
  p.deselect();
  clickRepeatedly(p, 1, "jan", 6, 0.7);  // until she is beaten to her last
  p.clickPart(1, "katrien");
  d.advanceSeconds(0.8);
  ASSERT_TRUE(p.holds(smallTorch));
  p.use(smallTorch, 1, "katrien");
  p.use(matches, 1, "katrien");
  p.deselect();
  p.clickPart(1, "katrien");
  d.advanceSeconds(2.2);
  p.clickPart(1, "jan");
  d.advanceSeconds(2.5);
  p.clickPart(1, "jan");
  ASSERT_TRUE(p.holds(key26)) << "the key in the ashes";
  p.clickObject(1);
  d.advanceSeconds(1.2);
  ASSERT_EQ(p.object(1)->currentFrame(), 6) << "the curtains close";
  goTo(p, 2);
  p.use(key26, 8);
  p.clickObject(8);
  p.clickObject(8);
  ASSERT_TRUE(p.holds(owlMask)) << "the owl mask from the first cabinet";
  step("the puppet show");

  shoot(p, owlMask, {{3, 1}, {1, 5}});
  ASSERT_TRUE(p.holds(photoOnGlassPlate74)) << "the third photo";
  goTo(p, 34);
  p.use(photoOnGlassPlate74, 1);
  p.select(magnifyingGlass);
  p.clickPart(1, "plaat/vlak1");
  ASSERT_EQ(p.partClip(1, "zoom")->currentFrame(), 5) << "the music strip";
  p.clickObject(1);
  step("the third photo");

  goTo(p, 32);
  p.deselect();
  p.clickObject(1);
  p.clickPart(1, "papier2");
  d.advanceSeconds(2.2);
  const int tune[] = {4, 3, 2, 1, 2, 3, 2, 1, 0, 2};
  for (int line = 0; line < 10; ++line) p.clickPart(1, "vulPapier/lijn" + std::to_string(line) + "/p" + std::to_string(tune[line]));
  p.releaseAt(p.part(1, "vulPapier")->localToGlobal({0, -12}));
  d.advanceSeconds(1.6);
  p.clickPart(1, "hendel");
  d.advanceSeconds(11);
  ASSERT_EQ(p.object(1)->currentFrame(), 4) << "the music box plays its tune";
  d.advanceSeconds(1);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(key29));
  goTo(p, 14);
  p.use(key29, 5);
  p.clickObject(5);
  p.clickObject(5);
  ASSERT_TRUE(p.holds(pistol));
  step("the pistol");

  goTo(p, 11);
  p.use(pistol, 1, "head");
  expose(p);
  ASSERT_EQ(p.info(1, 0), 4) << "the final shot";
  ASSERT_EQ(p.storedFrame(11, 1), 5);
  step("the last photo");

  goTo(p, 11);
  p.clickObject(1);
  d.advanceSeconds(1.5);
  step("her breast");
}

// The room opened straight from its level button, then solved.
inline void playWalkthrough(Player& p, const std::function<void(const std::string&)>& step) {
  p.main().openScreenNow(2, kPheasantRoom);
  p.d.advanceSeconds(4.5);
  solveFromTheStart(p, step);
}

}  // namespace pheasant_room
