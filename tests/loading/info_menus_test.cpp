// The help, info and more-games menus, opened and closed through the real shell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "menus/infoMenus.h"
#include "tests/loading/fixture.h"

namespace {

using loading_test::testSettings;

// Each test builds its shells itself, one per case, so nothing opened or played under one variant
// is counted under the next.
class InfoMenus : public ::testing::Test {
 protected:
  // A shell in play with the given variant, the menus registered.
  std::unique_ptr<loading_test::ShellFixture> playing(int onMobile) { return playing(testSettings(onMobile)); }
  // The menus are registered before the shell is built, and again for every shell, so registering
  // has to bear repetition. beginAll goes straight into play, which spares these tests the loading
  // screen.
  std::unique_ptr<loading_test::ShellFixture> playing(shell::Settings settings) {
    registerInfoMenus();
    auto f = std::make_unique<loading_test::ShellFixture>();
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and this method
    // must return the fixture.
    EXPECT_TRUE(f->d.libraryErrors().empty());
    f->start(std::move(settings));
    f->main->beginAll();
    f->d.advanceSeconds(0.6);
    return f;
  }
  static void open(loading_test::ShellFixture& f, int code) {
    f.main->openMenu(code);
    f.d.advanceSeconds(1);
  }
};

TEST_F(InfoMenus, EachOpensAndClosesByItsContinueButton) {
  struct Case {
    int code;
    const char* name;
  };
  for (const Case& c : {Case{19, "helpMenu"}, Case{20, "infoMenu"}, Case{16, "zorbekMenu"}}) {
    auto f = playing(0);
    open(*f, c.code);
    ASSERT_NE(f->main->runningMenu(), nullptr) << c.name;
    EXPECT_EQ(f->main->runningMenu()->name(), c.name);
    // Code 19, the help menu, stands on frame 2 under variant 0; the other two menus stay on frame
    // 1.
    EXPECT_EQ(f->main->runningMenu()->currentFrame(), c.code == 19 ? 2 : 1);
    // Counted after the menu has opened, so the later comparison measures the button's own sound
    // and nothing played before it.
    const int sounds = f->playsOf("menuSelectMC");
    ASSERT_TRUE(f->d.clickOn(std::string("main/") + c.name + "/continueBut")) << c.name;
    f->d.advanceSeconds(1);
    EXPECT_EQ(f->main->runningMenu(), nullptr) << c.name << " closes";
    EXPECT_EQ(f->playsOf("menuSelectMC"), sounds + 1);
    EXPECT_TRUE(f->d.opener.opened.empty());
  }
}

TEST_F(InfoMenus, HelpShowsTheTouchPageOnlyInTheApps) {
  struct Case {
    int onMobile;
    int page;
  };
  // Zero and the negative variants share page 2, the pointer page; 1 and 2 get page 1.
  for (const Case& c : {Case{0, 2}, Case{-1, 2}, Case{-2, 2}, Case{1, 1}, Case{2, 1}}) {
    auto f = playing(c.onMobile);
    open(*f, 19);
    ASSERT_NE(f->main->runningMenu(), nullptr);
    EXPECT_EQ(f->main->runningMenu()->currentFrame(), c.page) << "variant " << c.onMobile;
  }
}

// The texts of the help screen a player can see.
std::vector<std::string> shownTexts(const rt::DisplayObject& o) {
  std::vector<std::string> texts;
  // A hidden object ends the walk here, so a text inside a hidden parent is left out even if its
  // own flag says visible. Alpha is not looked at.
  if (!o.visible()) return texts;
  if (const auto* field = dynamic_cast<const rt::TextField*>(&o)) texts.push_back(field->text());
  if (const auto* c = dynamic_cast<const rt::Container*>(&o))
    for (const auto& child : c->children())
      for (std::string& t : shownTexts(*child)) texts.push_back(std::move(t));
  return texts;
}

TEST_F(InfoMenus, ThePointerPageNamesTheKeysAndTheWindowsOnlyWhereTheProgramHasAWindow) {
  for (bool windowKeys : {true, false}) {
    SCOPED_TRACE(windowKeys ? "the desktop" : "a browser");
    shell::Settings settings = testSettings(0);
    settings.windowKeys = windowKeys;
    auto f = playing(std::move(settings));
    open(*f, 19);
    const auto* help = f->d.find("main/helpMenu");
    ASSERT_NE(help, nullptr);
    const auto texts = shownTexts(*help);
    // Compares whole fields, so "M" needs a field of its own and is not found inside a longer
    // text.
    auto shows = [&](const char* text) { return std::find(texts.begin(), texts.end(), text) != texts.end(); };
    for (const char* key : {"Space", "Esc", "Enter", "M"}) EXPECT_TRUE(shows(key)) << key;
    // Checked both ways: with windowKeys off, a leftover F11 or F12 fails the test just as a
    // missing one does with it on.
    for (const char* key : {"F11", "F12"}) EXPECT_EQ(shows(key), windowKeys) << key;
  }
}

TEST_F(InfoMenus, SiblingGameButtonsOpenThePageForThePlatform) {
  struct Case {
    int onMobile;
    const char* opened;  // "" for nothing
  };
  // The button's number picks the row and the variant picks the column: button 3 gives site/3 for
  // 0, android/3 for 1 and ios/3 for 2.
  for (const Case& c : {Case{0, "https://maker.example/site/3"}, Case{1, "https://maker.example/android/3"},
                        Case{2, "https://maker.example/ios/3"}, Case{-1, ""}, Case{-2, ""}}) {
    auto f = playing(c.onMobile);
    open(*f, 16);
    const int sounds = f->playsOf("menuSelectMC");
    ASSERT_TRUE(f->d.clickOn("main/zorbekMenu/otherBut3"));
    // An empty string starts with its terminating zero, so it becomes an empty list: nothing at
    // all may have been opened.
    const std::vector<std::string> expected =
        *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{};
    EXPECT_EQ(f->d.opener.opened, expected) << "variant " << c.onMobile;
    EXPECT_EQ(f->playsOf("menuSelectMC"), sounds) << "no sound";
    EXPECT_NE(f->main->runningMenu(), nullptr) << "the menu stays open";
  }
}

TEST_F(InfoMenus, EverySiblingGameButtonOpensItsOwnRow) {
  auto f = playing(0);
  open(*f, 16);
  // The same menu serves all eight clicks, which works because a click leaves it open. Links pile
  // up in the opener, so the last one belongs to the current button.
  for (int n = 1; n <= 8; ++n) {
    ASSERT_TRUE(f->d.clickOn("main/zorbekMenu/otherBut" + std::to_string(n))) << n;
    EXPECT_EQ(f->d.opener.opened.back(), "https://maker.example/site/" + std::to_string(n));
  }
}

}  // namespace
