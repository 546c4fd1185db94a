// The pheasant's room's fixed data: its level-info cells, the objects shown in
// two views, the outside behind its window, and the puzzles' numbers.
#pragma once

#include <array>
#include <vector>

#include "engine/items.h"
#include "engine/kit/tables.h"

namespace pheasant {

// Level-info cells, [position][index].
constexpr engine::Cell kPhotosTaken{1, 0};  // 0 to 3, 4 after the final shot
constexpr engine::Cell kClockHand1{3, 1};   // steps of 30 degrees, 0 to 11
constexpr engine::Cell kClockHand2{3, 2};
constexpr engine::Cell kHat{11, 1};  // the costume she wears: 1 when worn
constexpr engine::Cell kCrowMask{11, 2};
constexpr engine::Cell kOwlMask{11, 3};
constexpr engine::Cell kKatrien{12, 1};  // the puppets' frames, 0 as laid out
constexpr engine::Cell kJan{12, 2};
constexpr engine::Cell kPlateIn{13, 1};         // 1 while a plate stands in the camera
constexpr engine::Cell kPlatePicture{13, 2};    // the plate's frame: 1 blank, 2 to 4 a photo
constexpr engine::Cell kCameraBackdrop{13, 10};  // 3 after the final shot
// How many strokes are painted; the strokes themselves live in the session store.
constexpr engine::Cell kStrokeCount{21, 0};
// 1 while the canvas shows pattern 1, 2, 3.
constexpr engine::Cell kPattern1{21, 1};
constexpr engine::Cell kPattern2{21, 2};
constexpr engine::Cell kPattern3{21, 3};
constexpr std::array<engine::Cell, 3> kPatternCells{kPattern1, kPattern2, kPattern3};
constexpr std::array<engine::Cell, 3> kCostumeCells{kHat, kCrowMask, kOwlMask};
// The music box's punched strip: ten rows of six cells, row by row.
constexpr int kStripLines = 10;
constexpr int kStripCells = 6;
constexpr int kStripHoles = 5;
constexpr engine::CellList kMusicGrid{32, 1, kStripLines * kStripCells};
static_assert(kMusicGrid.fits());

// Objects shown in two views.
constexpr std::array<engine::Copy, 10> kCopies{{
    {11, 1, 1, 1},   // the pheasant
    {1, 2, 11, 2},   // the backdrop roll and the backdrop behind her
    {1, 2, 21, 1},   // the roll and the canvas
    {12, 1, 2, 4},   // the puppet theatre
    {42, 2, 2, 7},   // the clock
    {23, 1, 3, 5},   // photo holders 1 to 4
    {33, 1, 3, 4},
    {34, 1, 4, 4},
    {44, 1, 4, 5},
    {54, 1, 4, 9},   // the window
}};

// The night behind the window shifts with the room's tilt.
constexpr std::array<engine::ParallaxRow, 2> kParallax{{{4, 9, 1, "buiten", 2}, {54, 1, 1, "buiten", 2}}};

// A costume, the cell that says she wears it, and the costumes looked for when it goes on.
struct Costume {
  int item;
  engine::Cell worn;
  int giveBackFirst, giveBackThen;
};
constexpr Costume kCostumes[] = {
    {engine::item::crowMask, kCrowMask, engine::item::owlMask, engine::item::hat24},
    {engine::item::owlMask, kOwlMask, engine::item::crowMask, engine::item::hat24},
    {engine::item::hat24, kHat, engine::item::crowMask, engine::item::owlMask},
};

// The photos in their order: the pattern and the costume each needs, and the plate's frame.
struct Photo {
  engine::Cell pattern, costume;
  int plateFrame;
};
constexpr Photo kPhotos[] = {{kPattern1, kHat, 2}, {kPattern2, kCrowMask, 3}, {kPattern3, kOwlMask, 4}};

// What the magnifying glass shows on each hung photo: the area, the detail's frame and place.
struct Detail {
  int plateFrame;
  const char* area;
  int zoomFrame;
  double x, y;
};
constexpr Detail kDetails[] = {
    {2, "vlak1", 1, 20, 60}, {2, "vlak2", 2, 30, 50}, {2, "vlak3", 3, 40, 60},
    {3, "vlak1", 4, 20, 80}, {4, "vlak1", 5, 30, 60},
};

// The chest: five symbols a reel, its code from the first reel on, the crow mask inside.
constexpr int kChestSymbols = 5;
inline const std::vector<int> kChestCode{2, 0, 3};

// The canvas's nine check points p0 to p8 and what each pattern paints (1) or leaves clean (0).
constexpr int kCheckPoints = 9;
constexpr std::array<std::array<int, kCheckPoints>, 3> kPatterns{{
    {1, 1, 1, 0, 1, 0, 0, 1, 0},
    {1, 0, 1, 1, 0, 1, 1, 0, 1},
    {0, 1, 0, 1, 0, 1, 0, 0, 0},
}};
// A stroke: 20 px wide, pure red at half strength; a check point is painted within half its width.
constexpr double kStrokeWidth = 20;

// The music box's answer: the one hole of each line, line 0 first.
constexpr std::array<int, kStripLines> kTune{4, 3, 2, 1, 2, 3, 2, 1, 0, 2};
constexpr std::array<const char*, kStripHoles> kNotes{"boxC", "boxD", "boxE", "boxF", "boxG"};
constexpr double kStripPace = 0.5;  // seconds; a line moves past in twice this
constexpr double kStripStep = 22;   // px a line
constexpr double kPunchStart = -80;  // where the strip laid out for punching rests
constexpr double kPunchAway = -700;

// The clock opens with hand 1 at 6 and hand 2 at 3.
constexpr int kClockOpen1 = 6;
constexpr int kClockOpen2 = 3;

}  // namespace pheasant
