#include "menus/endMenu.h"

#include "menus/screens.h"
#include "shell/codes.h"
#include "shell/main.h"

endMenu::endMenu(int, shell::Main& shell) : Screen("endMenu", shell) {
  setName("endMenu");
  front::cutForVariant(*this, shell_.onMobile());
  button("mainBut", [this] { shell_.openScreen(shell::screen::start); });
  button("starsBut", [this] { shell_.openMenu(shell::menu::achievements); });
  // The menu's slide is the only sound of more games.
  if (auto* more = onRelease("moreBut", [this] { shell_.openMenu(shell::menu::moreGames); })) more->setHandCursor(true);
  // Unlike the start screen, the Twitter button stays in portal edition A.
  front::wireLinks(*this, shell_,
                   {"facebookButton", "twitterButton", "iosButton", "androidButton", "desktopButton", "rateButton",
                    "premiumBut", "otherBut0", "otherBut1", "otherBut2", "otherBut3", "otherBut4", "otherBut5",
                    "otherBut6", "otherBut7", "otherBut8", "otherBut9"});
}
