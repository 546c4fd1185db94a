#include "menus/zorbekMenu.h"

#include <string>

namespace {
// Rows of the link table a layout may offer a button for.
constexpr int kLastRow = 11;
}  // namespace

zorbekMenu::zorbekMenu(int page, shell::Main& shell) : Menu("zorbekMenu", shell) {
  setName("zorbekMenu");
  gotoAndStop(page);
  button("continueBut", [this] { shell_.closeMenu(); });
  for (int row = 0; row <= kLastRow; ++row) {
    if (rt::DisplayObject* b = onRelease("otherBut" + std::to_string(row), [this, row] { openGame(row); }))
      b->setHandCursor(true);
  }
}

// The game's page for this platform: its site page on the web, its store page
// in an app; the web-like store builds (-1, -2) have no column and open nothing.
void zorbekMenu::openGame(int row) {
  const std::string url = shell_.settings().url(row, shell_.onMobile());
  if (!url.empty()) shell_.openLink(url);
}
