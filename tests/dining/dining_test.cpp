// The dining room and the two star menus, over the real shell and library: who
// sits where, the dinner from the cloche to the result, the last dinner, the
// empty room, and the stars of the result and the achievements.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "menus/achievementMenu.h"
#include "menus/starMenus.h"
#include "platform/headless/driver.h"
#include "tests/support/stand_ins.h"
#include "runtime/runtime.h"
#include "scenes/eetKamer.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace {

using shell::Main;

using Asked = test_support::Built;

// The position in this list is also the index into places: rabbit is seat 0, deer seat 4.
const char* const kSeats[] = {"rabbit", "boar", "pheasant", "dove", "deer"};  // left to right
const std::map<int, std::string> kGuestClip = {{1, "deer"}, {2, "boar"}, {3, "pheasant"}, {4, "rabbit"}, {5, "dove"}};
const std::string kRoom = "main/eetKamer/kamer/";

class Dining : public ::testing::Test {
 protected:
  Dining() {
    shell::Sounds::reset();
    registerDiningRoom();
    registerStarMenus();
    test_support::standInScreens({0, 2, 15}, asked);  // where the dinner leads
    main = std::make_shared<Main>(shell::Settings{});
    main->setName("main");
    d.stage().addChild(main);
    main->beginAll();
    d.advanceSeconds(1.2);
    asked.clear();
    main->progress()[9] = 1;  // a day with a dish cooked
    // Where each guest sits before anyone has moved up.
    auto fresh = rt::library().makeClip("eetKamer");
    // The seats are measured on a new clip that no room has touched, since a running room moves
    // its guests.
    auto* kamer = fresh->childAs<rt::Container>("kamer");
    for (int i = 0; i < 5; ++i) places.push_back(kamer->child(kSeats[i])->x());
  }
  // The sounds are reset through a static call, so their state is shared and must not reach the
  // next test.
  ~Dining() override { shell::Sounds::reset(); }

  // These checks apply to each test of the fixture: a missing clip or sound fails it even if its
  // own expectations hold.
  void TearDown() override {
    EXPECT_TRUE(d.libraryErrors().empty());
    EXPECT_FALSE(d.log.contains("not found")) << "every clip and sound exists";
    EXPECT_FALSE(d.log.contains("NO ITEM TO CLICK"));
  }

  // Guest g's ingredients found (main always) and the dish the kitchen made of them.
  void cook(int g, bool second, bool third) {
    auto& r = main->progress();
    auto& row = shell::ensureArray(shell::ensureArray(r, 10, 9), g, 0);
    // Entries 1 to 3 stand for the main, second and third ingredient; the whole row is replaced,
    // so nothing remains from an earlier call.
    row = nlohmann::json::array({0, 1, second ? 1 : 0, third ? 1 : 0, 0, 0, 0, 0, 0});
    // Both extras give result 3, the second alone 2, the third alone 4, neither 1. So cook(1,
    // true, false) stores 2 for the deer.
    shell::ensureArray(r, 11, 9)[g] = second && third ? 3 : second ? 2 : third ? 4 : 1;
  }
  // A guest marked in slot 12 has had the dinner, so the room passes on to another cooked guest.
  void served(int g) { shell::ensureArray(main->progress(), 12, 9)[g] = 1; }

  // Opens the dining room and stops when it has just been built.
  eetKamer* open(int mode = -1) {
    // Half a second is enough for the new screen to be in place; the times in the tests count from
    // here.
    main->openScreen(7, mode);
    d.advanceSeconds(0.5);
    return room();
  }
  // The cast gives null while another level is running, so checking the result of open() also
  // checks that the dining room came up.
  eetKamer* room() const { return dynamic_cast<eetKamer*>(main->runningLevel()); }
  rt::Clip* clipAt(const std::string& path) const { return dynamic_cast<rt::Clip*>(d.find(path)); }
  rt::DisplayObject* guest(const std::string& name) const { return d.find(kRoom + name); }

  // The count covers the whole record since the test began, so repeated checks see a running
  // total.
  int plays(const std::string& asset, double volume) const {
    return static_cast<int>(std::count_if(d.audio.calls.begin(), d.audio.calls.end(), [&](const auto& c) {
      return c.op == "play" && c.asset == asset && std::abs(c.volume - volume) < 1e-9;
    }));
  }
  // An empty text can mean that no talking bar is up, that it has no txt, or that the line itself
  // is empty.
  std::string said() const {
    auto* bar = main->runningTalking();
    auto* txt = bar ? bar->childAs<rt::TextField>("txt") : nullptr;
    return txt ? txt->text() : "";
  }
  double progressAt(int slot, int g) const { return shell::entry(main->progress(), {slot, g}); }

  headless::Driver d{{.libraryDir = OWL_LIBRARY_DIR, .iconsFile = OWL_ICON_FILE, .soundsDir = OWL_SOUNDS_DIR}};
  std::shared_ptr<Main> main;
  std::vector<Asked> asked;
  std::vector<double> places;
};

// ---------------------------------------------------------------- seats

struct SeatCase {
  // Guests go by number here: 1 deer, 2 boar, 3 pheasant, 4 rabbit, 5 dove. Whoever is missing
  // from seatOf must be hidden.
  std::vector<int> cooked;
  std::map<std::string, int> seatOf;  // the survivors' places
};

// Gaps close towards the middle. With 2 and 3 cooked, the rabbit moves from seat 0 to seat 2,
// while dove and deer keep 3 and 4. With 5 cooked, the deer moves from seat 4 to 3. With 1 cooked,
// the gap is at the end and nobody moves.
TEST_F(Dining, SurvivorsMoveUpToCloseTheGaps) {
  const SeatCase cases[] = {
      {{1}, {{"rabbit", 0}, {"boar", 1}, {"pheasant", 2}, {"dove", 3}}},
      {{2}, {{"rabbit", 1}, {"pheasant", 2}, {"dove", 3}, {"deer", 4}}},
      {{3}, {{"rabbit", 0}, {"boar", 2}, {"dove", 3}, {"deer", 4}}},
      {{2, 3}, {{"rabbit", 2}, {"dove", 3}, {"deer", 4}}},
      {{5}, {{"rabbit", 0}, {"boar", 1}, {"pheasant", 2}, {"deer", 3}}},
      {{2, 3, 5}, {{"rabbit", 2}, {"deer", 3}}},
      {{4, 3}, {{"boar", 2}, {"dove", 3}, {"deer", 4}}},
  };
  for (const auto& c : cases) {
    std::string label;
    for (int g : c.cooked) label += std::to_string(g) + " ";
    SCOPED_TRACE("cooked " + label);
    // The reset removes the guests cooked in the previous case, and the day has to be set again
    // after it.
    main->resetGame();
    main->progress()[9] = 1;
    for (int g : c.cooked) cook(g, false, false);
    ASSERT_NE(open(), nullptr);
    for (const char* name : kSeats) {
      auto it = c.seatOf.find(name);
      ASSERT_NE(guest(name), nullptr);
      EXPECT_EQ(guest(name)->visible(), it != c.seatOf.end()) << name;
      if (it != c.seatOf.end()) {
        EXPECT_DOUBLE_EQ(guest(name)->x(), places[static_cast<size_t>(it->second)]) << name;
      }
    }
    // Leaving for another screen makes the next open() build the room anew, with its seats worked
    // out from the new progress.
    main->openScreen(0);
    d.advanceSeconds(1.1);
  }
}

// ---------------------------------------------------------------- a dinner from the cloche to the result

TEST_F(Dining, TheDeersDinnerRunsFromTheClocheToTheResult) {
  cook(1, true, false);  // result 2
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(room()->number(), 1);
  EXPECT_EQ(main->menuKnop()->visible(), false);
  EXPECT_FALSE(d.find("main/eetKamer/exitButton")->visible());
  EXPECT_FALSE(guest("deer")->visible());
  // The deer had the last seat on the right, so the others stay where they were.
  EXPECT_DOUBLE_EQ(guest("dove")->x(), places[3]);
  auto* stolp = clipAt(kRoom + "stolp");
  ASSERT_NE(stolp, nullptr);
  // The cloche shows frame guest + 1: 2 for the deer here, 6 for the dove in the last dinner.
  EXPECT_EQ(stolp->currentFrame(), 2);
  // The dish was cooked with the second ingredient and without the third, which is what ding2 and
  // ding3 show.
  EXPECT_TRUE(stolp->child("ding2")->visible());
  EXPECT_FALSE(stolp->child("ding3")->visible());
  auto* card = clipAt("main/eetKamer/introMC");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->currentFrame(), 8);
  EXPECT_EQ(card->childAs<rt::Clip>("binnen")->currentFrame(), 1) << "one guest has gone";

  rt::DisplayObject* lid = stolp->child("deksel");
  // The lid's height is noted before the cloche opens. y grows downwards, so a lifted lid has a
  // smaller y.
  const double lidY = lid->y();
  // The lift at 3 s is caught from both sides: nothing has moved at 2.9 s, and the frame has
  // changed at 3.1 s.
  d.advanceSeconds(2.9);
  EXPECT_EQ(clipAt("main/eetKamer/kamer")->currentFrame(), 1);
  EXPECT_DOUBLE_EQ(lid->y(), lidY);
  EXPECT_FALSE(card->visible()) << "the card has faded out";
  d.advanceSeconds(0.2);
  EXPECT_EQ(clipAt("main/eetKamer/kamer")->currentFrame(), 2) << "at 3 s the cloche lifts";
  d.advanceSeconds(2.0);
  EXPECT_LT(lid->y(), lidY - 60);
  // The deer's sound is expected 0 times, since it lies on the table and no longer sits at it.
  for (auto [sound, times] : {std::pair{"rabbit2MC", 1}, {"boarMC", 1}, {"pheasant2MC", 1}, {"pigeon2MC", 1}, {"deer1MC", 0}})
    EXPECT_EQ(plays(sound, 0.6), times) << sound << ": only the guests at the table react";
  EXPECT_DOUBLE_EQ(guest("boar")->x(), places[1] + 40);
  EXPECT_DOUBLE_EQ(guest("dove")->x(), places[3] - 30);

  d.advanceSeconds(1.0);  // 6 s: the meal, as a new screen
  d.advanceSeconds(0.5);
  // The meal is a new room. The pointers to the cloche, lid and card belong to the old one and
  // must not be used from here on, so the clips are looked up again.
  eetKamer* meal = room();
  ASSERT_NE(meal, nullptr);
  auto* kamer = clipAt("main/eetKamer/kamer");
  EXPECT_DOUBLE_EQ(kamer->scaleX(), 1.5);
  EXPECT_EQ(clipAt("main/eetKamer/introMC")->currentFrame(), 9);
  for (const char* name : {"rabbit", "boar", "pheasant", "dove"}) {
    EXPECT_EQ(clipAt(kRoom + name)->currentFrame(), 2) << name << " eats";
    EXPECT_EQ(clipAt(kRoom + name + "/vork")->currentFrame(), 2) << name << "'s fork holds the deer's dish";
  }
  EXPECT_FALSE(clipAt(kRoom + "stolp")->child("deksel")->visible());

  // The end of the pan lies between 6.8 and 7.1 s. Night, the served mark and the applause must
  // come together after it, not before.
  d.advanceSeconds(6.8);  // the pan has not ended: nothing is recorded yet
  EXPECT_EQ(shell::entry(main->progress(), {9}), 1);
  EXPECT_EQ(progressAt(12, 1), 0);
  EXPECT_EQ(plays("applausMC", 0.6), 0);
  EXPECT_LT(kamer->x(), -280);
  d.advanceSeconds(0.3);
  EXPECT_EQ(shell::entry(main->progress(), {9}), 0) << "night falls";
  EXPECT_EQ(progressAt(12, 1), 1) << "the deer's dinner is served";
  EXPECT_EQ(progressAt(12, 2), 0);
  EXPECT_EQ(plays("applausMC", 0.6), 1);
  d.advanceSeconds(1.6);  // 1.8 s after the end
  EXPECT_EQ(main->runningMenu(), nullptr) << "the result waits 2 s";
  d.advanceSeconds(0.3);
  ASSERT_NE(main->runningMenu(), nullptr);
  EXPECT_EQ(main->runningMenu()->name(), "starMenu");
  // The star menu shows frame result + 1 here, so result 2 gives frame 3.
  EXPECT_EQ(main->runningMenu()->currentFrame(), 3) << "two stars for result 2";
  d.advanceSeconds(3.0);
  // Behind the open result the room has gone back from scale 1.5 to its normal size and place.
  EXPECT_DOUBLE_EQ(kamer->x(), 0);
  EXPECT_DOUBLE_EQ(kamer->scaleX(), 1);
  EXPECT_DOUBLE_EQ(kamer->y(), 50);

  ASSERT_TRUE(d.clickOn("main/starMenu/continueBut"));
  d.advanceSeconds(0.6);
  EXPECT_EQ(asked, (std::vector<Asked>{{15, 2}})) << "the sunset";
  EXPECT_EQ(plays("menuSelectMC", 0.3), 1);
}

TEST_F(Dining, LeavingDuringTheMealStopsTheDinner) {
  cook(2, false, false);
  open(2);
  d.advanceSeconds(3);
  main->openScreen(0);
  // A meal records its end after about 7 s. With 3 s in the room and 8 s after leaving, a dinner
  // that kept running would have been recorded by now.
  d.advanceSeconds(8);
  EXPECT_EQ(shell::entry(main->progress(), {9}), 1);
  EXPECT_EQ(progressAt(12, 2), 0);
  EXPECT_EQ(main->runningMenu(), nullptr);
}

// ---------------------------------------------------------------- the last dinner

TEST_F(Dining, TheLastDinnerGoesToMrOwlWithoutApplause) {
  // The even guests get both extras and so result 3, the odd ones only the third and so result 4.
  for (int g = 1; g <= 5; ++g) cook(g, g % 2 == 0, true);
  // Guests 1 to 4 have been served, which leaves the dove, number 5, as the last dinner.
  for (int g = 1; g <= 4; ++g) served(g);
  ASSERT_NE(open(), nullptr);
  EXPECT_EQ(room()->number(), 5);
  EXPECT_EQ(clipAt("main/eetKamer/kamer")->currentFrame(), 10);
  EXPECT_EQ(clipAt("main/eetKamer/introMC")->childAs<rt::Clip>("binnen")->currentFrame(), 5);
  EXPECT_EQ(clipAt(kRoom + "stolp")->currentFrame(), 6) << "the pigeon's dish";
  // The crow starts to speak at about 2 s: silent at 1.9 s, heard once at 2.1 s.
  d.advanceSeconds(1.9);
  EXPECT_EQ(plays("crowMC", 1), 0);
  d.advanceSeconds(0.2);
  EXPECT_EQ(plays("crowMC", 1), 1);
  EXPECT_TRUE(clipAt(kRoom + "kraai/hoofd")->isPlaying()) << "his head moves as he speaks";
  d.advanceSeconds(2.0);
  EXPECT_EQ(said(), "Mr Crow: You should bring this last dinner to mr Owl");
  EXPECT_EQ(clipAt("main/eetKamer/kamer")->currentFrame(), 10) << "the cloche is never lifted";
  d.advanceSeconds(1.0);  // 5 s: the end
  EXPECT_EQ(shell::entry(main->progress(), {9}), 0);
  EXPECT_EQ(progressAt(12, 5), 1);
  d.advanceSeconds(2.6);
  EXPECT_EQ(plays("applausMC", 0.6), 0);
  EXPECT_EQ(asked, (std::vector<Asked>{{15, 2}})) << "the sunset follows, not the result";
  EXPECT_EQ(main->runningMenu(), nullptr);
}

// ---------------------------------------------------------------- the empty room

TEST_F(Dining, TheEmptyRoomSaysWhyThereIsNoDinner) {
  // With no dish cooked, the time of day decides both the line and the windows: day 1 shows window
  // frame 1, night 0 shows frame 2.
  struct Case {
    int day;
    int window;
    const char* line;
  } cases[] = {{1, 1, "I have to prepare the dinner first"}, {0, 2, "No Dinner at nighttime"}};
  for (auto c : cases) {
    SCOPED_TRACE(c.line);
    main->progress()[9] = c.day;
    // A copy is kept, so that the comparison after the long wait shows whether the empty room
    // wrote anything.
    const auto before = main->progress();
    ASSERT_NE(open(3), nullptr);
    d.advanceSeconds(0.6);
    EXPECT_EQ(clipAt("main/eetKamer/kamer")->currentFrame(), 9);
    EXPECT_EQ(d.find("main/eetKamer/introMC"), nullptr);
    for (const char* raam : {"raam1", "raam2"}) EXPECT_EQ(clipAt("main/eetKamer/achter/" + std::string(raam))->currentFrame(), c.window);
    d.click({200, 120});
    d.advanceSeconds(3);
    EXPECT_EQ(said(), c.line);
    // 20 s is longer than any part of a dinner timed in these tests, so an end that was still
    // running would show up here.
    d.advanceSeconds(20);
    EXPECT_TRUE(asked.empty()) << "the room waits";
    EXPECT_EQ(main->progress(), before);
    ASSERT_TRUE(d.clickOn("main/eetKamer/exitButton"));
    d.advanceSeconds(0.6);
    EXPECT_EQ(asked, (std::vector<Asked>{{2, 6}})) << "back to the lobby";
    // The list is emptied and the fade allowed to finish, so the second case starts like the
    // first.
    asked.clear();
    d.advanceSeconds(0.6);
  }
}

// ---------------------------------------------------------------- the dinner result

TEST_F(Dining, TheResultShowsStarsByTheDish) {
  // The frame is result + 1 up to result 3. Result 4, the main and third ingredient, is no better
  // than result 2 and shares its frame 3.
  struct Case {
    int result;
    int frame;
  } cases[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 3}};
  for (auto c : cases) {
    SCOPED_TRACE("result " + std::to_string(c.result));
    // The result is stored for guest 3, and the same number is passed to the menu as its argument.
    shell::ensureArray(main->progress(), 11, 9)[3] = c.result;
    main->openMenu(15, 3);
    d.advanceSeconds(0.9);
    ASSERT_NE(main->runningMenu(), nullptr);
    EXPECT_EQ(main->runningMenu()->currentFrame(), c.frame);
    main->closeMenu();
    d.advanceSeconds(1.1);
  }
}

// ---------------------------------------------------------------- the achievements

struct Achieved {
  // Entries 1 to 5 hold the best result for each guest, entry 8 the special.
  std::vector<int> stars;  // entries 0 to 9
  bool reward;
};

// The reward asks for a 3 from each guest, not just a high number: in the last case a 4 for guest
// 5 fails even though the special is there. In the first case four perfect dishes and the special
// make five, one short of the six needed.
TEST_F(Dining, TheRewardNeedsFivePerfectDishesAndTheSpecial) {
  const Achieved cases[] = {
      {{0, 3, 3, 3, 3, 2, 0, 0, 1, 0}, false},  // four perfect, one two-star, the special: 5
      {{0, 3, 3, 3, 3, 3, 0, 0, 0, 0}, false},  // five perfect, no special
      {{0, 3, 3, 3, 3, 3, 0, 0, 1, 0}, true},
      {{0, 3, 3, 3, 3, 4, 0, 0, 2, 0}, false},
  };
  for (const auto& c : cases) {
    *main->tables().stars = c.stars;
    main->openMenu(18);
    d.advanceSeconds(0.9);
    ASSERT_NE(main->runningMenu(), nullptr);
    EXPECT_EQ(d.find("main/achievementMenu/codeWin")->visible(), c.reward);
    // The special's own picture depends on entry 8 alone, whether or not the reward is given.
    EXPECT_EQ(clipAt("main/achievementMenu/ding")->currentFrame(), c.stars[8] >= 1 ? 2 : 1);
    ASSERT_TRUE(d.clickOn("main/achievementMenu/continueBut"));
    d.advanceSeconds(1.0);
    EXPECT_EQ(main->runningMenu(), nullptr);
  }
}

TEST_F(Dining, EachDishShowsItsBestResult) {
  // Star frames follow the ingredients: best 4 gives {2, 1, 2}, first and third lit and the second
  // not, while a perfect 3 puts all three stars on frame 3.
  struct Dish {
    int best;
    std::vector<int> starFrames;  // empty: the stars are hidden
    bool lid;
    std::vector<bool> ding;       // ding1 to ding3
  } dishes[] = {
      {0, {}, true, {false, false, false}},
      {1, {2, 1, 1}, false, {true, false, false}},
      {2, {2, 2, 1}, false, {true, true, false}},
      {3, {3, 3, 3}, false, {true, true, true}},
      {4, {2, 1, 2}, false, {true, false, true}},
  };
  *main->tables().stars = {0, 0, 1, 2, 3, 4, 0, 0, 0, 0};
  // The stars are set before the reset, so the menu can show them only if resetGame leaves that
  // table alone.
  main->resetGame();  // a new game keeps the best dishes
  main->openMenu(18);
  d.advanceSeconds(0.9);
  for (int g = 1; g <= 5; ++g) {
    // The star entries were chosen so that guest g has best result g - 1, which is also the index
    // of its row: guest 5 has best 4 and uses the last one.
    const auto& dish = dishes[g - 1];
    SCOPED_TRACE("guest " + std::to_string(g) + " best " + std::to_string(dish.best));
    const std::string at = "main/achievementMenu/gerecht" + std::to_string(g) + "/";
    EXPECT_EQ(clipAt(at + "stolp")->currentFrame(), g + 1);
    EXPECT_EQ(d.find(at + "stolp/deksel")->visible(), dish.lid);
    for (int k = 1; k <= 3; ++k) {
      auto* star = clipAt(at + "star" + std::to_string(k));
      EXPECT_EQ(star->visible(), !dish.starFrames.empty()) << "star" << k;
      if (!dish.starFrames.empty()) {
        EXPECT_EQ(star->currentFrame(), dish.starFrames[k - 1]) << "star" << k;
      }
      // With best 0 the lid is on and the dings under it are not compared.
      if (dish.best > 0) {
        EXPECT_EQ(d.find(at + "stolp/ding" + std::to_string(k))->visible(), dish.ding[k - 1]) << "ding" << k;
      }
    }
  }
}

TEST_F(Dining, AMissingStarsTableCountsAsNothingAchieved) {
  // The menu is built directly with a null table, not opened through the shell, to show that null
  // is read as no stars at all.
  achievementMenu menu(-1, nullptr, *main);
  EXPECT_EQ(menu.achieved(), 0);
  EXPECT_FALSE(menu.child("codeWin")->visible());
  EXPECT_EQ(menu.clip("ding")->currentFrame(), 1);
}

}  // namespace
