// The game on the desktop: SDL2 window, SDL2_mixer sound, save files in the
// data directory, links through the desktop's opener.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.h"
#include "platform/native/allocator.h"
#include "platform/native/analytics_log.h"
#include "platform/native/browser_opener.h"
#include "platform/native/data_dir.h"
#include "platform/native/file_store.h"
#include "platform/native/mixer_audio.h"
#include "platform/native/options.h"
#include "platform/native/replay.h"
#include "platform/native/save_file.h"
#include "platform/native/window.h"
#include "platform/native/window_state.h"

namespace {

// Where the game's data is: beside the installed program (../share/owls-table),
// else where the build put it.
app::GameOptions dataPaths() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  // Two steps up from the program file, so /usr/bin/owls-table leads to /usr/share/owls-table.
  const fs::path share = program.parent_path().parent_path() / "share" / "owls-table";
  // When read_symlink fails it gives an empty path, and share becomes relative to the working
  // directory. Testing ec first keeps a folder that happens to lie there from being used.
  if (!ec && fs::is_regular_file(share / "assets" / "settings.json", ec))
    return {share / "assets", share / "icons.json", share / "sounds"};
  return {OWL_ASSET_DIR, OWL_ICON_FILE, OWL_SOUNDS_DIR};
}

}  // namespace

int main(int argc, char** argv) {
  native::returnLargeBlocksWhenFreed();
  // These views point into argv, which lasts as long as the process, so nothing is copied.
  const std::vector<std::string_view> words(argv + 1, argv + argc);
  const native::CommandLine line = native::parseCommandLine(words, OWL_VARIANT);
  // Help, version and a wrong command line end here. DataPaths goes on with Play because its
  // answer needs dataPaths(), so an unreadable replay still ends it with code 2.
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
    case native::CommandLine::Ask::DataPaths:
      break;
  }
  const native::DesktopOptions& args = line.options;
  std::optional<native::Replay> replay;
  if (!args.replay.empty()) {
    std::string why;
    replay = native::Replay::read(args.replay, &why);
    if (!replay) {
      std::cerr << "owls-table: " << why << "\n";
      return 2;
    }
  }
  app::GameOptions paths = dataPaths();
  paths.variant = args.variant;
  paths.windowKeys = true;
  if (line.ask == native::CommandLine::Ask::DataPaths) {
    std::cout << paths.assetDir.string() << "\n" << paths.iconsFile.string() << "\n" << paths.soundsDir.string() << "\n";
    return 0;
  }
  rt::Runtime runtime;
  rt::StderrLog log;
  runtime.addLogSink(&log);

  auto dir = native::dataDir(args.dataDir);
  if (!dir) return 1;
  native::FileStore store(*dir);
  native::XdgOpener opener;
  native::JsonlAnalytics analytics(*dir, args.analytics);
  native::MixerAudio audio(paths.soundsDir);
  // The runtime is given bare addresses of locals of main, which therefore have to stay alive
  // until window->run() returns. Audio must be set before the loading screen runs: Game skips the
  // load call while it is null, yet still counts the sound as done.
  runtime.store = &store;
  runtime.browser = &opener;
  runtime.analytics = &analytics;
  runtime.audio = &audio;
  native::SaveFile saveFile(native::SaveFile::downloadsFolder() / "owls-table-save.json");
  runtime.saveFiles = &saveFile;

  app::Game game(runtime, paths);
  if (!game.faults().empty()) {
    for (const auto& f : game.faults()) std::cerr << f.text() << "\n";
    std::cerr << "The game's assets are damaged; it will not start.\n";
    return 1;
  }
  // Without a configuration directory the window gets no stored placement, and none is written at
  // the end.
  const auto config = native::configDir();
  std::string error;
  auto window = native::Window::open({.fullscreen = args.fullscreen,
                                      .vsync = args.vsync,
                                      .stats = args.stats,
                                      .placement = config ? native::readWindowPlacement(*config) : std::nullopt,
                                      .screenshotDir = *dir / "screenshots"},
                                     &error);
  if (!window) {
    std::cerr << "cannot open a window: " << error << "\n";
    return 1;
  }
  // Both callbacks hold references to replay, window and runtime, all locals that outlive run().
  // They are set before run() so that the replay can act from the first tick; once beforeTick
  // returns false, the window closes.
  if (replay) {
    replay->onCapture = [&] { window->saveScreenshot(runtime); };
    window->onTick = [&] {
      if (!replay->beforeTick(runtime)) window->close();
    };
  }
  // start() puts the shell on the stage, so it comes before the loop that runs it.
  game.start();
  window->run(runtime);
  // Read after the loop, so what is stored is the placement at closing.
  if (config) native::writeWindowPlacement(*config, window->placement());
  return 0;
}
