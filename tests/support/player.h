// A player's hands and eyes in the real game on the driver: opening a level at
// a position, moving, clicking objects and their parts, picking items in the
// inventory panel, and reading what the player sees and what the save holds.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/room_engine.h"
#include "platform/headless/driver.h"
#include "shell/progress.h"
#include "tests/support/game_start.h"
#include "tests/support/log_reader.h"

namespace test_support {

// The player's hands and eyes in the room, over a driver and a started game.
class Player {
 public:
  Player(headless::Driver& driver, std::unique_ptr<app::Game>& started) : d(driver), game(started) {}

  shell::Main& main() { return *game->main(); }
  engine::CubeTest& room() { return *dynamic_cast<engine::CubeTest*>(main().runningLevel()); }
  bool inRoom() { return dynamic_cast<engine::CubeTest*>(main().runningLevel()) != nullptr; }

  // Opens a level at a position, past the intro card's lock.
  void open(int level, int position) {
    main().progress()[level] = position;
    main().openScreenNow(2, level);
    d.advanceSeconds(4.5);
    ASSERT_TRUE(inRoom());
    ASSERT_EQ(room().currentPos, position);
  }
  // Builds a position afresh, as the room would after a move.
  void moveTo(int position) {
    room().moveRoom(position, -1, true);
    d.advanceSeconds(0.6);
    ASSERT_EQ(room().currentPos, position);
  }

  rt::Clip* object(int n) {
    return static_cast<size_t>(n) < room().itemArray.size() ? room().itemArray[static_cast<size_t>(n)] : nullptr;
  }
  // A part of an object by a path of child names ("pot/water").
  rt::DisplayObject* part(int n, const std::string& path) {
    rt::Clip* o = object(n);
    return o ? o->find(path) : nullptr;
  }
  rt::Clip* partClip(int n, const std::string& path) { return dynamic_cast<rt::Clip*>(part(n, path)); }

  // Where a press reaches the object; failing that (a part under a glass
  // bell, say) the middle of its box.
  std::optional<rt::Point> pointFor(const rt::DisplayObject& o) {
    if (auto p = d.pointOn(o)) return p;
    if (main().runningTalking()) {  // the speech bar lies over it: a click sends the bar away
      closeSpeech();
      if (auto p = d.pointOn(o)) return p;
    }
    rt::Rect box = o.boundsIn(nullptr);
    if (box.empty) return std::nullopt;
    rt::Point centre{box.x + box.w / 2, box.y + box.h / 2};
    std::optional<rt::Point> best;
    for (int j = 0; j <= 24; ++j) {
      for (int i = 0; i <= 24; ++i) {
        rt::Point p{box.x + box.w * i / 24, box.y + box.h * j / 24};
        if (p.x < 0 || p.x > 800 || p.y < 0 || p.y > 480 || !o.hitTestPoint(p)) continue;
        if (!best || std::hypot(p.x - centre.x, p.y - centre.y) < std::hypot(best->x - centre.x, best->y - centre.y))
          best = p;
      }
    }
    return best;
  }
  void releaseAt(rt::Point p) {
    d.press(p);
    d.advanceFrames(1);
    d.release(p);
    d.advanceFrames(1);
  }
  // Presses and releases on scene object n.
  void clickObject(int n) {
    rt::Clip* o = object(n);
    ASSERT_NE(o, nullptr) << "object " << n << " at " << room().currentPos;
    auto p = pointFor(*o);
    ASSERT_TRUE(p) << "object " << n << " shows nowhere at " << room().currentPos;
    releaseAt(*p);
  }
  // A point on a part of object n that is not on another of its parts (an
  // antler without its twig).
  void clickPartAvoiding(int n, const std::string& path, const std::string& avoid) {
    rt::DisplayObject* c = part(n, path);
    rt::DisplayObject* other = part(n, avoid);
    ASSERT_NE(c, nullptr) << path;
    rt::Rect box = c->boundsIn(nullptr);
    ASSERT_FALSE(box.empty) << path;
    auto reaches = [&](rt::Point p) {
      for (const rt::DisplayObject* t = d.stage().targetAt(p); t; t = t->parent())
        if (t == c) return true;
      return false;
    };
    for (int attempt = 0; attempt < 2; ++attempt) {
      for (int j = 0; j <= 24; ++j) {
        for (int i = 0; i <= 24; ++i) {
          rt::Point p{box.x + box.w * i / 24, box.y + box.h * j / 24};
          if (!c->hitTestPoint(p) || (other && other->hitTestPoint(p)) || !reaches(p)) continue;
          releaseAt(p);
          return;
        }
      }
      closeSpeech();
    }
    FAIL() << path << " lies under " << avoid;
  }
  // Presses and releases on a part of scene object n.
  void clickPart(int n, const std::string& path) {
    rt::DisplayObject* c = part(n, path);
    ASSERT_NE(c, nullptr) << path << " of object " << n << " at " << room().currentPos;
    auto p = pointFor(*c);
    ASSERT_TRUE(p) << path << " of object " << n << " shows nowhere";
    releaseAt(*p);
  }

  // The inventory.
  std::vector<int>& slots() { return room().inventory().inventNumArray(); }
  int slotOf(int item) {
    auto& s = slots();
    for (size_t k = 1; k < s.size(); ++k)
      if (s[k] == item) return static_cast<int>(k);
    return -1;
  }
  bool holds(int item) { return slotOf(item) > 0; }
  int selected() { return room().inventory().selectedNum(); }
  void give(int item) {
    room().setInventory(item, true);
    d.advanceSeconds(1.1);
  }
  // Selects an item by clicking it in the panel, sliding the panel out for
  // the second and third columns.
  void select(int item) {
    int slot = slotOf(item);
    ASSERT_GT(slot, 0) << "item " << item << " is not held";
    if (selected() == item) return;
    rt::Clip* clip = room().inventory().item(slot);
    ASSERT_NE(clip, nullptr);
    auto p = d.pointOn(*clip);
    if (!p) {
      releaseAt({780, 465});
      d.advanceSeconds(0.6);
      p = d.pointOn(*clip);
    }
    ASSERT_TRUE(p) << "item " << item << " cannot be reached in slot " << slot;
    releaseAt(*p);
    ASSERT_EQ(selected(), item);
  }
  void deselect() {
    if (selected() <= 0) return;
    rt::Clip* clip = room().inventory().item(slotOf(selected()));
    ASSERT_NE(clip, nullptr);
    auto p = d.pointOn(*clip);
    ASSERT_TRUE(p);
    releaseAt(*p);
    ASSERT_LE(selected(), 0);
  }
  void clearInventory() {
    deselect();
    for (int k = 1; k <= 18; ++k)
      if (slots()[static_cast<size_t>(k)] > 0) room().setInventory(k);
  }
  // An item used on an object, or a part of it.
  void use(int item, int n, const std::string& path = "") {
    select(item);
    if (path.empty()) {
      clickObject(n);
    } else {
      clickPart(n, path);
    }
  }

  // The save.
  double info(int position, int index) { return shell::entry(room().worldInfoArray(), position, index); }
  void setInfo(int position, int index, double value) { room().saveWorldInfo(index, value, position); }
  double storedFrame(int position, int n) { return shell::entry(room().setItemArray(), position, n); }
  void setStored(int position, int n, int frame) { room().setOtherFrame(n, frame, position); }

  // What the player hears and reads.
  int playCount(const std::string& sound) {
    return static_cast<int>(std::count_if(d.audio.calls.begin(), d.audio.calls.end(), [&](const auto& c) {
      return c.op == "play" && c.asset == sound + "MC";
    }));
  }
  bool played(const std::string& sound) { return playCount(sound) > 0; }
  bool played(const std::string& sound, double volume) {
    return std::any_of(d.audio.calls.begin(), d.audio.calls.end(), [&](const auto& c) {
      return c.op == "play" && c.asset == sound + "MC" && std::abs(c.volume - volume) < 1e-9;
    });
  }
  void quiet() { d.audio.calls.clear(); }
  std::string speech() {
    rt::Clip* bar = main().runningTalking();
    auto* txt = bar ? bar->childAs<rt::TextField>("txt") : nullptr;
    return txt ? txt->text() : "";
  }
  // Sends the speech bar away as a player does: a click on it.
  void closeSpeech() {
    if (rt::Clip* bar = main().runningTalking()) {
      if (auto at = d.pointOn(*bar)) {
        releaseAt(*at);
      } else {
        main().closeTalking();
      }
    }
    d.advanceSeconds(0.6);
  }
  // The line of the speech bar once it has been typed out.
  std::string said() {
    d.advanceSeconds(4);
    return speech();
  }
  std::string menuName() { return main().runningMenu() ? main().runningMenu()->name() : ""; }

  // The hotel's screens: a press and release on a named object of the running
  // screen or menu, waiting for a screen, a cut scene's continue button.
  void clickOn(const std::string& path) {
    auto* o = d.find(path);
    ASSERT_NE(o, nullptr) << path;
    auto at = d.pointOn(*o);
    ASSERT_TRUE(at) << path << " cannot be reached";
    d.click(*at);
  }
  void waitForScreen(int code, double seconds) {
    for (int i = 0; i < 30 * seconds && main().screenNum() != code; ++i) d.advanceFrames(1);
    ASSERT_EQ(main().screenNum(), code);
  }
  void continueCutScene() {
    auto* button = d.find("main/cutScene/continueButton");
    ASSERT_NE(button, nullptr);
    for (int i = 0; i < 30 * 20 && button->alpha() < 1; ++i) d.advanceFrames(1);
    clickOn("main/cutScene/continueButton");
    d.advanceSeconds(1.5);
  }
  bool inLevel(int level) { return main().screenNum() == 2 && main().runningLevelNum() == level; }
  // Leaves the open menu by its continue button.
  void closeMenu() {
    rt::Clip* menu = main().runningMenu();
    ASSERT_NE(menu, nullptr);
    d.advanceSeconds(1);  // slid in
    rt::DisplayObject* button = menu->child("continueBut");
    ASSERT_NE(button, nullptr) << menu->name();
    auto at = d.pointOn(*button);
    ASSERT_TRUE(at);
    releaseAt(*at);
    d.advanceSeconds(1.5);
  }

  // Moves as a player makes them: the arrows at the edges of the view.
  void back() {
    releaseAt({room().placeX, 465});
    d.advanceSeconds(1);
  }
  void turnRight() {
    releaseAt({690, 240});
    d.advanceSeconds(1);
  }
  void goToWall(int wall) {
    if (room().currentPos > 10) back();
    for (int turns = 0; turns < 4 && room().currentPos != wall; ++turns) turnRight();
    ASSERT_EQ(room().currentPos, wall);
  }

  headless::Driver& d;
  std::unique_ptr<app::Game>& game;
};

// Pauses the game so that it is written, drops it, and starts it again over
// the same saves as a new run of the program would, on a new driver made in
// `again`, continuing from the start screen into the screen it was on. Null
// when a step fails.
inline std::unique_ptr<app::Game> resumeFromTheSave(headless::Driver& d, std::unique_ptr<app::Game>& game,
                                                    std::unique_ptr<headless::Driver>& again) {
  if (!d.clickOn("main/menuKnop")) {
    ADD_FAILURE() << "no menu button";
    return nullptr;
  }
  d.advanceSeconds(2);
  if (d.store.writes < 1) {
    ADD_FAILURE() << "the pause wrote nothing";
    return nullptr;
  }
  auto stores = d.store.stores;
  game.reset();
  // The next run of the program, made once this one is gone.
  again = std::make_unique<headless::Driver>(headless::DriverOptions{.soundsDir = OWL_SOUNDS_DIR});
  again->store.stores = stores;
  auto resumed = startGame(*again);
  if (!resumed->faults().empty()) {
    ADD_FAILURE() << resumed->faults().front().text();
    return nullptr;
  }
  again->advanceSeconds(1);
  if (!again->clickOn("main/startMenu/continueBut")) {
    ADD_FAILURE() << "no continue on the start screen";
    return nullptr;
  }
  for (int i = 0; i < 30 * 5 && resumed->main()->screenNum() != 2; ++i) again->advanceFrames(1);
  return resumed;
}

// What a test of the room holds: the driver and the game it started.
struct Rig {
  headless::Driver driver{{.soundsDir = OWL_SOUNDS_DIR}};
  std::unique_ptr<app::Game> started;
};


// A test over the whole game, started past its loading screen, played by a Player.
class GameTest : public ::testing::Test, protected Rig, public Player {
 protected:
  GameTest() : Player(driver, started) {}
  void SetUp() override {
    game = startGame(d);
    ASSERT_TRUE(game->faults().empty()) << game->faults().front().text();
    d.advanceSeconds(1);
  }
  std::vector<std::string> newLines() { return log.newLines(); }
  LogReader log{d.log};
};

}  // namespace test_support
