// The game on the desktop: SDL2 window, SDL2_mixer sound, save files in the
// data directory, links through the desktop's opener.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "app/game.h"
#include "platform/native/analytics_log.h"
#include "platform/native/browser_opener.h"
#include "platform/native/data_dir.h"
#include "platform/native/file_store.h"
#include "platform/native/mixer_audio.h"
#include "platform/native/save_file.h"
#include "platform/native/window.h"

namespace {

struct Args {
  std::string dataDir;
  std::string variant = OWL_VARIANT;
  bool fullscreen = false;
  bool analytics = true;
  bool printDataPaths = false;
};

// Where the game's data is: beside the installed program (../share/owls-table),
// else where the build put it.
app::GameOptions dataPaths() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path program = fs::read_symlink("/proc/self/exe", ec);
  const fs::path share = program.parent_path().parent_path() / "share" / "owls-table";
  if (!ec && fs::is_regular_file(share / "assets" / "settings.json", ec))
    return {share / "assets", share / "icons.json", share / "sounds"};
  return {OWL_ASSET_DIR, OWL_ICON_FILE, OWL_SOUNDS_DIR};
}

bool parse(int argc, char** argv, Args& a) {
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--data-dir" && i + 1 < argc) a.dataDir = argv[++i];
    else if (arg == "--variant" && i + 1 < argc) a.variant = argv[++i];
    else if (arg == "--fullscreen") a.fullscreen = true;
    else if (arg == "--no-analytics") a.analytics = false;
    else if (arg == "--print-data-paths") a.printDataPaths = true;
    else return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Args args;
  if (!parse(argc, argv, args)) {
    std::cerr << "usage: owls-table [--data-dir DIR] [--variant NAME] [--fullscreen] [--no-analytics]"
                 " [--print-data-paths]\n";
    return 2;
  }
  app::GameOptions paths = dataPaths();
  paths.variant = args.variant;
  if (args.printDataPaths) {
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
  std::string error;
  auto window = native::Window::open({.fullscreen = args.fullscreen}, &error);
  if (!window) {
    std::cerr << "cannot open a window: " << error << "\n";
    return 1;
  }
  game.start();
  window->run(runtime);
  return 0;
}
