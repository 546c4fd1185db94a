/*
 * Builds the start screen: it cuts the layout for the running build, wires the buttons and then
 * starts the opening tweens. The cut comes before the wiring, so link buttons it removed are not
 * wired. The continue button reads the saved progress when pressed and opens either the intro or
 * the last level.
 */
#include "menus/startMenu.h"

#include "menus/screens.h"
#include "runtime/runtime.h"
#include "shell/codes.h"

startMenu::startMenu(int argument, shell::Main& shell) : Screen("startMenu", shell), levelNum_(argument) {
  setName("startMenu");
  front::cutForVariant(*this, shell_.onMobile());
  wireButtons();
  dropInTitle();
  if (shell_.settings().portalEditionA) {
    if (rt::DisplayObject* twitter = child("twitterButton")) twitter->setVisible(false);
  }
}

void startMenu::wireButtons() {
  button("continueBut", [this] { continueGame(); });
  button("levelBut", [this] { shell_.openScreen(shell::screen::levelSelect); });
  button("starsBut", [this] { shell_.openMenu(shell::menu::achievements); });
  // The menu's slide makes the only sound of these three.
  for (auto [name, code] : {std::pair{"helpBut", shell::menu::help}, {"infoBut", shell::menu::info}, {"moreBut", shell::menu::moreGames}}) {
    // code = code gives each handler its own copy of the menu code, since the loop variable is
    // gone by the time of a click.
    if (auto* b = onRelease(name, [this, code = code] { shell_.openMenu(code); })) b->setHandCursor(true);
  }
  front::wireLinks(*this, shell_,
                   {"facebookButton", "twitterButton", "iosButton", "androidButton", "desktopButton", "rateButton",
                    "premiumBut", "walkBut", "zorbekBut", "aboutBut", "otherBut0", "otherBut1", "otherBut2",
                    "otherBut3", "otherBut4", "otherBut5", "otherBut6", "otherBut7", "otherBut8", "otherBut9",
                    "portalButtonA", "portalButtonB", "otherBut"});
}

void startMenu::dropInTitle() {
  if (auto* achter = childAs<rt::Container>("achter")) tween(achter->child("zwart"), 10, {{"alpha", 0}});
  if (auto* titel = childAs<rt::Container>("titel")) {
    // These run from the given offset to the place the layout gave the clip. With their delays the
    // title lands at 1.3 s and its inner clip at 3 s.
    tweenFrom(titel, 1, {{"y", -110}}, {.delay = 0.3, .ease = rt::Ease::BackOut});
    tweenFrom(titel->child("naam"), 2, {{"y", 100}}, {.delay = 1});
  }
}

void startMenu::continueGame() {
  // Read at the click and not when the screen is built; zero or less counts as no level reached
  // yet.
  int last = shell_.progressView().lastLevel();
  if (last <= 0) {
    shell_.openScreen(shell::screen::intro);  // a new game starts with the intro
  } else {
    shell_.openScreen(shell::screen::level, last);
  }
}

