// What a platform provides besides drawing: audio, the local store, the
// browser opener, the analytics tracker and save files for the player to keep.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace rt {

using ChannelId = uint64_t;  // 0 is never a real channel

class Audio {
 public:
  virtual ~Audio() = default;
  // Whether the sound asset of that name can be played (loads it once).
  virtual bool load(std::string_view asset) = 0;
  // Plays from the start, `loops` times in all (1 plays once); 0 when it cannot play.
  virtual ChannelId play(std::string_view asset, int loops, double volume) = 0;
  virtual void setVolume(ChannelId ch, double volume) = 0;
  virtual void stop(ChannelId ch) = 0;
  virtual bool playing(ChannelId ch) const = 0;
};

// A named store of fields that persists between runs.
class LocalStore {
 public:
  virtual ~LocalStore() = default;
  // The fields of the store; an empty object when there is none (or it was unreadable).
  virtual nlohmann::json read(std::string_view store) = 0;
  // Replaces the stored fields; true when they reached the disk.
  virtual bool write(std::string_view store, const nlohmann::json& fields) = 0;
};

class BrowserOpener {
 public:
  virtual ~BrowserOpener() = default;
  // Opens an http or https address in a new browser window; false when refused.
  virtual bool open(std::string_view url) = 0;
};

// Save files that the player carries out of the game and back in.
class SaveFiles {
 public:
  virtual ~SaveFiles() = default;
  // Hands `text` to the player as a file; answers where it went, to tell the
  // player, or none when it could not be handed over.
  virtual std::optional<std::string> offer(std::string_view text) = 0;
  // Asks the player for a save file. `chosen` gets its text, or none and the
  // reason when there is nothing to read; where the player can close the
  // picker without a word, it may never run.
  using Chosen = std::function<void(std::optional<std::string> text, std::string why)>;
  virtual void choose(Chosen chosen) = 0;
};

class Analytics {
 public:
  virtual ~Analytics() = default;
  virtual void pageView(std::string_view account, std::string_view page) = 0;
  virtual void event(std::string_view account, std::string_view category, std::string_view action,
                     std::string_view label) = 0;
};

}  // namespace rt
