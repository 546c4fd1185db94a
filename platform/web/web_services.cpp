/*
 * Passes the runtime's sound, save, link and file requests to JavaScript functions in the page and
 * turns their answers back into C++ values. Text goes out as a pointer and a byte count; text that
 * comes back is copied and freed by taken. Most calls have their answer when they return. Picking
 * a file does not: choose parks the callback under a number, and the page later calls chosen with
 * that number to run it.
 */
#include "platform/web/web_services.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "runtime/log.h"

// Implemented in js/services.js. Texts go over as bytes and a length.
extern "C" {
int owl_audio_known(const char* name, int length);
double owl_audio_play(const char* name, int length, int loops, double volume);
void owl_audio_volume(double channel, double volume);
void owl_audio_stop(double channel);
int owl_audio_playing(double channel);
char* owl_store_read(const char* key, int length);  // malloc'd, null when there is none
char* owl_store_keep_aside(const char* key, int length);  // the key it went to, or null
int owl_store_write(const char* key, int keyLength, const char* text, int textLength);
void owl_open_tab(const char* url, int length);
int owl_save_offer(const char* text, int length);
void owl_save_choose(int request);
}

namespace web {

namespace {

int length(std::string_view s) { return static_cast<int>(s.size()); }

// What the page hands back in malloc'd memory, freed here.
std::optional<std::string> taken(char* text) {
  if (!text) return std::nullopt;
  std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
  // The copy is made before `owned` frees the buffer. It ends at the first zero byte, as no length
  // comes back with the text.
  return std::string(owned.get());
}

}  // namespace

// ---------------------------------------------------------------- WebAudio

bool WebAudio::load(std::string_view asset) { return owl_audio_known(asset.data(), length(asset)) != 0; }

rt::ChannelId WebAudio::play(std::string_view asset, int loops, double volume) {
  // A loop count of 0 or less is raised to 1, so the sound is asked for at least once. Channel ids
  // cross as doubles, which hold whole numbers exactly up to 2^53.
  return static_cast<rt::ChannelId>(owl_audio_play(asset.data(), length(asset), std::max(loops, 1), volume));
}

void WebAudio::setVolume(rt::ChannelId ch, double volume) { owl_audio_volume(static_cast<double>(ch), volume); }

void WebAudio::stop(rt::ChannelId ch) { owl_audio_stop(static_cast<double>(ch)); }

bool WebAudio::playing(rt::ChannelId ch) const { return owl_audio_playing(static_cast<double>(ch)) != 0; }

// ---------------------------------------------------------------- WebStore

nlohmann::json WebStore::read(std::string_view store) {
  std::optional<std::string> text = taken(owl_store_read(store.data(), length(store)));
  if (!text) return nlohmann::json::object();
  // With exceptions off, bad text parses to a discarded value. That is not an object either, so
  // the one test below catches both broken text and sound JSON of another kind, such as [1,2].
  nlohmann::json fields = nlohmann::json::parse(*text, nullptr, false);
  if (fields.is_object()) return fields;
  const std::string what = "saved game " + std::string(store) + " is " +
                           (fields.is_discarded() ? "truncated or corrupt" : "not a JSON object");
  if (std::optional<std::string> aside = taken(owl_store_keep_aside(store.data(), length(store)))) {
    rt::log(what + "; kept as " + *aside + ", starting fresh");
  } else {
    rt::log(what + " and cannot be kept aside; starting fresh");
  }
  return nlohmann::json::object();
}

bool WebStore::write(std::string_view store, const nlohmann::json& fields) {
  // Bytes that are not valid UTF-8 become the replacement character; the default handler would
  // throw and lose the whole save.
  const std::string text = fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return owl_store_write(store.data(), length(store), text.data(), length(text)) != 0;
}

// ---------------------------------------------------------------- WebOpener

bool openable(std::string_view url) {
  auto startsWith = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i)
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    return true;
  };
  if (!startsWith("http://") && !startsWith("https://")) return false;
  // The cast keeps bytes from 0x80 up, as in UTF-8 text, from turning negative and counting as
  // controls.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= ' ' || c == 0x7f) return false;
  return true;
}

bool WebOpener::open(std::string_view url) {
  if (!openable(url)) {
    rt::log("link refused: " + std::string(url));
    return false;
  }
  owl_open_tab(url.data(), length(url));
  return true;
}

// ---------------------------------------------------------------- WebSaveFiles

std::optional<std::string> WebSaveFiles::offer(std::string_view text) {
  if (owl_save_offer(text.data(), length(text)) == 0) return std::nullopt;
  return std::string("your downloads");
}

void WebSaveFiles::choose(Chosen chosen) {
  const int request = nextRequest_++;
  // Stored before the page is asked, so that even an answer given during the call finds its
  // callback.
  waiting_[request] = std::move(chosen);
  owl_save_choose(request);
}

void WebSaveFiles::chosen(int request, std::optional<std::string> text, std::string why) {
  auto it = waiting_.find(request);
  // A number that is unknown or already answered is ignored.
  if (it == waiting_.end()) return;
  Chosen done = std::move(it->second);
  // Erased before the callback runs, so the callback may call choose again and no request is
  // answered twice.
  waiting_.erase(it);
  done(std::move(text), std::move(why));
}

}  // namespace web
