/*
 * Plays effects, music and radio by name through channels whose volume can be tweened. A name is
 * looked up once and remembered, then a channel is started for it. Music alternates between two
 * slots: the new track takes one while the other fades out and is stopped at 0. The radio fades
 * the music to silence but leaves the current track running, so stopping the radio can bring it
 * back. The channels live in one program-wide state, which reset replaces for a new runtime.
 */
#include "shell/sounds.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "runtime/runtime.h"

namespace shell {

bool Sounds::soundMute = false;
bool Sounds::musicMute = false;
double Sounds::soundVolume = 1;
double Sounds::musicVolume = 0.6;
double Sounds::radioVolume = 1;

namespace {

constexpr int kLoopForever = 9999;
constexpr double kCrossFadeSeconds = 1;
constexpr double kRadioDuckSeconds = 1;
constexpr double kRadioReturnSeconds = 2;

rt::Audio* audioNow() { return rt::Runtime::exists() ? rt::Runtime::current().audio : nullptr; }

// One playing sound with a tweenable "volume". A placeholder (id 0) takes every
// call and does nothing, so fading or stopping a channel that never played is harmless.
class Channel : public rt::Tweenable {
 public:
  Channel() = default;
  Channel(std::string asset, rt::Audio* audio, rt::ChannelId id, double volume)
      : asset_(std::move(asset)), audio_(audio), id_(id), volume_(volume) {}

  std::optional<double> getProperty(std::string_view name) const override {
    if (name != "volume") return std::nullopt;
    return volume_;
  }

  bool setProperty(std::string_view name, double value) override {
    if (name != "volume") return false;
    // Recorded even without audio or after a stop, so a tween reads back what it wrote.
    volume_ = value;
    if (rt::Audio* a = ownAudio(); a && !stopped_) a->setVolume(id_, value);
    return true;
  }

  void stop() {
    if (stopped_) return;
    stopped_ = true;
    if (rt::Audio* a = ownAudio()) a->stop(id_);
  }

  // Whether a track was started here and not stopped (without audio too).
  bool playing() const { return !asset_.empty() && !stopped_; }
  const std::string& asset() const { return asset_; }
  // Its fades end with it.
  const rt::Lifetime& life() const { return life_; }

 private:
  // Only the audio service that started the channel may hear about it: a
  // channel outliving its runtime must not reach a newer one's channels.
  rt::Audio* ownAudio() const {
    if (id_ == 0 || audio_ == nullptr || audioNow() != audio_) return nullptr;
    return audio_;
  }

  std::string asset_;
  rt::Audio* audio_ = nullptr;
  rt::ChannelId id_ = 0;
  double volume_ = 0;
  bool stopped_ = false;
  rt::Lifetime life_;
};

using ChannelPtr = std::shared_ptr<Channel>;

struct State {
  // The slot the next track goes into, 1 or 2; the current track is therefore in the other one.
  int channelChoice = 1;
  ChannelPtr musicChannel1 = std::make_shared<Channel>();
  ChannelPtr musicChannel2 = std::make_shared<Channel>();
  ChannelPtr soundChannel = std::make_shared<Channel>();
  ChannelPtr radioChannel = std::make_shared<Channel>();
  std::vector<std::string> soundArray;  // names in order of first use

  ChannelPtr& currentMusic() { return channelChoice == 2 ? musicChannel1 : musicChannel2; }
};

State& state() {
  static State s;
  return s;
}

std::string assetOf(std::string_view name) { return std::string(name) + "MC"; }

bool findSound(std::string_view name) {
  const auto& cache = state().soundArray;
  return std::find(cache.begin(), cache.end(), name) != cache.end();
}

// Without an audio service the library alone decides. A failed name is not remembered, so it is
// tried and logged again on the next call.
bool createSound(std::string_view name) {
  const std::string asset = assetOf(name);
  const bool inLibrary = rt::Runtime::exists() && rt::library().has(asset);
  rt::Audio* audio = audioNow();
  if (!inLibrary || (audio && !audio->load(asset))) {
    rt::log(std::string(name) + "  sound class not found");
    return false;
  }
  state().soundArray.emplace_back(name);
  return true;
}

bool lookUp(std::string_view name) { return findSound(name) || createSound(name); }

ChannelPtr startChannel(std::string_view name, int loops, double volume) {
  const std::string asset = assetOf(name);
  rt::Audio* audio = audioNow();
  const rt::ChannelId id = audio ? audio->play(asset, loops, volume) : 0;
  // Without audio the id is 0 but the asset name is kept, so the channel still counts as playing
  // and currentMusic can name it.
  return std::make_shared<Channel>(asset, audio, id, volume);
}

bool isCurrentMusic(const Channel* ch) { return state().currentMusic().get() == ch; }

// A music channel that is no longer the current one is silent for good once it
// reaches 0, so it gives its playback back.
void stopIfRetired(Channel& ch, double volume) {
  // Tests the fade's target, not a tweened value, so comparing with exactly 0 works.
  if (volume == 0 && !isCurrentMusic(&ch)) ch.stop();
}

void fadeMusic(const ChannelPtr& ch, double volume, double seconds) {
  if (!rt::Runtime::exists()) return;
  // The completion may hold a plain pointer because the fade belongs to the channel's own lifetime
  // and does not run once the channel is gone.
  rt::tweens().to(ch, seconds, {{"volume", volume}},
                  {.owner = ch->life(), .onComplete = [c = ch.get(), volume] { stopIfRetired(*c, volume); }});
}

void setMusicNow(const ChannelPtr& ch, double volume) {
  // A fade still running would overwrite the new volume on its next step.
  if (rt::Runtime::exists()) rt::tweens().killTweensOf(ch.get());
  ch->setProperty("volume", volume);
  stopIfRetired(*ch, volume);
}

// The slot's old channel was faded out by an earlier cross-fade; it goes now.
void replaceChannel(ChannelPtr& slot, ChannelPtr next) {
  slot->stop();
  slot = std::move(next);
}

}  // namespace

void Sounds::playSound(std::string_view name, double volume) {
  if (soundMute || !lookUp(name)) return;
  // Drops the handle of the previous effect without calling stop on it, so a new effect does not
  // cut off the last one.
  state().soundChannel = startChannel(name, 1, volume * soundVolume);
}

void Sounds::playMusic(std::string_view name, double volume) {
  if (musicMute || !lookUp(name)) return;
  State& s = state();
  // On the first call the choice is 1: the track goes into musicChannel1, the choice becomes 2,
  // and the placeholder in musicChannel2 is what fades out.
  const bool first = s.channelChoice == 1;
  ChannelPtr& incoming = first ? s.musicChannel1 : s.musicChannel2;
  ChannelPtr& outgoing = first ? s.musicChannel2 : s.musicChannel1;
  replaceChannel(incoming, startChannel(name, kLoopForever, volume * musicVolume));
  s.channelChoice = first ? 2 : 1;
  fadeMusic(outgoing, 0, kCrossFadeSeconds);
  // `volume` sets just the starting level: at the default music volume, 0.5 starts the track at
  // 0.3 and it rises to 0.6.
  fadeMusic(incoming, 1 * musicVolume, kCrossFadeSeconds);
}

void Sounds::playRadio(std::string_view name, double volume) {
  // The radio is held back only when both music and effects are muted.
  if ((musicMute && soundMute) || !lookUp(name)) return;
  State& s = state();
  replaceChannel(s.radioChannel, startChannel(name, kLoopForever, volume * radioVolume));
  fadeMusic(s.musicChannel1, 0, kRadioDuckSeconds);
  fadeMusic(s.musicChannel2, 0, kRadioDuckSeconds);
}

void Sounds::stopRadio() {
  State& s = state();
  s.radioChannel->stop();
  if (!musicMute) fadeMusic(s.currentMusic(), 1 * musicVolume, kRadioReturnSeconds);
}

void Sounds::stopMusic() {
  if (musicMute) return;
  state().musicChannel1->stop();
  state().musicChannel2->stop();
}

void Sounds::muteMusic(int mode) {
  State& s = state();
  if (mode == 0) {
    musicMute = true;
    // The current track stays alive at volume 0 so that unmuting can raise it again; the other one
    // is stopped for good.
    setMusicNow(s.musicChannel1, 0);
    setMusicNow(s.musicChannel2, 0);
  } else {
    musicMute = false;
    setMusicNow(s.currentMusic(), 1 * musicVolume);
  }
}

std::string Sounds::currentMusic() {
  const Channel& ch = *state().currentMusic();
  return ch.playing() ? ch.asset() : std::string();
}

void Sounds::reset() {
  soundMute = false;
  musicMute = false;
  soundVolume = 1;
  musicVolume = 0.6;
  radioVolume = 1;
  // The remembered names go too, so each sound is loaded again into the new runtime's audio.
  state() = State{};
}

}  // namespace shell
