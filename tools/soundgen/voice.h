#pragma once

// The owner's spoken lines, voiced by espeak-ng.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "dsp.h"

namespace soundgen {

struct VoiceSettings {
  std::string voice = "en-gb";
  int pitch = 50; // espeak's 0-99
  int speed = 175; // words a minute
  int wordGap = 0; // tens of milliseconds
  double levelDb = -18.0;
};

VoiceSettings parseVoice(const nlohmann::json& j);

// Runs the program directly (no shell, so the words are never parsed as
// commands) and returns the trimmed, levelled speech.
Buffer speak(const std::string& program, const VoiceSettings& settings, const std::string& text);

} // namespace soundgen
