// The start screen and the pause screen, and what the two share: the
// edition's cut of their layout and their link buttons.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "shell/main.h"

// The start, pause, level select and end screens.
void registerFrontScreens();

namespace front {

// What a link button opens, and whether opening it is reported to analytics.
struct Link {
  std::string url;
  bool tracked = true;
};

// The page a named link button opens in the running edition, or none when the
// button opens nothing there. `walkPage` picks the walkthrough page (0 the
// whole game, 1 to 5 the guest rooms).
std::optional<Link> linkOf(std::string_view button, const shell::Main& shell, int walkPage = 0);

// The edition's cut: the web build drops the rate box and the premium button,
// every other build the download box.
void cutForVariant(shell::Wired& screen, int onMobile);

// Wires the named link buttons that the layout holds, those inside
// `downloadBox` and `rateBox` only while the box is there and shown.
void wireLinks(shell::Wired& screen, shell::Main& shell, std::initializer_list<std::string_view> buttons,
               int walkPage = 0);

}  // namespace front
