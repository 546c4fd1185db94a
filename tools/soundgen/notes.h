#pragma once

// Note text, as written in the recipes: "A4:1 C5:0.5 r:0.5 E4+A4:2@0.7".
// Each token is a pitch (or several joined by '+', or 'r' for a rest), a
// length in beats, and optionally a velocity after '@'.

#include <string_view>
#include <vector>

namespace soundgen {

struct NoteEvent {
  double beat = 0.0;  // start, counted from the first token
  double beats = 1.0; // length
  std::vector<int> midi; // empty for a rest
  double velocity = 1.0;
};

std::vector<NoteEvent> parseNotes(std::string_view text);
int parsePitch(std::string_view name);
double midiToFreq(double midi);
double totalBeats(const std::vector<NoteEvent>& events);

} // namespace soundgen
