// The inventory panel inside a real room engine, with the game's own panel,
// cell and item art: pick-ups, loading, the slide-out, selection, moves, uses
// and the saves they cause.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/room_engine.h"
#include "platform/cairo/cairo_canvas.h"
#include "platform/headless/driver.h"
#include "runtime/loader.h"
#include "runtime/render.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace {

using engine::CubeTest;

// An empty room whose items open the views a test asks for.
struct FixtureLevel : engine::Level {
  FixtureLevel(std::string_view symbol, int level, shell::Main& m, CubeTest& e) : Level(symbol, level, m, e) {}
  // The view an item opens, or 0 when the test listed none for it. A 0 leaves the room at the view
  // it already shows.
  int selectItem(int item) override {
    auto it = views.find(item);
    return it == views.end() ? 0 : it->second;
  }
  // Static because the level objects are made by the factories registered in SetUp, so a test has
  // no instance to fill beforehand. It therefore outlives a test, and SetUp clears it so that one
  // test's views don't reach the next.
  static inline std::map<int, int> views;
};

// Runs the real shell on a headless driver. SetUp loads the art and registers the rooms, start()
// builds the shell and open() enters a room. The class hides engine::Inventory by name in here, so
// the engine's class has to be written with its namespace.
class Inventory : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(d.libraryErrors().empty()) << d.libraryErrors().front().text();
    std::string error;
    ASSERT_TRUE(icons.open(OWL_ICON_FILE, &error)) << error;
    auto errors = rt::loadLibraryFile(d.runtime().library(), OWL_LIBRARY_DIR "/inventory.json", &icons);
    ASSERT_TRUE(errors.empty()) << errors.front().text();
    for (const char* s : {"tingMC", "tongMC", "slideSoundMC", "popMC", "woosh2MC"}) d.runtime().library().addSound(s);
    FixtureLevel::views.clear();
    // Each name gets its own factory. The lambda copies the pointer, which stays valid after the
    // loop because it points to a string literal.
    for (const char* name : {"wereld10", "wereld10_6", "wereld10_7"}) {
      engine::levels().add(name, [name](int level, shell::Main& m, CubeTest& e) {
        return std::make_shared<FixtureLevel>(name, level, m, e);
      });
    }
    engine::registerEngine();
    shell::Sounds::reset();
  }

  // Builds the shell and puts it on the stage. A test that needs another onMobile value must call
  // this before open(), which starts a shell with the default of 1 when there is none yet.
  void start(int onMobile = 1) {
    shell::Settings settings;
    settings.onMobile = onMobile;
    main = std::make_shared<shell::Main>(settings);
    main->setName("main");
    d.stage().addChild(main);
    main->beginAll();
  }

  // Opens a level with a saved inventory (item numbers by slot, slot 1 first)
  // and waits out the intro lock.
  CubeTest& open(std::vector<int> saved = {}, int level = 1) {
    if (!main) start();
    // Tests that loop over cases call open() again on the same shell. Without this, the speech of
    // the previous case could still be read by speech().
    main->removeTalking();
    // A reference to the shell's own row, so the edits below change the tables directly. They have
    // to come before openScreenNow, since the level reads its inventory as it opens.
    std::vector<int>& row = *(*main->tables().invent)[static_cast<size_t>(level)];
    std::fill(row.begin(), row.end(), 0);
    // Index 0 of a row is not a slot: saved[0] goes to row[1]. The row must have room for
    // saved.size() + 1 entries.
    for (size_t i = 0; i < saved.size(); ++i) row[i + 1] = saved[i];
    main->progress()[static_cast<size_t>(level)] = 1;
    main->openScreenNow(2, level);
    d.advanceSeconds(4.2);
    return room();
  }
  // The cast is unchecked, so this and inv() may be called only while a room is the running level.
  CubeTest& room() { return *static_cast<CubeTest*>(main->runningLevel()); }
  engine::Inventory& inv() { return room().inventory(); }
  // Drops the unused index 0, so element 0 of the result is slot 1.
  std::vector<int> slots() {
    const auto& a = inv().inventNumArray();
    return {a.begin() + 1, a.end()};
  }
  // Converted to stage coordinates at the time of the call, so the point follows the panel when it
  // has slid out and clicks on slots 7 and up still land.
  rt::Point centreOf(int slot) { return inv().cell(slot)->localToGlobal({22, 0}); }
  void clickSlot(int slot) {
    d.click(centreOf(slot));
    d.advanceFrames(1);
  }
  std::string panelText() { return inv().panel()->childAs<rt::TextField>("txt")->text(); }
  // Answers "" both when no bar is open and when the bar's text is empty. A test that expects ""
  // can't tell the two apart.
  std::string speech() {
    rt::Clip* bar = main->runningTalking();
    return bar ? bar->childAs<rt::TextField>("txt")->text() : "";
  }
  // Counts both bell sounds, because an add may ring either one. The count runs over every call
  // recorded so far in the test, not just those since the last action.
  size_t bells() const {
    return std::count_if(d.audio.calls.begin(), d.audio.calls.end(), [](const auto& c) {
      return c.op == "play" && (c.asset == "tingMC" || c.asset == "tongMC");
    });
  }
  bool played(const std::string& asset, double volume) const {
    return std::any_of(d.audio.calls.begin(), d.audio.calls.end(), [&](const auto& c) {
      return c.op == "play" && c.asset == asset && std::abs(c.volume - volume) < 1e-9;
    });
  }

  // Declared first and so destroyed last: the shell pointer below is released while the driver
  // still exists.
  headless::Driver d{{.libraryDir = FIXTURE_DIR}};
  rt::IconSource icons;
  std::shared_ptr<shell::Main> main;
};

// Fills up with zeros to the full slot count, so a comparison with slots() also proves that the
// remaining slots are empty.
std::vector<int> padded(std::vector<int> v) {
  v.resize(engine::Inventory::kSlots, 0);
  return v;
}

TEST_F(Inventory, APickUpTakesTheFirstFreeSlotAndSaysItsName) {
  struct Case {
    std::vector<int> before;  // given slots: item numbers, 0 empty
    int item;
    int slot;
    std::string spoken;
  } cases[] = {
      {{3, 0, 5}, 8, 2, "matches"},
      {{}, 30, 1, "???"},  // unnamed items still speak
      {{3, 5}, 73, 3, "photo on glass plate"},
      {{}, 50, 1, "wodka"},
      {{}, 131, 1, ""},  // past the table: no name at all
  };
  for (const auto& c : cases) {
    open();
    // The slots are filled one by one in the open room, not through open(), because loading
    // compacts: {3, 0, 5} would arrive as {3, 5} and the gap under test would be gone. The zeros
    // are skipped to leave it open.
    for (size_t i = 0; i < c.before.size(); ++i)
      if (c.before[i] > 0) room().setInventory(c.before[i], true, static_cast<int>(i) + 1);
    // Lets the pop-in of the given items finish, and would give a speech bar time to appear if one
    // were coming.
    d.advanceSeconds(1.5);
    ASSERT_EQ(speech(), "") << "a given slot says nothing";

    room().setInventory(c.item, true);
    rt::Clip* item = inv().item(c.slot);
    ASSERT_NE(item, nullptr) << c.item;
    EXPECT_EQ(inv().inventNumArray()[static_cast<size_t>(c.slot)], c.item);
    // An item's frame is its number. A number beyond the art's last frame shows that last frame,
    // hence the minimum.
    EXPECT_EQ(item->currentFrame(), std::min(c.item, item->totalFrames()));
    EXPECT_EQ(item->scaleX(), 0) << "it pops in";
    d.advanceSeconds(1.5);
    EXPECT_NEAR(item->scaleX(), 1, 1e-9);
    EXPECT_EQ(speech(), c.spoken) << c.item;
  }
}

TEST_F(Inventory, EveryNamedNumberHasItsNameAndTheRestAreUnknown) {
  using engine::Inventory;
  EXPECT_EQ(Inventory::itemName(8), "matches");
  EXPECT_EQ(Inventory::itemName(10), "8 dl water");
  EXPECT_EQ(Inventory::itemName(73), "photo on glass plate");
  EXPECT_EQ(Inventory::itemName(97), "key");
  for (int unknown : {0, 18, 30, 38, 59, 63, 69, 75, 77, 98, 130, 131, -1}) EXPECT_EQ(Inventory::itemName(unknown), "???");
}

TEST_F(Inventory, ASavedInventoryLoadsCompacted) {
  // Loading keeps the order of the items and drops 0 and -1 alike. In the last row item 7 sits in
  // slot 18 and moves up to slot 7, which is the first slot of the second column, so breed becomes
  // 1 and the arrow shows.
  struct Case {
    std::vector<int> saved;
    std::vector<int> loaded;
    int breed;
  } cases[] = {
      {{0, 0, 9}, {9}, 0},
      {{-1, 7, 0, 0, 12}, {7, 12}, 0},
      {{1, 0, 2, 3, 4, 5, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 7}, {1, 2, 3, 4, 5, 6, 7}, 1},
  };
  for (const auto& c : cases) {
    open(c.saved);
    EXPECT_EQ(slots(), padded(c.loaded));
    EXPECT_EQ(inv().breed(), c.breed);
    EXPECT_EQ(inv().panel()->child("pijltje")->visible(), c.breed > 0);
    EXPECT_FALSE(inv().slidOut()) << "loading moves nothing";
    for (size_t i = 0; i < c.loaded.size(); ++i) {
      rt::Clip* item = inv().item(static_cast<int>(i) + 1);
      ASSERT_NE(item, nullptr);
      EXPECT_EQ(item->currentFrame(), c.loaded[i]);
      EXPECT_EQ(item->tintAmount(), 0);
    }
    // Two values mean that nothing is selected: -1 after opening a level or deselecting, and 0
    // after the selected item was moved or used. The tests below check for the exact one.
    EXPECT_EQ(inv().selectedNum(), -1) << "nothing is selected when a level opens";
  }
}

// The panel rests at x 755 and stands at 680 when out, a slide of 75 px. Six items fit in the
// first column, so the seventh is the first that needs the arrow.
TEST_F(Inventory, TheSeventhItemNudgesThePanelThatThenSlidesOutAndBack) {
  open({1, 2, 3, 4, 5, 6});
  rt::Clip* panel = inv().panel().get();
  rt::DisplayObject* arrow = panel->child("pijltje");
  EXPECT_FALSE(arrow->visible());

  room().setInventory(7, true);
  EXPECT_EQ(inv().inventNumArray()[7], 7);
  EXPECT_TRUE(arrow->visible());
  // This moment lies inside the nudge, so the position gets a tolerance of half a pixel. After 0.3
  // s more the panel must be back exactly.
  d.advanceSeconds(0.2);
  EXPECT_NEAR(panel->x(), 745, 0.5) << "nudged 10 px left";
  d.advanceSeconds(0.3);
  EXPECT_EQ(panel->x(), 755) << "and back";

  // The same point opens and closes the panel, because it lies on the panel both at 755 and at
  // 680.
  d.click({780, 460});
  d.advanceSeconds(0.6);
  EXPECT_NEAR(panel->x(), 680, 1e-9);
  // The panel has arrived after 0.6 s, but the arrow's turn is checked only 1.1 s after the press,
  // when it has surely ended.
  d.advanceSeconds(0.5);
  EXPECT_NEAR(arrow->rotation(), 180, 1e-9);

  d.click({780, 460});
  d.advanceSeconds(1.1);
  EXPECT_NEAR(panel->x(), 755, 1e-9);
  EXPECT_NEAR(arrow->rotation(), 0, 1e-9);
}

TEST_F(Inventory, APanelAlreadyOutIsNotNudgedAndAPressInTheRoomClosesIt) {
  open({1, 2, 3, 4, 5, 6, 7});
  rt::Clip* panel = inv().panel().get();
  d.click({780, 460});
  d.advanceSeconds(1.1);
  ASSERT_NEAR(panel->x(), 680, 1e-9);

  // Item 8 would be a reason to nudge if the panel were in. At 0.2 s a nudge would be visible, as
  // the test above shows.
  room().setInventory(8, true);
  d.advanceSeconds(0.2);
  EXPECT_NEAR(panel->x(), 680, 1e-9);

  // A point in the room, away from the panel.
  d.click({300, 240});
  d.advanceSeconds(0.6);
  EXPECT_NEAR(panel->x(), 755, 1e-9);
  EXPECT_NEAR(panel->child("pijltje")->rotation(), 180, 1e-9) << "closing from the room leaves the arrow turned";
}

TEST_F(Inventory, CellsBeyondTheLastFilledColumnDoNotReact) {
  open({1, 2, 3, 4, 5, 6, 7});
  d.click({780, 460});
  d.advanceSeconds(1.1);  // out: the second column shows

  // Columns that hold items take a move; with the second column emptied, its cells go dead.
  clickSlot(7);
  ASSERT_EQ(inv().selectedNum(), 7);
  // Item 7 was alone in the second column, so using it takes breed from 1 to 0 while the panel
  // stays out and cell 8 can still be clicked.
  room().useItem();
  ASSERT_EQ(inv().breed(), 0);
  EXPECT_TRUE(inv().slidOut()) << "a change of columns does not move the panel";

  clickSlot(1);
  ASSERT_EQ(inv().selectedNum(), 1);
  clickSlot(8);
  EXPECT_EQ(slots(), padded({1, 2, 3, 4, 5, 6})) << "cell 8 took nothing";
  EXPECT_EQ(inv().selectedNum(), 1);

  // Adding to a given slot leaves the selection alone: item 1 is still selected and the next click
  // can move it.
  room().setInventory(9, true, 7);  // a second column again
  clickSlot(8);
  // Item 1 left slot 1 for slot 8. The gap remains, because moving doesn't compact.
  EXPECT_EQ(slots(), padded({0, 2, 3, 4, 5, 6, 9, 1}));
}

TEST_F(Inventory, SelectingDeselectingAndMovingAnItem) {
  open({25, 41});
  rt::Clip* item = inv().item(1);
  clickSlot(1);
  EXPECT_EQ(inv().selectedNum(), 25);
  // A cell's frame tells its state: 1 at rest, 2 selected, and from 3 on the puff that plays when
  // its item leaves.
  EXPECT_EQ(inv().cell(1)->currentFrame(), 2);
  EXPECT_EQ(item->tintAmount(), 1);
  EXPECT_EQ(panelText(), "magnifying glass");
  EXPECT_TRUE(played("slideSoundMC", 0.2));

  clickSlot(1);
  EXPECT_EQ(inv().selectedNum(), -1);
  EXPECT_EQ(inv().cell(1)->currentFrame(), 1);
  EXPECT_EQ(item->tintAmount(), 0);
  EXPECT_EQ(panelText(), "");

  clickSlot(1);
  clickSlot(3);  // an empty cell takes the selected item
  EXPECT_EQ(slots(), padded({0, 41, 25}));
  // A move ends with 0, whereas the deselection above ended with -1.
  EXPECT_EQ(inv().selectedNum(), 0);
  EXPECT_EQ(panelText(), "");
  EXPECT_GE(inv().cell(1)->currentFrame(), 3) << "the old cell puffs";
  EXPECT_LT(inv().item(3)->scaleX(), 1) << "the item pops in at its new cell";
  EXPECT_EQ(inv().item(3)->tintAmount(), 0);
  // The single bell comes from the move. Loading the two items rang nothing.
  EXPECT_EQ(bells(), 1u);
  d.advanceSeconds(1);
  EXPECT_EQ(inv().cell(1)->currentFrame(), 1) << "and empties again";

  // Another item takes the selection over.
  clickSlot(3);
  clickSlot(2);
  EXPECT_EQ(inv().selectedNum(), 41);
  EXPECT_EQ(inv().cell(3)->currentFrame(), 1);
  EXPECT_EQ(inv().item(3)->tintAmount(), 0);
  EXPECT_EQ(inv().cell(2)->currentFrame(), 2);
  EXPECT_EQ(inv().item(2)->tintAmount(), 1);
  EXPECT_EQ(panelText(), "stag beetle");
}

TEST_F(Inventory, AnEmptyCellWithNothingSelectedAndAReleaseOnAnotherItemDoNothing) {
  open({3, 8});
  clickSlot(4);
  EXPECT_EQ(slots(), padded({3, 8}));

  // A click counts only when press and release hit the same cell. The slide sound belongs to
  // selecting, so its absence shows that neither cell took the click.
  d.press(centreOf(1));
  d.advanceFrames(1);
  d.release(centreOf(2));
  d.advanceFrames(1);
  EXPECT_EQ(inv().selectedNum(), -1);
  EXPECT_FALSE(played("slideSoundMC", 0.2));
  EXPECT_EQ(inv().cell(1)->currentFrame(), 1);
  EXPECT_EQ(inv().cell(2)->currentFrame(), 1);
}

TEST_F(Inventory, AnItemThatOpensAViewGoesThereAndBackAgain) {
  // Set before the click that looks it up: item 25 opens view 31, and item 3 has no entry.
  FixtureLevel::views[25] = 31;
  open({25, 3});
  clickSlot(2);
  d.advanceSeconds(0.5);
  EXPECT_EQ(room().currentPos, 1) << "an item without a view stays";
  // Deselects item 3, so the next click starts with nothing selected.
  clickSlot(2);

  clickSlot(1);
  d.advanceSeconds(0.5);
  EXPECT_EQ(room().currentPos, 31);
  // The second click on the same item returns to view 1, the one that was open before the item's
  // view.
  clickSlot(1);
  d.advanceSeconds(0.5);
  EXPECT_EQ(room().currentPos, 1);
}

TEST_F(Inventory, UsingTheSelectedItemEmptiesItsSlot) {
  open({3, 14});
  // Without a selection the call must leave both items alone.
  room().useItem();
  EXPECT_EQ(slots(), padded({3, 14})) << "nothing selected: nothing used";

  clickSlot(2);
  room().useItem();
  EXPECT_EQ(slots(), padded({3}));
  EXPECT_EQ(inv().selectedNum(), 0);
  EXPECT_EQ(inv().item(2), nullptr);
  EXPECT_GE(inv().cell(2)->currentFrame(), 3);
  EXPECT_EQ(panelText(), "");
  EXPECT_EQ(bells(), 0u) << "a removal rings nothing";
}

TEST_F(Inventory, AFullInventoryAddsNothingAndSavesNothing) {
  std::vector<int> full(engine::Inventory::kSlots);
  // Items 1 to kSlots, one in each slot, so no slot is free and loading has nothing to move.
  for (int i = 0; i < engine::Inventory::kSlots; ++i) full[static_cast<size_t>(i)] = i + 1;
  open(full);
  // Keeps the row's address, not its contents. A save of an unchanged inventory would write equal
  // numbers, so comparing contents could not show that one took place.
  const auto* row = (*main->tables().invent)[1].get();
  const int writes = d.store.writes;

  room().setInventory(50, true);
  d.advanceSeconds(1.5);
  EXPECT_EQ(slots(), full);
  EXPECT_EQ((*main->tables().invent)[1].get(), row) << "no save";
  EXPECT_EQ(d.store.writes, writes);
  EXPECT_EQ(bells(), 0u);
  EXPECT_EQ(speech(), "");
}

TEST_F(Inventory, EveryChangeSavesAtOnceAndWritesTheDiskASecondLater) {
  open();
  // The writes are counted from here, since opening the level may already have written.
  const int writes = d.store.writes;
  room().setInventory(16, true);
  EXPECT_EQ((*(*main->tables().invent)[1])[1], 16) << "saved in memory at once";
  // Nothing is on disk after 0.9 s, and one write has followed at 1.1 s, which brackets the delay
  // of one second.
  d.advanceSeconds(0.9);
  EXPECT_EQ(d.store.writes, writes);
  d.advanceSeconds(0.2);
  EXPECT_EQ(d.store.writes, writes + 1);
  // The disk copy has the shape of the table in memory: first the level, then the slot, with slots
  // counted from 1.
  EXPECT_EQ(d.store.stores["ZorbekSave4"]["inventArray"][1][1], 16);

  // With false the first argument is a slot, with true it is an item number. Slot 1 held item 16,
  // so this call empties it.
  room().setInventory(1, false);
  EXPECT_EQ((*(*main->tables().invent)[1])[1], 0);
  d.advanceSeconds(1.1);
  EXPECT_EQ(d.store.writes, writes + 2);
}

TEST_F(Inventory, EachAddRingsOneOfTwoBells) {
  open();
  // The choice of bell varies, so one add can't show both. If they are equally likely, 24 adds
  // would miss one of them about once in eight million runs.
  for (int i = 0; i < 24; ++i) {
    // Taken at the start of each round, after the previous removal, so the difference of one
    // counts the add alone.
    const size_t before = d.audio.calls.size();
    room().setInventory(5, true);
    ASSERT_EQ(d.audio.calls.size(), before + 1);
    EXPECT_DOUBLE_EQ(d.audio.calls.back().volume, 1);
    // Empties slot 1 so that the next round's item finds it free.
    room().setInventory(1, false);
  }
  auto rang = [&](const char* bell) {
    return std::any_of(d.audio.calls.begin(), d.audio.calls.end(), [&](const auto& c) { return c.asset == bell; });
  };
  EXPECT_TRUE(rang("tingMC"));
  EXPECT_TRUE(rang("tongMC"));
}

TEST_F(Inventory, TheLobbyAndTheFinaleShareOneInventory) {
  open({}, 6);
  room().setInventory(86, true);
  room().setInventory(93, true);
  main->openScreenNow(2, 7);
  d.advanceSeconds(4.2);
  EXPECT_EQ(slots(), padded({86, 93}));

  // Must change nothing. Were it to use an item anyway, the final list would differ.
  room().useItem();  // nothing selected
  clickSlot(1);
  room().useItem();
  main->openScreenNow(2, 6);
  d.advanceSeconds(4.2);
  // The finale used item 86 in slot 1, which leaves {0, 93}. The lobby loads that row and closes
  // the gap.
  EXPECT_EQ(slots(), padded({93})) << "the finale's use shows in the lobby, compacted";
}

TEST_F(Inventory, TheHoverGlowGrowsOnDesktops) {
  // Has to come before open(), which would otherwise start the shell with onMobile 1.
  start(0);
  open({3});
  rt::DisplayObject* overlay = inv().cell(1)->child("overLay");
  ASSERT_NE(overlay, nullptr);
  d.move(centreOf(1));
  d.advanceFrames(8);
  // 0.4 after 8 frames is 0.05 a frame, and the tolerance allows for one frame more or less.
  EXPECT_NEAR(overlay->alpha(), 0.4, 0.051) << "it fades in";
  d.advanceFrames(30);
  EXPECT_GE(overlay->alpha(), 0.8);
  // Thirty more steps of 0.05 would go far beyond 1, so this bound shows that the growth stops.
  EXPECT_LT(overlay->alpha(), 0.85 + 1e-9);
  // Leaving the cell clears the glow within a single frame. It doesn't fade out.
  d.move({760, 313});  // between cells 4 and 5
  d.advanceFrames(1);
  EXPECT_EQ(overlay->alpha(), 0);
}

TEST_F(Inventory, TouchScreensShowNoHoverGlow) {
  start(1);
  open({3});
  d.move(centreOf(1));
  d.advanceFrames(30);
  EXPECT_EQ(inv().cell(1)->child("overLay")->alpha(), 0);
}

}  // namespace

// An item pops in over the panel's picture: the panel is not redrawn on every
// frame of it, and the item ends up in that picture, where it is.
TEST_F(Inventory, AnItemPopsInWithoutRedrawingThePanelEachFrame) {
  open({3});
  platform::CairoCanvas canvas(1000, 600);
  rt::Renderer renderer;
  // At 1.25 the canvas of 1000 by 600 pixels covers 800 by 480 stage units.
  const rt::Matrix toDevice = rt::Matrix::scale(1.25, 1.25);
  // The first render makes the cached pictures. Doing it before the pick-up keeps that work out of
  // the count below.
  renderer.render(canvas, d.stage(), toDevice);
  room().setInventory(8, true);
  int redraws = 0;
  for (int frame = 0; frame < 45; ++frame) {
    d.advanceFrames(1);
    renderer.render(canvas, d.stage(), toDevice);
    // Summed over 45 frames: redrawing the panel on each of them would give at least 45, far above
    // the limit of 6.
    redraws += renderer.stats.cacheRedraws;
  }
  EXPECT_LE(redraws, 6) << "pictures made over the pop-in";
  rt::Clip* item = inv().item(2);
  ASSERT_NE(item, nullptr);
  EXPECT_FALSE(item->aboveCache()) << "back in the panel's picture";
  EXPECT_NEAR(item->scaleX(), 1, 1e-9);
}
