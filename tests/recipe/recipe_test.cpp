// The recipe book over the real shell and library: which page it opens at, how
// it records a found ingredient, when its continue ends the night, the late
// warning, paging with the arrows and the stars of a cooked dish.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "menus/receptMenu.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/headless/driver.h"
#include "runtime/render.h"
#include "shell/main.h"
#include "tests/support/stand_ins.h"
#include "shell/sounds.h"

namespace {

using test_support::Built;

using shell::Main;
using Json = nlohmann::json;

constexpr double kSlide = 0.9;       // a menu's slide in, and a little more
constexpr double kSlideOut = 1.1;    // a menu's slide out and its dim layer

// Rows of slot 10 as the levels leave them: guest -> found flags of ingredients 1 to 3.
Json foundRows(std::initializer_list<std::pair<int, std::array<int, 3>>> rows) {
  // Nine entries, so a guest's number is its index and entry 0 stays unused. A guest with no row
  // keeps a plain 0 instead of an array. {{4, {1, 1, 0}}} gives entry 4 the row 0,1,1,0,0,0,0,0,0,
  // where ingredient k likewise sits at index k.
  Json slot = Json::array();
  for (int i = 0; i < 9; ++i) slot.push_back(0);
  for (const auto& [g, k] : rows) slot[static_cast<size_t>(g)] = Json{0, k[0], k[1], k[2], 0, 0, 0, 0, 0};
  return slot;
}

// A slot holding one number per guest, used for dish results (slot 11) and dinners served (slot
// 12): {{4, 1}} becomes 0,0,0,0,1,0,0,0,0.
Json perGuest(std::initializer_list<std::pair<int, int>> values) {
  Json slot = Json::array();
  for (int i = 0; i < 9; ++i) slot.push_back(0);
  for (const auto& [g, v] : values) slot[static_cast<size_t>(g)] = v;
  return slot;
}

class RecipeBook : public ::testing::Test {
 protected:
  RecipeBook() : d({.libraryDir = std::string(OWL_ASSET_DIR) + "/library", .iconsFile = OWL_ICON_FILE, .soundsDir = OWL_SOUNDS_DIR}) {
    shell::Sounds::reset();
    registerRecipeBook();
    test_support::standInScreens({0, 15}, built);
    main = std::make_shared<Main>(shell::Settings{});
    main->setName("main");
    d.stage().addChild(main);
    main->beginAll();
    d.advanceSeconds(1.2);
    built.clear();
  }
  // Reset here as well as in the constructor, so no sound state passes from one test to the next.
  // The driver is still alive at this point, since members go after the destructor's body.
  ~RecipeBook() override { shell::Sounds::reset(); }

  // The book finds all its art and every sound it plays.
  void TearDown() override {
    // Runs after each test body while the driver still exists, so a missing picture or sound fails
    // a test whose own expectations all held.
    EXPECT_TRUE(d.libraryErrors().empty());
    EXPECT_FALSE(d.log.contains("not found"));
  }

  // A reference into the game's own progress, so writing here changes what the book reads. Slot 9
  // turns 1 when the night ends, 10 holds the found rows, 11 the dish results and 12 the dinners
  // served.
  Json& record() { return main->progress(); }

  void open(int page, int found) {
    // Marked before the menu opens, so playedSince also hears the sounds of the opening itself.
    // Pass -1 as `found` to browse without recording anything.
    calls = d.audio.calls.size();
    main->openMenu(10, page, found);
    ASSERT_NE(main->runningMenu(), nullptr);
    d.advanceSeconds(kSlide);
  }
  void closeAndReset() {
    // The menu must have slid out before the game is reset. The assertion between the two catches
    // a book that is still running, which would otherwise spill into the next case.
    main->closeMenu();
    d.advanceSeconds(kSlideOut);
    ASSERT_EQ(main->runningMenu(), nullptr);
    main->resetGame();
    built.clear();
  }

  rt::DisplayObject* at(const std::string& path) { return d.find("main/receptMenu/" + path); }
  rt::Clip* clipAt(const std::string& path) { return dynamic_cast<rt::Clip*>(at(path)); }
  int frameOf(const std::string& path) {
    rt::Clip* c = clipAt(path);
    // -1 is no real frame, so a wrong path or a part that is not a clip shows up as a failed
    // comparison rather than a crash.
    return c ? c->currentFrame() : -1;
  }
  // False for a hidden part and equally for one that does not exist on the current page.
  bool shown(const std::string& path) {
    rt::DisplayObject* o = at(path);
    return o && o->visible();
  }
  std::string textOf(const std::string& path) {
    auto* t = dynamic_cast<rt::TextField*>(at(path));
    return t ? t->text() : "<missing>";
  }
  bool playedSince(const std::string& asset, double volume) const {
    // Searches from the mark in `calls` onwards; set the mark again before a press to be sure the
    // sound came from that press. The volume is compared with a small tolerance because it is a
    // double.
    return std::any_of(d.audio.calls.begin() + static_cast<long>(calls), d.audio.calls.end(), [&](const auto& c) {
      return c.op == "play" && c.asset == asset && std::abs(c.volume - volume) < 1e-9;
    });
  }

  // Declared before `main`, so the driver is built first and outlives the fixture's hold on it.
  headless::Driver d;
  std::shared_ptr<Main> main;
  std::vector<Built> built;
  size_t calls = 0;
};

// `found` and `served` go into slots 10 and 12, a plain 0 standing for a slot that has no array
// yet. `page` and `ingredient` are what the book is opened with, `shows` the frame it must land
// on.
struct PageChoice {
  const char* what;
  Json found;
  Json served;
  int page;
  int ingredient;
  int shows;
};

// Pages 1 to 5 are a guest's own and open as asked. Asked for 6 while browsing, the book looks for
// a guest whose main ingredient is found but whose dinner is not served, and falls back to page 1.
// With guests 2 and 4 dead it takes 4, then 2 once 4 is served, then 1. Page 6 opened for an
// ingredient stays page 6.
TEST_F(RecipeBook, OpensAtThePageItIsAskedForOrTheLobbysChoice) {
  const PageChoice cases[] = {
      {"lobby, nobody dead", 0, 0, 6, -1, 1},
      {"finale, nobody dead", 0, 0, 7, -1, 1},
      {"guests 2 and 4 dead, no dinner yet", foundRows({{2, {1, 0, 0}}, {4, {1, 1, 0}}}), 0, 6, -1, 4},
      {"guest 4's dinner served", foundRows({{2, {1, 0, 0}}, {4, {1, 1, 0}}}), perGuest({{4, 1}}), 6, -1, 2},
      {"both dinners served", foundRows({{2, {1, 0, 0}}, {4, {1, 0, 0}}}), perGuest({{2, 1}, {4, 1}}), 6, -1, 1},
      {"a side ingredient is no death", foundRows({{3, {0, 1, 1}}}), 0, 6, -1, 1},
      {"a room's own page", foundRows({{4, {1, 0, 0}}}), 0, 2, -1, 2},
      {"the safe opens the special page", foundRows({{4, {1, 0, 0}}}), 0, 6, 1, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Seeded before opening, because the book chooses its page from the record as it opens.
    record()[10] = c.found;
    record()[12] = c.served;
    open(c.page, c.ingredient);
    EXPECT_EQ(frameOf("binnen"), c.shows);
    EXPECT_TRUE(shown("binnen"));
    EXPECT_FALSE(shown("klaar"));
    closeAndReset();
  }
}

TEST_F(RecipeBook, OpeningForAnIngredientRecordsItAtOnce) {
  // Opened directly instead of through open(), which would let the slide pass before the record
  // could be checked.
  main->openMenu(10, 2, 3);
  // Before the book has even slid in, and whatever is pressed afterwards.
  const Json zeros = Json(std::vector<int>(9, 0));
  Json row = zeros;
  row[3] = 1;
  ASSERT_TRUE(record()[10].is_array());
  EXPECT_EQ(record()[10].size(), 9u);
  EXPECT_EQ(record()[10][2], row);
  EXPECT_EQ(record()[10][1], 0) << "only the opened page's row is made";
  // Recording a find also turns the untouched slots 11 and 12 into nine zeros, while slot 9 stays
  // 0: the find alone does not end the night.
  EXPECT_EQ(record()[11], zeros);
  EXPECT_EQ(record()[12], zeros);
  EXPECT_EQ(record()[9], 0);
  d.advanceSeconds(kSlide);
  EXPECT_TRUE(std::any_of(d.audio.calls.begin(), d.audio.calls.end(),
                          [](const auto& c) { return c.op == "play" && c.asset == "flingMC" && c.volume == 1; }));
  EXPECT_EQ(textOf("binnen/txt3"), "Red Wine");
  // Guest 2's pictures stand at frame 2 while missing and at 2 + 10 = 12 once found; the tick box
  // goes from frame 1 to 2.
  EXPECT_EQ(frameOf("binnen/pic3"), 12) << "found: the guest's frame plus ten";
  EXPECT_EQ(frameOf("binnen/vak3"), 2);
  for (int k : {1, 2}) {
    EXPECT_EQ(frameOf("binnen/pic" + std::to_string(k)), 2) << "still missing";
    EXPECT_EQ(frameOf("binnen/vak" + std::to_string(k)), 1);
  }
  EXPECT_FALSE(shown("lateWarning"));
}

// A new find sets its own flag and leaves the rest alone: guest 5's 0,1,0 becomes 1,1,0, and guest
// 1's row, result and dinner are untouched.
TEST_F(RecipeBook, EarlierFindsAndResultsStay) {
  record()[10] = foundRows({{1, {1, 1, 1}}, {5, {0, 1, 0}}});
  record()[11] = perGuest({{1, 3}});
  record()[12] = perGuest({{1, 1}});
  open(5, 1);
  EXPECT_EQ(record()[10][1], Json({0, 1, 1, 1, 0, 0, 0, 0, 0}));
  EXPECT_EQ(record()[10][5], Json({0, 1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(record()[11][1], 3);
  EXPECT_EQ(record()[12][1], 1);
  EXPECT_EQ(frameOf("binnen/pic1"), 15);
  EXPECT_EQ(frameOf("binnen/pic2"), 15);
  EXPECT_EQ(frameOf("binnen/pic3"), 5);
}

// Times the tick box fades out, sampled every frame for `seconds`.
int blinks(headless::Driver& d, rt::DisplayObject* box, double seconds) {
  int count = 0;
  bool hidden = false;
  for (int f = 0; f < static_cast<int>(seconds * 30); ++f) {
    d.advanceFrames(1);
    bool now = box->alpha() < 0.5;
    // Counts the moment the box drops below half alpha, not the frames it stays there, so a blink
    // lasting several frames counts once. A box already hidden at the start counts as one.
    if (now && !hidden) ++count;
    hidden = now;
  }
  return count;
}

TEST_F(RecipeBook, TheFoundIngredientsTickBlinksSixTimesAndStaysVisible) {
  main->openMenu(10, 3, 2);
  rt::DisplayObject* box = at("binnen/vak2");
  ASSERT_NE(box, nullptr);
  d.advanceSeconds(0.95);
  EXPECT_DOUBLE_EQ(box->alpha(), 1) << "a second's pause first";
  EXPECT_EQ(blinks(d, box, 2.6), 6);
  EXPECT_DOUBLE_EQ(box->alpha(), 1);
  // Two more seconds without a blink show that the sixth was the last and not just the last one
  // sampled.
  EXPECT_EQ(blinks(d, box, 2), 0);
  EXPECT_DOUBLE_EQ(at("binnen/vak1")->alpha(), 1);
}

// The book is one picture of pictures: the tick blinks over it and the page
// fades in from its own picture, so neither redraws the book's art every frame.
TEST_F(RecipeBook, ThePageAndTheTickMoveWithoutRedrawingTheBookEachFrame) {
  platform::CairoCanvas canvas(1000, 600);
  rt::Renderer renderer;
  // Scaled by 1.25, the 1000 by 600 canvas covers 800 by 480 stage units.
  const rt::Matrix toDevice = rt::Matrix::scale(1.25, 1.25);
  main->openMenu(10, 3, 2);
  d.advanceFrames(1);
  renderer.render(canvas, d.stage(), toDevice);
  // The count from the first render, when the book is still drawn from its art, is the measure the
  // later frames are held against, so it must be read before any other render.
  const int asArt = renderer.stats.objectsDrawn;
  int mostDrawnFading = 0, blinking = 0;
  for (int frame = 1; frame < 120; ++frame) {  // the slide and the fade, then six blinks from the second second
    d.advanceFrames(1);
    renderer.render(canvas, d.stage(), toDevice);
    // The fade is judged by its worst frame, so a single full redraw would show. The blinks are
    // judged by their sum: over the 90 frames from 30 to 119 the cached pictures may be redrawn
    // twice in all.
    if (frame < 30) mostDrawnFading = std::max(mostDrawnFading, renderer.stats.objectsDrawn);
    else blinking += renderer.stats.cacheRedraws;
  }
  EXPECT_DOUBLE_EQ(at("binnen/vak2")->alpha(), 1);
  EXPECT_FALSE(at("binnen/vak2")->aboveCache()) << "back in the page's picture once it has blinked";
  EXPECT_LT(mostDrawnFading * 2, asArt) << "the fade redraws the book from its parts' pictures, not its art";
  EXPECT_LE(blinking, 2) << "out of the page's picture and back";
}

// The book's first frame makes its pictures, a slow one; the dim and the slide
// start a tick later, so that frame shows no step of either.
TEST_F(RecipeBook, TheBookIsPicturedBeforeItsSlideAndTheDimStart) {
  platform::CairoCanvas canvas(1000, 600);
  rt::Renderer renderer;
  const rt::Matrix toDevice = rt::Matrix::scale(1.25, 1.25);
  // Rendered once before the book opens, so the pictures of what is already on the stage are made
  // and the redraws counted below belong to the book.
  renderer.render(canvas, d.stage(), toDevice);
  main->openMenu(10, 3, 2);
  rt::DisplayObject* book = main->child("receptMenu");
  ASSERT_NE(book, nullptr);
  const double top = book->y();
  d.advanceFrames(1);
  renderer.render(canvas, d.stage(), toDevice);
  EXPECT_GT(renderer.stats.cacheRedraws, 0) << "its pictures made";
  EXPECT_DOUBLE_EQ(book->y(), top);
  EXPECT_DOUBLE_EQ(main->blackScreen()->alpha(), 0);
  d.advanceFrames(1);
  EXPECT_GT(book->y(), top) << "sliding";
  EXPECT_GT(main->blackScreen()->alpha(), 0) << "dimming";
}

TEST_F(RecipeBook, BrowsingNeverBlinksAndAPageTurnStopsABlink) {
  record()[10] = foundRows({{1, {1, 1, 1}}});
  open(1, -1);
  // Four seconds outlast the pause and all six blinks, so a tick that wrongly blinked would be
  // caught.
  EXPECT_EQ(blinks(d, at("binnen/vak1"), 4), 0);
  closeAndReset();

  main->openMenu(10, 1, 3);
  // Just past the one-second pause, so the first blink is under way when the arrow is pressed; the
  // assertion below makes sure of it, or the test would prove nothing.
  d.advanceSeconds(1.1);
  ASSERT_LT(at("binnen/vak3")->alpha(), 1) << "blinking";
  ASSERT_TRUE(d.clickOn("main/receptMenu/pijlR"));
  EXPECT_DOUBLE_EQ(at("binnen/vak3")->alpha(), 1);
  EXPECT_EQ(blinks(d, at("binnen/vak3"), 3), 0);
}

struct Ending {
  const char* what;
  int page;
  int found;
  bool newDay;
};

// The night ends for ingredient 1 on a guest's page, 1 to 5. Ingredients 2 and 3, the special
// page's find and plain browsing just close the book.
TEST_F(RecipeBook, OnlyAMainIngredientsContinueEndsTheNight) {
  const Ending cases[] = {
      {"deer taken", 1, 1, true},       {"pigeon taken", 5, 1, true},  {"a side ingredient", 3, 3, false},
      {"the lobby's find", 4, 2, false}, {"the safe", 6, 1, false},     {"browsing", 2, -1, false},
      {"browsing the lobby", 6, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.page, c.found);
    ASSERT_TRUE(d.clickOn("main/receptMenu/continueBut"));
    EXPECT_TRUE(playedSince("menuSelectMC", 0.3));
    // Slot 9 changes at the press itself, before the slide out; screen 15 is looked for once the
    // book is gone.
    EXPECT_EQ(record()[9], c.newDay ? 1 : 0);
    d.advanceSeconds(kSlideOut);
    if (c.newDay) {
      EXPECT_EQ(built, (std::vector<Built>{{15, 1}})) << "the sunrise";
    } else {
      EXPECT_TRUE(built.empty());
    }
    EXPECT_EQ(main->runningMenu(), nullptr);
    d.advanceSeconds(0.6);
    main->resetGame();
    built.clear();
  }
}

struct Late {
  const char* what;
  int cooked;  // guest 4's dish result
  int found;
  bool warns;
};

// The warning needs both a dish result above 0 and a find of ingredient 2 or 3. The finished dish,
// by contrast, shows for any result above 0, whether or not there is a warning.
TEST_F(RecipeBook, TheLateWarningShowsForASideIngredientOfACookedDish) {
  const Late cases[] = {
      {"third ingredient after cooking", 2, 3, true},
      {"second ingredient after cooking", 4, 2, true},
      {"the main ingredient", 1, 1, false},
      {"not cooked yet", 0, 3, false},
      {"browsing a cooked dish", 3, -1, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    record()[10] = foundRows({{4, {1, 0, 0}}});
    record()[11] = perGuest({{4, c.cooked}});
    open(4, c.found);
    EXPECT_EQ(shown("lateWarning"), c.warns);
    EXPECT_EQ(shown("klaar"), c.cooked > 0);
    if (c.warns) {
      ASSERT_TRUE(d.clickOn("main/receptMenu/continueBut"));
      EXPECT_EQ(record()[9], 0);
      d.advanceSeconds(kSlideOut);
      EXPECT_TRUE(built.empty()) << "only closes";
      EXPECT_EQ(main->runningMenu(), nullptr);
      // The continue button has already closed the book here, so just the game is reset;
      // closeAndReset would close it a second time.
      main->resetGame();
    } else {
      closeAndReset();
    }
  }
}

// Indexed by page - 1, for pages 1 to 5; page 6 has no such names.
const char* const kMains[] = {"Deer Meat", "Boar Ribs", "Pheasant Breast", "Rabbit Leg", "Pigeon Wing"};
const char* const kThirds[] = {"Rosemary", "Red Wine", "Thyme", "White Beans", "Blackberries"};

TEST_F(RecipeBook, ArrowsGoRoundTheSixPages) {
  open(1, -1);
  for (const char* arrow : {"pijlL", "pijlR"}) EXPECT_TRUE(at(arrow)->handCursor()) << arrow;
  // Starting from page 1, six presses to the right wrap from 6 back to 1, which is where the
  // leftward run then begins, wrapping at once to 6.
  const int rightward[] = {2, 3, 4, 5, 6, 1};
  for (int page : rightward) {
    calls = d.audio.calls.size();
    ASSERT_TRUE(d.clickOn("main/receptMenu/pijlR"));
    EXPECT_EQ(frameOf("binnen"), page);
    EXPECT_TRUE(playedSince("menuSelectMC", 0.3));
    if (page <= 5) {
      EXPECT_EQ(textOf("binnen/txt1"), kMains[page - 1]);
      EXPECT_EQ(textOf("binnen/txt3"), kThirds[page - 1]);
      EXPECT_EQ(frameOf("binnen/pic2"), page);
    } else {
      EXPECT_EQ(frameOf("binnen/ding"), 1) << "the special is not found";
    }
    // Lets the page finish fading in before the next press.
    d.advanceSeconds(0.6);
  }
  const int leftward[] = {6, 5, 4, 3, 2, 1};
  for (int page : leftward) {
    ASSERT_TRUE(d.clickOn("main/receptMenu/pijlL"));
    EXPECT_EQ(frameOf("binnen"), page);
    d.advanceSeconds(0.6);
  }
}

TEST_F(RecipeBook, APageFadesIn) {
  open(3, -1);
  ASSERT_TRUE(d.clickOn("main/receptMenu/pijlR"));
  // The new page is in place at once but wholly transparent; it is partly in after 0.25 seconds
  // and complete by 0.55.
  EXPECT_DOUBLE_EQ(at("binnen")->alpha(), 0);
  d.advanceSeconds(0.25);
  EXPECT_GT(at("binnen")->alpha(), 0);
  EXPECT_LT(at("binnen")->alpha(), 1);
  d.advanceSeconds(0.3);
  EXPECT_DOUBLE_EQ(at("binnen")->alpha(), 1);
}

TEST_F(RecipeBook, TheSpecialPageShowsTheSafesFind) {
  open(6, 1);
  EXPECT_EQ(frameOf("binnen"), 6);
  EXPECT_EQ(frameOf("binnen/ding"), 2);
  EXPECT_EQ(record()[10][6][1], 1);
}

// A dish result and the star frames it must give: 2 for a star earned, 1 for one not.
struct Cooked {
  int result;
  std::array<int, 3> stars;  // frames of star1 to star3
};

TEST_F(RecipeBook, ACookedDishShowsItsStarsAndSideDishes) {
  const Cooked cases[] = {{1, {2, 1, 1}}, {2, {2, 2, 1}}, {3, {2, 2, 2}}, {4, {2, 1, 2}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.result);
    // Builds the found flags that fit the result: 1 is the main ingredient alone, 2 adds the
    // second, 3 has all three, and 4 has the third without the second, so result 4 gives 1,0,1.
    std::array<int, 3> found = {1, c.result == 2 || c.result == 3, c.result == 3 || c.result == 4};
    record()[10] = foundRows({{3, found}});
    record()[11] = perGuest({{3, c.result}});
    open(3, -1);
    EXPECT_FALSE(shown("binnen"));
    ASSERT_TRUE(shown("klaar"));
    EXPECT_EQ(frameOf("klaar"), 3);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(frameOf("klaar/star" + std::to_string(k)), c.stars[k - 1]) << k;
    EXPECT_EQ(frameOf("klaar/stolp"), 4);
    EXPECT_FALSE(shown("klaar/stolp/deksel"));
    EXPECT_EQ(shown("klaar/stolp/ding2"), found[1] == 1);
    EXPECT_EQ(shown("klaar/stolp/ding3"), found[2] == 1);
    // A cooked dish the book opens at is fully visible straight away; one reached with an arrow
    // fades in from 0.
    EXPECT_DOUBLE_EQ(at("klaar")->alpha(), 1);
    closeAndReset();
  }
}

TEST_F(RecipeBook, PagingBetweenCookedAndUncookedDishes) {
  record()[10] = foundRows({{1, {1, 1, 1}}, {2, {1, 0, 0}}});
  // The result given to 6 belongs to no guest. It is there to show that the special page ignores
  // slot 11 and still opens as an ordinary page.
  record()[11] = perGuest({{1, 3}, {6, 2}});
  open(2, -1);
  EXPECT_TRUE(shown("binnen"));
  ASSERT_TRUE(d.clickOn("main/receptMenu/pijlL"));
  EXPECT_TRUE(shown("klaar"));
  EXPECT_FALSE(shown("binnen"));
  EXPECT_EQ(frameOf("klaar"), 1);
  EXPECT_DOUBLE_EQ(at("klaar")->alpha(), 0) << "fading in";
  d.advanceSeconds(0.6);
  ASSERT_TRUE(d.clickOn("main/receptMenu/pijlL"));
  EXPECT_EQ(frameOf("binnen"), 6) << "the special page is never a cooked dish";
  EXPECT_TRUE(shown("binnen"));
  EXPECT_FALSE(shown("klaar"));
  // Waits out the fade so the captured picture shows the page at full strength.
  d.advanceSeconds(0.6);
  d.capture(::testing::TempDir() + "recipe_special.png");
}

}  // namespace
