// The window's place as kept between runs: written and read back, and a
// damaged or foreign file ignored with one log line.
#include "platform/native/window_state.h"

#include "native_test_support.h"

namespace {

namespace fs = std::filesystem;
using native::WindowPlacement;

class WindowState : public native_test::NativeTest {};

TEST_F(WindowState, WhatIsWrittenIsReadBack) {
  // A missing file is no damage: it gives no placement and, as the last check shows, no log line.
  EXPECT_FALSE(native::readWindowPlacement(dir)) << "no file yet";
  // The two placements differ in all five fields, so a value left over from the first write would
  // show. The negative x must survive too.
  const WindowPlacement placed{-1200, 40, 1000, 600, true};
  ASSERT_TRUE(native::writeWindowPlacement(dir, placed));
  EXPECT_EQ(native::readWindowPlacement(dir), placed);
  ASSERT_TRUE(native::writeWindowPlacement(dir, {10, 20, 800, 480, false}));
  EXPECT_EQ(native::readWindowPlacement(dir), (WindowPlacement{10, 20, 800, 480, false}));
  // A write must not leave its temporary file beside the real one.
  EXPECT_FALSE(fs::exists(dir / "window.json.tmp"));
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(WindowState, ADamagedOrForeignFileIsIgnoredWithOneLine) {
  // The one valid text; the cases cut it, change or drop a single field, or are something else
  // altogether. Cutting it to 30 characters ends it inside the key x.
  const char* ours = R"({"kind":"owls-table window","x":1,"y":2,"width":800,"height":480,"fullscreen":false})";
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"cut short", std::string(ours).substr(0, 30)},
      {"not JSON", "\x89PNG\r\n"},
      {"a list", "[1, 2, 3]"},
      {"another program's", R"({"kind":"editor","x":1,"y":2,"width":800,"height":480,"fullscreen":false})"},
      {"a size of nothing", R"({"kind":"owls-table window","x":1,"y":2,"width":0,"height":480,"fullscreen":false})"},
      {"words for numbers", R"({"kind":"owls-table window","x":"1","y":2,"width":800,"height":480,"fullscreen":false})"},
      {"a kind that is no name", R"({"kind":7,"x":1,"y":2,"width":800,"height":480,"fullscreen":false})"},
      {"no full screen flag", R"({"kind":"owls-table window","x":1,"y":2,"width":800,"height":480})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The log keeps growing across cases, so it is emptied to count one line for each.
    log.lines.clear();
    native_test::writeFile(dir / "window.json", c.text);
    EXPECT_FALSE(native::readWindowPlacement(dir));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("window.json"), std::string::npos) << log.lines[0];
    EXPECT_EQ(native_test::readFile(dir / "window.json"), c.text) << "left as it was";
  }
  // Read last as a control: the same text intact is accepted, so the cases above failed for what
  // was changed in them.
  native_test::writeFile(dir / "window.json", ours);
  EXPECT_EQ(native::readWindowPlacement(dir), (WindowPlacement{1, 2, 800, 480, false}));
}

}  // namespace
