/*
 * Turns the program's arguments into a `CommandLine` and builds the help text, both from one
 * table, so an entry added there is parsed and documented at once. Parsing looks each argument up
 * by its exact name and lets the entry's `set` change the result. An argument that is not
 * understood ends the parsing with `Ask::Wrong` and a message for the caller to show.
 */
#include "platform/native/options.h"

#include <array>

namespace native {

namespace {

using Ask = CommandLine::Ask;

struct Option {
  std::string_view name;
  std::string_view value;  // "" for a switch
  std::string_view help;
  void (*set)(CommandLine&, std::string_view value);
};

// The size must match the entries: a spare one would have an empty name and a null `set`, which an
// empty argument would then match and call.
constexpr std::array<Option, 10> kOptions{{
    {"--data-dir", "DIR", "keep saves, logs and screenshots in DIR instead of ~/.local/share/owls-table",
     [](CommandLine& c, std::string_view v) { c.options.dataDir = v; }},
    {"--variant", "NAME", "play another edition of assets/settings.json (web, android, ios, portalA...)",
     [](CommandLine& c, std::string_view v) { c.options.variant = v; }},
    {"--fullscreen", "", "start in full screen (F11 or Alt+Enter switches)",
     [](CommandLine& c, std::string_view) { c.options.fullscreen = true; }},
    {"--no-analytics", "", "write no analytics lines",
     [](CommandLine& c, std::string_view) { c.options.analytics = false; }},
    {"--stats", "", "print each second the frame times (median, p99, worst), the renders skipped and the memory",
     [](CommandLine& c, std::string_view) { c.options.stats = true; }},
    {"--vsync", "", "show frames in step with the screen's refresh, through the graphics driver (more memory)",
     [](CommandLine& c, std::string_view) { c.options.vsync = true; }},
    {"--replay", "FILE", "play the clicks a test recorded in FILE (see bench/README.md), then quit",
     [](CommandLine& c, std::string_view v) { c.options.replay = v; }},
    {"--print-data-paths", "", "print where the game reads its assets, icons and sounds, and exit",
     [](CommandLine& c, std::string_view) { c.ask = Ask::DataPaths; }},
    {"--help", "", "print this help and exit", [](CommandLine& c, std::string_view) { c.ask = Ask::Help; }},
    {"--version", "", "print the version and exit", [](CommandLine& c, std::string_view) { c.ask = Ask::Version; }},
}};

}  // namespace

CommandLine parseCommandLine(std::span<const std::string_view> args, std::string variant) {
  CommandLine line;
  line.options.variant = std::move(variant);
  // The first option that asks for something other than playing ends the loop, so in `--help
  // --bogus` the second argument is never looked at.
  for (size_t i = 0; i < args.size() && line.ask == Ask::Play; ++i) {
    const Option* option = nullptr;
    for (const Option& o : kOptions)
      if (o.name == args[i]) option = &o;
    // Either no entry has this name, or it needs a value and this is the last argument.
    if (!option || (!option->value.empty() && i + 1 >= args.size())) {
      line.ask = Ask::Wrong;
      line.wrong = option ? std::string(args[i]) + " needs " + std::string(option->value) : "unknown option " + std::string(args[i]);
      break;
    }
    // `++i` takes the value along, so the loop does not read it as an option.
    option->set(line, option->value.empty() ? std::string_view() : args[++i]);
  }
  return line;
}

std::string usage() {
  std::string text = "usage: owls-table [OPTION]...\nThe Owl's Table, a point-and-click adventure.\n\n";
  for (const Option& o : kOptions) {
    std::string left = "  " + std::string(o.name) + (o.value.empty() ? "" : " " + std::string(o.value));
    // Help texts start at column 22: `  --data-dir DIR` is 16 characters and gets 6 spaces. A
    // longer left side gets one space, as the unsigned subtraction would wrap around.
    text += left + std::string(left.size() < 22 ? 22 - left.size() : 1, ' ') + std::string(o.help) + "\n";
  }
  return text;
}

}  // namespace native
