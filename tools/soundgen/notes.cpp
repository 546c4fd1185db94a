/*
 * Reads the note text of the recipes into timed events and converts pitches to MIDI numbers and
 * frequencies. parseNotes walks the text once, keeping a running beat so that each event starts
 * where the one before it ends; it leaves pitches to parsePitch and numbers to parseNumber. Text
 * they cannot read throws, ending the parse.
 */
#include "notes.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace soundgen {
namespace {

// stod stops quietly at the first character it cannot use, so the count of characters read must
// match the whole text: "1x" is refused, and so is an empty string.
double parseNumber(std::string_view text, std::string_view token) {
  std::string s(text);
  std::size_t used = 0;
  double v = 0.0;
  try {
    v = std::stod(s, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != s.size() || s.empty()) throw std::runtime_error("bad number in note '" + std::string(token) + "'");
  return v;
}

} // namespace

int parsePitch(std::string_view name) {
  static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G')
    throw std::runtime_error("bad pitch '" + std::string(name) + "'");
  int step = kSteps[name[0] - 'A'];
  std::size_t at = 1;
  while (at < name.size() && (name[at] == '#' || name[at] == 'b')) step += name[at++] == '#' ? 1 : -1;
  std::string_view octave = name.substr(at);
  if (octave.empty() || octave.find_first_not_of("-0123456789") != std::string_view::npos)
    throw std::runtime_error("bad octave in pitch '" + std::string(name) + "'");
  // MIDI 0 is C in octave -1, hence the + 1: A4 is (4 + 1) * 12 + 9 = 69.
  return (std::stoi(std::string(octave)) + 1) * 12 + step;
}

double midiToFreq(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

std::vector<NoteEvent> parseNotes(std::string_view text) {
  std::vector<NoteEvent> events;
  double beat = 0.0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t start = text.find_first_not_of(" \t\n|", at);
    if (start == std::string_view::npos) break;
    std::size_t end = text.find_first_of(" \t\n|", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view token = text.substr(start, end - start);
    at = end;

    NoteEvent ev;
    ev.beat = beat;
    std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) throw std::runtime_error("note '" + std::string(token) + "' has no length");
    std::string_view pitches = token.substr(0, colon);
    std::string_view rest = token.substr(colon + 1);
    std::size_t atSign = rest.find('@');
    ev.beats = parseNumber(rest.substr(0, atSign), token);
    if (atSign != std::string_view::npos) ev.velocity = parseNumber(rest.substr(atSign + 1), token);
    if (pitches != "r") {
      std::size_t p = 0;
      // The <= lets an empty last piece through to parsePitch, which refuses it, so "E4+:1" is an
      // error and not a single note.
      while (p <= pitches.size()) {
        std::size_t plus = pitches.find('+', p);
        if (plus == std::string_view::npos) plus = pitches.size();
        ev.midi.push_back(parsePitch(pitches.substr(p, plus - p)));
        p = plus + 1;
      }
    }
    // Lengths above 0 keep the events in rising order of beat, which partNotes relies on.
    if (ev.beats <= 0) throw std::runtime_error("note '" + std::string(token) + "' has no length");
    beat += ev.beats;
    events.push_back(std::move(ev));
  }
  return events;
}

double totalBeats(const std::vector<NoteEvent>& events) {
  return events.empty() ? 0.0 : events.back().beat + events.back().beats;
}

} // namespace soundgen
