// The runtime's services over the browser: WebAudio, localStorage, new tabs
// and the page's files. Their browser side is js/services.js.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "runtime/services.h"

namespace web {

// Sounds decoded once by the page as they arrive, played through WebAudio.
// The page starts its audio on the first press, as browsers ask.
class WebAudio final : public rt::Audio {
 public:
  // Whether the page's list of sounds names it (it may still be arriving).
  bool load(std::string_view asset) override;
  rt::ChannelId play(std::string_view asset, int loops, double volume) override;
  void setVolume(rt::ChannelId ch, double volume) override;
  void stop(rt::ChannelId ch) override;
  bool playing(rt::ChannelId ch) const override;
};

// Saves in localStorage, one entry per store holding the same JSON as the
// desktop's file. A damaged entry is kept aside under another key and reads
// as none; a full or refused store answers false.
class WebStore final : public rt::LocalStore {
 public:
  nlohmann::json read(std::string_view store) override;
  bool write(std::string_view store, const nlohmann::json& fields) override;
};

// http and https addresses in a new tab that cannot reach back to the game.
class WebOpener final : public rt::BrowserOpener {
 public:
  bool open(std::string_view url) override;
};

// A save downloaded as a file, and one picked from the player's files.
class WebSaveFiles final : public rt::SaveFiles {
 public:
  std::optional<std::string> offer(std::string_view text) override;
  void choose(Chosen chosen) override;
  // The page hands over the picked file (or says why there is none).
  void chosen(int request, std::optional<std::string> text, std::string why);

 private:
  std::map<int, Chosen> waiting_;
  int nextRequest_ = 1;
};

// Whether an address is one a tab may open: http or https, no spaces or controls.
bool openable(std::string_view url);

}  // namespace web
