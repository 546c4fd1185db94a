// Timelines as the loader builds them: the three clip forms, keys, tweens,
// labels, stops and inline art.
#include <gtest/gtest.h>

#include <sstream>

#include "library_test_util.h"

namespace {

using libtest::describe;
using libtest::fixture;
using libtest::loadSnippet;

// Everything a clip shows, frame by frame and layer by layer, as text.
std::vector<std::string> timelineOf(const rt::Symbol& s) {
  // Text lines let EXPECT_EQ compare two whole clips and show the very frame and layer where they
  // part.
  std::vector<std::string> out;
  // The layer count is part of the comparison, so a clip with an extra empty layer does not match
  // even if it shows the same picture.
  out.push_back("frames " + std::to_string(s.frames) + ", layers " + std::to_string(s.layers.size()));
  // Frames count from 1 up to and including the last one, while layers are indexed from 0.
  for (int f = 1; f <= s.frames; ++f) {
    for (size_t l = 0; l < s.layers.size(); ++l) {
      std::ostringstream line;
      line << "frame " << f << " layer " << l << ": ";
      // Nothing comes back where the layer has no element on this frame. That is written out as
      // "empty", so gaps are compared too.
      auto fe = s.elementAt(s.layers[l], f);
      if (!fe) {
        out.push_back(line.str() + "empty");
        continue;
      }
      // The placement holds what stays the same for the key's whole run. The look is the one for
      // this frame and may lie between two keys.
      const rt::Placement& p = *fe->placement;
      const rt::PlacementLook& k = fe->look;
      // The key index makes clips differ when they show the same but split it into other
      // keyframes. Inline art has its clip's name in its symbol name, so two clips can only match
      // here if they place shared symbols. Tests that compare clips through this function notice
      // only the fields written here, so a new field has to be added to be covered.
      line << "key " << fe->keyIndex << " '" << p.key << "' name '" << p.name << "' symbol '" << p.symbol << "' at "
           << k.x << "," << k.y << " scale " << k.scaleX << "," << k.scaleY << " rotation " << k.rotation << " alpha "
           << k.alpha << (k.visible ? "" : " hidden") << (p.handCursor ? " hand" : "")
           << (p.cacheAsBitmap ? " cache" : "");
      if (p.text) {
        const rt::TextStyle& st = p.text->style;
        line << " text '" << p.text->text << "' " << st.font << " " << st.size << " " << st.color.r << "," << st.color.g
             << "," << st.color.b << (st.italic ? " italic" : "") << " align " << static_cast<int>(st.align) << " box "
             << p.text->width << "x" << p.text->height << (p.text->wordWrap ? " wrap" : "");
      }
      out.push_back(line.str());
    }
  }
  // Only the number of stops is compared, not which frames they are on.
  out.push_back("stops " + std::to_string(s.stops.size()));
  return out;
}

class ClipForms : public ::testing::Test {
 protected:
  // Each test gets a freshly loaded library. No icon set is passed, so the fixture file has to do
  // without icons.
  void SetUp() override {
    auto errors = rt::loadLibraryFile(lib, fixture("forms/door.json"), nullptr);
    ASSERT_TRUE(errors.empty()) << describe(errors);
  }
  // A missing symbol is recorded as a failure and replaced by an empty one that lives as long as
  // the program, so the caller still gets a valid reference. Otherwise the reference points into
  // lib and must not outlive the fixture.
  const rt::Symbol& symbol(const char* name) {
    const rt::Symbol* s = lib.symbol(name);
    EXPECT_NE(s, nullptr) << name;
    static const rt::Symbol none;
    return s ? *s : none;
  }
  rt::Library lib;
};

// One clip lists every frame in full, the other gives keys with durations. As key indices are
// compared too, the loader has to merge equal neighbouring frames into the same keys that the
// other form spells out.
TEST_F(ClipForms, FramesListMatchesLayersOfKeys) {
  EXPECT_EQ(timelineOf(symbol("doorFrames")), timelineOf(symbol("doorFull")));
}

// A level's clip names its positions; the frames between them are empty.
TEST(PositionsForm, MatchesTheFramesFormWithEmptyFramesBetween) {
  rt::Library lib;
  // The positions are given as 6, 1, 4 on purpose: their numbers decide the frames, not their
  // order in the file. Frames 2, 3 and 5 are named nowhere and must come out empty.
  const auto errors = libtest::loadSnippet(lib, R"({ "symbols": {
    "dot": { "svg": "<circle r='2'/>" },
    "byFrames": { "frames": [ [ { "name": "d1", "symbol": "dot" } ], [], [], [ { "name": "d1", "symbol": "dot", "x": 5 } ],
                              [], [ { "name": "d2", "symbol": "dot" } ] ] },
    "byPositions": { "positions": { "6": [ { "name": "d2", "symbol": "dot" } ], "1": [ { "name": "d1", "symbol": "dot" } ],
                                    "4": [ { "name": "d1", "symbol": "dot", "x": 5 } ] } } } })");
  ASSERT_TRUE(errors.empty()) << describe(errors);
  ASSERT_NE(lib.symbol("byPositions"), nullptr);
  // The highest position sets the length of the clip.
  EXPECT_EQ(lib.symbol("byPositions")->frames, 6);
  EXPECT_EQ(timelineOf(*lib.symbol("byPositions")), timelineOf(*lib.symbol("byFrames")));
}

TEST_F(ClipForms, ChildrenMatchOneFrameOfLayersAndOfFrames) {
  EXPECT_EQ(timelineOf(symbol("panelChildren")), timelineOf(symbol("panelFull")));
  EXPECT_EQ(timelineOf(symbol("panelFrames")), timelineOf(symbol("panelFull")));
}

TEST_F(ClipForms, RunsOfEqualFramesKeepOneKeyframe) {
  const rt::Symbol& door = symbol("doorFrames");
  ASSERT_EQ(door.layers.size(), 3u);
  // The closed door and the knob stand still over frames 1-2: one instance each.
  ASSERT_EQ(door.layers[0].keys.size(), 2u);
  // Frames 1 and 2 are equal, so they share one key of duration 2. The second key starts where the
  // door changes.
  EXPECT_EQ(door.layers[0].keys[0].duration, 2);
  // The sign shows on frame 1 only; the layer is empty after.
  auto sign = door.elementAt(door.layers[2], 1);
  ASSERT_TRUE(sign);
  EXPECT_EQ(sign->placement->symbol, "sign");
  EXPECT_FALSE(door.elementAt(door.layers[2], 2));
}

TEST(KeyFrames, IdentityFollowsKeyThenNameThenSymbol) {
  rt::Library lib;
  // No key gives a frame, so the nine keys fall on frames 1 to 9 in order. On frame 4 the name "n"
  // wins over the symbol "ring", and on frame 5 the explicit key "n" wins over "dot". Frames 3 to
  // 5 are therefore one instance, although its symbol changes.
  auto errors = loadSnippet(lib, R"({ "symbols": {
    "dot": { "svg": "<circle r='2'/>" },
    "ring": { "svg": "<circle r='4' fill='none' stroke='#000'/>" },
    "keys": { "layers": [ { "keys": [
      { "symbol": "dot" },
      { "symbol": "dot", "x": 5 },
      { "name": "n", "symbol": "dot" },
      { "name": "n", "symbol": "ring" },
      { "key": "n", "symbol": "dot" },
      { "svg": "<rect width='2' height='2'/>" },
      { "svg": "<rect width='2' height='2'/>" },
      { "text": "hi" },
      { "text": "hi" } ] } ] } } })");
  ASSERT_TRUE(errors.empty()) << describe(errors);
  const rt::Symbol& s = *lib.symbol("keys");
  // Follows the result without a check, so it may only be asked about frames that hold an element.
  auto keyAt = [&](int f) { return s.elementAt(s.layers[0], f)->placement->key; };
  EXPECT_EQ(keyAt(1), "dot");
  EXPECT_EQ(keyAt(2), "dot");
  EXPECT_EQ(keyAt(3), "n");
  EXPECT_EQ(keyAt(4), "n");
  EXPECT_EQ(keyAt(5), "n");
  // Unnamed inline art and text are new instances on every keyframe.
  EXPECT_NE(keyAt(6), keyAt(7));
  EXPECT_NE(keyAt(8), keyAt(9));
  EXPECT_NE(keyAt(7), keyAt(8));
}

TEST(KeyFrames, FramesAndDurationsDefaultFromTheirNeighbours) {
  rt::Library lib;
  // In the first layer, the second key starts at 2 and fills the time up to the key at 6, so it
  // lasts 4 frames. The third covers 6 and 7, and the last runs from 8 to 12, which is 5 frames.
  // The key of the second layer runs from 4 to 12, which is 9.
  auto errors = loadSnippet(lib, R"({ "symbols": {
    "dot": { "svg": "<circle r='2'/>" },
    "clip": { "frames": 12, "layers": [
      { "keys": [ { "symbol": "dot" }, { "symbol": "dot", "x": 1 }, { "frame": 6, "duration": 2 }, { "symbol": "dot" } ] },
      { "keys": [ { "frame": 4, "symbol": "dot" } ] } ] } } })");
  ASSERT_TRUE(errors.empty()) << describe(errors);
  const rt::Symbol& s = *lib.symbol("clip");
  std::vector<std::pair<int, int>> spans;
  for (const auto& layer : s.layers)
    for (const auto& k : layer.keys) spans.emplace_back(k.frame, k.duration);
  // One frame each until a key gives a frame; the last key runs to the end.
  EXPECT_EQ(spans, (std::vector<std::pair<int, int>>{{1, 1}, {2, 4}, {6, 2}, {8, 5}, {4, 9}}));
  // A layer is empty before its first key and past the end of the clip, but still filled on the
  // last frame.
  EXPECT_FALSE(s.elementAt(s.layers[1], 3));
  EXPECT_TRUE(s.elementAt(s.layers[1], 12));
  EXPECT_FALSE(s.elementAt(s.layers[1], 13));
}

TEST(KeyFrames, ClipEndsWithItsLastKeyWhenNoFrameCountIsGiven) {
  rt::Library lib;
  auto errors = loadSnippet(lib, R"({ "symbols": {
    "dot": { "svg": "<circle r='2'/>" },
    "clip": { "layers": [
      { "keys": [ { "symbol": "dot", "duration": 3 } ] },
      { "keys": [ { "frame": 5, "symbol": "dot" } ] } ] } } })");
  ASSERT_TRUE(errors.empty()) << describe(errors);
  // The longest layer counts: the first ends at frame 3, the second has a key of one frame at 5.
  EXPECT_EQ(lib.symbol("clip")->frames, 5);
}

class KeyTweens : public ::testing::Test {
 protected:
  // Two keys of one layer, at frames 1 and 11, with the fields given.
  const rt::Symbol& load(const std::string& first, const std::string& second) {
    // The keys are 10 frames apart, so frame f has progress (f - 1) / 10: 0.1 at frame 2 and 0.5
    // at frame 6. Each argument is pasted in after a comma, so it needs at least one field and no
    // comma at either end. Call this once per test, as lib keeps what it has loaded.
    auto errors = loadSnippet(lib, R"({ "symbols": { "dot": { "svg": "<circle r='2'/>" },
      "clip": { "frames": 12, "layers": [ { "keys": [
        { "frame": 1, "symbol": "dot", )" +
                                       first + R"( },
        { "frame": 11, "symbol": "dot", )" +
                                       second + R"( } ] } ] } } })");
    // ASSERT returns without a value, so it cannot be used in a function that returns a reference.
    EXPECT_TRUE(errors.empty()) << describe(errors);
    return *lib.symbol("clip");
  }
  rt::Library lib;
};

TEST_F(KeyTweens, LinearTweenBlendsEveryLookField) {
  const rt::Symbol& s =
      load(R"("tween": true, "x": 0, "y": 10, "scale": 1, "rotation": 350, "alpha": 0.5, "tintAmount": 0)",
           R"("x": 100, "y": -10, "scaleX": 2, "scaleY": 3, "rotation": 10, "alpha": 1, "tint": "#f00")");
  // Halfway between the keys, each number is the mean of its two ends. The first key's "scale" of
  // 1 stands for both axes, which gives 1.5 across and 2 down.
  auto mid = s.elementAt(s.layers[0], 6);
  ASSERT_TRUE(mid);
  EXPECT_TRUE(mid->tweened);
  // A tweened frame still belongs to the key it started from.
  EXPECT_EQ(mid->keyIndex, 0);
  EXPECT_DOUBLE_EQ(mid->look.x, 50);
  EXPECT_DOUBLE_EQ(mid->look.y, 0);
  EXPECT_DOUBLE_EQ(mid->look.scaleX, 1.5);
  EXPECT_DOUBLE_EQ(mid->look.scaleY, 2);
  // Plain numbers: 350 to 10 passes through 180, not through 0.
  EXPECT_DOUBLE_EQ(mid->look.rotation, 180);
  EXPECT_DOUBLE_EQ(mid->look.alpha, 0.75);
  EXPECT_DOUBLE_EQ(mid->look.tintAmount, 0.5);
  // The first key names no colour, so the red of the second applies in full from the start and
  // only the amount grows.
  EXPECT_EQ(mid->look.tint, rt::Color::rgb(0xff0000));

  auto start = s.elementAt(s.layers[0], 1);
  // On the key's own frame the progress is 0 and its look is used as it stands.
  EXPECT_FALSE(start->tweened);
  EXPECT_DOUBLE_EQ(start->look.x, 0);
  auto end = s.elementAt(s.layers[0], 11);
  EXPECT_FALSE(end->tweened);
  EXPECT_EQ(end->keyIndex, 1);
  EXPECT_DOUBLE_EQ(end->look.x, 100);
  EXPECT_DOUBLE_EQ(s.elementAt(s.layers[0], 2)->look.x, 10);
}

TEST_F(KeyTweens, EaseShapesTheProgress) {
  const rt::Symbol& s = load(R"("tween": true, "x": 0, "ease": "quadOut")", R"("x": 100)");
  // Quad out at half time is 1 - 0.5 * 0.5 = 0.75, hence 75 instead of the linear 50.
  EXPECT_DOUBLE_EQ(s.elementAt(s.layers[0], 6)->look.x, 75);
}

TEST_F(KeyTweens, NoTweenTowardAnotherInstance) {
  // The names differ, so the keys are two instances even though both place "dot". The first one
  // holds its look until the second takes over.
  const rt::Symbol& s = load(R"("tween": true, "name": "a", "x": 0)", R"("name": "b", "x": 100)");
  auto mid = s.elementAt(s.layers[0], 6);
  EXPECT_FALSE(mid->tweened);
  EXPECT_DOUBLE_EQ(mid->look.x, 0);
}

TEST_F(KeyTweens, NoTweenWithoutTheFlag) {
  // Both keys are the same instance here, so the missing flag alone keeps x at 0.
  const rt::Symbol& s = load(R"("x": 0)", R"("x": 100)");
  EXPECT_DOUBLE_EQ(s.elementAt(s.layers[0], 6)->look.x, 0);
}

TEST_F(KeyTweens, ShortKeyTweensOverTheWholeGapAndShowsNothingInIt) {
  const rt::Symbol& s = load(R"("tween": true, "x": 0, "duration": 3)", R"("x": 100)");
  // The duration limits how long the element shows, not how fast it moves. Progress is measured
  // over the 10 frames to the next key, so frame 3 is at 2 / 10 of 100. From frame 4 on the layer
  // is empty until frame 11.
  EXPECT_DOUBLE_EQ(s.elementAt(s.layers[0], 3)->look.x, 20);
  EXPECT_FALSE(s.elementAt(s.layers[0], 4));
}

TEST(ClipMarks, LabelsAndStops) {
  rt::Library lib;
  auto errors = loadSnippet(lib, R"({ "symbols": {
    "listed": { "frames": 6, "labels": { "shut": 1, "open": 4 }, "stops": [1, 4] },
    "every": { "frames": 3, "stops": "all" },
    "none": { "frames": 3 } } })");
  ASSERT_TRUE(errors.empty()) << describe(errors);
  const rt::Symbol& listed = *lib.symbol("listed");
  EXPECT_EQ(listed.labels, (std::map<std::string, int>{{"open", 4}, {"shut", 1}}));
  std::vector<bool> stopsListed, stopsEvery, stopsNone;
  // All three clips are asked up to frame 6, though two of them have only 3 frames. This shows
  // that "all" stops on the clip's own frames and not beyond its end.
  for (int f = 1; f <= 6; ++f) {
    stopsListed.push_back(listed.isStopFrame(f));
    stopsEvery.push_back(lib.symbol("every")->isStopFrame(f));
    stopsNone.push_back(lib.symbol("none")->isStopFrame(f));
  }
  EXPECT_EQ(stopsListed, (std::vector<bool>{true, false, false, true, false, false}));
  EXPECT_EQ(stopsEvery, (std::vector<bool>{true, true, true, false, false, false}));
  EXPECT_EQ(stopsNone, std::vector<bool>(6, false));
}

TEST(InlineArt, BecomesNamedArtSymbols) {
  rt::Library lib;
  // The name of inline art is built from the clip, then the layer's or child's name, or its index
  // from 0 if it has none, then the key's frame. The unnamed second layer of lampMC thus gives
  // "lampMC/1/1", and the second frame of doorMC gives "doorMC/0/2".
  auto errors = loadSnippet(lib, R"({ "symbols": {
    "lampMC": { "frames": 4, "layers": [
      { "name": "glow", "maskedBy": "glowMask", "keys": [ { "frame": 3, "svg": "<circle r='5'/>" } ] },
      { "keys": [ { "svg": "<rect width='1' height='1'/>" } ] },
      { "name": "glowMask", "mask": true, "keys": [ { "svg": "<rect width='40' height='40'/>" } ] } ] },
    "doorMC": { "frames": [ [ { "symbol": "lampMC" } ], [ { "svg": "<rect width='8' height='80'/>" } ] ] },
    "panelMC": { "children": [ { "name": "d1", "svg": "<circle r='3'/>" }, { "svg": "<circle r='1'/>" } ] } } })");
  ASSERT_TRUE(errors.empty()) << describe(errors);
  struct Case {
    const char* clip;
    size_t layer;
    int frame;
    const char* name;
  };
  for (const Case& c : {Case{"lampMC", 0, 3, "lampMC/glow/3"}, Case{"lampMC", 1, 1, "lampMC/1/1"},
                        Case{"lampMC", 2, 1, "lampMC/glowMask/1"}, Case{"doorMC", 0, 2, "doorMC/0/2"},
                        Case{"panelMC", 0, 1, "panelMC/d1/1"}, Case{"panelMC", 1, 1, "panelMC/1/1"}}) {
    SCOPED_TRACE(c.name);
    const rt::Symbol& clip = *lib.symbol(c.clip);
    auto fe = clip.elementAt(clip.layers[c.layer], c.frame);
    ASSERT_TRUE(fe);
    // The placement refers to the new symbol by name, just as it would to one written out in the
    // file.
    EXPECT_EQ(fe->placement->symbol, c.name);
    const rt::Symbol* art = lib.symbol(c.name);
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->kind, rt::Symbol::Kind::Art);
    ASSERT_TRUE(art->art);
    EXPECT_FALSE(art->art->items.empty());
    EXPECT_EQ(art->sourceFile, "case.json");
  }
  // The three clips and their six pieces of inline art.
  EXPECT_EQ(lib.symbols().size(), 9u);
}

TEST(ArtFiles, ResolveBesideTheirLibraryFile) {
  rt::Library lib;
  auto errors = rt::loadLibrary(lib, fixture("art"), nullptr);
  ASSERT_TRUE(errors.empty()) << describe(errors);
  const rt::Symbol* shade = lib.symbol("lampShade");
  ASSERT_NE(shade, nullptr);
  ASSERT_TRUE(shade->art);
  rt::Rect b = shade->art->bounds();
  // The bounds show that the drawing itself was read, not merely that its symbol exists.
  EXPECT_DOUBLE_EQ(b.x, 2);
  EXPECT_DOUBLE_EQ(b.w, 16);
}

}  // namespace
