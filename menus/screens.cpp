/*
 * Registers the factories of the four front screens and decides what each link button opens.
 * wireLinks looks up the named buttons, inside their box if they have one, and passes them to
 * wireLink, which asks linkOf for the link. linkOf wraps the settings in an Edition and tries the
 * fixed rule table first, then the numbered sibling buttons. No link or an empty address both end
 * the same way: the button stays unwired. cutForVariant removes the parts of a layout that the
 * running build does not use.
 */
#include "menus/screens.h"

#include <charconv>
#include <functional>
#include <map>

#include "menus/endMenu.h"
#include "menus/levelSelect.h"
#include "menus/pauseMenu.h"
#include "menus/startMenu.h"
#include "runtime/log.h"
#include "shell/codes.h"

void registerFrontScreens() {
  using shell::Main;
  Main::registerScreen(shell::screen::start, [](Main& m, int arg, int) { return std::make_shared<startMenu>(arg, m); });
  Main::registerScreen(shell::screen::pause, [](Main& m, int arg, int) { return std::make_shared<pauseMenu>(arg, m); });
  Main::registerScreen(shell::screen::end, [](Main& m, int arg, int) { return std::make_shared<endMenu>(arg, m); });
  Main::registerScreen(shell::screen::levelSelect,
                       [](Main& m, int arg, int) { return std::make_shared<levelSelect>(arg, m); });
}

namespace front {

namespace {

// Columns of this game's row of the link table.
constexpr int kSitePage = 0, kAndroid = 1, kIos = 2, kWalkthroughs = 3, kMakerSite = 4, kPremiumAndroid = 5,
              kPremiumIos = 6;

// A short-lived view for answering one linkOf call: it refers to the shell's settings and does not
// copy them, so it must not outlive them.
struct Edition {
  const shell::Settings& s;
  int game;
  int walkPage;

  bool web() const { return s.onMobile == 0; }
  // The sign does not matter here: 2 and -2 both mean iOS. In storePage every other value except 0
  // takes the Android column.
  bool ios() const { return s.onMobile == 2 || s.onMobile == -2; }
  // An index past the end gives an empty string, which wireLink treats as no link.
  std::string social(size_t i) const { return i < s.socialArray.size() ? s.socialArray[i] : std::string(); }
  std::string makerSite() const { return social(0); }
  // Reads urlArray[game][3][walkPage], so game 4 with page 2 gives urlArray[4][3][2]. Each level
  // is checked for type and size first, because a row may be short or hold something else in that
  // column; any miss gives an empty string.
  std::string walkthrough() const {
    const auto& rows = s.urlArray;
    if (game < 0 || game >= static_cast<int>(rows.size())) return {};
    const auto& row = rows[static_cast<size_t>(game)];
    if (!row.is_array() || row.size() <= kWalkthroughs) return {};
    const auto& pages = row[kWalkthroughs];
    if (!pages.is_array() || walkPage < 0 || walkPage >= static_cast<int>(pages.size())) return {};
    const auto& page = pages[static_cast<size_t>(walkPage)];
    return page.is_string() ? page.get<std::string>() : std::string();
  }
  // A store page of this game: the web build has none and goes to the maker's site.
  std::string storePage(int android, int iosColumn) const {
    if (web()) return makerSite();
    return s.url(game, ios() ? iosColumn : android);
  }
};

using Rule = std::function<std::optional<Link>(const Edition&)>;

std::optional<Link> reported(std::string url) { return Link{std::move(url), true}; }

// Built once, on the first call. The rules capture nothing and read the Edition they are given, so
// they follow the current settings. std::less<> lets a string_view be looked up without making a
// string from it.
const std::map<std::string, Rule, std::less<>>& linkRules() {
  static const std::map<std::string, Rule, std::less<>> rules = {
      {"facebookButton", [](const Edition& e) { return reported(e.s.portalEditionA ? e.s.portalA.facebook : e.social(1)); }},
      {"twitterButton", [](const Edition& e) { return reported(e.social(2)); }},
      {"iosButton", [](const Edition& e) { return reported(e.s.url(e.game, kIos)); }},
      {"androidButton", [](const Edition& e) { return reported(e.s.url(e.game, kAndroid)); }},
      {"desktopButton", [](const Edition& e) { return reported(e.s.url(e.game, kMakerSite)); }},
      {"rateButton",
       [](const Edition& e) { return std::optional<Link>(Link{e.storePage(kAndroid, kIos), false}); }},
      {"premiumBut", [](const Edition& e) { return reported(e.storePage(kPremiumAndroid, kPremiumIos)); }},
      {"walkBut", [](const Edition& e) { return reported(e.walkthrough()); }},
      {"zorbekBut",
       [](const Edition& e) { return e.s.portalEditionB ? std::nullopt : reported(e.makerSite()); }},
      {"aboutBut",
       [](const Edition& e) {
         // The order matters when both edition flags are set: A wins over B, and the maker's site
         // is the fallback.
         if (e.s.portalEditionA) return reported(e.s.portalA.moreGames);
         if (e.s.portalEditionB) return reported(e.s.portalB.home);
         return reported(e.makerSite());
       }},
      {"portalButtonA",
       [](const Edition& e) {
         return e.s.portalEditionA || e.s.portalEditionB ? reported(e.s.portalA.home) : std::nullopt;
       }},
      {"portalButtonB",
       [](const Edition& e) {
         return e.s.portalEditionA || e.s.portalEditionB ? reported(e.s.portalB.home) : std::nullopt;
       }},
      {"otherBut",
       [](const Edition& e) {
         return e.s.portalEditionA || e.s.portalEditionB ? reported(e.s.portalA.game2) : std::nullopt;
       }},
  };
  return rules;
}

// "otherBut" followed by one digit: a sibling game's page, never reported.
std::optional<Link> siblingLink(std::string_view button, const Edition& e) {
  constexpr std::string_view prefix = "otherBut";
  // The length test lets exactly one character follow the prefix: "otherBut7" goes on with n = 7,
  // while "otherBut" and "otherBut10" are refused.
  if (button.size() != prefix.size() + 1 || button.substr(0, prefix.size()) != prefix) return std::nullopt;
  int n = 0;
  const char* digit = button.data() + prefix.size();
  if (std::from_chars(digit, digit + 1, n).ec != std::errc()) return std::nullopt;
  // Tested before the onMobile check, so in edition A buttons 1 and 2 have their portal links in
  // the web-like store builds too.
  if (e.s.portalEditionA && (n == 1 || n == 2)) return Link{n == 1 ? e.s.portalA.game1 : e.s.portalA.game2, false};
  if (e.s.onMobile < 0) return std::nullopt;  // web-like builds that link to the stores: no sibling links
  int column = e.web() ? kSitePage : e.ios() ? kIos : kAndroid;
  return Link{e.s.url(n, column), false};
}

void wireLink(shell::Wired& screen, shell::Main& shell, rt::DisplayObject* button, std::string_view name,
              int walkPage) {
  // A layout need not hold every name in the caller's list, so a null button is normal here.
  if (!button) return;
  std::optional<Link> link = linkOf(name, shell, walkPage);
  if (!link || link->url.empty()) return;
  button->setHandCursor(true);
  // The link is settled now and copied into the listener, so later changes of the settings do not
  // reach it. The shell is held by reference and has to outlive the screen's listeners.
  screen.listen(button, rt::EventType::MouseUp, [&shell, link = *link](rt::Event&) {
    // Reported only after openLink has returned true, so a link that did not open is not counted.
    if (shell.openLink(link.url) && link.tracked) shell.trackThis(1, link.url);
  });
}

// The box that holds the button, when the button lives in one.
std::string_view boxOf(std::string_view button) {
  if (button == "iosButton" || button == "androidButton" || button == "desktopButton") return "downloadBox";
  if (button == "rateButton") return "rateBox";
  return {};
}

}  // namespace

// A name in the rule table is decided there, even when its rule returns none; siblingLink sees
// just the names the table lacks.
std::optional<Link> linkOf(std::string_view button, const shell::Main& shell, int walkPage) {
  Edition e{shell.settings(), shell.gameID, walkPage};
  auto rule = linkRules().find(button);
  if (rule != linkRules().end()) return rule->second(e);
  return siblingLink(button, e);
}

void cutForVariant(shell::Wired& screen, int onMobile) {
  auto drop = [&screen](std::string_view name) {
    if (rt::DisplayObject* c = screen.child(name)) screen.removeChild(c);
  };
  if (onMobile == 0) {
    drop("rateBox");
    drop("premiumBut");
  } else {
    drop("downloadBox");
  }
}

void wireLinks(shell::Wired& screen, shell::Main& shell, std::initializer_list<std::string_view> buttons,
               int walkPage) {
  for (std::string_view name : buttons) {
    std::string_view box = boxOf(name);
    if (box.empty()) {
      wireLink(screen, shell, screen.child(name), name, walkPage);
    } else if (auto* holder = screen.childAs<rt::Container>(box); holder && holder->visible()) {
      wireLink(screen, shell, holder->child(name), name, walkPage);
    }
  }
}

}  // namespace front
