// The renderer over the Cairo canvas: what a frame shows, bitmap caches that
// stay true to the tree, perspective, masks and tints.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <tuple>
#include <utility>

#include "platform/cairo/cairo_canvas.h"
#include "runtime/library.h"
#include "runtime/loader.h"
#include "runtime/render.h"
#include "runtime/runtime.h"

namespace {

rt::ArtPtr rect(double w, double h, uint32_t colour) {
  auto art = std::make_shared<rt::VectorArt>();
  rt::VectorItem it;
  it.path.rect(0, 0, w, h);
  it.fill = rt::Paint::solid(rt::Color::rgb(colour));
  art->items.push_back(it);
  return art;
}

std::shared_ptr<rt::Shape> shapeAt(double x, double y, double w, double h, uint32_t colour) {
  auto s = std::make_shared<rt::Shape>(rect(w, h, colour));
  s->setPosition(x, y);
  return s;
}

// Each one's right brick further right than the one before's.
struct NumberedWall : rt::Clip {
  NumberedWall(const rt::Symbol* s, rt::Library* l) : Clip(s, l) { child("right")->setX(120 + 100 * ++made); }
  static inline int made = 0;
};

class Render : public ::testing::Test {
 protected:
  // A cached view of one plain wall, 400 x 240, on the stage.
  std::shared_ptr<rt::Container> cachedWall() {
    auto wall = std::make_shared<rt::Container>();
    wall->addChild(shapeAt(0, 0, 400, 240, 0x204040));
    wall->setCacheAsBitmap(true);
    rt_.stage().addChild(wall);
    return wall;
  }
  rt::Color frame(int x, int y) {
    canvas.clear({0, 0, 0, 1});
    renderer.render(canvas, rt_.stage(), {});
    return canvas.pixel(x, y);
  }
  static bool near(rt::Color a, rt::Color b, double tolerance = 0.02) {
    return std::abs(a.r - b.r) < tolerance && std::abs(a.g - b.g) < tolerance && std::abs(a.b - b.b) < tolerance;
  }
  rt::Runtime rt_;
  platform::CairoCanvas canvas{800, 480};
  rt::Renderer renderer;
};

// A zoom into a cached view redraws its cache a few times in steps, not on
// every frame; once the zoom stops, one more redraw makes it crisp at the
// scale it stays at.
TEST_F(Render, ACachedViewZoomedRedrawsInStepsAndOnceMoreWhenItHoldsStill) {
  auto wall = cachedWall();
  frame(10, 10);
  int redraws = 0;
  for (int f = 1; f <= 30; ++f) {  // 1x to 1.6x over a second
    wall->setScale(1 + 0.02 * f);
    frame(10, 10);
    redraws += renderer.stats.cacheRedraws;
  }
  EXPECT_LE(redraws, 4) << "quarter-octave steps from 1 to 1.6";
  frame(10, 10);
  EXPECT_EQ(renderer.stats.cacheRedraws, 1) << "held still: drawn at exactly 1.6";
  EXPECT_NEAR(wall->bitmapCache().scale, 1.6, 1e-9);
  frame(10, 10);
  EXPECT_EQ(renderer.stats.cacheRedraws, 0);
}

// A view that jumps to another scale in one frame (a close-up without a zoom)
// is drawn once at it, not once in a step and again when it holds still.
TEST_F(Render, AViewThatJumpsToAScaleIsDrawnOnceAtIt) {
  auto wall = cachedWall();
  frame(10, 10);
  wall->setScale(1.7);
  int redraws = 0;
  for (int f = 0; f < 3; ++f) {
    frame(10, 10);
    redraws += renderer.stats.cacheRedraws;
  }
  EXPECT_EQ(redraws, 1);
  EXPECT_NEAR(wall->bitmapCache().scale, 1.7, 1e-9);
}

// A room cached, with a cached paper of four coloured quarters, each 200 x 120.
std::shared_ptr<rt::Container> quarters() {
  auto paper = std::make_shared<rt::Container>();
  paper->setName("paper");
  paper->addChild(shapeAt(0, 0, 200, 120, 0xaa2222));
  paper->addChild(shapeAt(200, 0, 200, 120, 0x22aa22));
  paper->addChild(shapeAt(0, 120, 200, 120, 0x2222aa));
  paper->addChild(shapeAt(200, 120, 200, 120, 0xaaaa22));
  paper->setCacheAsBitmap(true);
  auto room = std::make_shared<rt::Container>();
  room->addChild(paper);
  room->setCacheAsBitmap(true);
  return room;
}

// Zoomed in far, a room's picture covers what the view sees of it, not all of
// it at that scale, and shows the same; zooming on keeps it to the view.
TEST_F(Render, AViewZoomedFarInPicturesOnlyWhatItSees) {
  auto room = quarters();
  room->setScale(4);  // 1600 x 960 on an 800 x 480 stage
  room->setPosition(-400, -240);  // the middle of the room in the middle of the view
  rt_.stage().addChild(room);
  EXPECT_TRUE(near(frame(200, 120), rt::Color::rgb(0xaa2222)));
  for (auto [x, y, colour] : {std::tuple{600, 120, 0x22aa22u}, {200, 360, 0x2222aau}, {600, 360, 0xaaaa22u}})
    EXPECT_TRUE(near(canvas.pixel(x, y), rt::Color::rgb(colour))) << x << ", " << y;
  const auto pixels = [&] { return room->bitmapCache().image->width() * room->bitmapCache().image->height(); };
  // The view, room around it, and up to a step finer while the zoom moves: the
  // whole room would be four to nine times the view.
  constexpr double kMost = 2.5 * 800 * 480;
  EXPECT_LT(pixels(), kMost) << "not 1600 x 960";
  const auto& paper = room->childAs<rt::Container>("paper")->bitmapCache();
  EXPECT_LE(paper.image->width() * paper.image->height(), 1.02 * pixels()) << "the paper inside it as large as the room's picture";
  for (int f = 1; f <= 20; ++f) {
    const double scale = 4 + 0.1 * f;
    room->setScale(scale);
    room->setPosition(400 - 200 * scale, 240 - 120 * scale);  // zooming on the middle
    EXPECT_TRUE(near(frame(200, 120), rt::Color::rgb(0xaa2222))) << "at " << scale;
    EXPECT_LT(pixels(), kMost) << "at " << scale;
  }
}

// A large picture sliding across the view at one scale is redrawn as a whole
// when it first leaves what was pictured, and never again on its way.
TEST_F(Render, ALargePictureSlidingAcrossTheViewIsPicturedWholeOnce) {
  auto room = quarters();
  room->setScale(3);  // 1200 x 720
  rt_.stage().addChild(room);
  frame(0, 0);
  int framesRedrawn = 0;
  for (int f = 1; f <= 40; ++f) {
    room->setX(-10.0 * f);
    EXPECT_TRUE(near(frame(10, 10), rt::Color::rgb(0xaa2222))) << "frame " << f;
    framesRedrawn += renderer.stats.cacheRedraws > 0;
  }
  EXPECT_LE(framesRedrawn, 1);
  EXPECT_TRUE(near(canvas.pixel(790, 10), rt::Color::rgb(0x22aa22))) << "the far side came in whole";
}

// A wall seen again is built anew from the same art, and a zoom into a close-up
// comes back to the scale it left: neither is rasterised a second time. What
// changed while away is drawn afresh at every scale.
TEST_F(Render, PicturesAreKeptForTheWayBackUntilTheirObjectChanges) {
  auto art = rect(400, 240, 0x336699);
  auto first = std::make_shared<rt::Shape>(art);
  first->setCacheAsBitmap(true);
  rt_.stage().addChild(first);
  frame(10, 10);
  EXPECT_EQ(renderer.stats.cacheRedraws, 1);
  rt_.stage().removeChild(first.get());
  first.reset();
  auto again = std::make_shared<rt::Shape>(art);
  again->setCacheAsBitmap(true);
  rt_.stage().addChild(again);
  EXPECT_TRUE(near(frame(10, 10), rt::Color::rgb(0x336699)));
  EXPECT_EQ(renderer.stats.cacheRedraws, 0) << "a new shape of the same art";
  rt_.stage().removeChild(again.get());

  auto view = std::make_shared<rt::Container>();
  auto inside = shapeAt(0, 0, 400, 240, 0x204040);
  view->addChild(inside);
  view->setCacheAsBitmap(true);
  rt_.stage().addChild(view);
  const std::pair<double, int> there[] = {{1, 1}, {2, 1}, {2, 0}, {1, 0}, {2, 0}, {1, 0}};
  for (auto [scale, redraws] : there) {
    view->setScale(scale);
    EXPECT_TRUE(near(frame(10, 10), rt::Color::rgb(0x204040)));
    EXPECT_EQ(renderer.stats.cacheRedraws, redraws) << "at " << scale;
  }
  inside->setArt(rect(400, 240, 0xaa2222));
  for (double scale : {1.0, 2.0}) {
    view->setScale(scale);
    EXPECT_TRUE(near(frame(10, 10), rt::Color::rgb(0xaa2222))) << "at " << scale;
    EXPECT_EQ(renderer.stats.cacheRedraws, 1) << "changed: no picture of it is good at " << scale;
  }
}

// A room builds its walls anew from the library each time the player comes
// back to them: a clip as the library made it finds the picture of the one
// before, and one changed since, or of a class of its own, never does.
TEST_F(Render, AClipAsTheLibraryMadeItFindsThePictureOfItsLikes) {
  const auto errors = rt::loadLibraryText(rt_.library(), R"({"symbols": {
    "brick": {"svg": "<rect width='100' height='60' fill='#336699'/>"},
    "wall": {"children": [{"symbol": "brick"}, {"symbol": "brick", "name": "right", "x": 120}], "cache": true}}})",
                                          ".", "case.json", nullptr);
  ASSERT_TRUE(errors.empty());
  const rt::Color blue = rt::Color::rgb(0x336699), black{0, 0, 0, 1};
  auto show = [&](const rt::ClipPtr& wall) {
    rt_.stage().removeChildren();
    rt_.stage().addChild(wall);
    return wall;
  };
  show(rt_.library().makeClip("wall"));
  frame(10, 10);
  EXPECT_EQ(renderer.stats.cacheRedraws, 1);
  show(rt_.library().makeClip("wall"));
  EXPECT_TRUE(near(frame(130, 10), blue));
  EXPECT_EQ(renderer.stats.cacheRedraws, 0) << "built again as it was";

  auto moved = show(rt_.library().makeClip("wall"));
  moved->child("right")->setX(300);
  EXPECT_TRUE(near(frame(130, 10), black)) << "its own picture, not its likes'";
  EXPECT_TRUE(near(frame(310, 10), blue));
  show(rt_.library().makeClip("wall"));
  EXPECT_TRUE(near(frame(130, 10), blue)) << "the change left its likes' picture alone";
  EXPECT_EQ(renderer.stats.cacheRedraws, 0);

  // A class bound to the symbol may make each of its instances differently.
  rt_.library().bindClass<NumberedWall>("wall");
  for (int x : {230, 330}) {
    show(rt_.library().makeClip("wall"));
    EXPECT_TRUE(near(frame(x, 10), blue)) << x;
    EXPECT_EQ(renderer.stats.cacheRedraws, 1) << x;
  }
}

// A turn leaves from the resting picture of a plane and comes back to it: the
// plane is not rasterised again on the way, though its near side grows.
TEST_F(Render, ATurnThatComesBackToRestDrawsThePlaneOnce) {
  auto wall = std::make_shared<rt::Container>();
  wall->addChild(shapeAt(-300, -180, 600, 360, 0x557744));
  wall->setCacheAsBitmap(true);
  wall->setPosition(400, 240);
  wall->setRotationX(-5);
  rt_.stage().addChild(wall);
  frame(400, 240);
  EXPECT_EQ(renderer.stats.cacheRedraws, 1);
  int redraws = 0;
  for (int f = 1; f <= 30; ++f) {
    wall->setRotationY(-30 * std::sin(f / 30.0 * 3.14159265358979));
    EXPECT_TRUE(near(frame(400, 240), rt::Color::rgb(0x557744))) << "frame " << f;
    redraws += renderer.stats.cacheRedraws;
  }
  EXPECT_EQ(redraws, 0);
}

// Through a turn the level slides on the room's walls: the room's picture is
// redrawn every frame, into the pixels it had while what is seen stays inside
// them, not into fresh memory each frame (a page fault a 4 KB page).
TEST_F(Render, ATurningPlaneWhoseContentMovesIsRedrawnIntoItsOwnPixels) {
  auto wall = std::make_shared<rt::Container>();
  wall->addChild(shapeAt(-800, -500, 1600, 1000, 0x557744));  // larger than the view: pictured as seen
  auto level = shapeAt(-50, -50, 100, 100, 0xddcc22);
  wall->addChild(level);
  wall->setCacheAsBitmap(true);
  wall->setPosition(400, 240);
  wall->setRotationX(-5);
  rt_.stage().addChild(wall);
  frame(400, 240);
  std::set<std::pair<int, int>> sizes;
  for (int f = 1; f <= 20; ++f) {
    wall->setRotationY(-0.5 * f);
    level->setX(-50 + 2 * f);
    EXPECT_TRUE(near(frame(400, 240), rt::Color::rgb(0xddcc22))) << "frame " << f;
    EXPECT_EQ(renderer.stats.cacheRedraws, 1) << "frame " << f;
    sizes.insert(wall->bitmapCache().pixels);
  }
  EXPECT_LE(sizes.size(), 2u) << "pictures of as many sizes";
}

TEST_F(Render, CachedSubtreeMatchesTheTreeAndRedrawsOnlyWhenItChanges) {
  auto wall = std::make_shared<rt::Container>();
  wall->addChild(shapeAt(0, 0, 800, 480, 0x204040));
  auto lamp = shapeAt(100, 100, 50, 50, 0xffcc00);
  wall->addChild(lamp);
  wall->setCacheAsBitmap(true);
  rt_.stage().addChild(wall);

  EXPECT_TRUE(near(frame(120, 120), rt::Color::rgb(0xffcc00)));
  EXPECT_EQ(renderer.stats.cacheRedraws, 1);
  frame(120, 120);
  EXPECT_EQ(renderer.stats.cacheRedraws, 0) << "a steady frame composites the cache";
  EXPECT_EQ(renderer.stats.cacheHits, 1);

  lamp->setX(300);  // a change deep inside the cached subtree
  EXPECT_TRUE(near(frame(120, 120), rt::Color::rgb(0x204040)));
  EXPECT_TRUE(near(canvas.pixel(320, 120), rt::Color::rgb(0xffcc00)));
  EXPECT_EQ(renderer.stats.cacheRedraws, 1);

  wall->setX(10);  // moving the cached object itself keeps its cache
  frame(0, 0);
  EXPECT_EQ(renderer.stats.cacheRedraws, 0);
  EXPECT_TRUE(near(canvas.pixel(5, 240), {0, 0, 0, 1}));
}

TEST_F(Render, ACachedSubtreeThatGrowsKeepsAllOfItsPicture) {
  auto sign = std::make_shared<rt::Container>();
  sign->addChild(shapeAt(0, 0, 200, 100, 0x204040));
  auto lamp = shapeAt(50, 20, 40, 40, 0xffcc00);
  sign->addChild(lamp);
  sign->setCacheAsBitmap(true);
  rt_.stage().addChild(sign);
  frame(0, 0);
  EXPECT_DOUBLE_EQ(rt_.stage().localBounds().right(), 200);

  lamp->setPosition(400, 300);  // far outside the box the picture was made for
  EXPECT_DOUBLE_EQ(rt_.stage().localBounds().right(), 440) << "a changed subtree measures itself anew";
  EXPECT_TRUE(near(frame(420, 320), rt::Color::rgb(0xffcc00)));
  EXPECT_EQ(renderer.stats.cacheRedraws, 1);
  EXPECT_DOUBLE_EQ(rt_.stage().localBounds().right(), 440);
  EXPECT_TRUE(near(frame(420, 320), rt::Color::rgb(0xffcc00))) << "the steady frame keeps the grown picture";
  EXPECT_EQ(renderer.stats.cacheRedraws, 0);
  EXPECT_TRUE(near(canvas.pixel(20, 20), rt::Color::rgb(0x204040)));
}

TEST_F(Render, ACacheRedrawnAtItsSizeRepaintsItsOwnImage) {
  auto sign = std::make_shared<rt::Container>();
  sign->addChild(shapeAt(0, 0, 200, 100, 0x204040));
  auto lamp = shapeAt(20, 20, 40, 40, 0xffcc00);
  sign->addChild(lamp);
  sign->setCacheAsBitmap(true);
  rt_.stage().addChild(sign);
  frame(0, 0);
  const rt::Image* first = sign->bitmapCache().image.get();
  const int firstWidth = first->width();

  lamp->setX(120);  // within the picture's box: the same size of image
  EXPECT_TRUE(near(frame(140, 40), rt::Color::rgb(0xffcc00)));
  EXPECT_TRUE(near(canvas.pixel(40, 40), rt::Color::rgb(0x204040))) << "nothing of the lamp's old place is left";
  EXPECT_EQ(renderer.stats.cacheRedraws, 1);
  EXPECT_EQ(sign->bitmapCache().image.get(), first);

  lamp->setPosition(400, 300);  // the box grows: a larger image
  EXPECT_TRUE(near(frame(420, 320), rt::Color::rgb(0xffcc00)));
  EXPECT_GT(sign->bitmapCache().image->width(), firstWidth);
}

TEST_F(Render, CachingOnAndOffGiveTheSamePicture) {
  auto wall = std::make_shared<rt::Container>();
  wall->addChild(shapeAt(0, 0, 300, 200, 0x335577));
  auto tilted = shapeAt(60, 40, 80, 30, 0xeeddaa);
  tilted->setRotation(20);
  wall->addChild(tilted);
  wall->setPosition(100, 50);
  rt_.stage().addChild(wall);
  std::vector<rt::Color> plain;
  for (int x = 100; x < 400; x += 7) plain.push_back(frame(x, 120));
  wall->setCacheAsBitmap(true);
  // The cache is resampled at a fractional offset: edges may soften a little.
  size_t i = 0;
  for (int x = 100; x < 400; x += 7, ++i) EXPECT_TRUE(near(frame(x, 120), plain[i], 0.15)) << "at x " << x;
}

TEST_F(Render, PerspectiveWallIsDrawnThroughItsProjection) {
  auto wall = std::make_shared<rt::Container>();
  wall->addChild(shapeAt(-200, -150, 400, 300, 0xcc3333));
  wall->setPosition(400, 240);
  wall->setRotationY(40);
  rt_.stage().addChild(wall);
  rt::Point farTop = wall->localToGlobal({-190, -140});
  rt::Point nearTop = wall->localToGlobal({190, -140});
  EXPECT_TRUE(near(frame(static_cast<int>(farTop.x), static_cast<int>(farTop.y)), rt::Color::rgb(0xcc3333)));
  EXPECT_TRUE(near(canvas.pixel(static_cast<int>(nearTop.x), static_cast<int>(nearTop.y)), rt::Color::rgb(0xcc3333)));
  // Above the far edge's top corner, but inside the flat wall's box: empty now.
  rt::Point farCorner = wall->localToGlobal({-200, -150});
  EXPECT_TRUE(near(canvas.pixel(static_cast<int>(farCorner.x) + 2, static_cast<int>(farCorner.y) - 6), {0, 0, 0, 1}));
}

// A see-through plane in 3D is mixed once over what lies under it, turned
// about one axis (in strips) or two (through its perspective).
TEST_F(Render, AFadedPlaneInDepthIsMixedOnceWhereItLies) {
  auto wall = std::make_shared<rt::Container>();
  wall->addChild(shapeAt(-150, -100, 300, 200, 0xff0000));
  wall->setPosition(400, 240);
  wall->setAlpha(0.5);
  rt_.stage().addChild(wall);
  for (auto [turn, lean] : {std::pair{0.0, 25.0}, std::pair{20.0, -10.0}}) {
    wall->setRotationY(turn);
    wall->setRotationX(lean);
    EXPECT_TRUE(near(frame(400, 240), {0.5, 0, 0, 1}, 0.03)) << "turned " << turn << ", leaned " << lean;
    EXPECT_TRUE(near(canvas.pixel(400, 20), {0, 0, 0, 1})) << "above it";
  }
}

TEST_F(Render, MaskShowsOnlyWhereTheMaskCovers) {
  auto box = shapeAt(0, 0, 200, 200, 0x00ff00);
  auto mask = shapeAt(50, 50, 20, 20, 0xffffff);
  rt_.stage().addChild(box);
  rt_.stage().addChild(mask);
  box->setMask(mask);
  EXPECT_TRUE(near(frame(60, 60), rt::Color::rgb(0x00ff00)));
  EXPECT_TRUE(near(canvas.pixel(10, 10), {0, 0, 0, 1}));
  EXPECT_TRUE(near(canvas.pixel(100, 100), {0, 0, 0, 1})) << "the mask itself is not drawn";
}

TEST_F(Render, TintAndAlphaMixColours) {
  auto box = shapeAt(0, 0, 100, 100, 0xff0000);
  rt_.stage().addChild(box);
  box->setTint(rt::Color::rgb(0x0000ff), 0.5);
  EXPECT_TRUE(near(frame(50, 50), {0.5, 0, 0.5, 1}));
  box->setTint({}, 0);
  box->setAlpha(0.5);
  EXPECT_TRUE(near(frame(50, 50), {0.5, 0, 0, 1}));
  box->setVisible(false);
  EXPECT_TRUE(near(frame(50, 50), {0, 0, 0, 1}));
}

TEST_F(Render, AGlowRingsWhatTheObjectDrawsAndLeavesItsPictureAlone) {
  auto box = std::make_shared<rt::Container>();
  box->setPosition(100, 100);
  box->addChild(shapeAt(0, 0, 100, 100, 0x4080c0));
  auto glass = shapeAt(400, 100, 100, 100, 0x4080c0);
  glass->setAlpha(0.5);  // see-through: the halo must not show through it
  for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(box.get()), static_cast<rt::DisplayObject*>(glass.get())}) {
    o->setCacheAsBitmap(true);
    rt_.stage().addChild(o->self());
  }
  const rt::Color glassInside = frame(450, 150);
  const rt::Color amber = rt::Color::rgb(0xffc040);
  for (rt::DisplayObject* o : {static_cast<rt::DisplayObject*>(box.get()), static_cast<rt::DisplayObject*>(glass.get())})
    o->setGlow(rt::Glow{amber, 6, 1});

  EXPECT_TRUE(near(frame(450, 150), glassInside)) << "the object's own picture is unchanged";
  EXPECT_TRUE(near(canvas.pixel(150, 150), rt::Color::rgb(0x4080c0)));
  EXPECT_TRUE(near(canvas.pixel(98, 150), amber, 0.05)) << "close to the edge the halo is full";
  EXPECT_TRUE(near(canvas.pixel(150, 98), amber, 0.05)) << "all round";
  const rt::Color fading = canvas.pixel(204, 150);
  EXPECT_GT(fading.r, 0.05) << "it fades within its radius";
  EXPECT_LT(fading.r, 0.9);
  EXPECT_TRUE(near(canvas.pixel(208, 150), {0, 0, 0, 1})) << "and ends there";

  frame(0, 0);
  EXPECT_EQ(renderer.stats.cacheRedraws, 0) << "a steady glow composites what it made";
  box->setGlow(std::nullopt);
  EXPECT_TRUE(near(frame(98, 150), {0, 0, 0, 1}));
  EXPECT_EQ(renderer.stats.cacheRedraws, 0) << "the object's cache outlives its glow";
}

TEST_F(Render, AGlowFollowsAnObjectThatIsNotCachedAndDropsItsPictureAfter) {
  auto arrow = shapeAt(300, 200, 40, 40, 0xf0f0f0);
  rt_.stage().addChild(arrow);
  arrow->setGlow(rt::Glow{rt::Color::rgb(0xffc040), 4, 1});
  EXPECT_TRUE(near(frame(299, 220), rt::Color::rgb(0xffc040), 0.05));
  arrow->setX(400);  // moved: the halo goes with it
  EXPECT_TRUE(near(frame(299, 220), {0, 0, 0, 1}));
  EXPECT_TRUE(near(canvas.pixel(399, 220), rt::Color::rgb(0xffc040), 0.05));
  arrow->setGlow(std::nullopt);
  EXPECT_EQ(arrow->bitmapCache().image, nullptr);
}

}  // namespace

namespace {

// The window's frame: ticks, then a render unless the stage is as it was drawn.
bool windowFrame(rt::Runtime& r, rt::Renderer& renderer, platform::CairoCanvas& canvas) {
  r.tick();
  if (renderer.skipUnchanged(r.stage())) return false;
  canvas.clear({0, 0, 0, 1});
  renderer.render(canvas, r.stage(), {});
  return true;
}

}  // namespace

// A still stage is drawn once; every change anywhere under it, inside a cached
// subtree too, brings one render back, and the skipped frames are counted.
TEST_F(Render, AnUnchangedStageIsNotRenderedAgainAndEveryChangeIsDrawnOnce) {
  auto room = std::make_shared<rt::Container>();
  room->setCacheAsBitmap(true);
  auto deep = std::make_shared<rt::Container>();
  auto sign = shapeAt(10, 10, 40, 20, 0x3080ff);
  deep->addChild(sign);
  room->addChild(deep);
  auto label = std::make_shared<rt::TextField>();
  rt_.stage().addChild(room);
  rt_.stage().addChild(label);

  EXPECT_TRUE(windowFrame(rt_, renderer, canvas)) << "the first frame is drawn";
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(windowFrame(rt_, renderer, canvas)) << "still frame " << i;
  EXPECT_EQ(renderer.skippedRenders, 5);
  EXPECT_TRUE(near(canvas.pixel(20, 20), rt::Color::rgb(0x3080ff))) << "a skipped frame leaves the picture";

  const std::pair<const char*, std::function<void()>> changes[] = {
      {"a shape deep in a cached view moves", [&] { sign->setX(100); }},
      {"a child is added under it", [&] { deep->addChild(shapeAt(0, 0, 5, 5, 0xff0000)); }},
      {"a text changes", [&] { label->setText("ready"); }},
      {"a view is hidden", [&] { room->setVisible(false); }},
      {"a line is drawn at run time", [&] { sign->lineTo(5, 5); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    EXPECT_TRUE(windowFrame(rt_, renderer, canvas)) << what;
    EXPECT_FALSE(windowFrame(rt_, renderer, canvas)) << what << ", then still";
  }
  label->setText("ready");
  room->setVisible(false);
  EXPECT_FALSE(windowFrame(rt_, renderer, canvas)) << "setting what is already so changes nothing";

  // A running tween changes the stage on every tick until it ends.
  room->setVisible(true);
  rt_.tweens().to(sign, 0.2, {{"x", 200}});
  int drawn = 0;
  for (int i = 0; i < 30; ++i) drawn += windowFrame(rt_, renderer, canvas);
  EXPECT_GE(drawn, 6);
  EXPECT_LE(drawn, 8);
}

// A mover (a drifting particle, a level sliding over its walls) is drawn over
// the picture of the cached room it is in, where the tree puts it, flat and
// seen in depth: its moves redraw no picture of the room, only the stage.
TEST_F(Render, AMoverIsDrawnOverItsCachedRoomWhereItIsAndRedrawsNoPicture) {
  for (const double turn : {0.0, 20.0}) {
    SCOPED_TRACE(turn);
    rt::Runtime r;
    rt::Renderer renderer;
    platform::CairoCanvas canvas{800, 480};
    auto room = std::make_shared<rt::Container>();
    room->setCacheAsBitmap(true);
    room->addChild(shapeAt(0, 0, 600, 300, 0x3080ff));
    auto level = std::make_shared<rt::Container>();
    level->setPosition(40, 30);
    auto fluff = shapeAt(0, 0, 30, 30, 0xff2000);
    fluff->setAboveCache(true);
    level->addChild(fluff);
    room->addChild(level);
    room->setPosition(100, 90);
    room->setRotationY(turn);
    r.stage().addChild(room);
    ASSERT_TRUE(windowFrame(r, renderer, canvas));

    for (const double x : {60.0, 120.0, 300.0}) {
      fluff->setX(x);
      fluff->setRotation(x / 10);
      EXPECT_TRUE(windowFrame(r, renderer, canvas)) << "the stage shows the move";
      EXPECT_LE(renderer.stats.cacheRedraws, turn == 0 ? 0 : 1) << "at most the mover's own small picture";
      const rt::Point middle = fluff->localToGlobal({15, 15});
      EXPECT_TRUE(near(canvas.pixel(static_cast<int>(middle.x), static_cast<int>(middle.y)), rt::Color::rgb(0xff2000)))
          << "over the room at " << x;
      const rt::Point before = fluff->localToGlobal({-40, 15});
      EXPECT_TRUE(near(canvas.pixel(static_cast<int>(before.x), static_cast<int>(before.y)), rt::Color::rgb(0x3080ff)))
          << "the room's picture beside it";
    }
    // An ordinary child again, it is drawn into the room's picture.
    fluff->setAboveCache(false);
    EXPECT_TRUE(windowFrame(r, renderer, canvas));
    EXPECT_GE(renderer.stats.cacheRedraws, 1);
    const rt::Point middle = fluff->localToGlobal({15, 15});
    EXPECT_TRUE(near(canvas.pixel(static_cast<int>(middle.x), static_cast<int>(middle.y)), rt::Color::rgb(0xff2000)));
  }
}
