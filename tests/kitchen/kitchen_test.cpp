// The kitchen and the cooking prompt over the real shell and library: the
// toad's talk and reactions, the prompt, cooking and the dish it leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "menus/cookMenu.h"
#include "platform/headless/driver.h"
#include "runtime/runtime.h"
#include "scenes/kitchen.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace {

using shell::Main;

// One request to open a screen or a menu, as the factories below record it. Screens have no second
// value recorded and always carry -1 there.
struct Asked {
  int code;
  int argument;
  int second;
  // Lets EXPECT_EQ compare whole lists, so a test checks the order and the number of requests at
  // once.
  bool operator==(const Asked&) const = default;
};

// An empty screen for the factories to return, so that the shell can complete a change of screen
// without the real one being built.
struct SpyScreen : shell::Screen {
  explicit SpyScreen(Main& m) : Screen("menuKnopMC", m) {}
};
struct SpyMenu : shell::Menu {
  explicit SpyMenu(Main& m) : Menu("menuKnopMC", m) {}
};

constexpr const char* kGreeting = "Mr Toad: Hi there, i have heard the guests have arrived";
constexpr const char* kIngredients = "Mr Toad: I need you to get fresh ingredients by tomorrow! ";
constexpr const char* kRecipes = "Mr Toad: You can see the recipes in the menu >>>";
constexpr const char* kFreshMeat = "Mr Toad: I need some fresh meat tomorrow!";
constexpr const char* kBringMeat = "Mr Toad: Didn't you bring some meat?";
constexpr const char* kNothing = "Mr Toad: ...";
constexpr const char* kSilent = "";  // no speech bar opens

constexpr rt::Point kWall{470, 160};  // open wall between the hood and the pan

// The real shell with the real kitchen and cooking prompt, while screens 0, 2 and 7 and menu 10
// are replaced by factories that note what was asked. Tests set up the progress record first, then
// open the kitchen and click.
class Kitchen : public ::testing::Test {
 protected:
  Kitchen() : d({.libraryDir = OWL_LIBRARY_DIR, .iconsFile = OWL_ICON_FILE, .soundsDir = OWL_SOUNDS_DIR}) {
    // An EXPECT, because the fatal ASSERT macros contain a return and can't be used in a
    // constructor.
    EXPECT_TRUE(d.libraryErrors().empty());
    // The sound state is static, so it is reset here and again in the destructor to keep tests
    // independent.
    shell::Sounds::reset();
    registerKitchen();
    registerCookMenu();
    for (int code : {0, 2, 7}) {
      // The factory holds this object's address and so must not run after the test has ended. Each
      // test's constructor registers its own.
      Main::registerScreen(code, [this, code](Main& m, int argument, int) {
        screens.push_back({code, argument, -1});
        return std::make_shared<SpyScreen>(m);
      });
    }
    Main::registerMenu(10, [this](Main& m, int argument, int second) {
      menus.push_back({10, argument, second});
      return std::make_shared<SpyMenu>(m);
    });
    main = std::make_shared<Main>(shell::Settings{});
    main->setName("main");
    d.stage().addChild(main);
    main->beginAll();
    // Lets the shell's opening run its course. What it asked for is then dropped, so a test sees
    // its own requests only.
    d.advanceSeconds(1.2);
    screens.clear();
  }
  ~Kitchen() override { shell::Sounds::reset(); }

  // Runs after each test and fails it when the log reports a missing clip or sound, even if the
  // test's own checks passed.
  void TearDown() override {
    for (const char* fault : {"clip not found", "sound class not found", "NO ITEM TO CLICK"})
      EXPECT_FALSE(d.log.contains(fault)) << fault;
  }

  shell::Record& progress() { return main->progress(); }
  // Ingredient k (1 main, 2 and 3 sides) of guest g found.
  void find(int g, std::initializer_list<int> ks) {
    // Slot 10 of the progress holds a row per guest. A row is made only where there is none, so
    // repeated calls add up. With an empty list the call makes a row in which nothing is found.
    auto& slot = shell::ensureArray(progress(), 10, 9);
    if (!slot[static_cast<size_t>(g)].is_array()) slot[static_cast<size_t>(g)] = std::vector<int>(9, 0);
    for (int k : ks) slot[static_cast<size_t>(g)][static_cast<size_t>(k)] = 1;
  }
  // Slot 11 holds the dish of each guest: 0 for none yet, otherwise the result of the cooking.
  void cooked(int g, int result) { shell::ensureArray(progress(), 11, 9)[static_cast<size_t>(g)] = result; }
  void setDay(bool day) { progress()[9] = day ? 1 : 0; }

  // Waits out the fade, checks that the kitchen is there, and clears the record so that later
  // checks don't see the way in.
  void openKitchen() {
    main->openScreen(12);
    d.advanceSeconds(1.1);
    ASSERT_EQ(main->screenNum(), 12);
    ASSERT_NE(kitchenScreen(), nullptr);
    screens.clear();
  }
  // Null when the running level is some other screen, which openKitchen uses as its check.
  kitchen* kitchenScreen() const { return dynamic_cast<kitchen*>(main->runningLevel()); }
  rt::Clip* clipAt(const std::string& path) const { return dynamic_cast<rt::Clip*>(d.find(path)); }

  // Clicks the wall and answers what the toad said ("" when no bar opened).
  std::string talk() {
    // The bar of an earlier click has to go first. Otherwise a click that says nothing would seem
    // to repeat the old line.
    main->removeTalking();
    d.click(kWall);
    auto* bar = main->runningTalking();
    if (!bar) return kSilent;
    EXPECT_EQ(bar->currentFrame(), 4) << "the toad's bar style";
    auto* txt = bar->childAs<rt::TextField>("txt");
    return txt ? txt->text() : "no txt";
  }

  // Counts only from the call index given. A test takes the size of the list before an action and
  // passes it here to see that action's sounds alone.
  int plays(const std::string& asset, double volume, size_t from = 0) const {
    return static_cast<int>(std::count_if(d.audio.calls.begin() + static_cast<long>(from), d.audio.calls.end(),
                                          [&](const auto& c) {
                                            return c.op == "play" && c.asset == asset &&
                                                   std::abs(c.volume - volume) < 1e-9;
                                          }));
  }

  headless::Driver d;
  std::shared_ptr<Main> main;
  std::vector<Asked> screens, menus;
};

// ---------------------------------------------------------------- the toad's talk

struct TalkCase {
  const char* what;
  std::vector<int> dead;    // guests whose meat was found
  std::vector<int> cooked;  // and whose dish is done
  bool day;
  // The expected line for each click in turn, all within one visit.
  std::vector<std::string> lines;
};

// Before any dinner is served, four clicks run through the opening lines, and the fifth asks for
// meat at night or is silent by day. Once a dinner is served the opening is skipped. With all five
// served, the night line is the dots, while by day he still asks about the meat.
const TalkCase kTalkCases[] = {
    {"first visit at night", {}, {}, false,
     {kGreeting, kIngredients, kIngredients, kRecipes, kFreshMeat, kFreshMeat}},
    {"first visit by day", {}, {}, true, {kGreeting, kIngredients, kIngredients, kRecipes, kSilent, kSilent}},
    {"one dinner served, at night", {1}, {1}, false, {kFreshMeat, kFreshMeat}},
    {"one dinner served, by day", {2}, {2}, true, {kBringMeat, kBringMeat}},
    {"four dinners served, at night", {1, 2, 3, 4}, {1, 2, 3, 4}, false, {kFreshMeat}},
    {"all five served, at night", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, false, {kNothing, kNothing}},
    {"all five served, by day", {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, true, {kBringMeat}},
};

TEST_F(Kitchen, TheToadTalksByTheTalkStepTheDeadAndTheTimeOfDay) {
  for (const TalkCase& c : kTalkCases) {
    SCOPED_TRACE(c.what);
    // A fresh record for each case, because the finds and dishes of the previous one would change
    // the talk.
    progress() = *shell::Tables::initial().progress;
    for (int g : c.dead) find(g, {1});
    // In each case the cooked guests are the same as the dead ones, so there is never meat left to
    // offer and a click leads to talk, not to the prompt.
    for (int g : c.cooked) cooked(g, 1);
    setDay(c.day);
    openKitchen();
    for (size_t i = 0; i < c.lines.size(); ++i) {
      SCOPED_TRACE("click " + std::to_string(i + 1));
      EXPECT_EQ(talk(), c.lines[i]);
    }
    EXPECT_TRUE(menus.empty()) << "nothing to cook";
  }
}

TEST_F(Kitchen, TheRecipesLineMakesTheRecipeButtonPlay) {
  openKitchen();
  auto* button = clipAt("main/kitchen/receptKnop");
  ASSERT_NE(button, nullptr);
  // The recipes line is the fourth, so three clicks bring the talk up to it while the button must
  // stay still.
  for (int i = 0; i < 3; ++i) talk();
  EXPECT_EQ(button->currentFrame(), 1);
  EXPECT_FALSE(button->isPlaying());
  EXPECT_EQ(talk(), kRecipes);
  EXPECT_TRUE(button->isPlaying());
  d.advanceSeconds(2);
  EXPECT_EQ(button->currentFrame(), 1) << "back at rest after its animation";
}

TEST_F(Kitchen, TheTalkStepStartsAgainOnEveryVisit) {
  openKitchen();
  EXPECT_EQ(talk(), kGreeting);
  EXPECT_EQ(talk(), kIngredients);
  // Leaves for the lobby. The talk step belongs to the visit, so two lines spoken before don't
  // count after the return.
  main->openScreen(2, 6);
  d.advanceSeconds(1.1);
  openKitchen();
  EXPECT_EQ(talk(), kGreeting);
}

// ---------------------------------------------------------------- the toad's reactions

TEST_F(Kitchen, EveryClickRocksThePanAndTheToadReactsOneOfThreeWays) {
  openKitchen();
  auto* pan = clipAt("main/kitchen/pan");
  auto* head = clipAt("main/kitchen/kok/hoofd");
  auto* chin = clipAt("main/kitchen/kok/hoofd/kin");
  ASSERT_TRUE(pan && head && chin);
  int heads = 0, chins = 0, drips = 0;
  // The sound tells which reaction took place: woosh for the nod, toad for the chin and drip for
  // the drip, in this order.
  auto reactions = [&](size_t from) {
    return std::array{plays("woosh2MC", 1, from), plays("toadMC", 1, from), plays("dripMC", 1, from)};
  };
  // Fixed seeds give varied but repeatable choices, so the totals at the end are the same in every
  // run.
  for (uint64_t seed = 1; seed <= 240; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    main->removeTalking();
    d.press(kWall);
    d.advanceFrames(1);
    // Seeded after the frame of the press and right before the release, so no frame can use up
    // random numbers between the seed and the reaction.
    d.runtime().random().seed(seed);
    size_t from = d.audio.calls.size();
    bool rested = head->currentFrame() == 1;  // else an idle turn had started him already
    d.release(kWall);  // the idle reactions run on frames, not here
    auto [woosh, toad, drip] = reactions(from);
    ASSERT_EQ(woosh + toad + drip, 1);
    if (woosh) {
      ++heads;
      EXPECT_TRUE(head->isPlaying());
      if (rested) {
        // The drip starts at frame 20 of the same clip, so a lower frame tells the nod from it. If
        // the head was already moving, its frame says nothing.
        EXPECT_LT(head->currentFrame(), 20) << "a nod, not the drip";
      }
    } else if (toad) {
      ++chins;
      EXPECT_TRUE(chin->isPlaying());
    } else {
      ++drips;
      EXPECT_EQ(head->currentFrame(), 20);
      EXPECT_TRUE(head->isPlaying());
    }
    d.advanceSeconds(0.5);
    // The pan tips to 15 degrees in the first half second and is level again after the second.
    EXPECT_NEAR(pan->rotation(), 15, 0.01);
    d.advanceSeconds(0.5);
    EXPECT_NEAR(pan->rotation(), 0, 0.01);
    // Sounds from here on can come only from an idle turn, since the click's own reaction has
    // already sounded.
    size_t settled = d.audio.calls.size();
    d.advanceSeconds(1);
    auto idle = reactions(settled);
    if (idle[0] + idle[1] + idle[2] == 0) {  // an idle turn would start him again
      EXPECT_EQ(head->currentFrame(), 1) << "the head comes back to rest";
      EXPECT_EQ(chin->currentFrame(), 1);
    }
  }
  // One in four, one in four, one in two.
  EXPECT_NEAR(heads, 60, 22);
  EXPECT_NEAR(chins, 60, 22);
  EXPECT_NEAR(drips, 120, 25);
}

TEST_F(Kitchen, TheIdleToadReactsEvery200thFrameWhenHisHeadIsAtRest) {
  openKitchen();
  d.runtime().random().seed(7);
  size_t from = d.audio.calls.size();
  d.advanceFrames(1000);
  int reactions = plays("woosh2MC", 1, from) + plays("toadMC", 1, from) + plays("dripMC", 1, from);
  // One turn per 200 frames gives 5 in 1000, provided that each reaction ends and the head is back
  // at frame 1 before the next turn.
  EXPECT_EQ(reactions, 5);

  // A head that is still busy skips its turn.
  auto* head = clipAt("main/kitchen/kok/hoofd");
  ASSERT_NE(head, nullptr);
  // Stopped away from frame 1, the head never comes to rest by itself. Two turns fall within the
  // 400 frames and both must be skipped.
  head->gotoAndStop(30);
  from = d.audio.calls.size();
  d.advanceFrames(400);
  EXPECT_EQ(plays("woosh2MC", 1, from) + plays("toadMC", 1, from) + plays("dripMC", 1, from), 0);
}

// ---------------------------------------------------------------- the prompt

TEST_F(Kitchen, AClickOffersTheFirstGuestWhoseMeatIsFoundAndNotCooked) {
  struct Case {
    std::vector<int> dead, cooked;
    int offered;
  };
  // The lowest guest number with meat and no dish wins. In the last row guests 2, 3 and 4 have
  // meat, 2 and 4 are cooked, so 3 is offered.
  const Case cases[] = {{{1, 3}, {}, 1}, {{1, 3}, {1}, 3}, {{5}, {}, 5}, {{2, 3, 4}, {2, 4}, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE("offered " + std::to_string(c.offered));
    progress() = *shell::Tables::initial().progress;
    for (int g : c.dead) find(g, {1});
    // Stores result 2 where the talk test stores 1: a dish of either result counts as cooked.
    for (int g : c.cooked) cooked(g, 2);
    openKitchen();
    EXPECT_EQ(talk(), kSilent) << "the toad stays quiet";
    d.advanceSeconds(0.9);
    auto* prompt = dynamic_cast<cookMenu*>(main->runningMenu());
    ASSERT_NE(prompt, nullptr);
    // The prompt and its inner clip both use the guest's number as their frame.
    EXPECT_EQ(prompt->currentFrame(), c.offered);
    EXPECT_EQ(clipAt("main/cookMenu/binnen")->currentFrame(), c.offered);
    ASSERT_TRUE(d.clickOn("main/cookMenu/noBut"));
    d.advanceSeconds(0.9);
    EXPECT_EQ(main->runningMenu(), nullptr);
  }
  EXPECT_TRUE(screens.empty());
}

TEST_F(Kitchen, ThePromptShowsTheRecipeAndTicksWhatWasFound) {
  struct Case {
    int guest;
    std::vector<int> found;
    std::array<const char*, 3> names;
    std::array<int, 3> pics, ticks;
  };
  // A picture's frame is the guest's number, plus 10 when the ingredient was found, and a tick
  // goes from frame 1 to 2. Guest 3 with ingredients 1 and 3 found gives pictures 13, 3, 13 and
  // ticks 2, 1, 2.
  const Case cases[] = {
      {1, {1}, {"Deer Meat", "Mushrooms", "Rosemary"}, {11, 1, 1}, {2, 1, 1}},
      {2, {1, 2, 3}, {"Boar Ribs", "Tomatoes", "Red Wine"}, {12, 12, 12}, {2, 2, 2}},
      {3, {1, 3}, {"Pheasant Breast", "White Wine", "Thyme"}, {13, 3, 13}, {2, 1, 2}},
      {4, {1, 2}, {"Rabbit Leg", "Carrot", "White Beans"}, {14, 14, 4}, {2, 2, 1}},
      {5, {3}, {"Pigeon Wing", "Potatoes", "Blackberries"}, {5, 5, 15}, {1, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("guest " + std::to_string(c.guest));
    progress() = *shell::Tables::initial().progress;
    // Makes the guest's row before the finds are entered one at a time.
    find(c.guest, {});
    for (int k : c.found) find(c.guest, {k});
    main->openMenu(11, c.guest);
    d.advanceSeconds(0.9);
    ASSERT_NE(dynamic_cast<cookMenu*>(main->runningMenu()), nullptr);
    for (int k = 1; k <= 3; ++k) {
      std::string n = std::to_string(k);
      auto* txt = dynamic_cast<rt::TextField*>(d.find("main/cookMenu/binnen/txt" + n));
      ASSERT_NE(txt, nullptr);
      EXPECT_EQ(txt->text(), c.names[k - 1]);
      EXPECT_EQ(clipAt("main/cookMenu/binnen/pic" + n)->currentFrame(), c.pics[k - 1]) << n;
      EXPECT_EQ(clipAt("main/cookMenu/binnen/vak" + n)->currentFrame(), c.ticks[k - 1]) << n;
    }
    ASSERT_TRUE(d.clickOn("main/cookMenu/noBut"));
    // The list of sounds is not cleared between rows, so the expected count is the row's index
    // plus 1.
    EXPECT_EQ(plays("menuSelectMC", 0.3), 1 + static_cast<int>(&c - cases));
    d.advanceSeconds(0.9);
  }
}

// ---------------------------------------------------------------- cooking

struct Dish {
  int guest;
  std::vector<int> found;  // the sides found besides the main ingredient
  int result;
};
// Meat alone gives 1, with side 2 it gives 2, with both sides 3, and with side 3 alone 4. The
// result tells which sides were used and is not a count of them.
const Dish kDishes[] = {{1, {}, 1}, {2, {2}, 2}, {3, {2, 3}, 3}, {4, {3}, 4}, {5, {2}, 2}};

TEST_F(Kitchen, CookingTakesSevenAndAHalfSecondsThenStoresTheDishAndOpensTheDiningRoom) {
  for (const Dish& dish : kDishes) {
    SCOPED_TRACE("guest " + std::to_string(dish.guest));
    progress() = *shell::Tables::initial().progress;
    find(dish.guest, {1});
    for (int k : dish.found) find(dish.guest, {k});
    // A copy, to compare with after the cooking.
    auto ingredients = progress()[10];
    openKitchen();
    talk();
    d.advanceSeconds(0.9);
    size_t from = d.audio.calls.size();
    ASSERT_TRUE(d.clickOn("main/cookMenu/yesBut"));
    EXPECT_EQ(plays("sizzlingMC", 1, from), 1);
    EXPECT_EQ(plays("menuSelectMC", 0.3, from), 1);

    auto* pan = clipAt("main/kitchen/pan");
    ASSERT_NE(pan, nullptr);
    // Frame 1 is not used for a dish: guest 1 shows frame 2, guest 5 frame 6.
    EXPECT_EQ(pan->currentFrame(), dish.guest + 1);
    for (int k = 1; k <= 3; ++k) {
      bool has = k == 1 || std::count(dish.found.begin(), dish.found.end(), k);
      EXPECT_EQ(pan->child("ding" + std::to_string(k))->visible(), has) << "ding" << k;
    }
    // The exit is pushed 100 px down from its place at y 418 as soon as cooking starts, with no
    // frame in between.
    EXPECT_NEAR(d.find("main/kitchen/exitButton")->y(), 418 + 100, 1e-9);

    // 7.45 s is just before the end and 0.1 s more just after it, which brackets the 7.5 s of the
    // title.
    d.advanceSeconds(7.45);
    EXPECT_EQ(shell::entry(progress(), {11, dish.guest}), 0) << "still cooking";
    EXPECT_TRUE(screens.empty());
    d.advanceSeconds(0.1);
    EXPECT_EQ(shell::entry(progress(), {11, dish.guest}), dish.result);
    EXPECT_EQ(progress()[10], ingredients) << "the ingredients stay as they were";
    // The dish is stored first and the dining room opens after the fade, so its request appears
    // only now.
    d.advanceSeconds(0.5);
    ASSERT_EQ(screens.size(), 1u);
    EXPECT_EQ(screens[0], (Asked{7, -1, -1}));
    for (int g = 1; g <= 5; ++g) {
      if (g != dish.guest) {
        EXPECT_EQ(shell::entry(progress(), {11, g}), 0);
      }
    }
    // Lets the fade finish before the next dish opens the kitchen again.
    d.advanceSeconds(0.6);
  }
}

TEST_F(Kitchen, ThePanTossesOrShakesItsFoodAndEverythingLandsWhereItStarted) {
  find(3, {1, 2, 3});
  openKitchen();
  // A fixed seed, so the mix of tosses and shakes is the same in every run.
  d.runtime().random().seed(11);
  main->startCooking(3);
  auto* pan = clipAt("main/kitchen/pan");
  ASSERT_NE(pan, nullptr);
  std::vector<std::pair<rt::DisplayObject*, rt::Point>> food;
  // Four pieces, from 0 to 3. The dish test checks pieces 1 to 3 against the ingredients, but
  // piece 0 moves with them.
  for (int i = 0; i <= 3; ++i) {
    auto* f = pan->child("ding" + std::to_string(i));
    ASSERT_NE(f, nullptr);
    food.push_back({f, {f->x(), f->y()}});
  }
  double panX = pan->x();
  bool moved = false;
  // The last toss's food lands by 7.7 s; the screen goes at 8 s.
  for (int frame = 0; frame < 233; ++frame) {
    d.advanceFrames(1);
    // Either sign is enough, because the rounds are chosen at random: a toss lifts a piece by more
    // than 40 px, and a shake moves it to the right.
    for (auto& [f, start] : food) moved = moved || f->y() < start.y - 40 || f->x() > start.x + 1;
    // The limit is 18 degrees: the 15 of a full tip plus a fifth for the overshoot.
    EXPECT_LE(std::abs(pan->rotation()), 15 * 1.2) << "back easing overshoots a little";
  }
  EXPECT_TRUE(moved);
  for (auto& [f, start] : food) {
    EXPECT_NEAR(f->x(), start.x, 1e-6);
    EXPECT_NEAR(f->y(), start.y, 1e-6);
  }
  EXPECT_NEAR(pan->x(), panX, 1e-6);
  EXPECT_NEAR(pan->rotation(), 0, 1e-6);
}

TEST_F(Kitchen, WhileCookingClicksDoNothingButTheRecipeButtonStillOpensTheBook) {
  find(1, {1});
  openKitchen();
  main->startCooking(1);
  EXPECT_EQ(talk(), kSilent);
  d.advanceSeconds(1);
  EXPECT_EQ(main->runningMenu(), nullptr) << "no second prompt";
  ASSERT_TRUE(d.clickOn("main/kitchen/receptKnop"));
  d.advanceSeconds(0.9);
  EXPECT_EQ(menus, (std::vector<Asked>{{10, 1, -1}}));
  // By now 1.9 s of the first cooking have passed. With the 7 s that follow, the first is finished
  // but a restarted one would still lack half a second. The stored dish therefore shows that the
  // second call was ignored.
  main->startCooking(1);  // a second start does not cook twice
  d.advanceSeconds(7);
  EXPECT_EQ(shell::entry(progress(), {11, 1}), 1);
  EXPECT_EQ(screens, (std::vector<Asked>{{7, -1, -1}}));
}

TEST_F(Kitchen, LeavingDuringCookingCancelsItAndStoresNothing) {
  find(2, {1, 2});
  openKitchen();
  main->startCooking(2);
  d.advanceSeconds(3);
  // Holds on to the screen and the pan, so that the tween checks below can still use their
  // addresses once the shell has let go of them.
  auto screen = kitchenScreen()->self();
  auto pan = clipAt("main/kitchen/pan")->self();
  main->openScreen(2, 6);
  d.advanceSeconds(0.6);
  EXPECT_FALSE(rt::tweens().isTweening(screen.get())) << "the rounds are cancelled";
  EXPECT_FALSE(rt::tweens().isTweening(pan.get()));
  // Far beyond the 7.5 s of a cooking, so a round that had survived the change of screen would
  // have stored its dish and asked for the dining room.
  d.advanceSeconds(10);
  EXPECT_EQ(screens, (std::vector<Asked>{{2, 6, -1}}));
  EXPECT_EQ(shell::entry(progress(), {11, 2}), 0);
}

TEST_F(Kitchen, CookingAGuestWithoutAnIngredientRowStoresNothingButServesDinner) {
  openKitchen();
  main->startCooking(4);
  d.advanceSeconds(8.1);
  // The slot starts out as a plain number and becomes an array when a dish is stored. Its still
  // being a number shows that nothing was written.
  EXPECT_TRUE(progress()[11].is_number()) << "slot 11 untouched";
  EXPECT_EQ(screens, (std::vector<Asked>{{7, -1, -1}}));
}

// ---------------------------------------------------------------- the way out

TEST_F(Kitchen, TheExitLeadsToTheLobbyAndTheRecipeButtonToPageOne) {
  openKitchen();
  ASSERT_TRUE(d.clickOn("main/kitchen/receptKnop"));
  d.advanceSeconds(0.9);
  // The argument 1 is the page at which the book opens.
  EXPECT_EQ(menus, (std::vector<Asked>{{10, 1, -1}}));
  // The click on the button must not also count as a click on the kitchen, which would make the
  // toad speak.
  EXPECT_EQ(main->runningTalking(), nullptr) << "the toad does not talk over the book";
  main->closeMenu();
  // The book has to be gone before the exit can be clicked.
  d.advanceSeconds(1.1);
  size_t from = d.audio.calls.size();
  ASSERT_TRUE(d.clickOn("main/kitchen/exitButton"));
  EXPECT_EQ(plays("menuSelectMC", 0.3, from), 1);
  d.advanceSeconds(0.6);
  // Screen 2 with argument 6 is the lobby.
  EXPECT_EQ(screens, (std::vector<Asked>{{2, 6, -1}}));
}

}  // namespace
