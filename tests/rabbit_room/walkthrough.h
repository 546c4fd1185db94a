// The rabbit's room solved by clicks and drags alone: moves through the arrows
// and the objects that lead to close-ups, items picked in the panel; and the
// road into the room from the lobby by night, the lift, the corridor and the knock.
#pragma once

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "tests/rabbit_room/rabbit_room.h"
#include "tests/support/entrances.h"

namespace rabbit_room {

using test_support::Entrance;

// Where each close-up is entered from, and the object clicked there.
constexpr Entrance kEntrances[] = {{11, 1, 4}, {21, 1, 6}, {31, 1, 5}, {41, 1, 1}, {12, 2, 3}, {22, 2, 2},
                                   {42, 2, 4}, {52, 2, 6}, {62, 2, 5}, {72, 2, 7}, {13, 3, 4}, {23, 3, 6},
                                   {33, 3, 5}, {14, 4, 1}, {24, 4, 4}, {34, 4, 5}};
constexpr int kPositions[] = {1, 11, 21, 31, 41, 2, 12, 22, 42, 52, 62, 72, 3, 13, 23, 33, 4, 14, 24, 34};

// Walks to a position the way a player would.
inline void goTo(Player& p, int target) { test_support::walkTo(p, kEntrances, target); }

// A pick-up object taken where it lies.
inline void pickUp(Player& p, int position, int n) {
  goTo(p, position);
  p.clickObject(n);
  p.d.advanceSeconds(0.6);
  ASSERT_TRUE(p.holds(n)) << "item " << n;
}

// Drags a part so that its origin lands on another's, as a player's hand would.
inline void dragOnto(Player& p, const std::string& path, const std::string& onto) {
  dragPartOnto(p, 1, path, onto);
  p.d.advanceSeconds(0.5);
}

// From the room at wall 1, however the player came in, to the rabbit in the
// recipe book; `step` runs after each milestone, the room showing where the player stands.
inline void solveFromTheStart(Player& p, const std::function<void(const std::string&)>& step) {
  auto& d = p.d;
  ASSERT_TRUE(p.inRoom());
  ASSERT_EQ(p.room().currentPos, 1);

  pickUp(p, 31, 82);
  pickUp(p, 62, 61);
  pickUp(p, 72, 60);
  pickUp(p, 34, 83);
  step("picked up");

  goTo(p, 21);
  for (int drawer = 1; drawer <= 4; ++drawer) {
    p.clickObject(drawer);
    d.advanceSeconds(0.8);
    p.clickPart(drawer, "onderLa");
    d.advanceSeconds(0.3);
  }
  for (int item : {31, 32, 34, 3}) ASSERT_TRUE(p.holds(item)) << "item " << item;
  goTo(p, 41);
  p.clickPart(1, "lamp");
  d.advanceSeconds(1.1);
  p.clickPart(1, "lamp");
  ASSERT_TRUE(p.holds(84));
  step("drawers and lamp");

  // The card trick, then the hat trick into the hat.
  goTo(p, 22);
  p.clickPart(1, "head");
  d.advanceSeconds(0.5);
  p.clickObject(1);
  d.advanceSeconds(p.partClip(1, "armR/binnen")->totalFrames() / 30.0 + 0.3);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(33));
  p.closeSpeech();
  p.use(61, 1, "head");
  p.clickObject(1);
  d.advanceSeconds(1.2);
  p.clickPart(1, "arm");
  d.advanceSeconds(1.1);
  ASSERT_EQ(p.partClip(1, "arm")->currentFrame(), 5) << "the flowers rise out of the hat";
  p.clickPart(1, "arm");
  d.advanceSeconds(1);
  ASSERT_EQ(p.room().currentPos, 32);
  step("the hat trick");

  // The flowers in the order of the poster by the bed: yellow, white, red, blue.
  auto flowerX = [&](int n) { return p.part(1, "bloem" + std::to_string(n))->x(); };
  const double homes[] = {flowerX(1), flowerX(2), flowerX(3), flowerX(4)};
  dragPartBy(p, 1, "bloem2", homes[0] - homes[1] - 30, -10);
  d.advanceSeconds(0.5);
  dragPartBy(p, 1, "bloem4", homes[1] - homes[3] - 30, -10);
  d.advanceSeconds(0.5);
  ASSERT_EQ(p.object(1)->currentFrame(), 2) << "the flowers stand in order";
  p.clickObject(1);
  d.advanceSeconds(1.2);
  p.clickObject(1);
  d.advanceSeconds(1);
  ASSERT_EQ(p.room().currentPos, 22);
  step("the flowers");

  // The head trick: twice into his hand and back, the third time it keeps the key.
  for (int click = 0; click < 6; ++click) {
    p.clickPart(1, "arm");
    d.advanceSeconds(1.1);
  }
  ASSERT_EQ(p.partClip(1, "arm/hand/head")->currentFrame(), 10);
  p.clickPart(1, "arm");
  ASSERT_TRUE(p.holds(89));
  step("the head trick");

  // The cards on their marks.
  goTo(p, 13);
  for (auto [item, k] : {std::pair{82, 1}, {83, 2}, {33, 3}, {84, 4}}) {
    p.select(item);
    const rt::Point mark = originOf(*p.part(1, "punt" + std::to_string(k)));
    p.releaseAt({mark.x + 24, mark.y + 24});
    d.advanceSeconds(0.6);  // the panel slides back in
  }
  dragOnto(p, "p5", "punt5");
  dragOnto(p, "p6", "punt6");
  ASSERT_EQ(p.object(1)->currentFrame(), 2) << "all six on their marks";
  p.clickPart(1, "sleutel");
  ASSERT_TRUE(p.holds(88));
  step("the board's key");

  // The useless box's hand, cut off while it is out, wears the ring.
  goTo(p, 23);
  p.select(3);
  p.clickPart(1, "schakel");
  for (int i = 0; i < 90 && p.partClip(1, "hand")->currentFrame() < 48; ++i) d.advanceFrames(1);
  p.clickObject(1);
  ASSERT_EQ(p.object(1)->currentFrame(), 2) << "the hand is off";
  p.clickObject(1);
  ASSERT_TRUE(p.holds(86));
  goTo(p, 52);
  p.use(86, 1);
  d.advanceSeconds(1.1);
  p.clickObject(1);
  d.advanceSeconds(1.1);
  p.clickObject(1);
  ASSERT_TRUE(p.holds(87));
  step("the ring's key");

  // Cups and ball: follow the ball four times.
  goTo(p, 12);
  double cupHome[4];
  for (int k = 1; k <= 3; ++k) cupHome[k] = p.part(1, "cup" + std::to_string(k))->x();
  p.clickObject(1);
  d.advanceSeconds(1.1);
  for (int stage = 1; stage <= 4; ++stage) {
    p.clickObject(1);
    d.advanceSeconds(0.6);
    p.clickObject(1);
    d.advanceSeconds(5);
    int under = 0;
    for (int k = 1; k <= 3; ++k)
      if (std::abs(p.part(1, "balletje")->x() - cupHome[k]) < 1) under = k;
    ASSERT_GT(under, 0);
    p.clickPart(1, "cup" + std::to_string(under));
    d.advanceSeconds(1.1);
  }
  p.clickPart(1, "balletje");
  ASSERT_TRUE(p.holds(37));
  step("the eye");

  // The cabinet: three keys, the stone and the eye, three doors.
  goTo(p, 42);
  for (int k = 1; k <= 3; ++k) {
    p.use(86 + k, 1, "slot" + std::to_string(k));
    p.clickPart(1, "slot" + std::to_string(k));
  }
  p.clickObject(1);
  ASSERT_EQ(p.object(1)->currentFrame(), 2) << "the cabinet opens";
  p.use(60, 1, "driehoek");
  p.use(37, 1, "oog");
  for (int door = 0; door < 3; ++door) {
    p.clickPart(1, "deur");
    p.clickObject(1);
  }
  ASSERT_EQ(p.object(1)->currentFrame(), 10);
  for (int k = 1; k <= 3; ++k) p.clickPart(1, "zwaard" + std::to_string(k));
  for (int item : {65, 66, 67}) ASSERT_TRUE(p.holds(item)) << "item " << item;
  step("the swords");

  // The owl, cut open with a sword, gives the white beans.
  goTo(p, 33);
  p.select(65);
  for (int cut = 0; cut < 4; ++cut) p.clickPart(1, "vlak");
  d.advanceSeconds(1);
  ASSERT_EQ(p.menuName(), "receptMenu");
  p.closeMenu();
  p.deselect();
  step("the white beans");

  // The sword box: swords through slots 1, 4 and 5, as the poster shows.
  goTo(p, 14);
  const int slots[] = {1, 4, 5};
  for (int i = 0; i < 3; ++i) {
    p.select(65 + i);
    rt::Clip* slot = p.partClip(1, "sword" + std::to_string(slots[i]));
    // where slot's slit lies alone, away from the slot it crosses
    const rt::Rect b = slot->boundsIn(nullptr);
    std::optional<rt::Point> at;
    for (int j = 0; j <= 20 && !at; ++j)
      for (int n = 0; n <= 20 && !at; ++n) {
        const rt::Point pt{b.x + b.w * n / 20, b.y + b.h * j / 20};
        const int partner = slots[i] % 2 ? slots[i] + 1 : slots[i] - 1;
        if (slot->hitTestPoint(pt) && !p.part(1, "sword" + std::to_string(partner))->hitTestPoint(pt) && pt.x > 60 &&
            pt.x < 640)
          at = pt;
      }
    ASSERT_TRUE(at);
    p.releaseAt(*at);
    d.advanceSeconds(1.1);
  }
  ASSERT_EQ(p.object(1)->currentFrame(), 3) << "three swords through the box";
  step("the sword box");
  p.clickObject(1);
  d.advanceSeconds(1);
  p.clickObject(1);
  d.advanceSeconds(1);
}

// Through the lobby by night, the lift to the second floor, the corridor and
// the knock on the rabbit's door, into the room.
inline void comeInFromTheLobby(Player& p) {
  auto& d = p.d;
  auto clickOn = [&](const char* path) { ASSERT_TRUE(d.clickOn(path)) << path; };
  p.goToWall(2);
  for (int click = 0; click < 3; ++click) {
    p.clickObject(1);
    d.advanceSeconds(click == 0 ? 5.5 : 1.5);
  }
  ASSERT_EQ(p.main().screenNum(), shell::screen::corridor);
  clickOn("main/gang/knoppen/knop2");
  d.advanceSeconds(4);
  ASSERT_EQ(dynamic_cast<rt::Clip*>(p.main().runningLevel())->currentFrame(), 4) << "the second floor";
  clickOn("main/gang/vlak");
  d.advanceSeconds(2.5);
  clickOn("main/gang/vlak");
  d.advanceSeconds(1.5);
  clickOn("main/gang/deur1");
  d.advanceSeconds(1.5);
  ASSERT_EQ(dynamic_cast<rt::Clip*>(p.main().runningLevel())->currentFrame(), 10) << "before the rabbit's door";
  d.click({400, 300});  // the knock
  d.advanceSeconds(1.5);
  ASSERT_EQ(p.menuName(), "hallMenu");
  clickOn("main/hallMenu/yesBut");
  for (int i = 0; i < 30 * 3 && !(p.inRoom() && p.room().levelNum() == kRabbitRoom); ++i) d.advanceFrames(1);
  ASSERT_TRUE(p.inRoom());
  ASSERT_EQ(p.room().levelNum(), kRabbitRoom);
  d.advanceSeconds(4.5);
}

}  // namespace rabbit_room
