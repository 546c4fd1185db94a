// The owner's room's fixed data: its level-info cells, its tanks, the steps of
// the owl's monologue, the world outside the cube and the ride up.
#pragma once

#include <array>
#include <string_view>

#include "engine/kit/tables.h"

namespace owner {

// Level-info cells, [position][index].
constexpr engine::Cell kThroughTheCube{7, 0};  // 1 once the player came out into the world
constexpr engine::Cell kTanksSeen{11, 0};      // each tank counts once
// Black cube 1 or 2 of wall p taken: [p][21] and [p][22].
constexpr engine::Cell blackCubeTaken(int wall, int cube) { return {wall, 20 + cube}; }
constexpr int kWalls = 4;
constexpr int kTanks = 5;

// The scene objects.
constexpr int kOwl = 1;       // wall 1 and close-up 11
constexpr int kBellJar = 3;   // close-up 11
constexpr int kCube = 1;      // close-up 21
constexpr int kLift = 1;      // close-ups 31 and 41
constexpr int kView = 1;      // close-ups 51 and 61
constexpr int kBat = 4;       // wall 3
constexpr int kOutside = 12;  // every wall
constexpr int kMist = 14;     // every wall

// The positions.
constexpr int kOwlCloseUp = 11;
constexpr int kCubeCloseUp = 21;
constexpr int kFirstStretch = 31;
constexpr int kSecondStretch = 41;
constexpr int kArrival = 51;
constexpr int kEndScene = 61;

// The five tanks: where they stand.
struct Tank {
  int wall;
  int object;
};
constexpr std::array<Tank, kTanks> kTankPlaces{{{2, 1}, {2, 2}, {3, 1}, {4, 1}, {4, 2}}};
constexpr int kTankUnseen = 1;
constexpr int kTankSeen = 2;
constexpr int kBubbles = 9;

// The owl's monologue: his frame is its step; the first row that matches a
// click acts. Every line is the owner's lines table's, by its sound.
enum class OwlWhen { always, thanksStep1, thanksStep2, allTanksSeen, bellJarShut };
enum class OwlThen {
  frame,          // go on to frame `value`
  thanksStep,     // the thanks go on at step `value`
  cigarsOrFrame,  // with the cigars in his hand the thanks go on, else frame `value`
  openBellJar,
};
struct OwlStep {
  int frame;
  OwlWhen when;
  std::string_view sound;  // empty: no line
  OwlThen then;
  int value;
};
constexpr std::array<OwlStep, 10> kOwlSteps{{
    {1, OwlWhen::always, "ending1", OwlThen::frame, 2},
    {2, OwlWhen::thanksStep1, "ending2", OwlThen::thanksStep, 2},
    {2, OwlWhen::thanksStep2, "ending3", OwlThen::frame, 3},
    {2, OwlWhen::always, "ending3b", OwlThen::cigarsOrFrame, 3},
    {3, OwlWhen::always, "ending4", OwlThen::frame, 4},
    {4, OwlWhen::always, "ending5", OwlThen::frame, 5},
    {5, OwlWhen::allTanksSeen, "ending6", OwlThen::frame, 6},
    {6, OwlWhen::allTanksSeen, "ending6b", OwlThen::frame, 7},
    {7, OwlWhen::allTanksSeen, "ending7", OwlThen::frame, 8},
    {8, OwlWhen::bellJarShut, "", OwlThen::openBellJar, 2},
}};
constexpr double kOwlBusy = 2;
constexpr double kOwlVolume = 0.8;
constexpr int kArmEmpty = 1;
constexpr int kArmCigars = 2;

// The bell jar: frame 1 shut, 2 opened by the owl. Its lid rises 60 px a
// click until it is up at y 40 or higher, then the cube can be entered.
constexpr int kJarShut = 1;
constexpr int kJarOpened = 2;
constexpr double kLidRise = 60;
constexpr double kLidUp = 40;

// A demon outside drifts on its own wall and fades.
struct Demon {
  std::string_view name;
  int wall;
  double dx;
};
constexpr std::array<Demon, 5> kDemons{{
    {"demon1", 1, 200}, {"demon2", 2, 100}, {"demon3", 3, -100}, {"demon4", 4, -100}, {"demon5", 1, -200}}};
constexpr double kDemonDrift = 10;
// Black cubes lie where the view puts them: cube 1 to the right, cube 2 to the left.
constexpr double kCubeSpreadX = 300, kCubeSpreadY = 100;
// The lift comes up on this wall once all eight cubes are taken.
constexpr int kLiftWall = 2;
constexpr double kLiftRise = 400;
constexpr double kLiftArrives = 10;

// The outside's trees shift with the room's tilt.
constexpr std::array<engine::ParallaxRow, 8> kParallax{{{1, kOutside, 1, "bomen1", 4},
                                                       {1, kOutside, 2, "bomen2", -4},
                                                       {2, kOutside, 1, "bomen1", 4},
                                                       {2, kOutside, 2, "bomen2", -4},
                                                       {3, kOutside, 1, "bomen1", 4},
                                                       {3, kOutside, 2, "bomen2", -4},
                                                       {4, kOutside, 1, "bomen1", 4},
                                                       {4, kOutside, 2, "bomen2", -4}}};

// The ride: the cabin climbs 400 px on each stretch, slower on the second.
struct Stretch {
  int position;
  double seconds;
};
constexpr std::array<Stretch, 2> kStretches{{{kFirstStretch, 10}, {kSecondStretch, 30}}};
constexpr double kCabinClimb = 400;

// The end scene slides down while its cabin climbs; once it is down, a click ends the game.
constexpr double kEndSceneY = 1350;
constexpr double kEndCabinY = -900;
constexpr double kEndSlide = 15;
constexpr double kEndSceneReady = 1340;

}  // namespace owner
