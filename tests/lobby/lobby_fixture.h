// The whole game on the driver, opened at a lobby position with a chosen day
// or night and chosen guests gone; clicks land where a player could click.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/game.h"
#include "engine/cube_test.h"
#include "platform/headless/driver.h"
#include "shell/progress.h"
#include "tests/support/game_start.h"
#include "tests/support/log_reader.h"

namespace lobby_test {

constexpr int kLobby = 6;
// Where guest g stands: its wall, its object there, its close-up.
constexpr int kGuestWall[] = {0, 3, 3, 3, 4, 4};
constexpr int kGuestObject[] = {0, 2, 3, 1, 2, 3};
constexpr int kGuestCloseUp[] = {0, 33, 13, 23, 14, 24};

class Lobby : public ::testing::Test {
 protected:
  void SetUp() override {
    game = test_support::startGame(d);
    ASSERT_TRUE(game->faults().empty()) << game->faults().front().text();
    d.advanceSeconds(1);
  }
  shell::Main& main() { return *game->main(); }
  engine::CubeTest& room() { return *dynamic_cast<engine::CubeTest*>(main().runningLevel()); }
  void setDay(bool day) { main().progress()[9] = day ? 1 : 0; }
  void setGone(int guest) {
    shell::ensureArray(main().progress(), 10, 6);
    shell::ensureArray(main().progress()[10], guest, 9)[1] = 1;
  }
  // Opens the lobby at a position, past the intro card's lock.
  void open(int position) {
    main().progress()[kLobby] = position;
    main().openScreenNow(2, kLobby);
    d.advanceSeconds(4.5);
    ASSERT_EQ(room().currentPos, position);
  }
  void moveTo(int position) {
    room().moveRoom(position, -1, true);
    d.advanceSeconds(0.6);
  }
  bool isDayNow() { return shell::entry(main().progress(), {9}) >= 1; }
  // Moves as a player does: the arrows at the edges of the view.
  void back() {
    d.click({room().placeX, 465});
    d.advanceSeconds(1.2);
  }
  void turnRight() {
    d.click({680, 240});
    d.advanceSeconds(1.2);
  }
  void goToWall(int wall) {
    if (room().currentPos > 4) back();
    for (int i = 0; i < 4 && room().currentPos != wall; ++i) turnRight();
    ASSERT_EQ(room().currentPos, wall);
  }
  void goToGuest(int g) {
    goToWall(kGuestWall[g]);
    clickObject(kGuestObject[g]);
    d.advanceSeconds(1.2);
    ASSERT_EQ(room().currentPos, kGuestCloseUp[g]);
  }
  // The first evening as a player plays it, from wall 1: the five cocktails
  // from the desk to the five guests, then three clicks on the last one.
  void playCocktailEvening() {
    goToWall(1);
    clickObject(2);
    d.advanceSeconds(1.2);
    ASSERT_EQ(room().currentPos, 21);
    for (int cocktail = 42; cocktail <= 46; ++cocktail) {
      clickObject(cocktail);
      d.advanceSeconds(0.5);
    }
    for (int g = 1; g <= 5; ++g) {
      goToGuest(g);
      select(41 + g);
      clickObject(1);
      ASSERT_EQ(object(1)->currentFrame(), 2) << "guest " << g << " holds a cocktail";
    }
    for (int click = 0; click < 3; ++click) {
      clickObject(1);
      d.advanceSeconds(1);
    }
  }
  rt::Clip* object(int n) { return room().itemArray[static_cast<size_t>(n)]; }
  // Presses and releases on a visible point of scene object n, or of one of its children.
  void clickObject(int n, const char* childName = nullptr) {
    rt::Clip* o = object(n);
    ASSERT_NE(o, nullptr) << "object " << n << " at " << room().currentPos;
    const rt::DisplayObject* target = childName ? o->child(childName) : o;
    ASSERT_NE(target, nullptr) << "object " << n << " has no " << childName;
    auto p = d.pointOn(*target);
    ASSERT_TRUE(p) << "object " << n << " shows nowhere";
    d.press(*p);
    d.advanceFrames(1);
    d.release(*p);
    d.advanceFrames(1);
  }
  // Selects an inventory item by clicking its cell in the panel.
  void select(int item) {
    if (room().inventory().selectedNum() == item) return;  // a second click would put it back
    auto& slots = room().inventory().inventNumArray();
    auto at = std::find(slots.begin() + 1, slots.end(), item);
    ASSERT_NE(at, slots.end()) << "item " << item << " is not in the inventory";
    int slot = static_cast<int>(at - slots.begin());
    auto p = d.pointOn(*room().inventory().cell(slot));
    ASSERT_TRUE(p) << "the cell of item " << item << " cannot be reached";
    d.click(*p);
    d.advanceFrames(2);
    ASSERT_EQ(room().inventory().selectedNum(), item);
  }
  bool holds(int item) {
    const auto& slots = room().inventory().inventNumArray();
    return std::find(slots.begin() + 1, slots.end(), item) != slots.end();
  }
  // The speech bar's line once it has been typed out; "" when none shows.
  std::string said() {
    d.advanceSeconds(4);
    rt::Clip* bar = main().runningTalking();
    auto* txt = bar ? bar->childAs<rt::TextField>("txt") : nullptr;
    return txt ? txt->text() : "";
  }
  void quiet() {
    main().removeTalking();
    d.audio.calls.clear();
  }
  std::string menuName() { return main().runningMenu() ? main().runningMenu()->name() : ""; }
  // Leaves the open menu by its continue button, as a player would.
  void closeMenu() {
    rt::Clip* menu = main().runningMenu();
    ASSERT_NE(menu, nullptr);
    auto* button = menu->child("continueBut");
    ASSERT_NE(button, nullptr);
    d.advanceSeconds(1);  // slid in
    auto p = d.pointOn(*button);
    ASSERT_TRUE(p);
    d.click(*p);
    d.advanceSeconds(1);
    ASSERT_EQ(main().runningMenu(), nullptr);
  }
  bool played(const std::string& sound, double volume = -1) {
    for (const auto& c : d.audio.calls)
      if (c.op == "play" && c.asset == sound + "MC" && (volume < 0 || std::abs(c.volume - volume) < 1e-9)) return true;
    return false;
  }
  static double cellOf(const shell::LevelRows& rows, int position, int n) {
    if (position < 0 || static_cast<size_t>(position) >= rows.size()) return 0;
    const auto& row = rows[static_cast<size_t>(position)];
    return n >= 0 && static_cast<size_t>(n) < row.size() ? row[static_cast<size_t>(n)] : 0;
  }
  double storedFrame(int position, int n) { return cellOf(room().setItemArray(), position, n); }
  double info(int position, int index) { return cellOf(room().worldInfoArray(), position, index); }
  double found(int guest, int k) { return shell::entry(main().progress(), {10, guest, k}); }
  std::vector<std::string> newLines() { return log.newLines(); }

  headless::Driver d{{.soundsDir = OWL_SOUNDS_DIR}};
  std::unique_ptr<app::Game> game;
  test_support::LogReader log{d.log};
};

}  // namespace lobby_test
