/*
 * Prepares a runtime in two stages. The constructor loads the clip library and gathers a sorted
 * list of sound names, collecting problems in faults_ for the caller to check before start(). That
 * call puts the shell on the stage and gives it loadNextSounds as a callback, which works through
 * the same list in batches.
 */
#include "app/game.h"

#include <algorithm>

#include "engine/particle.h"
#include "shell/sounds.h"

namespace app {

namespace {
constexpr size_t kSoundsPerFrame = 6;
}

Game::Game(rt::Runtime& runtime, const GameOptions& options) : runtime_(runtime), options_(options) {
  rt::IconSource icons;
  std::string why;
  if (!icons.open(options.iconsFile, &why)) faults_.push_back({options.iconsFile.filename().string(), "", "", why});
  auto errors = rt::loadLibrary(runtime.library(), options.assetDir / "library", icons.isOpen() ? &icons : nullptr);
  faults_.insert(faults_.end(), errors.begin(), errors.end());

  sounds_ = options.soundNames;
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(options.soundsDir, ec))
    if (e.path().extension() == ".wav" || e.path().extension() == ".ogg") sounds_.push_back(e.path().stem().string());
  std::sort(sounds_.begin(), sounds_.end());
  // unique drops only neighbours, hence the sort. A sound present as both .wav and .ogg counts
  // once.
  sounds_.erase(std::unique(sounds_.begin(), sounds_.end()), sounds_.end());
  for (const auto& s : sounds_) runtime.library().addSound(s);
  engine::bindAmbientClips(runtime.library());
  registerClasses();
}

double Game::loadNextSounds() {
  // Twenty names take four calls, reaching 6, 12, 18 and 20.
  for (size_t n = 0; n < kSoundsPerFrame && soundsLoaded_ < sounds_.size(); ++n, ++soundsLoaded_)
    if (runtime_.audio) runtime_.audio->load(sounds_[soundsLoaded_]);
  const double taken = sounds_.empty() ? 1.0 : static_cast<double>(soundsLoaded_) / static_cast<double>(sounds_.size());
  return options_.arrived ? std::min(taken, options_.arrived()) : taken;
}

std::shared_ptr<shell::Main> Game::start() {
  shell::Sounds::reset();
  auto settings = shell::Settings::load(options_.assetDir / "settings.json", options_.variant);
  settings.assetDir = options_.assetDir;
  settings.windowKeys = options_.windowKeys;
  // The callback captures this, so the Game must outlive the shell's use of it.
  main_ = std::make_shared<shell::Main>(std::move(settings), [this] { return loadNextSounds(); });
  main_->setName("main");
  runtime_.stage().addChild(main_);
  return main_;
}

}  // namespace app
