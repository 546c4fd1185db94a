/*
 * Stands in for sound, storage, links and analytics by noting each accepted request in memory and
 * answering at once. Sound keeps two records: a list of calls in order, and a table of channels
 * that answers questions about their present state. Nothing is played, so a channel counts as
 * playing until it is stopped, whatever its loop count.
 */
#include "recorders.h"

namespace headless {

bool RecordingAudio::load(std::string_view asset) {
  return available.empty() || available.count(std::string(asset)) > 0;
}

// A sound that does not exist gives channel 0 and leaves no trace in the calls. Real ids start at
// 1, so 0 never names a channel.
rt::ChannelId RecordingAudio::play(std::string_view asset, int loops, double volume) {
  if (!load(asset)) return 0;
  rt::ChannelId id = next_++;
  channels_[id] = {std::string(asset), volume, true};
  calls.push_back({"play", std::string(asset), id, loops, volume});
  return id;
}

// An unknown channel, 0 included, is ignored and not recorded.
void RecordingAudio::setVolume(rt::ChannelId ch, double volume) {
  auto it = channels_.find(ch);
  if (it == channels_.end()) return;
  it->second.volume = volume;
  calls.push_back({"volume", it->second.asset, ch, 0, volume});
}

// The channel's entry stays after a stop, so its asset and last volume can still be asked for.
void RecordingAudio::stop(rt::ChannelId ch) {
  auto it = channels_.find(ch);
  if (it == channels_.end()) return;
  it->second.playing = false;
  calls.push_back({"stop", it->second.asset, ch, 0, it->second.volume});
}

bool RecordingAudio::playing(rt::ChannelId ch) const {
  auto it = channels_.find(ch);
  return it != channels_.end() && it->second.playing;
}

double RecordingAudio::volumeOf(rt::ChannelId ch) const {
  auto it = channels_.find(ch);
  return it == channels_.end() ? 0 : it->second.volume;
}

std::string RecordingAudio::assetOf(rt::ChannelId ch) const {
  auto it = channels_.find(ch);
  return it == channels_.end() ? std::string() : it->second.asset;
}

nlohmann::json MemoryStore::read(std::string_view store) {
  auto it = stores.find(store);
  return it == stores.end() ? nlohmann::json::object() : it->second;
}

// Replaces the whole store rather than merging fields into it.
bool MemoryStore::write(std::string_view store, const nlohmann::json& fields) {
  stores[std::string(store)] = fields;
  ++writes;
  return true;
}

bool RecordingOpener::open(std::string_view url) {
  opened.emplace_back(url);
  return true;
}

void RecordingAnalytics::pageView(std::string_view account, std::string_view page) {
  reports.push_back({{"kind", "page"}, {"account", account}, {"page", page}});
}

void RecordingAnalytics::event(std::string_view account, std::string_view category, std::string_view action,
                               std::string_view label) {
  reports.push_back(
      {{"kind", "event"}, {"account", account}, {"category", category}, {"action", action}, {"label", label}});
}

}  // namespace headless
