// The photo shoot: the backdrop and its painted patterns, the costumes, the
// camera and its plate, the holders and the developing tray.
#include <vector>

#include "engine/items.h"
#include "tests/pheasant_room/pheasant_room.h"

namespace pheasant_room {
namespace {

using namespace engine::item;
using Strokes = std::vector<std::vector<rt::Point>>;

// Plays the photo shoot from the painted backdrop to the last shot. Strokes live in the session
// under a name, while the costume, the pattern and the count of photos taken sit in info cells
// that the shutter compares. The fixture's helpers either act as a player would, by press, move
// and release, or write cells and stored frames directly and then call moveTo, so that the view is
// built from them. A test must therefore set its state before moving, and let time pass wherever
// something falls, rises or slides before it can be clicked.
class Shoot : public PheasantRoom {
 protected:
  // The canvas at 21 with the roll down and the brush with blood in hand.
  void openCanvas() {
    open(1);
    // Frame 2 is the lowered roll, stored for the wall, the view behind her and the canvas, the
    // same places a real click on the roll writes.
    for (auto [position, n] : {std::pair{1, 2}, {11, 2}, {21, 1}}) setStored(position, n, 2);
    moveTo(21);
    give(brushWithBlood);
    select(brushWithBlood);
  }
  void paintThrough(std::initializer_list<int> marks) {
    std::vector<rt::Point> at;
    for (int m : marks) at.push_back(mark(m));
    paintPoints(at);
  }
  // One stroke: a press on the first point, a move to each point with a frame after it, and a
  // release on the last. Marks 0, 1, 2 thus take 1 + 3 + 2 = 6 frames. The points are in the
  // surface's own coordinates, hence localToGlobal. A missing surface ends only this helper, not
  // the test that called it.
  void paintPoints(const std::vector<rt::Point>& at) {
    rt::DisplayObject* surface = part(1, "vlak");
    ASSERT_NE(surface, nullptr);
    d.press(surface->localToGlobal(at.front()));
    d.advanceFrames(1);
    for (rt::Point p : at) {
      d.move(surface->localToGlobal(p));
      d.advanceFrames(1);
    }
    d.release(surface->localToGlobal(at.back()));
    d.advanceFrames(2);
  }
  Strokes& strokes() { return main().session().of<Strokes>(kPheasantRoom, "strokes"); }
  // Cell 0 of position 21 counts strokes, so the patterns start at cell 1.
  std::vector<double> patterns() { return {info(21, 1), info(21, 2), info(21, 3)}; }
  // The camera at 13 with a plate standing in it, the roll down and her in a costume.
  void openCamera(double photosTaken, int costumeCell, int patternCell, int sitterFrame = 1) {
    open(13);
    setInfo(1, 0, photosTaken);
    // At most one costume cell and one pattern cell become 1; passing 0 matches no k and clears
    // all three, which is how the pistol case gets a bare backdrop.
    for (int k = 1; k <= 3; ++k) setInfo(11, k, k == costumeCell ? 1 : 0);
    for (int k = 1; k <= 3; ++k) setInfo(21, k, k == patternCell ? 1 : 0);
    setInfo(13, 1, 1);
    setInfo(13, 2, 1);
    setStored(1, 2, 2);
    setStored(1, 1, sitterFrame);
    moveTo(13);
    d.advanceSeconds(5);  // the shutter bulb rises into place
  }
  void shutter() { clickPart(1, "knop/binnen"); }
};

TEST_F(Shoot, TheRollComesDownOnceAndThenLeadsToTheCanvas) {
  open(1);
  clickObject(2);
  EXPECT_EQ(object(2)->currentFrame(), 2);
  EXPECT_TRUE(played("woosh2"));
  // Checked before any time passes, so the click itself must store the frames rather than the end
  // of the sheet's fall.
  EXPECT_EQ(storedFrame(11, 2), 2) << "the backdrop behind her";
  EXPECT_EQ(storedFrame(21, 1), 2) << "the canvas";
  d.advanceSeconds(1.2);
  EXPECT_EQ(part(2, "blad")->y(), 0) << "the sheet has dropped into place";
  clickObject(2);
  d.advanceSeconds(1);
  EXPECT_EQ(room().currentPos, 21);
}

TEST_F(Shoot, StrokesPaintedOnTheCanvasMakeThePatternsItChecks) {
  struct Case {
    const char* what;
    std::vector<std::vector<int>> strokes;  // marks each stroke passes through
    std::vector<double> patterns;
  };
  // The marks number a three by three grid row by row: 0, 1, 2 is the top bar and 1, 4, 7 the
  // middle column, together the T. The last two cases add a stray mark or leave out the stem, so a
  // pattern must match exactly, with nothing over and nothing missing.
  const Case cases[] = {
      {"a T: pattern 1", {{0, 1, 2}, {1, 4, 7}}, {1, 0, 0}},
      {"two bars: pattern 2", {{0, 3, 6}, {2, 5, 8}}, {0, 1, 0}},
      {"a roof: pattern 3", {{3, 1, 5}}, {0, 0, 1}},
      {"a T with a mark too many", {{0, 1, 2}, {1, 4, 7}, {3}}, {0, 0, 0}},
      {"half a T", {{0, 1, 2}}, {0, 0, 0}},
  };
  openCanvas();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Wipes the previous case's strokes; left in place, they would count as extra marks and spoil
    // the next pattern.
    clickPart(1, "wisKnop");
    d.advanceSeconds(1);
    ASSERT_EQ(room().currentPos, 21);
    select(brushWithBlood);
    for (const auto& s : c.strokes) {
      std::vector<rt::Point> at;
      for (int m : s) at.push_back(mark(m));
      paintPoints(at);
    }
    EXPECT_EQ(patterns(), c.patterns);
    EXPECT_EQ(info(21, 0), static_cast<double>(c.strokes.size())) << "the saved cell only counts the strokes";
  }
}

TEST_F(Shoot, APressWithoutTheBrushWithBloodDrawsNothing) {
  openCanvas();
  deselect();
  paintThrough({0, 1, 2});
  EXPECT_TRUE(strokes().empty());
  give(brush);
  select(brush);
  paintThrough({0, 1, 2});
  EXPECT_TRUE(strokes().empty());
  // The 99 stands for a missing surface, so that its absence fails the check instead of passing as
  // an empty canvas.
  EXPECT_EQ(part(1, "vlak") ? dynamic_cast<rt::Container*>(part(1, "vlak"))->numChildren() : 99u, 0u);
}

TEST_F(Shoot, AStrokeGainsAPointOnlyWhereThePointerMoves) {
  openCanvas();
  rt::DisplayObject* surface = part(1, "vlak");
  d.press(surface->localToGlobal(mark(0)));
  // The pointer rests for twenty frames at each end with a single move between. Were a point added
  // per frame there would be about forty, while the press and the move should leave two.
  d.advanceFrames(20);
  d.move(surface->localToGlobal(mark(1)));
  d.advanceFrames(20);
  d.release(surface->localToGlobal(mark(1)));
  d.advanceFrames(2);
  ASSERT_EQ(strokes().size(), 1u);
  EXPECT_EQ(strokes()[0].size(), 2u) << "a still pointer adds no segment";
}

TEST_F(Shoot, StrokesShowWhereverTheBackdropShowsAndTheEraserTakesThemAll) {
  openCanvas();
  paintThrough({0, 1, 2});
  paintThrough({1, 4, 7});
  ASSERT_EQ(patterns(), (std::vector<double>{1, 0, 0}));
  // Each stroke is one child of the surface, so two strokes give 2; -1 marks a surface that is not
  // there, which must not pass for a clean one.
  auto shown = [&](int n, const std::string& path) {
    auto* surface = dynamic_cast<rt::Container*>(part(n, path));
    return surface ? static_cast<int>(surface->numChildren()) : -1;
  };
  moveTo(11);
  EXPECT_EQ(shown(2, "vlak"), 2) << "behind her";
  moveTo(1);
  EXPECT_EQ(shown(2, "vlak"), 2) << "on the wall";
  EXPECT_EQ(object(8)->currentFrame(), 2) << "the canvas lamp lights for the first photo's pattern";
  moveTo(13);
  EXPECT_EQ(shown(1, "doek/vlak"), 2) << "in the camera's view";
  moveTo(21);
  EXPECT_EQ(shown(1, "vlak"), 2);
  clickPart(1, "wisKnop");
  d.advanceSeconds(1);
  EXPECT_TRUE(played("woosh2"));
  EXPECT_EQ(shown(1, "vlak"), 0);
  EXPECT_EQ(patterns(), (std::vector<double>{0, 0, 0}));
  EXPECT_TRUE(strokes().empty());
}

TEST_F(Shoot, ARestartLosesTheStrokesAndThePatternsTogether) {
  openCanvas();
  paintThrough({0, 1, 2});
  paintThrough({1, 4, 7});
  ASSERT_EQ(info(21, 1), 1);
  moveTo(1);
  ASSERT_EQ(object(8)->currentFrame(), 2) << "the canvas lamp lit";

  // Paused, the game is written; the program starts again from the save.
  std::unique_ptr<headless::Driver> again;
  // The helper fills `again` with the driver of the second run, so from here time advances on it,
  // and the checks read the resumed game directly.
  auto resumed = test_support::resumeFromTheSave(d, game, again);
  ASSERT_NE(resumed, nullptr);
  again->advanceSeconds(4.5);  // past the intro card
  auto* room = dynamic_cast<engine::CubeTest*>(resumed->main()->runningLevel());
  ASSERT_NE(room, nullptr);
  ASSERT_EQ(room->currentPos, 1);
  auto cell = [&](int position, int index) { return shell::entry(room->worldInfoArray(), position, index); };
  // Strokes are not saved, so the cells derived from them must not come back either. The shutter
  // looks at the pattern cells alone, and a surviving 1 would let it accept a blank backdrop.
  EXPECT_EQ(cell(21, 0), 0) << "no strokes came back";
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(cell(21, k), 0) << "nor pattern " << k;
  EXPECT_EQ(room->itemArray[8]->currentFrame(), 1) << "the canvas lamp is out";
  auto* surface = dynamic_cast<rt::Container*>(room->itemArray[2]->find("vlak"));
  ASSERT_NE(surface, nullptr);
  EXPECT_EQ(surface->numChildren(), 0u) << "the backdrop is clean";
}

TEST_F(Shoot, ANewGameAndTheResetEmptyTheStrokes) {
  for (bool wholeGame : {true, false}) {
    SCOPED_TRACE(wholeGame ? "new game" : "reset of the room");
    openCanvas();
    paintThrough({3, 1, 5});
    ASSERT_EQ(strokes().size(), 1u);
    // The second argument picks the scope: -1 resets the whole game, a room's number only that
    // room.
    main().resetGame(false, wholeGame ? -1 : kPheasantRoom);
    d.advanceSeconds(1);
    // Asks for the entry itself, which must be gone and not merely hold an empty list.
    EXPECT_FALSE(main().session().has(kPheasantRoom, "strokes"));
  }
}

TEST_F(Shoot, TheShutterTakesOnlyThePhotoWhoseCostumeAndPatternFit) {
  struct Case {
    const char* what;
    double taken;
    int costume, pattern, sitter;
    int plate;         // the plate's frame afterwards
    double takenAfter;
    const char* line;  // what she says, "" for nothing
  };
  // A photo succeeds when costume and pattern both equal the number taken plus one: with 1 taken,
  // costume 2 and pattern 2 give plate frame 3 and a count of 2. A refused shot leaves the plate
  // at frame 1 and the count alone. With the pistol, sitter frame 4, the count jumps to 4 whatever
  // it was, yet the plate still records a fitting photo, as the last row shows with frame 3.
  const Case cases[] = {
      {"the first photo", 0, 1, 1, 1, 2, 1, ""},
      {"the right costume, the wrong pattern", 0, 1, 2, 1, 1, 0, "Ms Pheasant: I am not ready yet!"},
      {"the right pattern, the wrong costume", 0, 3, 1, 1, 1, 0, "Ms Pheasant: I am not ready yet!"},
      {"the first photo again after it was taken", 1, 1, 1, 1, 1, 1, "Ms Pheasant: I am not ready yet!"},
      {"the second photo", 1, 2, 2, 1, 3, 2, ""},
      {"the third photo", 2, 3, 3, 1, 4, 3, ""},
      {"the pistol, whatever was taken before", 0, 0, 0, 4, 1, 4, ""},
      {"the pistol while the next photo fits", 1, 2, 2, 4, 3, 2, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    openCamera(c.taken, c.costume, c.pattern, c.sitter);
    // Clears the record of sounds, so a flash heard below belongs to this case's shutter.
    quiet();
    shutter();
    EXPECT_EQ(partClip(1, "plaat")->currentFrame(), c.plate);
    EXPECT_EQ(info(1, 0), c.takenAfter);
    EXPECT_EQ(said(), c.line);
    const bool took = c.takenAfter != c.taken;
    EXPECT_EQ(played("photoFlash"), took);
    if (took) EXPECT_EQ(patterns(), (std::vector<double>{0, 0, 0})) << "the backdrop is clean for the next photo";
    // The final shot also changes the other views: frame 5 for her on the wall and in close-up,
    // frame 3 for the backdrop on the wall and at the canvas.
    if (c.takenAfter == 4) {
      EXPECT_EQ(storedFrame(1, 1), 5);
      EXPECT_EQ(storedFrame(11, 1), 5);
      EXPECT_EQ(storedFrame(1, 2), 3);
      EXPECT_EQ(storedFrame(21, 1), 3);
      EXPECT_EQ(info(13, 10), 3);
    }
    closeSpeech();
  }
}

TEST_F(Shoot, TheShutterWantsAStillBlankPlate) {
  open(13);
  d.advanceSeconds(5);
  clickPart(1, "knop/binnen");
  EXPECT_EQ(said(), "something is missing");
  closeSpeech();
  // Costume and pattern now fit the first photo, so from here only the plate can hold the shutter
  // back.
  setInfo(11, 1, 1);
  setInfo(21, 1, 1);
  give(wetGlassPlate);
  use(wetGlassPlate, 1, "vlak");
  EXPECT_EQ(info(13, 1), 1);
  clickPart(1, "knop/binnen");
  EXPECT_EQ(partClip(1, "plaat")->currentFrame(), 1) << "the plate is still falling into place";
  d.advanceSeconds(2);
  clickPart(1, "knop/binnen");
  EXPECT_EQ(partClip(1, "plaat")->currentFrame(), 2);
  d.advanceSeconds(3);
  clickPart(1, "knop/binnen");
  EXPECT_EQ(said(), "there is already a photo");
  closeSpeech();
  give(wetGlassPlate);
  use(wetGlassPlate, 1, "vlak");
  EXPECT_TRUE(holds(wetGlassPlate)) << "a second plate does not go in";
}

TEST_F(Shoot, OnePlateServesEveryPhoto) {
  open(22);
  give(dryGlassPlate);
  give(photoLiquid);
  // The tray's frame tells its contents: 3 is a plate without liquid, 2 is liquid alone, 4 is
  // both. Only a plate lifted out at frame 4 comes back wet.
  use(dryGlassPlate, 5);
  EXPECT_EQ(object(5)->currentFrame(), 3);
  clickObject(5);
  EXPECT_TRUE(holds(dryGlassPlate)) << "taken out before the liquid, it is still dry";
  use(photoLiquid, 5);
  EXPECT_EQ(object(5)->currentFrame(), 2);
  use(dryGlassPlate, 5);
  EXPECT_EQ(object(5)->currentFrame(), 4);
  clickObject(5);
  EXPECT_TRUE(holds(wetGlassPlate));
  EXPECT_EQ(object(5)->currentFrame(), 2) << "the liquid stays";

  // The cells stand in for dressing her and painting the T, since this test follows the plate and
  // not the pattern.
  setInfo(11, 1, 1);
  setInfo(21, 1, 1);
  moveTo(13);
  d.advanceSeconds(5);
  use(wetGlassPlate, 1, "vlak");
  d.advanceSeconds(2);
  clickPart(1, "knop/binnen");
  d.advanceSeconds(3);
  clickPart(1, "plaat");
  EXPECT_FALSE(holds(photoOnGlassPlate72)) << "the photo must rise out of the slot first";
  // This click raises the photo, and the wait lets it finish; the same click on the plate that did
  // nothing before then takes it.
  clickPart(1, "vlak");
  d.advanceSeconds(1.2);
  clickPart(1, "plaat");
  EXPECT_TRUE(holds(photoOnGlassPlate72));
  EXPECT_EQ(info(13, 1), 0);

  moveTo(23);
  use(photoOnGlassPlate72, 1);
  EXPECT_EQ(object(1)->currentFrame(), 2);
  EXPECT_EQ(storedFrame(3, 5), 2) << "holder 1 on its wall";
  // Hanging a photo returns a wet plate, ready for the camera without another trip to the tray.
  EXPECT_TRUE(holds(wetGlassPlate)) << "the holder gives the plate back";
}

TEST_F(Shoot, TheMagnifierShowsTheDetailsOfEachHungPhoto) {
  struct Case {
    int holderFrame;
    const char* area;
    int zoom;  // 0: nothing shows
  };
  // Frame 2 has three areas with zooms 1 to 3, frames 3 and 4 one area each with zooms 4 and 5,
  // and frame 1 is the empty holder.
  const Case cases[] = {{2, "vlak1", 1}, {2, "vlak2", 2}, {2, "vlak3", 3}, {3, "vlak1", 4}, {4, "vlak1", 5}, {1, "", 0}};
  open(34);
  give(magnifyingGlass);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.holderFrame);
    setStored(34, 1, c.holderFrame);
    moveTo(34);
    select(magnifyingGlass);
    if (*c.area) {
      clickPart(1, std::string("plaat/") + c.area);
    } else {
      clickObject(1);
    }
    rt::Clip* zoom = partClip(1, "zoom");
    EXPECT_EQ(zoom->visible(), c.zoom > 0);
    if (c.zoom > 0) {
      EXPECT_EQ(zoom->currentFrame(), c.zoom);
      clickObject(1);
      EXPECT_FALSE(zoom->visible()) << "a click puts it away";
    }
  }
}

TEST_F(Shoot, CostumesGoOnHerHeadOneAtATime) {
  open(11);
  give(hat24);
  use(hat24, 1, "head");
  EXPECT_EQ(info(11, 1), 1);
  EXPECT_TRUE(part(1, "hoedje")->visible());
  give(crowMask);
  use(crowMask, 1, "head");
  // The cells of position 11 exclude one another: putting on the mask clears the hat's cell, which
  // keeps the shutter from seeing two costumes at once.
  EXPECT_EQ(info(11, 1), 0);
  EXPECT_EQ(info(11, 2), 1);
  EXPECT_TRUE(holds(hat24)) << "the hat comes back";
  EXPECT_FALSE(part(1, "hoedje")->visible());
  EXPECT_TRUE(part(1, "masker1")->visible());
  deselect();
  clickPart(1, "head");
  EXPECT_EQ(said(), "Ms Pheasant: Please take my picture!");
  closeSpeech();
  give(pistol);
  use(pistol, 1, "head");
  // Frame 4 is the state openCamera sets up through sitterFrame, and it is stored for the wall as
  // well as shown here.
  EXPECT_EQ(object(1)->currentFrame(), 4);
  EXPECT_EQ(storedFrame(1, 1), 4);
  EXPECT_TRUE(part(1, "masker1")->visible()) << "she keeps her mask with the pistol";
}

TEST_F(Shoot, AfterTheFinalShotSheLiesOnTheFloorAndGivesHerBreast) {
  open(11);
  // Writes the aftermath directly instead of playing up to the last photo; moveTo must follow,
  // because the view open now was built before these frames were stored.
  setStored(11, 1, 5);
  setStored(11, 2, 3);
  moveTo(11);
  EXPECT_FALSE(object(2)->visible()) << "the backdrop is out of the picture";
  clickObject(1);
  d.advanceSeconds(1.5);
  EXPECT_EQ(menuName(), "receptMenu");
}

}  // namespace
}  // namespace pheasant_room
