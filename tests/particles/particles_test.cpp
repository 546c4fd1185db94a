// Particles in a running room: how each kind finds and places its art, how the
// motions run and end, and the click ripple.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/room_engine.h"
#include "engine/particle.h"
#include "platform/headless/driver.h"
#include "tests/support/game_start.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace {

using engine::CubeTest;
using engine::particleMC;

// A level that adds nothing of its own to the base, so the tests decide what happens in the room.
struct EmptyLevel : engine::Level {
  EmptyLevel(int level, shell::Main& m, CubeTest& e) : Level("wereld10", level, m, e) {}
};

class Particles : public ::testing::Test {
 protected:
  // Two sets of errors are checked: those of the driver's own fixture library and those of the
  // particle art loaded on top. The factory is registered under the same name that EmptyLevel
  // hands to its base.
  void SetUp() override {
    auto& lib = d.runtime().library();
    auto errors = rt::loadLibraryFile(lib, OWL_LIBRARY_DIR "/particles.json", nullptr);
    ASSERT_TRUE(d.libraryErrors().empty()) << d.libraryErrors().front().text();
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    for (const char* s : {"popMC", "woosh2MC", "menuSelectMC"}) lib.addSound(s);
    engine::levels().add("wereld10", [](int level, shell::Main& m, CubeTest& e) {
      return std::make_shared<EmptyLevel>(level, m, e);
    });
    engine::registerEngine();
    main = test_support::startShell(d);
  }

  // Opens the fixture room at a position, past its intro card.
  CubeTest& open(int position) {
    // Stored before the screen opens, because the room takes its position from the progress as it
    // starts.
    main->progress()[1] = position;
    main->openScreenNow(2, 1);
    d.advanceSeconds(4.2);
    CubeTest& room = *static_cast<CubeTest*>(main->runningLevel());
    // Particles made while the room opened are cleared, so later counts start from zero.
    clearParticles(room);
    return room;
  }

  // A snapshot in child order, so the last one is the topmost. The shared pointers keep a particle
  // readable after the level has dropped it.
  std::vector<std::shared_ptr<particleMC>> particles(CubeTest& room) const {
    std::vector<std::shared_ptr<particleMC>> found;
    for (auto& c : room.level()->children())
      if (auto p = std::dynamic_pointer_cast<particleMC>(c)) found.push_back(p);
    return found;
  }

  // Loops over the snapshot and not over the live children, since remove() takes the particle out
  // of that list.
  void clearParticles(CubeTest& room) {
    for (auto& p : particles(room)) p->remove();
  }

  // The particle createParticle just put on top of the level clip; null when it went at once.
  std::shared_ptr<particleMC> create(CubeTest& room, const std::string& kind, double x, double y,
                                     const std::string& action = "none") {
    // A particle may be removed inside createParticle itself, when its first step finds nothing to
    // do. The count tells: 3 before and 4 after gives the new one, 3 and 3 gives null. Without the
    // comparison back() would hand out an older particle.
    const size_t before = particles(room).size();
    room.createParticle(kind, x, y, true, action);
    auto all = particles(room);
    return all.size() > before ? all.back() : nullptr;
  }

  // Both halves matter: the particle has ended its motion and has also left its parent.
  static bool gone(const particleMC& p) { return p.dead() && p.parent() == nullptr; }

  // The 800 by 480 view in level coordinates, where the level's origin lies at placeX, placeY of
  // the view. With a placeX of 400, x may run from -400 to 400; a particle exactly on the edge
  // still counts as inside.
  static bool outOfBounds(const CubeTest& room, const particleMC& p) {
    return p.x() < -room.placeX || p.x() > 800 - room.placeX || p.y() < -room.placeY || p.y() > 480 - room.placeY;
  }

  // A particle's x and alpha at every frame until it is gone (or `limit` seconds).
  struct Track {
    // Both lists share an index, and entry 0 is the state before the first tracked frame.
    std::vector<double> x, alpha;
    // The alpha where each step ended: the frames where the drift changes course.
    std::vector<double> stepEnds() const {
      // Within a step x moves by the same amount per frame, so a change in that amount marks a new
      // step. For x of 0, 2, 4, 5 the move drops from 2 to 1 at index 2, and alpha[2] is kept. The
      // first and last samples have no neighbour on one side and are left out, so the alpha a
      // particle ends with must be checked apart.
      std::vector<double> ends;
      for (size_t i = 1; i + 1 < x.size(); ++i)
        if (std::abs((x[i + 1] - x[i]) - (x[i] - x[i - 1])) > 1e-9) ends.push_back(alpha[i]);
      return ends;
    }
  };
  // Stops at the limit without failing, so the caller has to check gone() itself. The caller must
  // also hold a shared pointer, as the level lets go of the particle when it ends.
  Track trackUntilGone(const particleMC& p, double limit) {
    Track t{{p.x()}, {p.alpha()}};
    for (int f = 0; f < limit * 30 && !gone(p); ++f) {
      d.advanceFrames(1);
      t.x.push_back(p.x());
      t.alpha.push_back(p.alpha());
    }
    return t;
  }

  // The sizes are asserted first because the loop indexes both lists. A failed ASSERT leaves this
  // helper, not the test that called it.
  static void expectSteps(const std::vector<double>& got, const std::vector<double>& want) {
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << "step " << i + 1;
  }

  headless::Driver d{{.libraryDir = FIXTURE_DIR}};
  std::shared_ptr<shell::Main> main;
};

// Makes one particle of each listed kind with the motion switched off and measures where its art
// lies around the particle's own point. The kinds anchored at the top left are also the ones that
// start at half alpha.
TEST_F(Particles, EveryKindFindsItsArtAndSitsOnItsPoint) {
  enum Anchor { BottomRight, Centre, TopLeft, Clip };
  struct Case {
    std::string kind;
    Anchor anchor;
    double alpha;
  } cases[] = {
      {"0", BottomRight, 1},    {"1", BottomRight, 1},   {"2", Centre, 1},     {"3", BottomRight, 1},
      {"4", Clip, 1},           {"5", TopLeft, 0.5},     {"6", TopLeft, 0.5},  {"7", BottomRight, 1},
      {"13", BottomRight, 1},   {"14", Clip, 1},         {"21", BottomRight, 1}, {"22", TopLeft, 0.5},
      {"particleBlackSmoke", TopLeft, 0.5}, {"particleWhiteCircle", Centre, 1}, {"motMC", Clip, 1},
  };
  CubeTest& room = open(1);
  for (const auto& c : cases) {
    // "stay": no motion, so the art is seen exactly as placed.
    room.createParticle(c.kind, 10, 20, true, "stay");
    auto p = particles(room).back();
    SCOPED_TRACE("kind " + c.kind);
    ASSERT_EQ(p->numChildren(), 1u);
    rt::DisplayObject* art = p->childAt(0);
    EXPECT_EQ(p->alpha(), c.alpha);
    EXPECT_FALSE(p->mouseEnabled()) << "particles never take a press from the room";
    // Measured in the particle's own space, where its point is 0, 0 whatever the 10, 20 it was
    // created at. Art of 30 by 20 hung by its bottom right corner has x -30 and right() 0.
    const rt::Rect box = art->boundsIn(p.get());
    switch (c.anchor) {
      case BottomRight:
        EXPECT_NEAR(box.right(), 0, 1e-6);
        EXPECT_NEAR(box.bottom(), 0, 1e-6);
        break;
      case Centre:
        EXPECT_NEAR(box.x + box.w / 2, 0, 1e-6);
        EXPECT_NEAR(box.y + box.h / 2, 0, 1e-6);
        break;
      case TopLeft:
        EXPECT_NEAR(box.x, 0, 1e-6);
        EXPECT_NEAR(box.y, 0, 1e-6);
        break;
      case Clip: {
        auto* clip = dynamic_cast<rt::Clip*>(art);
        ASSERT_NE(clip, nullptr);
        EXPECT_TRUE(clip->isPlaying()) << "a moth flaps, a note wobbles";
        break;
      }
    }
    // Clips are left out because their picture changes as they play.
    if (c.anchor != Clip) { EXPECT_TRUE(art->cacheAsBitmap()) << "drawn once, composited as an image"; }
  }
  // The camera's flash is larger than the view: drawn as it is, never kept as a picture.
  room.createParticle("particleWhite", 600, 600, true, "stay");
  EXPECT_FALSE(particles(room).back()->childAt(0)->cacheAsBitmap());
  room.createParticle("11", 10, 20, true, "stay");
  rt::DisplayObject* drop = particles(room).back()->childAt(0);
  EXPECT_EQ(drop->scaleX(), 0.5);
  // The drop's width is fixed, but its length is random from 1 up to 4, so the test can only hold
  // it to a range.
  EXPECT_GE(drop->scaleY(), 1);
  EXPECT_LT(drop->scaleY(), 4);
  // Covers the whole test: none of the kinds made above was missing its art.
  EXPECT_FALSE(d.log.contains("particle class not found"));
}

// A kind without art still gives a particle, just one with no children, and it is moved and
// removed in the usual way. The log line holds the kind, two spaces and the message.
TEST_F(Particles, AMissingAssetIsLoggedAndTheEmptyParticleStillMoves) {
  CubeTest& room = open(1);
  auto rising = create(room, "15", 0, 0);
  EXPECT_TRUE(d.log.contains("15  particle class not found"));
  EXPECT_EQ(rising->numChildren(), 0u);
  d.advanceSeconds(2);
  EXPECT_LT(rising->y(), 0) << "kind 15 rises";

  auto wandering = create(room, "noSuchFluff", 0, 0);
  EXPECT_TRUE(d.log.contains("noSuchFluff  particle class not found"));
  // A kind that is not a number leaves nummer at 0.
  EXPECT_EQ(wandering->nummer(), 0);
  trackUntilGone(*wandering, 100);
  EXPECT_TRUE(gone(*wandering)) << "and ends like any other";
}

TEST_F(Particles, AFluffLosesAFifthPerStepAndGoesWhenFadedOrOutside) {
  CubeTest& room = open(1);
  // From alpha 1 down by 0.2 a step. The fifth step ends at 0, where the track stops, so that
  // value is not among the step ends.
  const std::vector<double> ladder{0.8, 0.6, 0.4, 0.2};
  int faded = 0;
  // The drift is random, so several seeds are played, and the last alpha tells which way the fluff
  // ended.
  for (uint64_t seed = 1; seed <= 8; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    d.runtime().random().seed(seed);
    auto fluff = create(room, "0", 0, 0);
    Track t = trackUntilGone(*fluff, 120);
    ASSERT_TRUE(gone(*fluff));
    const double last = t.alpha.back();
    auto ends = t.stepEnds();
    if (std::abs(last) < 1e-9) {
      ++faded;
      expectSteps(ends, ladder);
    } else {
      // Drifted out: it went at the start of a step.
      EXPECT_TRUE(outOfBounds(room, *fluff));
      // A fluff that left early shows a beginning of the ladder: gone at alpha 0.4, it has the
      // ends 0.8 and 0.6. The size is checked first, as it sets how much of the ladder is copied.
      ASSERT_LT(ends.size(), ladder.size());
      expectSteps(ends, {ladder.begin(), ladder.begin() + static_cast<long>(ends.size())});
    }
  }
  // At least one seed has to fade out in the room, or the full ladder would not have been tested.
  EXPECT_GT(faded, 0) << "some fluff fades away inside the room";
  // Starting faded or outside: gone at the first step.
  auto fadedOut = std::make_shared<particleMC>("0", room, "none");
  // Set before addChild, because the first step starts as the particle joins the level; no frame
  // passes between adding it and the check. That is why this one is built by hand and not through
  // create().
  fadedOut->setAlpha(0);
  room.level()->addChild(fadedOut);
  EXPECT_TRUE(gone(*fadedOut));
  EXPECT_EQ(create(room, "0", -room.placeX - 1, 0), nullptr);
  EXPECT_EQ(create(room, "0", 0, 480 - room.placeY + 1), nullptr);
  EXPECT_NE(create(room, "0", -room.placeX + 1, 480 - room.placeY - 1), nullptr) << "just inside";
}

TEST_F(Particles, ATextKindWandersLikeFluffFromHalfAlphaAndGoesAfterThreeSteps) {
  CubeTest& room = open(1);
  d.runtime().random().seed(4);
  auto smoke = create(room, "particleBlackSmoke", 0, 0);
  EXPECT_EQ(smoke->alpha(), 0.5);
  Track t = trackUntilGone(*smoke, 60);
  ASSERT_TRUE(gone(*smoke));
  // The ladder below holds only if this seed's drift stays inside the view; leaving early would
  // cut it short.
  ASSERT_FALSE(outOfBounds(room, *smoke));
  // Alpha runs 0.5, 0.3, 0.1, -0.1: a step starts while alpha is above zero, and the last value is
  // not a step end.
  expectSteps(t.stepEnds(), {0.3, 0.1});
  EXPECT_NEAR(t.alpha.back(), -0.1, 1e-9) << "the third step ends below zero and the fourth never starts";
}

TEST_F(Particles, SmokeRisesOnlyWhereItBelongs) {
  CubeTest& here = open(2);
  EXPECT_EQ(create(here, "5", 0, 0), nullptr) << "position 2: removed at once";

  CubeTest& room = open(1);
  auto smoke = create(room, "5", 0, 0);
  EXPECT_FALSE(gone(*smoke));
  d.advanceSeconds(1);
  EXPECT_LT(smoke->y(), 0);
  EXPECT_GT(smoke->alpha(), 0.5) << "the first step thickens to 0.8";
  // The track starts a second into the first step. Nothing is lost, since a step is recorded where
  // it ends: at 0.8, then at 0.3.
  Track t = trackUntilGone(*smoke, 60);
  EXPECT_TRUE(gone(*smoke));
  expectSteps(t.stepEnds(), {0.8, 0.3});
}

TEST_F(Particles, ANoteStartsSmallAndNearItsPoint) {
  CubeTest& room = open(1);
  // The start is random around the given point, up to 50 to either side and up to 40 below, so ten
  // notes are tried.
  for (int i = 0; i < 10; ++i) {
    auto note = create(room, "14", 0, 0);
    EXPECT_GE(note->x(), -50);
    EXPECT_LE(note->x(), 50);
    EXPECT_GE(note->y(), 0);
    EXPECT_LE(note->y(), 40);
    EXPECT_EQ(note->scaleX(), 0.1);
    EXPECT_EQ(note->alpha(), 0.4);
  }
  d.advanceSeconds(3);
  // Lists the notes still in the level, so one that had already gone would not be looked at.
  for (auto& note : particles(room)) EXPECT_GT(note->alpha(), 0.4) << "it brightens while it rises";
}

TEST_F(Particles, TheClickRippleGrowsAtThePointerAndGoesInHalfASecond) {
  CubeTest& room = open(1);
  d.press({300, 200});
  d.release({300, 200});
  auto all = particles(room);
  ASSERT_EQ(all.size(), 1u);
  auto ripple = all.front();
  EXPECT_EQ(ripple->nummer(), 2);
  // The press is given in view coordinates and the ripple lives in the level, hence the offset.
  EXPECT_EQ(ripple->x(), 300 - room.placeX);
  EXPECT_EQ(ripple->y(), 200 - room.placeY);
  EXPECT_EQ(ripple->scaleX(), 0);
  d.advanceSeconds(0.25);
  EXPECT_GT(ripple->scaleX(), 0.3);
  EXPECT_LT(ripple->alpha(), 1);
  // The checks fall at 0.25, 0.45 and 0.55 seconds, on both sides of the half second. The held
  // pointer lets the final scale be read after the ripple has gone.
  d.advanceSeconds(0.2);
  EXPECT_FALSE(gone(*ripple));
  EXPECT_LE(ripple->scaleX(), 0.8);
  d.advanceSeconds(0.1);
  EXPECT_TRUE(gone(*ripple));
  EXPECT_NEAR(ripple->scaleX(), 0.8, 1e-9);
}

TEST_F(Particles, ActionsRunTheirOwnMotion) {
  struct Case {
    std::string action;
    double before, after;  // still there at `before` seconds, gone at `after` (never when negative)
  } cases[] = {
      {"drop", 0.4, 0.6},  {"damp", 5.9, 6.1}, {"swingToCenter", 5.9, 6.1}, {"fadeOut", 1.2, 1.4},
      {"flash", 0.9, 1.1}, {"sparkle", 30, -1}, {"fallOnFloor", 30, -1},    {"stay", 30, -1},
  };
  CubeTest& room = open(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.action);
    // Taken before the particle is made, so the second wait is worked out from the clock and
    // rounding to frames in the first does not add up. For "drop", 0.4 seconds in, 0.2 remain
    // until 0.6.
    const double start = d.time();
    auto p = create(room, "0", 20, 30, c.action);
    ASSERT_NE(p, nullptr);
    d.advanceSeconds(c.before);
    EXPECT_FALSE(gone(*p));
    // Actions with a negative `after` leave their particle in the room. Later cases are not
    // disturbed, as create() compares counts and takes the topmost.
    if (c.after > 0) {
      d.advanceSeconds(c.after - (d.time() - start));
      EXPECT_TRUE(gone(*p));
    }
  }
  auto landed = create(room, "0", 20, 30, "fallOnFloor");
  d.advanceSeconds(2.1);
  // It fell from 30 to the floor at 320 and stays there, so it can be measured after landing.
  EXPECT_NEAR(landed->y(), 320, 1e-9);
  auto spark = create(room, "0", 20, 30, "sparkle");
  // Twenty looks 0.3 seconds apart, to catch the spark at different places within its range.
  for (int i = 0; i < 20; ++i) {
    d.advanceSeconds(0.3);
    EXPECT_GE(spark->x(), -350);
    EXPECT_LE(spark->x(), 350);
    EXPECT_GE(spark->y(), -150);
    EXPECT_LE(spark->y(), 250);
  }
  auto still = create(room, "0", 20, 30, "stay");
  EXPECT_EQ(still->x(), 20);
  EXPECT_EQ(still->alpha(), 1);
}

// The stored position decides how far a drop falls from y 30: to a random height between 320 and
// 370 in position 1, to 600 in position 42, and just 30 down in position 11. The room is opened
// anew for each case.
TEST_F(Particles, BloodFallsByThePosition) {
  struct Case {
    int position;
    double seconds;
  } cases[] = {{1, 1.3}, {42, 1.3}, {11, 0.5}};
  for (auto c : cases) {
    CubeTest& room = open(c.position);
    auto drop = create(room, "11", 20, 30);
    double lowest = drop->y();
    // Runs at most the case's seconds at 30 frames each, 15 frames for half a second, so a slower
    // drop fails the gone() check.
    for (int f = 0; f < c.seconds * 30 && !gone(*drop); ++f) {
      d.advanceFrames(1);
      lowest = std::max(lowest, drop->y());
    }
    SCOPED_TRACE("position " + std::to_string(c.position));
    EXPECT_TRUE(gone(*drop));
    if (c.position == 1) {
      EXPECT_GE(drop->y(), 320);
      EXPECT_LE(drop->y(), 370);
    }
    if (c.position == 42) { EXPECT_NEAR(drop->y(), 600, 1e-9); }
    if (c.position == 11) { EXPECT_NEAR(drop->y(), 60, 1e-9) << "a close-up splashes toward the viewer"; }
  }
}

TEST_F(Particles, ParticlesGoWhenTheEngineLeavesTheStage) {
  CubeTest& room = open(1);
  auto spark = create(room, "0", 0, 0, "sparkle");
  auto fluff = create(room, "0", 0, 0);
  // From here on the test uses the two held pointers and not `room`. A sparkle runs for more than
  // 30 seconds if left alone, so its end within 15 comes from the engine leaving.
  main->removeChild(&room);
  d.advanceSeconds(15);
  EXPECT_TRUE(gone(*spark));
  EXPECT_TRUE(gone(*fluff));
}

TEST_F(Particles, AFullRoomTakesNoMoreParticles) {
  CubeTest& room = open(1);
  while (room.walls()->numChildren() <= 50) room.walls()->addChild(std::make_shared<rt::Shape>());
  // The walls hold at least 51 children now. The call leaves out the fourth argument, which the
  // other tests here pass as true, so this shows the limit for the default call.
  room.createParticle("0", 0, 0);
  EXPECT_TRUE(particles(room).empty());
}

}  // namespace
