// The game on the desktop: SDL2 window, SDL2_mixer sound, save files in the
// data directory, links through the desktop's opener.
#include <cstdio>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "platform/native/analytics_log.h"
#include "platform/native/browser_opener.h"
#include "platform/native/data_dir.h"
#include "platform/native/file_store.h"
#include "platform/native/mixer_audio.h"
#include "platform/native/options.h"
#include "platform/native/window.h"
#include "platform/native/window_state.h"

int main(int argc, char** argv) {
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  const native::CommandLine line = native::parseCommandLine(words, OWL_VARIANT);
  switch (line.ask) {
    case native::CommandLine::Ask::Help:
      std::cout << native::usage();
      return 0;
    case native::CommandLine::Ask::Version:
      std::cout << "owls-table " << OWL_VERSION << "\n";
      return 0;
    case native::CommandLine::Ask::Wrong:
      std::cerr << "owls-table: " << line.wrong << "\n" << native::usage();
      return 2;
    case native::CommandLine::Ask::Play:
      break;
  }
  const native::DesktopOptions& args = line.options;
  rt::Runtime runtime;
  rt::StderrLog log;
  runtime.addLogSink(&log);

  auto dir = native::dataDir(args.dataDir);
  if (!dir) return 1;
  native::FileStore store(*dir);
  native::XdgOpener opener;
  native::JsonlAnalytics analytics(*dir, args.analytics);
  native::MixerAudio audio(OWL_SOUNDS_DIR);
  runtime.store = &store;
  runtime.browser = &opener;
  runtime.analytics = &analytics;
  runtime.audio = &audio;

  app::Game game(runtime, {OWL_ASSET_DIR, OWL_ICON_FILE, OWL_SOUNDS_DIR, args.variant});
  if (!game.faults().empty()) {
    for (const auto& f : game.faults()) std::cerr << f.text() << "\n";
    std::cerr << "The game's assets are damaged; it will not start.\n";
    return 1;
  }
  const auto config = native::configDir();
  std::string error;
  auto window = native::Window::open({.fullscreen = args.fullscreen,
                                      .placement = config ? native::readWindowPlacement(*config) : std::nullopt,
                                      .screenshotDir = *dir / "screenshots"},
                                     &error);
  if (!window) {
    std::cerr << "cannot open a window: " << error << "\n";
    return 1;
  }
  game.start();
  window->run(runtime);
  if (config) native::writeWindowPlacement(*config, window->placement());
  return 0;
}
