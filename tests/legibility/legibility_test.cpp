// No text a player sees is smaller than 14 px on the stage: every screen, menu
// and room position, with its signs and plates as the view scales them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/room_engine.h"
#include "tests/support/player.h"

namespace {

constexpr double kSmallest = 14;

// Puzzles that a wall shows small and its close-up shows at full size (where
// this test reads them too): the deer's weights and bottles on wall 2.
struct Small {
  int level, position;
  const char* object;
};
constexpr Small kReadInTheirCloseUps[] = {{1, 2, "/d1/"}, {1, 2, "/d8/"}};

// The texts shown on the stage below the smallest size, with where they are.
void smallTexts(const rt::DisplayObject& o, double alpha, const std::string& path, std::vector<std::string>& out) {
  if (!o.visible() || o.isMask()) return;
  alpha *= o.alpha();
  if (alpha < 0.05) return;
  const std::string here = path + "/" + (o.name().empty() ? "?" : o.name());
  if (const auto* text = dynamic_cast<const rt::TextField*>(&o); text && !text->text().empty()) {
    const rt::Rect box = text->boundsIn(nullptr);
    const bool onStage = box.x < rt::Stage::kWidth && box.x + box.w > 0 && box.y < rt::Stage::kHeight && box.y + box.h > 0;
    const rt::Point a = text->localToGlobal({0, 0}), b = text->localToGlobal({0, 1});
    const double size = text->style().size * std::hypot(b.x - a.x, b.y - a.y);
    if (onStage && size < kSmallest - 0.05) {
      std::ostringstream line;
      line << here << " \"" << text->text() << "\" at " << std::round(size * 10) / 10 << " px";
      out.push_back(line.str());
    }
  }
  if (const auto* c = dynamic_cast<const rt::Container*>(&o))
    for (const auto& child : c->children()) smallTexts(*child, alpha, here, out);
}

class Legibility : public test_support::GameTest {
 protected:
  std::vector<std::string> small() {
    std::vector<std::string> out;
    smallTexts(d.stage(), 1, "", out);
    return out;
  }
};

TEST_F(Legibility, EveryScreenAndMenu) {
  for (int code : {0, 6, 3, 7, 9, 11, 12, 15, 16}) {
    main().openScreenNow(code, 1);
    d.advanceSeconds(3);
    EXPECT_EQ(small(), std::vector<std::string>{}) << "screen " << code;
  }
  for (int code : {1, 4, 5, 6, 7, 8, 10, 11, 15, 16, 18, 19, 20}) {
    main().openMenu(code, 1);
    d.advanceSeconds(1.2);
    EXPECT_EQ(small(), std::vector<std::string>{}) << "menu " << code;
    main().closeMenu();
    d.advanceSeconds(1.2);
  }
}

TEST_F(Legibility, EveryPositionOfTheLobbyByDayAndNightAndOfTheGuestsRooms) {
  for (auto [level, isDay] : {std::pair{6, 1}, {6, 0}, {1, 0}, {4, 0}}) {
    main().progress()[9] = isDay;
    open(level, 1);
    const rt::Symbol* clip = d.runtime().library().symbol(engine::levelClass(level));
    ASSERT_NE(clip, nullptr);
    for (int position = 1; position <= clip->frames; ++position) {
      room().moveRoom(position, -1, true);
      d.advanceSeconds(0.6);
      std::vector<std::string> found = small();
      std::erase_if(found, [&](const std::string& line) {
        return std::any_of(std::begin(kReadInTheirCloseUps), std::end(kReadInTheirCloseUps), [&](const Small& s) {
          return s.level == level && s.position == position && line.find(s.object) != std::string::npos;
        });
      });
      EXPECT_EQ(found, std::vector<std::string>{}) << "level " << level << " position " << position;
    }
  }
}

}  // namespace
