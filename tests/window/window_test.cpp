// The desktop window under a real X server (Xvfb): input mapped through the
// letterbox, what it draws and what the server shows of it, focus, the cursor
// and the loop's clock.
#include <gtest/gtest.h>

#include <SDL.h>
#include <cairo.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <unistd.h>
#include <string>
#include <vector>

#include "platform/native/window.h"
#include "runtime/runtime.h"

// Last: Xlib's macros (KeyPress, None...) would clash with the names above.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

namespace {

constexpr int kGiveUpFrame = 300;  // ten seconds: a test that gets here has hung
const rt::Rect kButton = rt::Rect::of(350, 200, 100, 80);

std::shared_ptr<rt::Shape> box(rt::Rect r, uint32_t colour) {
  auto s = std::make_shared<rt::Shape>();
  s->beginFill(rt::Color::rgb(colour));
  s->drawRect(r.x, r.y, r.w, r.h);
  s->endFill();
  return s;
}

rt::Point centreOf(rt::Rect r) { return {r.x + r.w / 2, r.y + r.h / 2}; }

void push(SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError(); }

void pushButton(Uint32 type, rt::Point window, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = static_cast<Sint32>(std::lround(window.x));
  e.button.y = static_cast<Sint32>(std::lround(window.y));
  push(e);
}

void pushMotion(rt::Point window) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = static_cast<Sint32>(std::lround(window.x));
  e.motion.y = static_cast<Sint32>(std::lround(window.y));
  push(e);
}

void pushWindowEvent(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  push(e);
}

struct Pixel {
  int r, g, b;
};

// One pixel of a PNG the window wrote.
Pixel pixelOf(const std::string& png, rt::Point device) {
  cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
  EXPECT_EQ(cairo_surface_status(s), CAIRO_STATUS_SUCCESS);
  cairo_surface_flush(s);
  int x = static_cast<int>(device.x), y = static_cast<int>(device.y);
  const unsigned char* row = cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s);
  uint32_t argb = reinterpret_cast<const uint32_t*>(row)[x];
  cairo_surface_destroy(s);
  return {int(argb >> 16 & 0xff), int(argb >> 8 & 0xff), int(argb & 0xff)};
}

// One pixel of the window as the X server has it: what a player sees.
Pixel shownAt(SDL_Window* window, rt::Point at) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
    ADD_FAILURE() << "not an X11 window";
    return {-1, -1, -1};
  }
  XSync(info.info.x11.display, False);
  XImage* image = XGetImage(info.info.x11.display, info.info.x11.window, static_cast<int>(at.x),
                            static_cast<int>(at.y), 1, 1, AllPlanes, ZPixmap);
  if (!image) {
    ADD_FAILURE() << "the server answered no image";
    return {-1, -1, -1};
  }
  unsigned long rgb = XGetPixel(image, 0, 0);
  XDestroyImage(image);
  return {int(rgb >> 16 & 0xff), int(rgb >> 8 & 0xff), int(rgb & 0xff)};
}

// A stage with a blue background, something hanging off its left edge and a
// red button; the presses and releases each of them received.
class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    open({});
    stage().addChild(box(rt::Rect::of(0, 0, rt::Stage::kWidth, rt::Stage::kHeight), 0x2040c0));
    stage().addChild(box(rt::Rect::of(-150, 0, 145, rt::Stage::kHeight), 0x00ff00));
    button_ = std::make_shared<rt::Container>();
    button_->setName("button");
    button_->addChild(box(kButton, 0xff0000));
    button_->setHandCursor(true);
    stage().addChild(button_);
    record(*button_, "button");
    record(stage(), "stage");
  }

  void open(const native::WindowOptions& options) {
    window_.reset();
    std::string why;
    window_ = native::Window::open(options, &why);
    ASSERT_TRUE(window_) << why;
  }

  rt::Stage& stage() { return runtime_.stage(); }

  void record(rt::DisplayObject& o, std::string who) {
    for (auto [type, what] : {std::pair{rt::EventType::MouseDown, "down"}, std::pair{rt::EventType::MouseUp, "up"},
                              std::pair{rt::EventType::Activate, "activate"},
                              std::pair{rt::EventType::Deactivate, "deactivate"}}) {
      o.addEventListener(type, [this, who, what](rt::Event& e) {
        if (e.currentTarget == e.target || e.type == rt::EventType::Activate || e.type == rt::EventType::Deactivate)
          heard_.push_back(who + " " + what);
        at_ = {e.stageX, e.stageY};
      });
    }
  }

  // Runs the window, calling `step` with the frame number on each frame until it returns false.
  void runFrames(const std::function<bool(int)>& step) {
    int frame = 0;
    bool gaveUp = false;
    window_->onFrame = [&] {
      if (++frame >= kGiveUpFrame) {
        gaveUp = true;
        window_->close();
      } else if (!step(frame)) {
        window_->close();
      }
    };
    window_->run(runtime_);
    EXPECT_FALSE(gaveUp) << "the window loop ran " << kGiveUpFrame << " frames without finishing";
  }

  void resize(int w, int h) {
    SDL_SetWindowSize(window_->sdlWindow(), w, h);
    // A few frames for the X server's answer and the new drawable size.
    runFrames([](int frame) { return frame < 5; });
  }

  rt::Runtime runtime_;
  std::unique_ptr<native::Window> window_;
  std::shared_ptr<rt::Container> button_;
  std::vector<std::string> heard_;
  rt::Point at_;
  std::string png_ = (std::filesystem::temp_directory_path() /
                      ("window_test_" + std::to_string(getpid()) + ".png")).string();
};

TEST_F(WindowTest, ClickThroughPillarboxReachesTheObjectUnderIt) {
  resize(1000, 400);
  rt::Point target = centreOf(kButton);
  runFrames([&](int frame) {
    if (frame == 1) pushMotion(window_->stageToWindow(target));
    if (frame == 1) pushButton(SDL_MOUSEBUTTONDOWN, window_->stageToWindow(target));
    if (frame == 2) pushButton(SDL_MOUSEBUTTONUP, window_->stageToWindow(target));
    return frame < 3;
  });
  EXPECT_EQ(heard_, (std::vector<std::string>{"button down", "button up"}));
  EXPECT_NEAR(at_.x, target.x, 1.5);  // a window pixel is 1.2 stage units here
  EXPECT_NEAR(at_.y, target.y, 1.5);

  heard_.clear();
  rt::Point beside{kButton.x - 20, kButton.y};
  runFrames([&](int frame) {
    if (frame == 1) pushButton(SDL_MOUSEBUTTONDOWN, window_->stageToWindow(beside));
    if (frame == 2) pushButton(SDL_MOUSEBUTTONUP, window_->stageToWindow(beside));
    return frame < 3;
  });
  EXPECT_EQ(heard_, (std::vector<std::string>{"stage down", "stage up"}));
}

TEST_F(WindowTest, DrawsTheStageScaledWithBlackBarsAndNothingInThem) {
  resize(1000, 400);
  runFrames([&](int frame) {
    if (frame == 2) {
      EXPECT_TRUE(window_->writePng(png_));
    }
    return frame < 2;
  });
  int w = window_->drawableWidth(), h = window_->drawableHeight();
  native::Letterbox lb = native::Letterbox::fit(w, h);
  ASSERT_GT(lb.offsetX, 50);  // a 5:2 window bars the sides

  Pixel bar = pixelOf(png_, {lb.offsetX / 2, h / 2.0});  // where the green box hangs off the stage
  EXPECT_EQ(bar.r + bar.g + bar.b, 0);
  Pixel button = pixelOf(png_, lb.toDevice(centreOf(kButton)));
  EXPECT_EQ(button.r, 255);
  EXPECT_EQ(button.g, 0);
  Pixel wall = pixelOf(png_, lb.toDevice({20, 20}));
  EXPECT_EQ(wall.b, 0xc0);
  Pixel rightEdge = pixelOf(png_, lb.toDevice({rt::Stage::kWidth - 1, 240}));
  EXPECT_EQ(rightEdge.b, 0xc0);
  std::filesystem::remove(png_);
}

// Without vsync the frames go into the window's framebuffer, with it through
// a renderer; the server shows each frame, also at a new size. (Only without
// vsync after a resize: under Xvfb, Mesa's software OpenGL goes on showing a
// frame of the old height after the window shrinks.)
TEST_F(WindowTest, TheServerShowsEachFrameWithOrWithoutVsync) {
  struct Case {
    bool vsync;
    std::vector<std::pair<int, int>> sizes;  // {0, 0}: as it opened
  } cases[] = {
      {false, {{0, 0}, {1000, 400}, {640, 700}, {1200, 500}}},
      {true, {{0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vsync ? "vsync" : "no vsync");
    open({.vsync = c.vsync});
    ASSERT_FALSE(HasFatalFailure());
    if (c.vsync) EXPECT_NE(window_->presenter(), "framebuffer");
    else EXPECT_EQ(window_->presenter(), "framebuffer");
    for (auto [w, h] : c.sizes) {
      SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
      if (w > 0) resize(w, h);
      else runFrames([](int frame) { return frame < 3; });
      const native::Letterbox lb = native::Letterbox::fit(window_->drawableWidth(), window_->drawableHeight());
      if (w > 0) {
        ASSERT_EQ(window_->drawableWidth(), w);
        const rt::Point bar = lb.offsetX > 0 ? rt::Point{lb.offsetX / 2, h / 2.0} : rt::Point{w / 2.0, lb.offsetY / 2};
        Pixel black = shownAt(window_->sdlWindow(), bar);
        EXPECT_EQ(black.r + black.g + black.b, 0);
      }
      Pixel button = shownAt(window_->sdlWindow(), window_->stageToWindow(centreOf(kButton)));
      EXPECT_EQ(button.r, 255);
      EXPECT_EQ(button.g + button.b, 0);
      Pixel wall = shownAt(window_->sdlWindow(), window_->stageToWindow({rt::Stage::kWidth - 2, 20}));
      EXPECT_EQ(wall.r, 0x20);
      EXPECT_EQ(wall.b, 0xc0);
    }
  }
}

// Run in a process of its own: a window with vsync elsewhere would load the driver.
TEST(Framebuffer, NoGraphicsDriverIsLoadedWithoutVsync) {
  std::string why;
  auto window = native::Window::open({}, &why);
  ASSERT_TRUE(window) << why;
  rt::Runtime runtime;
  int frames = 0;
  window->onFrame = [&] {
    if (++frames == 3) window->close();
  };
  window->run(runtime);
  std::ifstream maps("/proc/self/maps");
  for (std::string line; std::getline(maps, line);)
    for (const char* driver : {"libGL", "libEGL", "_dri.so", "libLLVM", "libvulkan"})
      EXPECT_EQ(line.find(driver), std::string::npos) << line;
}

TEST_F(WindowTest, TouchDrivesThePointerWithoutItsMouseCopies) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_->sdlWindow(), &w, &h);
  rt::Point at = window_->stageToWindow(centreOf(kButton));
  auto finger = [&](Uint32 type, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 7;
    e.tfinger.fingerId = id;
    e.tfinger.x = static_cast<float>(at.x / w);
    e.tfinger.y = static_cast<float>(at.y / h);
    push(e);
  };
  runFrames([&](int frame) {
    if (frame == 1) {
      finger(SDL_FINGERDOWN, 1);
      pushButton(SDL_MOUSEBUTTONDOWN, at, SDL_TOUCH_MOUSEID);
      finger(SDL_FINGERDOWN, 2);  // a second finger does not press again
    }
    if (frame == 2) {
      finger(SDL_FINGERUP, 2);
      finger(SDL_FINGERUP, 1);
      pushButton(SDL_MOUSEBUTTONUP, at, SDL_TOUCH_MOUSEID);
    }
    return frame < 3;
  });
  EXPECT_EQ(heard_, (std::vector<std::string>{"button down", "button up"}));
}

TEST_F(WindowTest, LosingFocusOrMinimisingDeactivatesOnceAndComingBackActivates) {
  runFrames([&](int frame) {
    if (frame == 1) {
      pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
      pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    }
    if (frame == 2) {
      pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
      pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    }
    return frame < 3;
  });
  // Both the stage and the button listen; each hears one of each, in order.
  EXPECT_EQ(heard_, (std::vector<std::string>{"stage deactivate", "button deactivate", "stage activate",
                                              "button activate"}));
}

TEST_F(WindowTest, HandCursorOnlyOverWhatAsksForIt) {
  SDL_Cursor* over = nullptr;
  SDL_Cursor* off = nullptr;
  runFrames([&](int frame) {
    if (frame == 1) pushMotion(window_->stageToWindow(centreOf(kButton)));
    if (frame == 3) over = SDL_GetCursor();
    if (frame == 3) pushMotion(window_->stageToWindow({50, 50}));
    if (frame == 5) off = SDL_GetCursor();
    return frame < 5;
  });
  EXPECT_NE(over, off);
  EXPECT_NE(over, SDL_GetDefaultCursor());
}

TEST_F(WindowTest, TicksNeverOutrunTheClockAndCloseEndsTheLoop) {
  using Clock = std::chrono::steady_clock;
  auto start = Clock::now();
  runFrames([&](int) {
    if (Clock::now() - start > std::chrono::milliseconds(700)) pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    return true;  // only the close event ends this run
  });
  double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_GT(runtime_.frameCount(), 0u);
  EXPECT_LE(runtime_.frameCount(), elapsed * rt::Runtime::kFrameRate + 1);
}

TEST(Letterbox, MapsStagePointsBothWays) {
  for (auto [w, h] : {std::pair{800, 480}, std::pair{1000, 400}, std::pair{640, 700}, std::pair{2560, 1600}}) {
    native::Letterbox lb = native::Letterbox::fit(w, h);
    EXPECT_TRUE(std::abs(lb.scale * rt::Stage::kWidth - w) < 1 || std::abs(lb.scale * rt::Stage::kHeight - h) < 1)
        << "the stage fills one side of " << w << "x" << h;
    rt::Point corner = lb.toDevice({rt::Stage::kWidth, rt::Stage::kHeight});
    EXPECT_LE(corner.x, w + 0.5);
    EXPECT_LE(corner.y, h + 0.5);
    rt::Point p = lb.toStage(lb.toDevice({123, 456}));
    EXPECT_NEAR(p.x, 123, 1e-9);
    EXPECT_NEAR(p.y, 456, 1e-9);
  }
}

}  // namespace
