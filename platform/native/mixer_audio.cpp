#include "platform/native/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <system_error>
#include <utility>

#include "runtime/log.h"

namespace native {

namespace {

// Ids are the channel's generation above the channel number.
constexpr int kChannelBits = 10;
constexpr int kMaxChannels = 1 << kChannelBits;
constexpr int kFirstChannels = 32;
constexpr int kBufferSamples = 1024;  // about 23 ms at 44.1 kHz: low enough for clicks

// Answers why there is no device, empty when it is open.
std::string openDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return SDL_GetError();
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kBufferSamples) != 0) {
    std::string why = Mix_GetError();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return why;
  }
  return {};
}

int mixerVolume(double volume) {
  if (!(volume > 0)) return 0;  // also NaN
  if (volume >= 1) return MIX_MAX_VOLUME;
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Asset names become file names; a '/' or a NUL would leave the sound folder.
bool plainName(std::string_view asset) {
  return !asset.empty() && asset.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

}  // namespace

void MixerAudio::FreeChunk::operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }

MixerAudio::MixerAudio(std::filesystem::path soundDir) : dir_(std::move(soundDir)) {
  const std::string why = openDevice();
  if (!why.empty()) {
    rt::log("audio: no sound device (" + why + "); the game plays silently");
    return;
  }
  deviceOpen_ = true;
  generations_.assign(static_cast<size_t>(Mix_AllocateChannels(kFirstChannels)), 0);
}

MixerAudio::~MixerAudio() {
  if (!deviceOpen_) return;
  Mix_HaltChannel(-1);
  sounds_.clear();  // chunks go before the device that plays them
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const MixerAudio::Chunk* MixerAudio::find(std::string_view asset) {
  if (auto it = sounds_.find(asset); it != sounds_.end()) return &it->second;
  if (!plainName(asset)) return nullptr;
  // The build makes WAV files; an install ships them as Ogg Vorbis.
  std::filesystem::path file = dir_ / (std::string(asset) + ".wav");
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) file.replace_extension(".ogg");
  if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
  Chunk chunk;
  if (deviceOpen_) {
    chunk.reset(Mix_LoadWAV(file.c_str()));
    if (!chunk) {
      rt::log("sound " + std::string(asset) + " cannot be loaded: " + Mix_GetError());
      return nullptr;
    }
  }
  return &sounds_.emplace(std::string(asset), std::move(chunk)).first->second;
}

bool MixerAudio::load(std::string_view asset) { return find(asset) != nullptr; }

rt::ChannelId MixerAudio::play(std::string_view asset, int loops, double volume) {
  const Chunk* chunk = find(asset);
  if (chunk == nullptr) return 0;
  if (!deviceOpen_) return ++silentPlays_;
  const int channel = freeChannel();
  if (channel < 0) {
    rt::log("sound " + std::string(asset) + " not played: all " + std::to_string(kMaxChannels) + " channels busy");
    return 0;
  }
  // The volume goes first so that the sound never starts loud.
  Mix_Volume(channel, mixerVolume(volume));
  if (Mix_PlayChannel(channel, chunk->get(), std::max(loops, 1) - 1) < 0) {
    rt::log("sound " + std::string(asset) + " not played: " + Mix_GetError());
    return 0;
  }
  return newId(channel);
}

// Free means what playing() answers, so the search goes through Mix_Playing;
// when every channel is busy the mixer gets twice as many.
int MixerAudio::freeChannel() {
  const int count = static_cast<int>(generations_.size());
  for (int ch = 0; ch < count; ++ch)
    if (Mix_Playing(ch) == 0) return ch;
  if (count >= kMaxChannels) return -1;
  generations_.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(count * 2, kMaxChannels))), 0);
  return static_cast<int>(generations_.size()) > count ? count : -1;
}

rt::ChannelId MixerAudio::newId(int channel) {
  const uint64_t generation = ++generations_[static_cast<size_t>(channel)];
  return (generation << kChannelBits) | static_cast<rt::ChannelId>(channel);
}

int MixerAudio::channelOf(rt::ChannelId id) const {
  const auto channel = static_cast<size_t>(id & (kMaxChannels - 1));
  const uint64_t generation = id >> kChannelBits;
  if (generation == 0 || channel >= generations_.size() || generations_[channel] != generation) return -1;
  return static_cast<int>(channel);
}

void MixerAudio::setVolume(rt::ChannelId ch, double volume) {
  if (int channel = channelOf(ch); channel >= 0) Mix_Volume(channel, mixerVolume(volume));
}

void MixerAudio::stop(rt::ChannelId ch) {
  if (int channel = channelOf(ch); channel >= 0) Mix_HaltChannel(channel);
}

bool MixerAudio::playing(rt::ChannelId ch) const {
  const int channel = channelOf(ch);
  return channel >= 0 && Mix_Playing(channel) != 0;
}

}  // namespace native
