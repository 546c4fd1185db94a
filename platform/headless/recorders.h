// Platform services for tests and tools: they keep everything in memory and
// record every call, so that a test can read what the game asked for.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "runtime/services.h"

namespace headless {

class RecordingAudio : public rt::Audio {
 public:
  struct Call {
    std::string op;  // "play", "volume", "stop"
    std::string asset;
    rt::ChannelId channel = 0;
    int loops = 0;
    double volume = 0;
  };

  // Sounds that exist; an empty set answers yes to every name.
  std::set<std::string> available;

  bool load(std::string_view asset) override;
  rt::ChannelId play(std::string_view asset, int loops, double volume) override;
  void setVolume(rt::ChannelId ch, double volume) override;
  void stop(rt::ChannelId ch) override;
  bool playing(rt::ChannelId ch) const override;

  // Present volume of a channel, and what it plays.
  double volumeOf(rt::ChannelId ch) const;
  std::string assetOf(rt::ChannelId ch) const;
  std::vector<Call> calls;

 private:
  struct Channel {
    std::string asset;
    double volume;
    bool playing;
  };
  std::map<rt::ChannelId, Channel> channels_;
  rt::ChannelId next_ = 1;
};

class MemoryStore : public rt::LocalStore {
 public:
  nlohmann::json read(std::string_view store) override;
  bool write(std::string_view store, const nlohmann::json& fields) override;
  std::map<std::string, nlohmann::json, std::less<>> stores;
  int writes = 0;
};

class RecordingOpener : public rt::BrowserOpener {
 public:
  bool open(std::string_view url) override;
  std::vector<std::string> opened;
};

class RecordingAnalytics : public rt::Analytics {
 public:
  void pageView(std::string_view account, std::string_view page) override;
  void event(std::string_view account, std::string_view category, std::string_view action,
             std::string_view label) override;
  std::vector<nlohmann::json> reports;
};

}  // namespace headless
