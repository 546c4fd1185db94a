// The room engine in the real desktop window: a level opens, and a click on the
// right edge, sent through the window's own input path, turns to the next wall.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/room_engine.h"
#include "platform/native/window.h"
#include "runtime/loader.h"
#include "runtime/runtime.h"
#include "shell/main.h"
#include "shell/sounds.h"

namespace {

// The name passed here, "wereld10", is the same one the factory is added under in engine::levels()
// below.
struct Wall : engine::Level {
  Wall(int level, shell::Main& m, engine::CubeTest& e) : Level("wereld10", level, m, e) {}
};

// Takes window coordinates, not stage ones, and cuts them down to whole pixels. The event goes
// through SDL's queue, so it takes effect when the window loop next reads it.
void pushButton(Uint32 type, rt::Point window) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Sint32>(window.x);
  e.button.y = static_cast<Sint32>(window.y);
  SDL_PushEvent(&e);
}

TEST(RoomWindow, AClickOnTheRightEdgeTurnsToTheNextWall) {
  rt::Runtime runtime;
  rt::MemoryLog log;
  runtime.addLogSink(&log);
  auto faults = rt::loadLibrary(runtime.library(), ENGINE_FIXTURES, nullptr);
  // The text after << is evaluated only if the assertion fails, so front() is not called on an
  // empty list.
  ASSERT_TRUE(faults.empty()) << faults.front().text();
  engine::levels().add("wereld10", [](int l, shell::Main& m, engine::CubeTest& e) { return std::make_shared<Wall>(l, m, e); });
  engine::registerEngine();
  shell::Sounds::reset();
  auto main = std::make_shared<shell::Main>(shell::Settings{});
  runtime.stage().addChild(main);
  main->beginAll();
  main->openScreenNow(2, 1);

  std::string error;
  auto window = native::Window::open({.vsync = false}, &error);
  ASSERT_TRUE(window) << error;
  int frame = 0;
  // Worked out once before the loop, so the press and the release land on the same pixel.
  rt::Point edge = window->stageToWindow({690, 240});
  window->onFrame = [&] {
    ++frame;
    if (frame == 150) pushButton(SDL_MOUSEBUTTONDOWN, edge);  // past the intro card's lock
    if (frame == 152) pushButton(SDL_MOUSEBUTTONUP, edge);
    if (frame == 170 || frame == 400) window->close();
  };
  window->run(runtime);
  // The cast gives null when the running level is no CubeTest, so the assertion must come before
  // currentPos is read.
  auto* room = dynamic_cast<engine::CubeTest*>(main->runningLevel());
  ASSERT_NE(room, nullptr);
  EXPECT_EQ(room->currentPos, 2);
  EXPECT_FALSE(log.contains("WORLD NOT AVAILABLE"));
}

}  // namespace
