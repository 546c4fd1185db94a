// Sound through SDL2_mixer: effects overlap on as many mixer channels as they
// need, and every play gets an id of its own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/services.h"

struct Mix_Chunk;

namespace native {

// SDL_mixer's state is process-wide: one of these at a time.
class MixerAudio : public rt::Audio {
 public:
  // Plays <soundDir>/<asset>.wav (or .ogg). Without an audio device it stays silent (one
  // log line) and answers as it would with one, except that nothing is playing.
  explicit MixerAudio(std::filesystem::path soundDir);
  ~MixerAudio() override;
  MixerAudio(const MixerAudio&) = delete;
  MixerAudio& operator=(const MixerAudio&) = delete;

  bool load(std::string_view asset) override;
  rt::ChannelId play(std::string_view asset, int loops, double volume) override;
  void setVolume(rt::ChannelId ch, double volume) override;
  void stop(rt::ChannelId ch) override;
  bool playing(rt::ChannelId ch) const override;

  bool silent() const { return !deviceOpen_; }

 private:
  struct FreeChunk {
    void operator()(Mix_Chunk* chunk) const;
  };
  using Chunk = std::unique_ptr<Mix_Chunk, FreeChunk>;

  // The cache entry of a sound, loading it on first use; null when there is none.
  const Chunk* find(std::string_view asset);
  int freeChannel();
  rt::ChannelId newId(int channel);
  int channelOf(rt::ChannelId id) const;

  std::filesystem::path dir_;
  bool deviceOpen_ = false;
  // Silent, an entry only says the file exists, and its chunk is null.
  std::map<std::string, Chunk, std::less<>> sounds_;
  // Raised by every play on a mixer channel, so an old id never reaches a newer sound.
  std::vector<uint64_t> generations_;
  rt::ChannelId silentPlays_ = 0;
};

}  // namespace native
