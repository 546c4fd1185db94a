// The display list: hit tests against visible shapes, pointer dispatch, stage
// and local coordinates, perspective.
#include <gtest/gtest.h>

#include "runtime/runtime.h"

namespace {

// Builds small trees of square shapes and checks what the display list reports about them: which
// object a point hits, who hears an event, and where a point lands on the stage. A typical tree
// starts in square(), which makes the art, and boxAt(), which wraps it in a named container; a
// test then hangs it on the stage of its fixture's runtime. Questions go in through the stage or
// the object itself, and answers are compared as object addresses, numbers or a log of strings
// that listeners append to. That log's order matters, since it shows the order of dispatch. The
// key name and angle tests need no stage.
rt::ArtPtr square(double size, bool stroked = false) {
  auto art = std::make_shared<rt::VectorArt>();
  rt::VectorItem it;
  it.path.rect(0, 0, size, size);
  // The outline is 4 wide and centred on the path, so it reaches 2 inside and 2 outside the
  // square. Without a fill the middle stays empty, which the stroke tests rely on.
  if (stroked) {
    it.stroke = rt::Paint::solid({0, 0, 0, 1});
    it.strokeStyle.width = 4;
  } else {
    it.fill = rt::Paint::solid({1, 1, 1, 1});
  }
  art->items.push_back(it);
  return art;
}

// The name goes on the container and the shape inside stays unnamed, so a hit on the shape has to
// be reported as its container for the tests to find the name. The square starts at the
// container's origin: boxAt("high", 50, 50) covers 50 to 150 both ways.
std::shared_ptr<rt::Container> boxAt(std::string name, double x, double y, double size = 100) {
  auto c = std::make_shared<rt::Container>();
  c->setName(std::move(name));
  c->setPosition(x, y);
  c->addChild(std::make_shared<rt::Shape>(square(size)));
  return c;
}

// Google Test makes a new fixture object for each test, so the runtime and its stage start empty
// and nothing added in one test is there in the next.
class Display : public ::testing::Test {
 protected:
  rt::Runtime rt_;
  rt::Stage& stage() { return rt_.stage(); }
};

TEST_F(Display, TopmostShapeTakesThePointerAndHiddenThingsDoNot) {
  auto low = boxAt("low", 0, 0);
  auto high = boxAt("high", 50, 50);
  stage().addChild(low);
  stage().addChild(high);
  // The boxes cover 0 to 100 and 50 to 150. At 75, 75 they overlap and the one added later wins;
  // 25 lies only in low, 140 only in high, and 300 in neither.
  struct Case {
    rt::Point p;
    const char* target;
  } cases[] = {{{25, 25}, "low"}, {{75, 75}, "high"}, {{140, 140}, "high"}, {{300, 300}, "stage"}};
  for (auto c : cases) {
    auto* t = stage().targetAt(c.p);
    // Either no target or the stage itself counts as a miss, since both read as "stage" here.
    EXPECT_EQ(t ? t->name() : "stage", c.target) << c.p.x << "," << c.p.y;
  }
  high->setAlpha(0);
  EXPECT_EQ(stage().targetAt({75, 75}), high.get()) << "alpha 0 still hits";
  high->setVisible(false);
  EXPECT_EQ(stage().targetAt({75, 75}), low.get());
  auto outer = std::make_shared<rt::Container>();
  outer->addChild(high);
  // High is made visible again so that only the hidden parent can be what keeps it from being hit.
  high->setVisible(true);
  stage().addChild(outer);
  outer->setVisible(false);
  EXPECT_FALSE(high->hitTestPoint({75, 75})) << "inside a hidden parent";
  EXPECT_EQ(stage().targetAt({75, 75}), low.get());
}

TEST_F(Display, StrokesHitWithinTheirWidthOnly) {
  auto c = std::make_shared<rt::Container>();
  c->addChild(std::make_shared<rt::Shape>(square(100, true)));
  stage().addChild(c);
  // The outline reaches 2 to each side of the edge at x 0: x 1 is within it, while x -5 is 5 away
  // and misses.
  EXPECT_TRUE(c->hitTestPoint({1, 50}));
  EXPECT_FALSE(c->hitTestPoint({50, 50})) << "an unfilled outline has no inside";
  EXPECT_FALSE(c->hitTestPoint({-5, 50}));
}

TEST_F(Display, MasksLimitHitsAndBitmapsLetPressesThrough) {
  auto box = boxAt("box", 0, 0);
  auto mask = std::make_shared<rt::Shape>(square(20));
  // The mask covers 40 to 60 both ways. The point 50, 50 is in both box and mask; 10, 10 is in the
  // box alone and so must miss.
  mask->setPosition(40, 40);
  stage().addChild(box);
  stage().addChild(mask);
  box->setMask(mask);
  EXPECT_TRUE(box->hitTestPoint({50, 50}));
  EXPECT_FALSE(box->hitTestPoint({10, 10}));
  EXPECT_EQ(stage().targetAt({50, 50}), box.get()) << "the mask itself is not a target";

  auto data = std::make_shared<rt::BitmapData>(rt::BitmapData{800, 480});
  // Added last and covering the whole 800 x 480, the bitmap lies over the box at the tested point,
  // yet the box must still be the target.
  stage().addChild(std::make_shared<rt::Bitmap>(data));
  EXPECT_EQ(stage().targetAt({50, 50}), box.get()) << "a black layer takes no pointer input";
}

TEST_F(Display, PointerEventsBubbleFromTargetToStage) {
  auto parent = boxAt("parent", 0, 0);
  auto child = boxAt("child", 10, 10, 20);
  parent->addChild(child);
  stage().addChild(parent);
  std::vector<std::string> seen;
  // Logs who heard the event and whom it names as target. While the event bubbles the listener
  // changes but the target does not, hence "parent:child".
  auto note = [&](const char* who) { return [&seen, who](rt::Event& e) { seen.push_back(std::string(who) + ":" + e.target->name()); }; };
  child->addEventListener(rt::EventType::MouseUp, note("child"));
  parent->addEventListener(rt::EventType::MouseUp, note("parent"));
  stage().addEventListener(rt::EventType::MouseUp, note("stage"));
  stage().pointerUp({15, 15});
  EXPECT_EQ(seen, (std::vector<std::string>{"child:child", "parent:child", "stage:child"}));
  EXPECT_EQ(stage().pointer().x, 15);

  seen.clear();
  // With its children closed to the mouse, the parent becomes the target of the same press point
  // and the child's listener is not called at all.
  parent->setMouseChildren(false);
  stage().pointerUp({15, 15});
  EXPECT_EQ(seen, (std::vector<std::string>{"parent:parent", "stage:parent"}));
}

TEST_F(Display, ListenerRemovingItselfAndItsObjectDuringDispatch) {
  auto box = boxAt("box", 0, 0);
  stage().addChild(box);
  int calls = 0;
  // Declared ahead of the first listener, which captures it by reference: the id is only known
  // once the second listener is added, but it must be set before the press.
  rt::ListenerId second = 0;
  box->addEventListener(rt::EventType::MouseDown, [&](rt::Event&) {
    ++calls;
    box->removeEventListener(second);
    stage().removeChild(box.get());
    box.reset();  // the stage holds the chain alive until dispatch ends
  });
  second = box->addEventListener(rt::EventType::MouseDown, [&](rt::Event&) { ++calls; });
  stage().pointerDown({5, 5});
  // One call proves that a listener removed during a dispatch is skipped in that same dispatch,
  // even though it was registered when the event began.
  EXPECT_EQ(calls, 1);
}

TEST_F(Display, StageAndLocalCoordinatesRoundTrip) {
  auto outer = boxAt("outer", 100, 50);
  outer->setRotation(90);
  outer->setScale(2);
  auto inner = boxAt("inner", 10, 0);
  outer->addChild(inner);
  stage().addChild(outer);
  // Worked from the inside out: 5, 0 in inner is 15, 0 in outer; scaled by 2 it is 30, 0; turned
  // by 90 degrees it points down as 0, 30; moved by 100, 50 it lands on 100, 80.
  rt::Point g = inner->localToGlobal({5, 0});
  EXPECT_NEAR(g.x, 100, 1e-9);
  EXPECT_NEAR(g.y, 80, 1e-9);
  auto back = inner->globalToLocal(g);
  // The inverse may have no answer, so the result is tested before it is read.
  ASSERT_TRUE(back);
  EXPECT_NEAR(back->x, 5, 1e-9);
  EXPECT_NEAR(back->y, 0, 1e-9);
}

TEST_F(Display, PerspectiveTurnsAWallAboutItsVerticalAxis) {
  // A wall rotated about its own vertical centre line: the edge that swings
  // toward the viewer grows, the far edge shrinks, the axis stays put.
  auto wall = std::make_shared<rt::Container>();
  auto art = std::make_shared<rt::Shape>(square(200));
  // Centres the 200 square on the container's origin, so that the turn is about the middle of the
  // wall and not its left edge.
  art->setPosition(-100, -100);
  wall->addChild(art);
  wall->setPosition(400, 240);
  stage().addChild(wall);
  rt::Point axisBefore = wall->localToGlobal({0, -100});
  wall->setRotationY(30);
  rt::Point axis = wall->localToGlobal({0, -100});
  EXPECT_NEAR(axis.x, axisBefore.x, 1e-6);
  EXPECT_NEAR(axis.y, axisBefore.y, 1e-6);
  // Both edges measure 200 before the turn. The limits of 199.5 and 200.5 ask for a real change in
  // size, more than rounding could give.
  double leftHeight = wall->localToGlobal({-100, 100}).y - wall->localToGlobal({-100, -100}).y;
  double rightHeight = wall->localToGlobal({100, 100}).y - wall->localToGlobal({100, -100}).y;
  EXPECT_LT(leftHeight, 199.5) << "rotating by +30 takes the left edge away";
  EXPECT_GT(rightHeight, 200.5) << "and brings the right edge nearer";
  // Hits follow the projected shape.
  rt::Point nearCorner = wall->localToGlobal({-95, -95});
  // The point is 5 in from the top left corner, clear of the edge itself. It is projected to the
  // stage, hit there, and then brought back through the inverse to the same local x.
  EXPECT_TRUE(wall->hitTestPoint(nearCorner));
  auto local = wall->globalToLocal(nearCorner);
  ASSERT_TRUE(local);
  EXPECT_NEAR(local->x, -95, 1e-6);
  wall->setRotationY(90);
  EXPECT_FALSE(wall->hitTestPoint({400, 240})) << "edge-on: nothing to hit";
}

TEST_F(Display, LinesDrawnAtRunTimeAreHitAlongTheirWidth) {
  auto holder = std::make_shared<rt::Container>();
  auto pen = std::make_shared<rt::Shape>();
  holder->addChild(pen);
  stage().addChild(holder);
  // A width of 6 reaches 3 to each side of the line. At y 10, the point at y 12 is hit and the one
  // at y 20 is not; on the later piece down x 110, the point at x 108 is hit.
  pen->lineStyle(6, {1, 1, 1, 1});
  pen->moveTo(10, 10);
  pen->lineTo(110, 10);
  EXPECT_TRUE(holder->hitTestPoint({60, 12}));
  EXPECT_FALSE(holder->hitTestPoint({60, 20}));
  pen->lineTo(110, 110);  // appended to the same stroke
  EXPECT_TRUE(holder->hitTestPoint({108, 60}));
  pen->clearGraphics();
  EXPECT_FALSE(holder->hitTestPoint({60, 12}));
}

// A shape's art is measured once; a new art and lines drawn at run time are measured anew.
TEST_F(Display, AShapeMeasuresItsNewArtAndItsLines) {
  auto shape = std::make_shared<rt::Shape>(square(100, true));
  // 100 plus half the stroke's width of 4 gives 102.
  EXPECT_DOUBLE_EQ(shape->localBounds().right(), 102) << "the stroke's half width outside";
  shape->setArt(square(300));
  EXPECT_DOUBLE_EQ(shape->localBounds().right(), 300);
  shape->lineStyle(2, {1, 1, 1, 1});
  shape->moveTo(0, 0);
  shape->lineTo(500, 0);
  // The line ends at 500 and its half width adds 1. It reaches past the art's 300, so the bounds
  // must take in the drawn lines as well as the art.
  EXPECT_DOUBLE_EQ(shape->localBounds().right(), 501);
}

TEST_F(Display, FocusEventsReachListenersOnTheStageOnly) {
  auto onStage = boxAt("on", 0, 0);
  auto offStage = boxAt("off", 0, 0);
  stage().addChild(onStage);
  std::vector<std::string> seen;
  // The list mixes a stage and containers, so each is cast to their common base. The expected log
  // also fixes the order: the stage hears each event before its child does.
  for (auto* o : {static_cast<rt::DisplayObject*>(&stage()), static_cast<rt::DisplayObject*>(onStage.get()),
                  static_cast<rt::DisplayObject*>(offStage.get())}) {
    o->addEventListener(rt::EventType::Deactivate, [&seen, o](rt::Event&) { seen.push_back(o->name() + " off"); });
    o->addEventListener(rt::EventType::Activate, [&seen, o](rt::Event&) { seen.push_back(o->name() + " on"); });
  }
  stage().deactivate();
  stage().activate();
  EXPECT_EQ(seen, (std::vector<std::string>{"stage off", "on off", "stage on", "on on"}));
}

TEST_F(Display, APlaneFacingAwayInsideATurnedRoomTakesNoHits) {
  auto room = std::make_shared<rt::Container>();
  room->setPosition(400, 240);
  room->setRotationX(-5);  // the room leans: its branch is projected
  auto side = boxAt("side", -300, -50);
  side->setRotationY(100);  // a side wall seen from behind
  room->addChild(side);
  stage().addChild(room);
  rt::Point onSide{150, 240};
  EXPECT_NE(stage().targetAt(onSide), side.get());
  side->setRotationY(30);  // facing the viewer again
  // The projected place of the side's middle is asked for, not worked out by hand, because both
  // the side's turn and the room's lean move it.
  EXPECT_EQ(stage().targetAt(side->localToGlobal({50, 50})), side.get());
}

TEST_F(Display, BoundingBoxOverlap) {
  auto a = boxAt("a", 0, 0, 50);
  auto b = boxAt("b", 40, 40, 50);
  auto c = boxAt("c", 100, 0, 50);
  stage().addChild(a);
  stage().addChild(b);
  stage().addChild(c);
  // a covers 0 to 50 and b 40 to 90, so they share 40 to 50 both ways; c starts at x 100, well
  // past a's right edge.
  EXPECT_TRUE(a->hitTestObject(*b));
  EXPECT_FALSE(a->hitTestObject(*c));
}

TEST_F(Display, FindByPathOfChildNames) {
  auto menu = boxAt("menu", 0, 0);
  auto panel = boxAt("panel", 0, 0);
  auto ok = boxAt("okBut", 0, 0);
  panel->addChild(ok);
  menu->addChild(panel);
  stage().addChild(menu);
  EXPECT_EQ(stage().find("menu/panel/okBut"), ok.get());
  // A missing name in the middle ends the search with null; it is not skipped to reach an okBut
  // further down.
  EXPECT_EQ(stage().find("menu/nothing/okBut"), nullptr);
  EXPECT_EQ(stage().find("menu/panel/okBut/deeper"), nullptr);
}

}  // namespace

namespace {

// Angles read back as the display list reads them: a piece turned to 300
// degrees says -60, whichever way it got there.
TEST_F(Display, KeysReachListenersOnTheStageOnceUntilTheyAreLetGo) {
  auto onStage = boxAt("on", 0, 0);
  auto offStage = boxAt("off", 0, 0);
  stage().addChild(onStage);
  std::vector<std::string> seen;
  for (auto* o : {static_cast<rt::DisplayObject*>(onStage.get()), static_cast<rt::DisplayObject*>(offStage.get())}) {
    o->addEventListener(rt::EventType::KeyDown, [&seen, o](rt::Event& e) { seen.push_back(o->name() + " " + rt::keyName(e.key)); });
    o->addEventListener(rt::EventType::KeyUp, [&seen, o](rt::Event& e) { seen.push_back(o->name() + " up " + rt::keyName(e.key)); });
  }
  stage().keyUp({rt::Key::Space});  // never went down
  stage().keyDown({rt::Key::Space, rt::kShift});
  stage().keyDown({rt::Key::Space});  // the platform's repeat
  EXPECT_TRUE(stage().keyIsDown(rt::Key::Space));
  EXPECT_FALSE(stage().keyIsDown(rt::Key::Escape));
  // Let go without Shift, though it went down with it: the held state goes by the key alone, and
  // the name logged for the release shows the modifiers of the release.
  stage().keyUp({rt::Key::Space});
  EXPECT_FALSE(stage().keyIsDown(rt::Key::Space));
  EXPECT_EQ(seen, (std::vector<std::string>{"on Shift+Space", "on up Space"}));
}

TEST(Keys, NamesWithModifiersReadBack) {
  for (const char* name : {"Escape", "Enter", "Space", "M", "F11", "F12", "Alt+Enter", "Ctrl+Shift+M"}) {
    auto press = rt::keyByName(name);
    ASSERT_TRUE(press) << name;
    EXPECT_EQ(rt::keyName(*press), name);
  }
  // Modifiers are read in any order but written back in one, Ctrl before Shift, which is why this
  // spelling is not among the names that round-trip above.
  EXPECT_EQ(rt::keyByName("Shift+Ctrl+M"), (rt::KeyPress{rt::Key::M, rt::kCtrl | rt::kShift}));
  // Refused are an empty name, a lower case letter, a key or modifier not known, a modifier
  // without a key, and a modifier after the key.
  for (const char* wrong : {"", "m", "Tab", "Alt+", "Hyper+M", "Enter+Alt"}) EXPECT_FALSE(rt::keyByName(wrong)) << wrong;
}

TEST_F(Display, AReleaseOnAButtonBubblesAsThePointersWouldAndLeavesThePointer) {
  auto parent = boxAt("parent", 0, 0);
  auto button = boxAt("button", 50, 60, 20);
  parent->addChild(button);
  stage().addChild(parent);
  stage().pointerMove({300, 300});
  std::vector<std::string> seen;
  auto note = [&](const char* who) {
    return [&seen, who](rt::Event& e) { seen.push_back(std::string(who) + ":" + e.target->name() + "@" + std::to_string(int(e.stageX))); };
  };
  button->addEventListener(rt::EventType::MouseUp, note("button"));
  parent->addEventListener(rt::EventType::MouseUp, note("parent"));
  stage().releaseOn(*button);
  // The event carries the button's middle as its place, 50 + 20 / 2 = 60, and not the pointer's
  // 300, which stays as the last move left it.
  EXPECT_EQ(seen, (std::vector<std::string>{"button:button@60", "parent:button@60"}));
  EXPECT_EQ(stage().pointer().x, 300);
}

TEST(Rotation, ReadsBackWithinMinus180To180) {
  // Whole turns are taken off or added until the angle is above -180 and at most 180: 725 - 720 =
  // 5, -190 + 360 = 170. The two ends are one direction and read as 180, so -180 and 540 both give
  // 180.
  const std::pair<double, double> cases[] = {{300, -60}, {180, 180}, {-180, 180}, {540, 180}, {-190, 170},
                                             {360, 0},   {725, 5},   {-45, -45},  {90.5, 90.5}};
  for (auto [set, read] : cases) {
    auto o = std::make_shared<rt::Shape>();
    o->setRotation(set);
    EXPECT_DOUBLE_EQ(o->rotation(), read) << "set " << set;
    EXPECT_DOUBLE_EQ(*o->getProperty("rotation"), read) << "a tween reads the same " << set;
  }
}

}  // namespace
