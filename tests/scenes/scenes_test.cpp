// The intro, the cut scenes, the end screen and the level select over the real
// shell, library and generated sounds; the screens they lead to stand in.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/cairo/cairo_canvas.h"
#include "platform/headless/driver.h"
#include "runtime/render.h"
#include "runtime/clip.h"
#include "menus/screens.h"
#include "scenes/scenes.h"
#include "shell/main.h"
#include "tests/support/stand_ins.h"
#include "shell/sounds.h"

namespace {

using shell::Main;

using Asked = test_support::Built;
// What was asked for, as code and argument in the order of asking. These live outside the fixture
// because the registered factories capture nothing but their code. start() empties them.
std::vector<Asked> screensAsked, menusAsked;

// Stands in for a screen or menu made elsewhere: it records what was asked.
struct StandIn : shell::Screen {
  explicit StandIn(Main& m) : Screen("frontAchter", m) { setName("standIn"); }
};
struct StandInMenu : shell::Menu {
  explicit StandInMenu(Main& m) : Menu("frontHeading", m) {}
};

void standInScreens(std::initializer_list<int> codes) {
  for (int code : codes)
    Main::registerScreen(code, [code](Main& m, int arg, int) {
      screensAsked.push_back({code, arg});
      return std::make_shared<StandIn>(m);
    });
}

class Scenes : public ::testing::Test {
 protected:
  // Builds a new shell on the stage and runs it until it has settled, then empties the records so
  // that a test counts only what it causes itself. A test that calls this in a loop must first
  // take the old main off the stage, as paths such as "main/cutScene" go by name. The
  // registrations come before Main is made.
  void start(const std::string& variant = "", const std::string& assetDir = OWL_ASSET_DIR) {
    ASSERT_TRUE(d.libraryErrors().empty()) << d.libraryErrors().front().text();
    screensAsked.clear();
    menusAsked.clear();
    shell::Sounds::reset();
    registerCutScenes();
    registerFrontScreens();  // the end screen and the level select
    standInScreens({0, 2, 7, 11});
    for (int code : {16, 18})
      Main::registerMenu(code, [code](Main& m, int arg, int) {
        menusAsked.push_back({code, arg});
        return std::make_shared<StandInMenu>(m);
      });
    // The settings are read from the real assets even when assetDir is another folder. A test can
    // thus take the texts away and keep everything else.
    settings = shell::Settings::load(std::string(OWL_ASSET_DIR) + "/settings.json", variant);
    settings.assetDir = assetDir;
    main = std::make_shared<Main>(settings);
    main->setName("main");
    d.stage().addChild(main);
    main->beginAll();
    // Whatever the shell opens by itself on starting happens in this time, and the clears below
    // keep it out of the counts.
    d.advanceSeconds(1.1);
    screensAsked.clear();
    d.audio.calls.clear();
    d.opener.opened.clear();
    d.analytics.reports.clear();
  }
  // These hold for every test on this fixture: a misspelt clip, sound or click target fails the
  // test even when its own checks would pass.
  void TearDown() override {
    EXPECT_FALSE(d.log.contains("clip not found"));
    EXPECT_FALSE(d.log.contains("sound class not found"));
    EXPECT_FALSE(d.log.contains("NO ITEM TO CLICK"));
    shell::Sounds::reset();
  }

  // Opens a screen and steps until it is built; returns the time it was built.
  double open(int code, int argument) {
    // Changing screens takes time, so this steps one frame at a time, for at most 60, to catch the
    // build to within a frame.
    main->openScreen(code, argument);
    for (int frame = 0; frame < 60 && main->screenNum() != code; ++frame) d.advanceFrames(1);
    EXPECT_EQ(main->screenNum(), code);
    // Taken before the wait below, so times given to at() count from the build. When open()
    // returns, the clock already stands 0.6 s later.
    const double built = d.time();
    d.advanceSeconds(0.6);  // the fade-out, during which the shell takes no other change
    return built;
  }
  // Steps to `seconds` after `t0`.
  void at(double t0, double seconds) {
    // A moment already past does nothing, so the calls in a test must go forward in time. An
    // earlier time would check the present state without any warning.
    double left = t0 + seconds - d.time();
    if (left > 0) d.advanceSeconds(left);
  }

  // Counts the plays of one sound since the calls were last cleared. The volume has to match as
  // well, so the same sound at another volume gives 0.
  int plays(const std::string& asset, double volume) const {
    return static_cast<int>(std::count_if(d.audio.calls.begin(), d.audio.calls.end(), [&](const auto& c) {
      return c.op == "play" && c.asset == asset && std::abs(c.volume - volume) < 1e-9;
    }));
  }
  // Gives an empty text both when no speech bar is running and when the bar has no text field.
  std::string speech() const {
    auto* bar = main->runningTalking();
    auto* txt = bar ? bar->childAs<rt::TextField>("txt") : nullptr;
    return txt ? txt->text() : std::string();
  }
  // Null stands for two cases: nothing at the path, or something there that is not a clip.
  rt::Clip* clipAt(const std::string& path) const { return dynamic_cast<rt::Clip*>(d.find(path)); }

  headless::Driver d{{.libraryDir = std::string(OWL_ASSET_DIR) + "/library",
                      .iconsFile = OWL_ICON_FILE,
                      .soundsDir = OWL_SOUNDS_DIR}};
  shell::Settings settings;
  // The stage holds a reference too, so giving this a new Main does not remove the old one.
  std::shared_ptr<Main> main;
};

// ---------------------------------------------------------------------------
// Intro

std::vector<std::string> introTexts() {
  // Collects the intro's lines by their order number, so their place in the JSON does not matter.
  // The file has to be there: parsing a stream that failed to open throws.
  std::ifstream in(std::string(OWL_ASSET_DIR) + "/text/owner_lines.json");
  auto j = nlohmann::json::parse(in);
  std::vector<std::pair<int, std::string>> lines;
  for (const auto& scene : j["scenes"])
    if (scene["scene"] == "intro")
      for (const auto& l : scene["lines"]) lines.emplace_back(l["order"].get<int>(), l["text"].get<std::string>());
  std::ranges::sort(lines);
  std::vector<std::string> out;
  for (auto& [order, text] : lines) out.push_back(text);
  return out;
}

// One line of the intro. The rows must run forward in time, because the test steps through them
// with at(), and there must be as many as the text file has lines.
struct Spoken {
  double at;          // seconds after the intro was built
  const char* voice;
  int view;           // the view once the line's cut has gone black, 0 no cut
};
// 1 s, then 2.5 s, then the lines with their waits.
const Spoken kMonologue[] = {
    {3.5, "intro1MC", 0},   {8.2, "intro2MC", 2},   {14.4, "intro5MC", 3},  {18.1, "intro6MC", 4},
    {21.6, "intro7MC", 0},  {26.1, "intro8MC", 0},  {28.8, "intro9MC", 0},  {32.8, "intro10MC", 10},
    {36.5, "intro11MC", 0},
};

TEST_F(Scenes, IntroSpeaksItsLinesInOrderAndCutsBetweenViews) {
  start();
  const auto texts = introTexts();
  ASSERT_EQ(texts.size(), std::size(kMonologue));
  const double t0 = open(16, -1);
  auto* intro = clipAt("main/introScene");
  ASSERT_NE(intro, nullptr);
  for (size_t i = 0; i < texts.size(); ++i) {
    const Spoken& s = kMonologue[i];
    SCOPED_TRACE(s.voice);
    // Read before the line begins, to compare with while the cover is still darkening.
    const int view = intro->currentFrame();
    // Each line is caught between 0.05 s before and after its time. For the first, due at 3.5 s,
    // there is no play at 3.45 and one at 3.55.
    at(t0, s.at - 0.05);
    EXPECT_EQ(plays(s.voice, 0.8), 0) << "not yet";
    at(t0, s.at + 0.05);
    EXPECT_EQ(plays(s.voice, 0.8), 1);
    EXPECT_EQ(speech(), texts[i]);
    EXPECT_EQ(main->runningTalking()->currentFrame(), 1);
    if (s.view == 0) continue;
    // The view changes half a second after its line begins. For the line at 8.2 s the old view
    // still shows at 8.65 and view 2 at 8.75.
    at(t0, s.at + 0.45);
    EXPECT_EQ(intro->currentFrame(), view) << "the cover is still going black";
    EXPECT_GT(d.find("main/introScene/blackScreen")->alpha(), 0.8);
    at(t0, s.at + 0.55);
    EXPECT_EQ(intro->currentFrame(), s.view);
  }
  at(t0, 40);
  EXPECT_TRUE(screensAsked.empty());
}

// Where the layout puts a child of the intro at a view, before the cut moves it.
rt::Point laidOut(headless::Driver& d, int view, const char* child) {
  // A second intro that is never put on the stage, so no cut or tween has moved its children. A
  // child that is not found gives the origin.
  auto ref = d.runtime().library().makeClip("introScene");
  ref->gotoAndStop(view);
  auto* o = ref->find(child);
  return o ? rt::Point{o->x(), o->y()} : rt::Point{};
}

TEST_F(Scenes, IntroCutsSettleEachView) {
  start();
  const double t0 = open(16, -1);
  auto* hotel = d.find("main/introScene/hotel");
  ASSERT_NE(hotel, nullptr);
  EXPECT_DOUBLE_EQ(hotel->scaleX(), 1);

  // The line at 8.2 s changes the view at 8.7, so this is just after it. The hotel is looked up
  // again because a new frame may hold another instance.
  at(t0, 8.8);  // view 2: nearer, raised
  hotel = d.find("main/introScene/hotel");
  EXPECT_DOUBLE_EQ(hotel->scaleX(), 1.2);
  EXPECT_DOUBLE_EQ(hotel->x(), laidOut(d, 2, "hotel").x);
  EXPECT_DOUBLE_EQ(hotel->y(), laidOut(d, 2, "hotel").y - 30);

  at(t0, 14.95);  // view 3: nearer, to the right; the small boat sets off
  hotel = d.find("main/introScene/hotel");
  EXPECT_DOUBLE_EQ(hotel->scaleX(), 1.2);
  EXPECT_DOUBLE_EQ(hotel->x(), laidOut(d, 3, "hotel").x + 100);
  EXPECT_DOUBLE_EQ(hotel->y(), laidOut(d, 3, "hotel").y);
  auto* bootje = d.find("main/introScene/hotel/bootje");
  ASSERT_NE(bootje, nullptr);
  const double bootjeFrom = laidOut(d, 3, "hotel/bootje").x;
  // The boat covers 100 in 5 s, so 2.5 s after the cut at 14.9 it has gone 50. The tolerance of
  // 1.5 is less than a tenth of a second of travel.
  at(t0, 14.9 + 2.5);
  EXPECT_NEAR(bootje->x() - bootjeFrom, 50, 1.5) << "half way, linear";
  at(t0, 14.9 + 5.1);
  EXPECT_DOUBLE_EQ(bootje->x() - bootjeFrom, 100);

  at(t0, 18.65);  // view 4: the boat drifts and rocks
  auto* boot = d.find("main/introScene/boot");
  auto* water = d.find("main/introScene/water");
  ASSERT_TRUE(boot && water);
  // View 4 begins at 18.6 s. Half way at 100 after 10 s means a drift of 200 in 20 s, the same for
  // the boat and the water.
  at(t0, 18.6 + 10);
  EXPECT_NEAR(boot->x() - laidOut(d, 4, "boot").x, 100, 1.5) << "half way, linear";
  EXPECT_NEAR(water->x() - laidOut(d, 4, "water").x, 100, 1.5);
  // Each leg of the rocking lasts a second. The eleventh runs from 10 s to 11 s and turns the boat
  // from 0 to -2, so at 10.5 s it stands at -1. The twelfth brings it back.
  at(t0, 18.6 + 10.5);
  EXPECT_NEAR(boot->rotation(), -1, 0.1) << "half a leg";
  at(t0, 18.6 + 11);
  EXPECT_NEAR(boot->rotation(), -2, 0.1) << "the eleventh leg tilts";
  at(t0, 18.6 + 12);
  EXPECT_NEAR(boot->rotation(), 0, 0.1) << "the twelfth comes back";

  at(t0, 33.35);  // view 10: the small boat far out
  bootje = d.find("main/introScene/hotel/bootje");
  ASSERT_NE(bootje, nullptr);
  EXPECT_DOUBLE_EQ(bootje->scaleX(), 0.3);
  EXPECT_NEAR(bootje->x(), 220, 0.5);
  EXPECT_DOUBLE_EQ(bootje->y(), 265);
  at(t0, 33.3 + 10.1);
}

// The views drift, rock and the small boat crosses the hotel, all without
// their art being drawn again: each frame composites their pictures.
TEST_F(Scenes, IntroViewsMoveWithoutBeingDrawnAgain) {
  start();
  const double t0 = open(16, -1);
  platform::CairoCanvas canvas(1000, 600);
  rt::Renderer renderer;
  // Both moments are 0.6 s after a cut, at 14.9 and at 18.6, so the new view is already moving.
  for (double view : {15.5, 19.2}) {  // the small boat under way; the boat and the water
    SCOPED_TRACE(testing::Message() << "at " << view << " s");
    at(t0, view);
    // This first render may make the pictures and is not counted. The scale fits the stage of 800
    // x 480 to the canvas of 1000 x 600.
    renderer.render(canvas, d.stage(), rt::Matrix::scale(1.25, 1.25));
    int redraws = 0, drawnAsArt = 0;
    for (int frame = 0; frame < 45; ++frame) {
      d.advanceFrames(1);
      renderer.render(canvas, d.stage(), rt::Matrix::scale(1.25, 1.25));
      // The redraws are added up over all 45 frames, while the line below keeps the worst single
      // frame. One costly frame cannot hide in an average.
      redraws += renderer.stats.cacheRedraws;
      drawnAsArt = std::max(drawnAsArt, renderer.stats.objectsDrawn);
    }
    EXPECT_LE(redraws, 1) << "the water may be pictured whole once it slides";
    EXPECT_LT(drawnAsArt, 20) << "the speech bar and the chrome, not the views";
  }
}

TEST_F(Scenes, IntroReachesTheLobbyAfterFortyAndAHalfSecondsByDay) {
  start();
  // Set to 0 first, so that the 1 found after opening must come from the intro.
  main->progress()[9] = 0;
  const double t0 = open(16, -1);
  EXPECT_EQ(main->progress()[9], 1) << "the intro opens the first day";
  auto* card = clipAt("main/introScene/introMC");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->currentFrame(), 20);
  at(t0, 1.45);
  EXPECT_DOUBLE_EQ(card->alpha(), 1);
  at(t0, 2.55);
  EXPECT_FALSE(card->visible());

  // The last line begins at 36.5 s and the intro ends 4 s later, at 40.5. The cover appears first,
  // and the lobby is built while it is dark, so the screen is checked only at 41.1.
  at(t0, 40.45);
  EXPECT_EQ(main->blackScreen(), nullptr) << "nothing asked yet";
  at(t0, 40.55);
  EXPECT_NE(main->blackScreen(), nullptr) << "the change to the lobby has begun";
  at(t0, 41.1);
  EXPECT_EQ(main->screenNum(), 2);
  ASSERT_EQ(screensAsked.size(), 1u);
  EXPECT_EQ(screensAsked[0], (Asked{2, 6}));
  EXPECT_EQ(main->runningTalking(), nullptr) << "the speech bar has slid away";
}

TEST_F(Scenes, IntroWithoutItsLinesStillEndsInTheLobby) {
  start("", "/nonexistent");
  const double t0 = open(16, -1);
  at(t0, 3.45);
  // Without texts the intro does not wait out the monologue. It leaves no earlier than 3.45 s,
  // near where the first line would begin, and the lobby has been asked for by 4.1.
  EXPECT_EQ(main->blackScreen(), nullptr);
  at(t0, 4.1);
  EXPECT_EQ(screensAsked, (std::vector<Asked>{{2, 6}}));
  EXPECT_TRUE(d.log.contains("NO OWNER LINES"));
  EXPECT_EQ(main->runningTalking(), nullptr);
}

TEST_F(Scenes, IntroLeftEarlyGoesNoFurther) {
  start();
  const double t0 = open(16, -1);
  at(t0, 9);
  // Left at 9 s, after the second line and before the third at 14.4. Running on to 45 s passes all
  // the times at which the intro would speak or change screen, and the one entry below shows that
  // nothing more was asked.
  main->openScreen(0);
  at(t0, 45);
  EXPECT_EQ(plays("intro5MC", 0.8), 0);
  EXPECT_EQ(screensAsked, (std::vector<Asked>{{0, -1}}));
}

// ---------------------------------------------------------------------------
// Cut scenes

TEST_F(Scenes, CutSceneContinuesOnlyOnceItsButtonIsShown) {
  // Both the sunrise and the sunset must hold back the way out.
  for (int argument : {1, 2}) {
    SCOPED_TRACE(argument);
    start();
    const double t0 = open(15, argument);
    auto* button = d.find("main/cutScene/continueButton");
    ASSERT_NE(button, nullptr);
    EXPECT_DOUBLE_EQ(button->alpha(), 0);
    at(t0, 5);
    d.click({400, 240});
    // The same wait is enough for the real change further down, so a change wrongly begun by the
    // early click would show here.
    d.advanceSeconds(0.6);
    EXPECT_EQ(plays("flingMC", 0.3), 0);
    EXPECT_EQ(main->screenNum(), 15);
    at(t0, 8);
    EXPECT_DOUBLE_EQ(button->alpha(), 1);
    d.click({120, 120});
    EXPECT_EQ(plays("flingMC", 0.3), 1);
    // This second click comes while the change is already under way. A second sound or a second
    // entry for screen 2 would mean it was taken as well.
    d.click({120, 120});
    EXPECT_EQ(plays("flingMC", 0.3), 1) << "one way out";
    d.advanceSeconds(0.6);
    EXPECT_EQ(main->screenNum(), 2);
    EXPECT_EQ(screensAsked, (std::vector<Asked>{{2, 6}}));
    // The next round builds another main, and two on the stage under the same name would make the
    // paths ambiguous.
    d.stage().removeChild(main.get());
  }
}

TEST_F(Scenes, SunsetCardTellsHowManyGuestsAreLeft) {
  // With argument 2 the card follows the number of dead: up to three gives 16, four gives 17, five
  // gives 18. Which guests they are does not matter, as the row without guest 3 shows. The other
  // arguments, 1 and 7, give 15 however many are dead.
  struct Case {
    int argument;
    std::vector<int> dead;  // guests whose main ingredient was found
    int card;
  } cases[] = {{2, {}, 16},           {2, {1, 2, 3}, 16},        {2, {1, 2, 4, 5}, 17}, {2, {1, 2, 3, 4, 5}, 18},
               {1, {1, 2, 3, 4, 5}, 15}, {1, {2}, 15}, {7, {1, 2, 3, 4, 5}, 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "argument " << c.argument << ", dead " << c.dead.size());
    start();
    auto& record = main->progress();
    // The array has to exist before the guests are written into it. The guest's number is the
    // index, so guest 5 is at [10][5].
    shell::ensureArray(record, 10, 7);
    for (int g : c.dead) record[10][g] = nlohmann::json::array({0, 1});
    const double t0 = open(15, c.argument);
    auto* card = clipAt("main/cutScene/introMC");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->currentFrame(), c.card);
    at(t0, 0.95);
    EXPECT_DOUBLE_EQ(card->alpha(), 1);
    at(t0, 2.05);
    EXPECT_FALSE(card->visible());
    d.stage().removeChild(main.get());
  }
}

// Alpha of each child at a moment, and the rays' mask; kBetween: strictly on the way.
constexpr double kBetween = -1;
// One row of expected values at a time after the build. The mark for "on the way" is -1, which no
// alpha or mask position here takes.
struct Look {
  double at;
  double water, lucht, bergen, ruitjes, rays, maskY;
};

class CutScenes : public Scenes {
 protected:
  // Steps through the looks in order, so they must be listed by rising time. On return the clock
  // stands at the last one, and the sound counts the callers take afterwards cover that whole
  // stretch.
  void expectLooks(double t0, std::initializer_list<Look> looks) {
    for (const Look& l : looks) {
      at(t0, l.at);
      SCOPED_TRACE(testing::Message() << "at " << l.at << " s");
      // On the way means at least 0.01 inside both ends, so a fade that has not begun or is
      // already over does not pass. The assertion leaves only this lambda, so the other children
      // are still checked.
      auto expect = [](const rt::DisplayObject* o, double value, double want, double from, double to) {
        ASSERT_NE(o, nullptr);
        if (want == kBetween) {
          EXPECT_GT(value, std::min(from, to) + 0.01) << o->name();
          EXPECT_LT(value, std::max(from, to) - 0.01) << o->name();
        } else {
          EXPECT_NEAR(value, want, 1e-6) << o->name();
        }
      };
      for (auto [child, want] : {std::pair{"water", l.water}, {"lucht", l.lucht}, {"bergen", l.bergen},
                                 {"ruitjes", l.ruitjes}, {"zonneStraal", l.rays}}) {
        auto* o = d.find(std::string("main/cutScene/") + child);
        // The value is read only if the child exists. A missing one goes in as null and fails in
        // the lambda instead of crashing the test.
        expect(o, o ? o->alpha() : 0, want, 0, 1);
      }
      auto* mask = d.find("main/cutScene/zonneStraal/mask");
      expect(mask, mask ? mask->y() : 0, l.maskY, 100, 400);
    }
  }
};

// The sky fades for seconds: its layers are composited from one picture each,
// not filled from their art every frame.
TEST_F(CutScenes, TheSkyFadesFromPicturesOfItsLayers) {
  start();
  const double t0 = open(15, 2);
  platform::CairoCanvas canvas(1000, 600);
  rt::Renderer renderer;
  // The water has begun to fade by now. This render makes the pictures whose addresses are noted
  // below.
  at(t0, 3.5);
  renderer.render(canvas, d.stage(), rt::Matrix::scale(1.25, 1.25));
  std::vector<std::pair<rt::DisplayObject*, const rt::Image*>> layers;
  for (const char* name : {"water", "lucht", "bergen"}) {
    rt::DisplayObject* layer = d.find(std::string("main/cutScene/") + name);
    ASSERT_NE(layer, nullptr) << name;
    layers.emplace_back(layer, layer->bitmapCache().image.get());
  }
  for (int frame = 0; frame < 45; ++frame) {  // the water fading, then the sky and the mountains
    d.advanceFrames(1);
    renderer.render(canvas, d.stage(), rt::Matrix::scale(1.25, 1.25));
    // Checked on each frame, so a failure names the first frame that drew a layer again.
    EXPECT_EQ(renderer.stats.cacheRedraws, 0) << "frame " << frame;
  }
  for (auto [layer, picture] : layers) {
    // Needed besides the next check: a layer that never had a picture would compare null with null
    // and pass.
    EXPECT_NE(picture, nullptr) << layer->name();
    EXPECT_EQ(layer->bitmapCache().image.get(), picture) << layer->name();
    // Strictly between 0 and 1 shows that the fade was really running during the loop. A layer at
    // rest would need no redraw anyway.
    EXPECT_GT(layer->alpha(), 0);
    EXPECT_LT(layer->alpha(), 1) << layer->name() << " fading";
  }
}

TEST_F(CutScenes, SunriseBringsTheDayInOnItsTimes) {
  start();
  const double t0 = open(15, 1);
  at(t0, 2.45);
  EXPECT_EQ(plays("sunriseMC", 1), 0);
  // The water comes first, from about 3 s. Sky and mountains follow while the mask moves from 400
  // to 100, and the rays fade last. By 8.05 s all has come to rest, and the panes stay out of
  // sight throughout.
  expectLooks(t0, {{2.95, 0, 0, 0, 0, 1, 400},
                   {3.9, kBetween, 0, 0, 0, 1, 400},
                   {4.9, kBetween, kBetween, kBetween, 0, 1, kBetween},
                   {6.5, 1, kBetween, kBetween, 0, kBetween, kBetween},
                   {8.05, 1, 1, 1, 0, 0, 100}});
  EXPECT_EQ(plays("sunriseMC", 1), 1);
  EXPECT_EQ(plays("sunsetMC", 1), 0);
}

TEST_F(CutScenes, SunsetTakesTheDayAwayAndShowsThePanes) {
  start();
  const double t0 = open(15, 2);
  at(t0, 2.45);
  EXPECT_EQ(plays("sunsetMC", 1), 0);
  // The water goes first here too, then sky and mountains. The panes come in while those two are
  // still fading and stop at 0.7, not at 1. The rays and their mask do not move.
  expectLooks(t0, {{2.95, 1, 1, 1, 0, 1, 400},
                   {3.9, kBetween, 1, 1, 0, 1, 400},
                   {4.9, kBetween, kBetween, kBetween, 0, 1, 400},
                   {6.02, 0, kBetween, kBetween, kBetween, 1, 400},
                   {7.05, 0, 0, 0, 0.7, 1, 400}});
  // Counted after the last look, so a sound started twice on the way would show as 2.
  EXPECT_EQ(plays("sunsetMC", 1), 1);
  EXPECT_EQ(plays("sunriseMC", 1), 0);
}

// ---------------------------------------------------------------------------
// Level select

TEST_F(Scenes, EveryLevelSelectButtonJumpsWhereItSays) {
  // Which screen a button opens, and with what argument. Seven of the buttons lead to screen 2 and
  // differ only in the argument, so comparing the code alone would miss a mix-up.
  struct Case {
    int knop;
    Asked opens;
  } cases[] = {{1, {2, 1}},    {2, {2, 2}},    {3, {2, 3}},    {4, {2, 4}},    {5, {2, 5}},  {6, {2, 6}},
               {11, {11, -1}}, {12, {7, -1}},  {13, {2, 7}},   {14, {15, 1}},  {15, {15, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE("knop" + std::to_string(c.knop));
    start();
    if (c.opens.code == 15) standInScreens({15});
    // A copy and not a reference, or the comparison after the jump would set the record against
    // itself.
    auto progress = main->progress();
    open(6, -1);
    // Opening the screen may have played sounds. From here the list holds only what the click
    // brings.
    d.audio.calls.clear();
    ASSERT_TRUE(d.clickOn("main/levelSelect/knop" + std::to_string(c.knop)));
    EXPECT_TRUE(std::ranges::none_of(d.audio.calls, [](const auto& call) { return call.op == "play"; }))
        << "the jump makes no sound";
    d.advanceSeconds(0.6);
    EXPECT_EQ(screensAsked, (std::vector<Asked>{c.opens}));
    EXPECT_EQ(main->progress(), progress) << "the jump leaves the progress alone";
    d.stage().removeChild(main.get());
  }
  // The layout shows exactly the buttons of the table.
  start();
  open(6, -1);
  // The range goes beyond the table on purpose: numbers such as 7 to 10 and 16 to 19 have no row,
  // so a button under one of them fails the test.
  for (int n = 1; n <= 19; ++n) {
    bool listed = std::ranges::any_of(cases, [n](const Case& c) { return c.knop == n; });
    EXPECT_EQ(d.find("main/levelSelect/knop" + std::to_string(n)) != nullptr, listed) << n;
  }
}

// ---------------------------------------------------------------------------
// End screen

TEST_F(Scenes, EndScreenButtonsLeadBackAndOpenTheMenus) {
  // `menu` tells which of the two records to look in, as menus and screens have separate codes.
  // `clicks` tells whether the button makes the select sound: "moreBut" does not.
  struct Case {
    const char* button;
    bool menu;
    int code;
    bool clicks;
  } cases[] = {{"mainBut", false, 0, true}, {"starsBut", true, 18, true}, {"moreBut", true, 16, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    start();
    open(9, -1);
    ASSERT_TRUE(d.clickOn(std::string("main/endMenu/") + c.button));
    EXPECT_EQ(plays("menuSelectMC", 0.3), c.clicks ? 1 : 0);
    d.advanceSeconds(1.1);
    const auto& asked = c.menu ? menusAsked : screensAsked;
    // Exactly one entry, so a button that opens its target twice fails. The argument is not
    // compared.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].code, c.code);
    d.stage().removeChild(main.get());
  }
}

TEST_F(Scenes, EndScreenKeepsTheEditionsBoxAndItsLinks) {
  // One link in one edition. The variant goes to the settings through start(), so both the address
  // and the choice of box depend on it. These rows have either the rate box or the download box,
  // not both.
  struct Case {
    const char* variant;
    const char* path;  // under the end screen; "" only the cut is checked
    int row, column;   // urlArray entry; row -1: socialArray[column]
    bool reported;
    bool rateBox;
  } cases[] = {
      {"", "rateBox/rateButton", 10, 1, false, true},
      {"ios", "rateBox/rateButton", 10, 2, false, true},
      {"web", "downloadBox/androidButton", 10, 1, true, false},
      {"web", "downloadBox/iosButton", 10, 2, true, false},
      {"web", "downloadBox/desktopButton", 10, 4, true, false},
      {"", "facebookButton", -1, 1, true, true},
      {"", "twitterButton", -1, 2, true, true},
      {"portalA", "twitterButton", -1, 2, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.variant) + " " + c.path);
    start(c.variant);
    open(9, -1);
    EXPECT_EQ(d.find("main/endMenu/rateBox") != nullptr, c.rateBox);
    EXPECT_EQ(d.find("main/endMenu/downloadBox") != nullptr, !c.rateBox);
    // The expected address comes from the same settings the shell was given, so the table holds
    // places in the arrays and not the addresses.
    const std::string want = c.row < 0 ? settings.socialArray.at(c.column) : settings.url(c.row, c.column);
    ASSERT_FALSE(want.empty());
    // Opening the shell and this screen may already have sent reports. Counting from here leaves
    // only those the click causes.
    const size_t reports = d.analytics.reports.size();
    ASSERT_TRUE(d.clickOn(std::string("main/endMenu/") + c.path));
    ASSERT_EQ(d.opener.opened.size(), 1u);
    EXPECT_EQ(d.opener.opened[0], want);
    int events = 0;
    for (size_t i = reports; i < d.analytics.reports.size(); ++i)
      if (d.analytics.reports[i]["kind"] == "event" && d.analytics.reports[i]["category"] == want) ++events;
    // A reported link sends exactly one event with the address as its category. The rate buttons
    // open their page and report nothing under it.
    EXPECT_EQ(events, c.reported ? 1 : 0);
    EXPECT_EQ(plays("menuSelectMC", 0.3), 0) << "links make no sound";
    d.opener.opened.clear();
    d.stage().removeChild(main.get());
  }
}

}  // namespace
