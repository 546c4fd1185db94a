// Playing the trap board as a player would: each turn a stone where it keeps
// the runner furthest from the edge, looking two turns ahead.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <queue>
#include <vector>

#include "tests/support/player.h"

namespace pigeon_room {

constexpr int kBoard = 9;

struct Spot {
  int col, row;
  bool operator==(const Spot&) const = default;
};

// The board as the player sees it: blocked tiles, and where the runner stands.
struct BoardView {
  std::array<std::array<bool, kBoard>, kBoard> blocked{};  // [row][col]
  Spot runner{4, 4};

  static bool inside(Spot s) { return s.col >= 0 && s.row >= 0 && s.col < kBoard && s.row < kBoard; }
  static bool edge(Spot s) { return s.col == 0 || s.row == 0 || s.col == kBoard - 1 || s.row == kBoard - 1; }
  static std::vector<Spot> around(Spot s) {
    const int side = s.row % 2 == 0 ? 1 : -1;
    std::vector<Spot> out;
    for (Spot n : {Spot{s.col + 1, s.row}, Spot{s.col - 1, s.row}, Spot{s.col, s.row - 1}, Spot{s.col, s.row + 1},
                   Spot{s.col + side, s.row - 1}, Spot{s.col + side, s.row + 1}})
      if (inside(n)) out.push_back(n);
    return out;
  }
  std::vector<Spot> openAround(Spot s) const {
    std::vector<Spot> out;
    for (Spot n : around(s))
      if (!blocked[n.row][n.col]) out.push_back(n);
    return out;
  }
  // Steps from a tile to the nearest edge; a large number when walled in.
  int distance(Spot from) const {
    std::array<std::array<int, kBoard>, kBoard> seen{};
    std::queue<std::pair<Spot, int>> q;
    q.push({from, 0});
    seen[from.row][from.col] = 1;
    while (!q.empty()) {
      auto [s, d] = q.front();
      q.pop();
      if (edge(s)) return d;
      for (Spot n : openAround(s)) {
        if (seen[n.row][n.col]) continue;
        seen[n.row][n.col] = 1;
        q.push({n, d + 1});
      }
    }
    return 100;
  }
  // The runner heads for the edge: its replies are the open tiles nearest it.
  std::vector<Spot> replies() const {
    std::vector<Spot> best;
    int bestD = std::numeric_limits<int>::max();
    for (Spot n : openAround(runner)) {
      const int d = distance(n);
      if (d < bestD) best.clear();
      if (d <= bestD) {
        bestD = d;
        best.push_back(n);
      }
    }
    return best;
  }
  std::vector<Spot> candidates() const {
    std::vector<Spot> out;
    for (int row = 1; row < kBoard - 1; ++row)
      for (int col = 1; col < kBoard - 1; ++col)
        if (!blocked[row][col] && !(Spot{col, row} == runner)) out.push_back({col, row});
    return out;
  }
  // How good the board is for the player after the runner's worst reply.
  int value(int depth) const {
    const std::vector<Spot> moves = replies();
    if (moves.empty()) return 1000;
    int worst = std::numeric_limits<int>::max();
    for (Spot m : moves) {
      BoardView next = *this;
      next.runner = m;
      int v;
      if (edge(m)) {
        v = -1000;
      } else if (depth == 0) {
        v = next.distance(m) * 10 - static_cast<int>(next.openAround(m).size());
      } else {
        v = std::numeric_limits<int>::min();
        for (Spot c : next.candidates()) {
          BoardView after = next;
          after.blocked[c.row][c.col] = true;
          v = std::max(v, after.value(depth - 1));
        }
      }
      worst = std::min(worst, v);
    }
    return worst;
  }
  Spot bestStone() const {
    Spot best = candidates().front();
    int bestV = std::numeric_limits<int>::min();
    for (Spot c : candidates()) {
      BoardView after = *this;
      after.blocked[c.row][c.col] = true;
      const int v = after.value(1);
      if (v > bestV) {
        bestV = v;
        best = c;
      }
    }
    return best;
  }
};

// The tiles laid in the board's `tiles`, row by row.
inline rt::Clip* tileAt(test_support::Player& p, int col, int row) {
  auto* holder = dynamic_cast<rt::Container*>(p.part(1, "tiles"));
  if (!holder || holder->numChildren() <= static_cast<size_t>(row * kBoard + col)) return nullptr;
  return dynamic_cast<rt::Clip*>(holder->childAt(static_cast<size_t>(row * kBoard + col)));
}

inline BoardView readBoard(test_support::Player& p) {
  BoardView b;
  for (int row = 0; row < kBoard; ++row)
    for (int col = 0; col < kBoard; ++col) {
      rt::Clip* t = tileAt(p, col, row);
      b.blocked[row][col] = t && t->currentFrame() == 2;
    }
  b.runner = {static_cast<int>(p.info(14, 0)), static_cast<int>(p.info(14, 1))};
  return b;
}

inline void clickTile(test_support::Player& p, int col, int row) {
  rt::Clip* t = tileAt(p, col, row);
  ASSERT_NE(t, nullptr) << col << "," << row;
  auto at = p.pointFor(*t);
  ASSERT_TRUE(at) << col << "," << row;
  p.releaseAt(*at);
}

// Plays games at close-up 14 until the runner is caught and taken; a runner
// that gets away starts a new game at the next click.
inline void catchTheRunner(test_support::Player& p, int games = 20) {
  for (int game = 0; game < games; ++game) {
    for (int turn = 0; turn < 60; ++turn) {
      BoardView b = readBoard(p);
      if (BoardView::edge(b.runner)) break;  // out it ran
      if (b.openAround(b.runner).empty()) {
        p.clickPart(1, "rabbit");
        ASSERT_TRUE(p.holds(41)) << "the stag beetle";
        return;
      }
      const Spot s = b.bestStone();
      clickTile(p, s.col, s.row);
      p.d.advanceSeconds(0.7);
    }
    p.d.advanceSeconds(3.2);
    p.releaseAt({300, 240});  // a new game
    p.d.advanceSeconds(1);
  }
  FAIL() << "the runner got away " << games << " times";
}

}  // namespace pigeon_room
