#pragma once

// The note-pattern sequencer: a track is a loop of bars in which each part
// plays a melody, a free note line, or an accompaniment pattern over a
// chord progression, on one instrument.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "layer.h"

namespace soundgen {

struct PatternStep {
  double beat = 0.0;
  int tone = 0; // chord tone counted from the root; -1 plays the whole chord
  int octave = 0;
  double beats = 1.0;
  double velocity = 1.0;
};

struct MusicLibrary {
  std::map<std::string, std::string> melodies;
  std::map<std::string, std::string> progressions;
  std::map<std::string, std::vector<PatternStep>> patterns;
  double levelDb = -20.0;
};

MusicLibrary parseMusicLibrary(const nlohmann::json& j);

// Renders the track as an exact loop: notes that ring past the end are
// added back at the start, so the seam is as smooth as any other instant.
Buffer renderTrack(const nlohmann::json& track, const std::string& name, const MusicLibrary& library,
                   const InstrumentMap& instruments, std::uint64_t seed);

// Chord symbol such as "Am", "E7", "Bdim" as MIDI notes around octave 3.
std::vector<int> chordNotes(const std::string& symbol);

} // namespace soundgen
