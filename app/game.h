// Starting the game on a runtime: settings, the clip library, the screen and
// menu classes, and the shell on the stage. Both the desktop program and the
// headless driver start it this way.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/loader.h"
#include "runtime/runtime.h"
#include "shell/main.h"

namespace app {

struct GameOptions {
  std::filesystem::path assetDir;   // holds library/ and settings.json
  std::filesystem::path iconsFile;  // the emoji icon set
  std::filesystem::path soundsDir;  // generated <name>MC.wav (or .ogg) files
  std::string variant;              // a variant of the settings file, "" for the defaults
  // Where the sounds are no files to list (a web page fetches them): their names.
  std::vector<std::string> soundNames;
  // How much of what the platform fetches has arrived (0 to 1); none: all of it.
  std::function<double()> arrived;
  // The program's window answers F11, Alt+Enter and F12 (see shell::Settings).
  bool windowKeys = false;
};

class Game {
 public:
  // Loads the library and lists the sounds; on faults nothing is started and
  // `faults()` says what is wrong.
  Game(rt::Runtime& runtime, const GameOptions& options);
  const std::vector<rt::LoadError>& faults() const { return faults_; }
  // Builds the shell and puts it on the stage; its loading screen then counts
  // the sounds into the audio back end, a few per frame.
  std::shared_ptr<shell::Main> start();
  shell::Main* main() const { return main_.get(); }

 private:
  double loadNextSounds();

  rt::Runtime& runtime_;
  GameOptions options_;
  std::vector<rt::LoadError> faults_;
  std::vector<std::string> sounds_;
  size_t soundsLoaded_ = 0;
  std::shared_ptr<shell::Main> main_;
};

// Every screen and menu class, plugged into the shell's tables.
void registerClasses();

}  // namespace app
