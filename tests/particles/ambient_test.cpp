// The ambient clips of the rooms' art: their own frame scripts keep copies of
// one clip out of step, the current bright and the little box tumbling.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/particle.h"
#include "platform/headless/driver.h"

namespace {

// Fixture for clips that run by their own scripts: it loads the ambient library, binds the clip
// classes and puts single clips straight on the headless stage, with no shell or room around them.
// The tests then step frames and read what the clip shows.
class Ambient : public ::testing::Test {
 protected:
  void SetUp() override {
    auto errors = rt::loadLibraryFile(d.runtime().library(), OWL_LIBRARY_DIR "/ambient.json", nullptr);
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    engine::bindAmbientClips(d.runtime().library());
  }
  // Gives null and leaves the stage untouched when the library makes no clip of that name, so a
  // test must check the result before using it. The stage keeps the clip until the test removes
  // it.
  std::shared_ptr<rt::Clip> place(const std::string& name, double x = 100) {
    auto clip = d.runtime().library().makeClip(name);
    if (clip) {
      clip->setPosition(x, 100);
      d.stage().addChild(clip);
    }
    return clip;
  }
  headless::Driver d;
};

TEST_F(Ambient, EveryClipCarriesItsOwnScript) {
  for (const char* name : {"fazant_oog", "konijn_oog", "oogjesasas", "dripara_kopie", "tesla_stroom", "vaagelectr",
                           "vonkje2", "ruisLayerMC", "Kopievancubuc_kopie2"}) {
    auto clip = place(name);
    ASSERT_NE(clip, nullptr) << name;
    // typeid of the dereferenced pointer gives the run-time class, so a plain rt::Clip here means
    // that no class was bound to the symbol.
    EXPECT_NE(typeid(*clip), typeid(rt::Clip)) << name << " is bound to its class";
    EXPECT_TRUE(clip->isPlaying()) << name;
  }
}

// Whether an eye clip shows its shut picture on screen now.
bool showsShut(const rt::Clip& eye, const rt::Library& library) {
  // A blink swaps the first child of the "oog" holder, so the test compares that child's art with
  // the art of the shut symbol. A missing holder, picture or symbol counts as not shut.
  const auto* holder = eye.childAs<rt::Container>("oog");
  const auto* picture = holder && holder->numChildren() ? dynamic_cast<const rt::Shape*>(holder->childAt(0)) : nullptr;
  const std::string name = eye.symbol()->name;
  const std::string shut = name == "fazant_oog" ? "fazantOogShut" : name == "konijn_oog" ? "konijnOogShut" : "oogjesShut";
  const rt::Symbol* art = library.symbol(shut);
  return picture && art && picture->art() == art->art;
}

TEST_F(Ambient, TwoEyesOfOneClipBlinkAtTheirOwnMoments) {
  for (const char* name : {"fazant_oog", "konijn_oog", "oogjesasas"}) {
    SCOPED_TRACE(name);
    d.runtime().random().seed(7);
    auto left = place(name, 100), right = place(name, 140);
    // The same start for both: only their scripts set them apart.
    left->gotoAndPlay(1);
    right->gotoAndPlay(1);
    std::vector<int> leftShut, rightShut;
    // 90 seconds at 30 frames a second, 2700 frames, to give both eyes time for three blinks.
    for (int f = 0; f < 90 * 30; ++f) {
      d.advanceFrames(1);
      if (showsShut(*left, d.runtime().library())) leftShut.push_back(f);
      if (showsShut(*right, d.runtime().library())) rightShut.push_back(f);
    }
    EXPECT_GE(leftShut.size(), 3u) << "it blinks now and then";
    EXPECT_GE(rightShut.size(), 3u);
    // Whole lists of shut frames are compared: the eyes may share some frames, but not the full
    // pattern.
    EXPECT_NE(leftShut, rightShut);
    left->parent()->removeChild(left.get());
    right->parent()->removeChild(right.get());
  }
}

TEST_F(Ambient, TheCurrentNeverDimsBelowHalf) {
  for (uint64_t seed : {1u, 2u, 3u, 4u}) {
    d.runtime().random().seed(seed);
    auto current = place("tesla_stroom");
    std::set<double> seen;
    for (int f = 0; f < 3000; ++f) {
      d.advanceFrames(1);
      ASSERT_GE(current->alpha(), 0.5) << "seed " << seed << " frame " << f;
      ASSERT_LE(current->alpha(), 1.0);
      seen.insert(current->alpha());
    }
    // Alpha is gathered as distinct values, so a current stuck at one level or switching between
    // two would fail.
    EXPECT_GT(seen.size(), 10u) << "it flickers";
    current->parent()->removeChild(current.get());
  }
}

TEST_F(Ambient, SparksAndNoiseJumpWithinTheirRanges) {
  auto spark = place("vonkje2");
  // Placed at x 0, so the x read later can be held against the -10 to 10 range directly.
  auto noise = place("ruisLayerMC", 0);
  std::set<double> shifts;
  for (int f = 0; f < 1500; ++f) {
    d.advanceFrames(1);
    EXPECT_LE(spark->currentFrame(), spark->totalFrames());
    shifts.insert(noise->x());
  }
  for (double x : shifts) {
    EXPECT_GE(x, -10);
    EXPECT_LE(x, 10);
  }
  EXPECT_GT(shifts.size(), 3u) << "the noise jumps sideways";
}

TEST_F(Ambient, TheBoxIsBuiltOnceAndTumblesAtItsOwnSpeed) {
  auto box = place("Kopievancubuc_kopie2");
  struct Face {
    const char* name;
    double z, rotationX, rotationY;
    int frame;
  } faces[] = {{"wallBase", 15, 0, 0, 1}, {"wall0", 15, -90, 0, 1}, {"wall1", 15, 0, 90, 12},
               {"wall2", 15, -90, 0, 1},  {"wall3", 15, 0, 90, 12}, {"wall5", -15, 0, 0, 1}};
  // Placing the box has already given it a first turn, the same on both axes.
  const double first = box->rotationY();
  EXPECT_EQ(box->rotationX(), first);
  d.advanceFrames(2);  // one more pass of frame 1
  const double perPass = box->rotationY() - first;
  EXPECT_GE(perPass, 1);
  EXPECT_LT(perPass, 3.5);
  d.advanceFrames(200);
  // A pass takes two frames: the 2 frames above made one and these 200 make 100, so 101 passes lie
  // between `first` and now.
  EXPECT_NEAR(box->rotationY(), first + 101 * perPass, 1e-6) << "the same speed every pass";
  EXPECT_EQ(box->rotationX(), box->rotationY());
  // Checked after 202 frames, so a face that was moved or built again while the box tumbled would
  // show here.
  for (const auto& f : faces) {
    auto* face = box->childAs<rt::Clip>(f.name);
    ASSERT_NE(face, nullptr) << f.name;
    EXPECT_EQ(face->z(), f.z) << f.name;
    EXPECT_EQ(face->rotationX(), f.rotationX) << f.name;
    EXPECT_EQ(face->rotationY(), f.rotationY) << f.name;
    EXPECT_EQ(face->currentFrame(), f.frame) << f.name;
  }
}

}  // namespace
