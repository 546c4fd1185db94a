// The puzzle widgets through the real engine: a fixture level routes its
// releases on drawers, chests and a cabinet to ObjectsClass, over the game's
// own widget art.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/room_engine.h"
#include "engine/objects_class.h"
#include "platform/headless/driver.h"
#include "tests/support/game_start.h"
#include "runtime/loader.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace {

using engine::CubeTest;
using engine::ObjectsClass;

using Route = std::function<void(ObjectsClass&, rt::Clip*, int held)>;

// Object numbers of the fixture's wall 1 and the widget each one is.
const std::map<int, Route>& routes() {
  // The numbers tie each widget to its tests: drawer 1 holds item 8, the -1 drawers hold nothing,
  // and drawer 3 needs item 5 as its key. The chests take a symbol count, a code and the item
  // inside; the cabinet takes its key, item 30.
  static const std::map<int, Route> table = {
      {1, [](ObjectsClass& w, rt::Clip* o, int held) { w.clickLade(o, 8, held); }},
      {2, [](ObjectsClass& w, rt::Clip* o, int held) { w.clickLade(o, -1, held); }},
      {3, [](ObjectsClass& w, rt::Clip* o, int held) { w.clickLade(o, -1, held, 5); }},
      {6, [](ObjectsClass& w, rt::Clip* o, int) { w.setChest(o, 5, {2, 0, 3}, 23); }},
      {7, [](ObjectsClass& w, rt::Clip* o, int) { w.setChest(o, 10, {3, 5, 3, 1}, 3); }},
      {8, [](ObjectsClass& w, rt::Clip* o, int held) { w.setKastje(o, held, 30); }},
  };
  return table;
}

struct WidgetLevel : engine::Level {
  WidgetLevel(int level, shell::Main& m, CubeTest& e) : Level("wereld10", level, m, e) {}
  void hitItem(int, rt::Clip* object, bool released, int selected) override {
    // Acts on the release alone, so one press and release count as a single click.
    if (!released) return;
    // The object's name is one character followed by its number. Objects without a route are
    // ignored, but a name without a number there would make stoi throw.
    auto it = routes().find(std::stoi(object->name().substr(1)));
    if (it != routes().end()) it->second(*objectClass, object, selected);
  }
};

class Widgets : public ::testing::Test {
 protected:
  // Order matters: both library files are loaded before references are checked, since one may
  // refer to the other, and the level's maker is registered before the screen that needs it is
  // opened.
  void SetUp() override {
    ASSERT_TRUE(d.libraryErrors().empty()) << d.libraryErrors().front().text();
    for (const char* file : {OWL_LIBRARY_DIR "/widgets.json", FIXTURE_DIR "/wereld10.json"}) {
      auto errors = rt::loadLibraryFile(d.runtime().library(), file, nullptr);
      ASSERT_TRUE(errors.empty()) << errors.front().text();
    }
    auto refs = rt::checkReferences(d.runtime().library());
    ASSERT_TRUE(refs.empty()) << refs.front().text();
    for (const char* s : {"popMC", "tingMC", "tongMC", "woosh2MC", "menuSelectMC", "lockedDoorMC", "unlockDoorMC",
                          "clickSoundMC", "slideSoundMC"})
      d.runtime().library().addSound(s);
    engine::levels().add("wereld10", [](int level, shell::Main& m, CubeTest& e) {
      return std::make_shared<WidgetLevel>(level, m, e);
    });
    engine::registerEngine();
    main = test_support::startShell(d);
    main->progress()[1] = 1;
    main->openScreenNow(2, 1);
    d.advanceSeconds(4.2);  // past the intro card's lock
  }

  // The cast is unchecked, so this may be used only while a level built on CubeTest is running.
  CubeTest& room() { return *static_cast<CubeTest*>(main->runningLevel()); }
  // Looks the clip up afresh on each call. After the wall has been drawn again, ask for it anew
  // instead of keeping an older pointer.
  rt::Clip* object(int num) { return room().itemArray[static_cast<size_t>(num)]; }
  // Gives null for a missing object or path, which clickOn then reports as a failure.
  rt::DisplayObject* part(int num, std::string_view path) { return object(num) ? object(num)->find(path) : nullptr; }
  // Reads the number kept for an object of wall 1, which outlasts a redraw. For a drawer the tests
  // expect 1 while locked, 2 once unlocked and 3 once its content is taken.
  int stored(int num) { return static_cast<int>(room().setItemArray()[1][static_cast<size_t>(num)]); }

  // A click where the thing really shows, then time for the tweens to settle.
  void clickOn(const rt::DisplayObject* thing, double settle = 0.8) {
    // A failed ASSERT in a helper leaves only the helper, so the calling test runs on and may
    // report further failures.
    ASSERT_NE(thing, nullptr);
    auto p = d.pointOn(*thing);
    ASSERT_TRUE(p) << thing->name() << " cannot be reached";
    d.press(*p);
    // A frame passes between press and release, so the two reach the game in separate updates.
    d.advanceFrames(1);
    d.release(*p);
    d.advanceSeconds(settle);
  }
  void clickTimes(const rt::DisplayObject* thing, int n) {
    // The shorter wait is for the reels.
    for (int i = 0; i < n; ++i) clickOn(thing, 0.4);
  }
  // Puts the item in the inventory and selects it there.
  void hold(int item) {
    room().setInventory(item, true);
    d.advanceSeconds(1.2);
    // Clicks the first cell, so this expects an otherwise empty inventory; the check after it
    // fails if another item got selected.
    clickOn(room().inventory().cell(1));
    ASSERT_EQ(room().inventory().selectedNum(), item);
  }
  bool carries(int item) {
    auto& slots = room().inventory().inventNumArray();
    return std::find(slots.begin(), slots.end(), item) != slots.end();
  }
  // How often a sound was played since `from` (an index into the calls), and at what volume last.
  int played(std::string_view sound, size_t from = 0) const {
    // The sound is named without its MC ending, which is added for the comparison.
    int n = 0;
    for (size_t i = from; i < d.audio.calls.size(); ++i)
      if (d.audio.calls[i].op == "play" && d.audio.calls[i].asset == std::string(sound) + "MC") ++n;
    return n;
  }
  double lastVolume(std::string_view sound) const {
    // Searches from the end to find the latest play. The -1 for a sound not played cannot be
    // mistaken for a real volume.
    for (auto it = d.audio.calls.rbegin(); it != d.audio.calls.rend(); ++it)
      if (it->op == "play" && it->asset == std::string(sound) + "MC") return it->volume;
    return -1;
  }
  // Taken before an action and passed to played(), so that earlier sounds are left out of the
  // count.
  size_t mark() const { return d.audio.calls.size(); }
  // Moves the clock by a second, and gives an empty string when there is no bar or no text field
  // in it.
  std::string speech() {
    d.advanceSeconds(1);  // the bar types its line
    rt::Clip* bar = main->runningTalking();
    auto* txt = bar ? bar->childAs<rt::TextField>("txt") : nullptr;
    return txt ? txt->text() : "";
  }
  // Goes to wall 2 and back, so the widgets are shown again from their stored state and not from
  // what the last clicks left on screen.
  void rerender() {
    room().moveRoom(2, -1, true);
    d.advanceSeconds(1.3);
    room().moveRoom(1, -1, true);
    d.advanceSeconds(1.3);
    ASSERT_EQ(room().currentPos, 1);
  }

  // Declared before main, so it is destroyed after it: the shell was started on this driver and
  // must not outlive it.
  headless::Driver d{{.libraryDir = FIXTURE_DIR "/engine"}};
  std::shared_ptr<shell::Main> main;
};

TEST_F(Widgets, TheFiveSymbolChestOpensOnItsCodeThenOpensThenGivesItsContent) {
  auto* reel0 = part(6, "cijfer0");
  auto* reel2 = part(6, "cijfer2");
  size_t start = mark();
  clickTimes(reel0, 2);
  // The code is 2, 0, 3. Reel 1 already stands at 0 and is not touched, so after these clicks only
  // reel 2 is wrong, and one more click opens the lock.
  clickTimes(reel2, 2);
  EXPECT_EQ(played("unlockDoor", start), 0) << "reel 2 still shows 2";
  EXPECT_EQ(played("slideSound", start), 4);
  clickOn(reel2);
  EXPECT_EQ(played("unlockDoor", start), 1);
  EXPECT_EQ(object(6)->currentFrame(), 2);
  EXPECT_EQ(stored(6), 2);

  // From here the chest goes through its frames: 2 is unlocked but shut, 3 is open with the item
  // inside, 4 is emptied.
  size_t opened = mark();
  clickOn(object(6));
  EXPECT_EQ(played("clickSound", opened), 1);
  EXPECT_EQ(object(6)->currentFrame(), 3);
  EXPECT_FALSE(carries(23));

  clickOn(object(6));
  EXPECT_EQ(object(6)->currentFrame(), 4);
  EXPECT_EQ(stored(6), 4);
  EXPECT_TRUE(carries(23));

  clickOn(object(6));
  EXPECT_EQ(object(6)->currentFrame(), 4) << "an emptied chest stays as it is";
}

TEST_F(Widgets, AReelPastItsLastSymbolStartsOverAtOne) {
  auto* reel = part(7, "cijfer3");
  auto* strip = part(7, "cijfer3/reeks");
  ASSERT_NE(strip, nullptr);
  // The strip holds the ten symbols and a second 0 below them, eleven cells in all. That lets the
  // reel slide from 9 on to 0 without jumping back.
  const double cell = strip->localBounds().h / 11;
  clickTimes(reel, 10);
  EXPECT_DOUBLE_EQ(strip->y(), -10 * cell) << "the second 0 at the strip's foot";
  clickOn(reel);
  // The eleventh click goes to the second cell, at -cell, since there is no twelfth one to slide
  // to.
  EXPECT_DOUBLE_EQ(strip->y(), -cell) << "shows 1";

  // It counts as 1 too: the rest of the code 3, 5, 3, 1 unlocks the chest.
  size_t start = mark();
  // The last reel is already at 1, so setting the other three to 3, 5 and 3 completes the code.
  clickTimes(part(7, "cijfer0"), 3);
  clickTimes(part(7, "cijfer1"), 5);
  clickTimes(part(7, "cijfer2"), 3);
  EXPECT_EQ(played("unlockDoor", start), 1);
  EXPECT_EQ(stored(7), 2);
}

TEST_F(Widgets, ADrawerOpensWithOneClickAndAnyOtherClickClosesIt) {
  // One drawer with content and one without, because both must open and close alike.
  for (int drawer : {1, 2}) {
    SCOPED_TRACE(drawer);
    auto* front = part(drawer, "bovenLa");
    auto* shadow = part(drawer, "schaduw");
    // The resting place is read before the first click, so the slide is measured as a distance of
    // 80.
    const double rest = front->y();
    size_t start = mark();
    clickOn(object(drawer));
    EXPECT_DOUBLE_EQ(front->y(), rest + 80);
    EXPECT_DOUBLE_EQ(shadow->alpha(), 0);
    EXPECT_EQ(played("woosh2", start), 1);
    EXPECT_DOUBLE_EQ(lastVolume("woosh2"), 0.5);
    EXPECT_EQ(stored(drawer), 2);

    clickOn(front);  // the front, not the content
    EXPECT_DOUBLE_EQ(front->y(), rest);
    EXPECT_DOUBLE_EQ(shadow->alpha(), 1);
    EXPECT_EQ(played("woosh2", start), 2);
    // Closing is not stored: 2 says that the drawer is unlocked, not that it stands open.
    EXPECT_EQ(stored(drawer), 2);
  }
  // Drawer 1 was opened and closed by its front, which must not hand over its item.
  EXPECT_FALSE(carries(8));
}

TEST_F(Widgets, ADrawersContentIsTakenOnceAndStoredAsTaken) {
  auto* content = part(1, "onderLa");
  clickOn(object(1));
  clickOn(content);
  EXPECT_FALSE(content->visible());
  EXPECT_TRUE(carries(8));
  // Stored at the moment of taking, so that the item cannot be had again after a redraw.
  EXPECT_EQ(stored(1), 3);

  size_t start = mark();
  clickOn(object(1));  // the open, empty drawer closes
  EXPECT_EQ(played("woosh2", start), 1);
  EXPECT_DOUBLE_EQ(part(1, "bovenLa")->y(), 0);

  rerender();
  // The frame follows the stored 3, which shows that the drawer was restored as emptied.
  ASSERT_EQ(object(1)->currentFrame(), 3);
  clickOn(object(1));  // opens with nothing in it
  EXPECT_FALSE(part(1, "onderLa")->visible());
  auto& slots = room().inventory().inventNumArray();
  // Counts the item instead of asking whether it is there, since a second copy would otherwise go
  // unnoticed.
  EXPECT_EQ(std::count(slots.begin(), slots.end(), 8), 1);
}

TEST_F(Widgets, ContentHalfSlidOutCannotBeGrabbed) {
  // The short wait leaves the drawer still sliding when the next click arrives.
  clickOn(object(1), 0.2);
  clickOn(part(1, "onderLa"));
  EXPECT_FALSE(carries(8));
  EXPECT_EQ(stored(1), 2);
  EXPECT_DOUBLE_EQ(part(1, "bovenLa")->y(), 0) << "the click closed it again";
}

TEST_F(Widgets, LockedWidgetsSayLockedAndStayShut) {
  struct Case {
    int object;
    int frame;
  } cases[] = {{3, 1}, {8, 1}};
  // Both are clicked with nothing selected: the drawer would need item 5 and the cabinet item 30.
  for (auto c : cases) {
    SCOPED_TRACE(c.object);
    size_t start = mark();
    clickOn(object(c.object));
    EXPECT_EQ(played("lockedDoor", start), 1);
    EXPECT_DOUBLE_EQ(lastVolume("lockedDoor"), 1);
    // Neither the sliding nor the opening sound may be heard; the counts cannot be negative, so a
    // sum of 0 rules out both.
    EXPECT_EQ(played("woosh2", start) + played("clickSound", start), 0);
    EXPECT_EQ(speech(), "locked");
    EXPECT_EQ(object(c.object)->currentFrame(), c.frame);
    EXPECT_EQ(stored(c.object), 1);
  }
  EXPECT_DOUBLE_EQ(part(3, "bovenLa")->y(), 0);
}

TEST_F(Widgets, TheRightKeyUnlocksADrawerAndIsUsedUp) {
  hold(5);
  size_t start = mark();
  // This one click unlocks the drawer, uses up the key and opens it, unlike the cabinet, which
  // needs a second click to open.
  clickOn(object(3));
  EXPECT_EQ(played("unlockDoor", start), 1);
  EXPECT_EQ(stored(3), 2);
  EXPECT_FALSE(carries(5));
  EXPECT_DOUBLE_EQ(part(3, "bovenLa")->y(), 80) << "and it slides open at once";
}

TEST_F(Widgets, TheCabinetHandsOutItsItemsOneByOneAndRemembersThem) {
  auto* cabinet = object(8);
  // Five clicks follow: unlock, open, take item 26, take item 27, close. Each hands out at most
  // one item.
  hold(30);
  size_t start = mark();
  clickOn(cabinet);
  EXPECT_EQ(played("unlockDoor", start), 1);
  EXPECT_EQ(stored(8), 2);
  EXPECT_FALSE(carries(30));

  clickOn(cabinet);
  EXPECT_EQ(cabinet->currentFrame(), 3);
  EXPECT_EQ(stored(8), 2) << "opening is not stored";
  EXPECT_EQ(played("clickSound", start), 1);

  clickOn(cabinet);
  EXPECT_TRUE(carries(26));
  EXPECT_FALSE(carries(27));
  EXPECT_FALSE(cabinet->child("ding26")->visible());
  // Taken items are marked one by one under their own number, because the cabinet's stored 2
  // cannot tell which of them are gone.
  EXPECT_DOUBLE_EQ(room().worldInfoArray()[1][26], 1);

  clickOn(cabinet);
  EXPECT_TRUE(carries(27));
  EXPECT_DOUBLE_EQ(room().worldInfoArray()[1][27], 1);
  EXPECT_EQ(cabinet->currentFrame(), 3);

  clickOn(cabinet);
  EXPECT_EQ(cabinet->currentFrame(), 2) << "empty, it closes";
  EXPECT_EQ(played("clickSound", start), 2);

  rerender();
  // Fetched again because the wall has been drawn anew since the last lookup.
  cabinet = object(8);
  EXPECT_EQ(cabinet->currentFrame(), 2);
  clickOn(cabinet);
  ASSERT_EQ(cabinet->currentFrame(), 3);
  // The cabinet comes back shut but unlocked, and the marks of the taken items keep both hidden
  // when it opens.
  EXPECT_FALSE(cabinet->child("ding26")->visible());
  EXPECT_FALSE(cabinet->child("ding27")->visible());
  clickOn(cabinet);
  EXPECT_EQ(cabinet->currentFrame(), 2) << "nothing left to hand out";
  auto& slots = room().inventory().inventNumArray();
  EXPECT_EQ(std::count(slots.begin(), slots.end(), 26), 1);
}

TEST_F(Widgets, AMissingChildIsNoClickAndAMissingCabinetIsIgnored) {
  // A second instance, called directly, since a click cannot be made on an object that is not
  // there.
  ObjectsClass widgets(*main, room(), 1);
  // Cleared first, so the message found below must come from this call.
  d.log.lines.clear();
  EXPECT_FALSE(widgets.clickedOn(nullptr));
  EXPECT_TRUE(d.log.contains("NO ITEM TO CLICK"));
  size_t start = mark();
  // The held item matches the key, so it is the missing cabinet alone that stops anything from
  // happening.
  widgets.setKastje(nullptr, 30, 30);
  widgets.clickLade(nullptr, 8, -1);
  widgets.setChest(nullptr, 5, {0, 0, 0});
  // No audio call of any kind was added, so none of the three got as far as a sound.
  EXPECT_EQ(mark(), start);
}

}  // namespace
