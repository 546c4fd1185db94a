// Clips over timelines: frames, named children that persist, scripts, play and stop.
#include <gtest/gtest.h>

#include "runtime/runtime.h"

namespace {

// Builds one placement of a symbol. Without a name the key falls back to the symbol, so two
// nameless placements of different symbols have different keys, while a named one keeps its key
// whatever symbol it shows.
rt::Placement element(std::string name, std::string symbol, double x = 0) {
  rt::Placement p;
  // The key has to be copied out first, because the moves below leave name and symbol with
  // unspecified contents.
  p.key = name.empty() ? symbol : name;
  p.name = std::move(name);
  p.symbol = std::move(symbol);
  p.look.x = x;
  return p;
}

// A keyframe covers `duration` frames from `frame` on, so key(3, 2, ...) holds for frames 3 and 4.
// Passing nullopt leaves the layer empty for that span.
rt::Keyframe key(int frame, int duration, std::optional<rt::Placement> el) {
  rt::Keyframe k;
  k.frame = frame;
  k.duration = duration;
  k.element = std::move(el);
  return k;
}

// A door of four frames: a persistent knob moved by keyframes, a panel that is
// one symbol on frames 1-2 and another on 3-4, and a lamp only on frame 4.
class Timeline : public ::testing::Test {
 protected:
  // All four art symbols share one red box, since the tests tell children apart by name, position
  // and instance and not by looks.
  void SetUp() override {
    auto art = std::make_shared<rt::VectorArt>();
    rt::VectorItem box;
    box.path.rect(0, 0, 10, 10);
    box.fill = rt::Paint::solid({1, 0, 0, 1});
    art->items.push_back(box);
    for (const char* n : {"knobArt", "closedArt", "openArt", "lampArt"}) {
      rt::Symbol s;
      s.name = n;
      s.kind = rt::Symbol::Kind::Art;
      s.art = art;
      lib().addSymbol(s);
    }
    rt::Symbol door;
    door.name = "door";
    door.frames = 4;
    door.layers.push_back({"panel", {key(1, 2, element("", "closedArt")), key(3, 2, element("", "openArt"))}, "", false});
    // Both keyframes carry the same key and the same symbol, so the knob stays one instance and
    // only its x goes from 5 to 50.
    door.layers.push_back({"knob", {key(1, 2, element("knob", "knobArt", 5)), key(3, 2, element("knob", "knobArt", 50))}, "", false});
    door.layers.push_back({"lamp", {key(1, 3, std::nullopt), key(4, 1, element("lamp", "lampArt"))}, "", false});
    door.labels["open"] = 3;
    // Frame 1 is a stop, so a new door stands still until it is told to play. Frame 3 is the other
    // stop, and also the one labelled "open".
    door.stops = {1, 3};
    lib().addSymbol(door);
  }
  rt::Library& lib() { return rt_.library(); }
  rt::Runtime rt_;
};

TEST_F(Timeline, NamedChildPersistsAcrossFramesWithItsTweens) {
  auto door = lib().makeClip("door");
  rt_.stage().addChild(door);
  auto* knob = door->child("knob");
  ASSERT_NE(knob, nullptr);
  knob->setScale(2);  // code changed it: the timeline holds still on frame 2
  // The tween is bound to the knob instance itself. If a frame change replaced the knob, the fade
  // would no longer show on the child found by name.
  rt_.tweens().to(knob->self<rt::Tweenable>(), 1, {{"alpha", 0}}, {.ease = rt::Ease::Linear});
  door->gotoAndStop(2);
  EXPECT_EQ(door->child("knob"), knob);
  EXPECT_EQ(knob->scaleX(), 2);
  rt_.tick();
  door->gotoAndStop(3);  // a new keyframe of the same instance moves it
  EXPECT_EQ(door->child("knob"), knob);
  EXPECT_EQ(knob->x(), 50);
  // Together with the tick before frame 3 this makes sixteen ticks, about half of the one-second
  // fade from 1 to 0. A tween lost at the frame change would have left alpha close to 1.
  for (int i = 0; i < 15; ++i) rt_.tick();
  EXPECT_NEAR(knob->alpha(), 0.5, 0.04) << "the tween kept running through the frame changes";
}

TEST_F(Timeline, ANamedChildThatTurnsIntoAnotherSymbolIsANewInstanceOfIt) {
  rt::Symbol safe;
  safe.name = "safe";
  safe.frames = 2;
  // Both placements are named "vlak" and so share a key. Only the symbol differs, which shows that
  // the key alone does not decide whether an instance is kept.
  safe.layers.push_back({"door", {key(1, 1, element("vlak", "closedArt")), key(2, 1, element("vlak", "openArt"))}, "", false});
  lib().addSymbol(safe);
  auto clip = lib().makeClip("safe");
  // Holding the old instance keeps it alive after the clip lets it go, so its address cannot be
  // reused and its parent can still be asked for.
  auto closed = clip->child("vlak")->self();
  clip->gotoAndStop(2);
  rt::DisplayObject* open = clip->child("vlak");
  ASSERT_NE(open, nullptr) << "the new instance takes the name";
  EXPECT_NE(open, closed.get()) << "a kept instance would go on showing the closed door";
  EXPECT_EQ(closed->parent(), nullptr);
  clip->gotoAndStop(2);
  EXPECT_EQ(clip->child("vlak"), open) << "staying on the keyframe keeps it";
}

TEST_F(Timeline, ChildrenComeAndGoByFrameInLayerOrder) {
  auto door = lib().makeClip("door");
  auto panel1 = door->childAt(0)->self();  // held, so a new instance cannot reuse its address
  EXPECT_EQ(door->child("lamp"), nullptr);
  // On frame 4 all three layers are filled, so the child indexes follow the layers: panel 0, knob
  // 1, lamp 2.
  door->gotoAndStop(4);
  ASSERT_NE(door->child("lamp"), nullptr);
  EXPECT_NE(door->childAt(0), panel1.get()) << "another symbol on the panel layer is a new instance";
  EXPECT_EQ(door->childAt(1), door->child("knob"));
  EXPECT_EQ(door->childAt(2), door->child("lamp"));
  door->gotoAndStop(1);
  EXPECT_EQ(door->child("lamp"), nullptr);
  EXPECT_EQ(door->numChildren(), 2u);
}

TEST_F(Timeline, FramesOutOfRangeAreClamped) {
  auto door = lib().makeClip("door");
  // Pairs of the frame asked for and the frame shown. Below 1 gives frame 1, above the last gives
  // frame 4: -5 becomes 1 and 9 becomes 4.
  for (auto [asked, shown] : std::vector<std::pair<int, int>>{{0, 1}, {-5, 1}, {2, 2}, {4, 4}, {9, 4}}) {
    door->gotoAndStop(asked);
    EXPECT_EQ(door->currentFrame(), shown) << "asked for " << asked;
  }
}

TEST_F(Timeline, PlayingAdvancesOneFramePerTickAndStopsAtStopFrames) {
  auto door = lib().makeClip("door");
  rt_.stage().addChild(door);
  EXPECT_FALSE(door->isPlaying()) << "frame 1 is a stop frame";
  door->gotoAndPlay(2);
  rt_.tick();
  EXPECT_EQ(door->currentFrame(), 3);
  EXPECT_FALSE(door->isPlaying());
  EXPECT_EQ(door->currentLabel(), "open");
  // Playing on from a stop frame works because a stop takes effect on arrival. The first tick
  // leads from 3 to 4, the second wraps to 1, which stops the door again.
  door->play();
  rt_.tick();
  rt_.tick();
  EXPECT_EQ(door->currentFrame(), 1) << "loops at the end, then stops on frame 1";
  EXPECT_FALSE(door->isPlaying());
}

TEST_F(Timeline, FrameScriptsRunOnArrivalOnly) {
  auto door = lib().makeClip("door");
  rt_.stage().addChild(door);
  int ran = 0;
  door->addFrameScript(2, [&] { ++ran; });
  door->gotoAndStop(2);
  door->gotoAndStop(2);  // already there
  EXPECT_EQ(ran, 1);
  door->addFrameScript(3, [&] { door->gotoAndStop(1); });  // a script may move the playhead
  // The door already stands on frame 2, so it has to leave first. Only then is the next line an
  // arrival that runs the script a second time.
  door->gotoAndStop(1);
  door->gotoAndPlay(2);
  EXPECT_EQ(ran, 2);
  // The tick arrives at frame 3, whose script sends the door to 1 within the same tick, so frame 3
  // is never seen from outside.
  rt_.tick();
  EXPECT_EQ(door->currentFrame(), 1);
}

TEST_F(Timeline, GotoLabelAndUnknownLabel) {
  rt::MemoryLog log;
  // The runtime is handed the address of a local, so the sink has to be removed before the test
  // returns.
  rt_.addLogSink(&log);
  auto door = lib().makeClip("door");
  door->gotoAndStop("open");
  EXPECT_EQ(door->currentFrame(), 3);
  // An unknown label leaves the playhead on frame 3 and puts the label in the log.
  door->gotoAndStop("nowhere");
  EXPECT_EQ(door->currentFrame(), 3);
  EXPECT_TRUE(log.contains("nowhere"));
  rt_.removeLogSink(&log);
}

TEST_F(Timeline, MissingSymbolIsLoggedAndGivesAnEmptyClip) {
  rt::MemoryLog log;
  rt_.addLogSink(&log);
  rt::Clip c("noSuchClip");
  EXPECT_EQ(c.numChildren(), 0u);
  EXPECT_EQ(c.totalFrames(), 1);
  EXPECT_TRUE(log.contains("noSuchClip"));
  rt_.removeLogSink(&log);
}

}  // namespace
