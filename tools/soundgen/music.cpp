/*
 * Turns a track recipe into one seamless loop of samples. renderTrack checks the recipe, then
 * takes its parts in order: partNotes lays a part out as a flat list of notes timed in beats from
 * the start of the loop, and each note is rendered on the part's instrument and mixed into the
 * shared buffer. Level is set once, after the last part. The melodies, progressions and patterns
 * that parts name come from the library, which parseMusicLibrary fills beforehand and rendering
 * only reads.
 */
#include "music.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "notes.h"

namespace soundgen {

using nlohmann::json;

namespace {

constexpr double kCeilingDb = -1.0;
constexpr double kMinLoop = 20.0, kMaxLoop = 60.0;

// One pitch to play; a chord becomes several entries with the same beat. The part's own shift is
// already in midi, the track's transpose is not.
struct Scheduled {
  double beat;
  double beats;
  int midi;
  double velocity;
};

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;)
    if (w != "|") out.push_back(w);
  return out;
}

// Keeps only the notes that fall on the given beats of the bar, each held
// until the next one kept: the same tune, told with fewer words.
std::vector<NoteEvent> thinOut(const std::vector<NoteEvent>& events, const std::vector<double>& onBeats, int meter) {
  double cycle = totalBeats(events);
  std::vector<NoteEvent> kept;
  for (const auto& ev : events) {
    if (ev.midi.empty()) continue;
    double inBar = std::fmod(ev.beat, double(meter));
    for (double b : onBeats)
      if (std::abs(inBar - b) < 1e-6) {
        kept.push_back(ev);
        break;
      }
  }
  for (std::size_t i = 0; i < kept.size(); ++i) {
    // The last kept note is held round the seam to the first one of the next pass. In a meter of 3
    // with onBeats [0], "A4:1 B4:1 C5:1 D5:3" keeps A4 at 0 and D5 at 3, and each lasts 3 beats: 3
    // - 0, then 0 + 6 - 3.
    double next = i + 1 < kept.size() ? kept[i + 1].beat : kept.front().beat + cycle;
    kept[i].beats = next - kept[i].beat;
  }
  if (!kept.empty()) { // a leading rest keeps the cycle length intact
    // totalBeats looks at the last event alone, so an empty event at the cycle's end preserves the
    // length. With nothing kept the list stays empty, and partNotes then reports an empty line.
    NoteEvent end;
    end.beat = cycle;
    end.beats = 0.0;
    kept.push_back(end);
  }
  return kept;
}

std::vector<Scheduled> partNotes(const json& part, const std::string& where, const MusicLibrary& lib, int meter,
                                 int bars) {
  int from = part.value("from", 0), to = part.value("to", bars);
  int shift = part.value("octave", 0) * 12 + part.value("transpose", 0);
  double startBeat = double(from * meter), endBeat = double(to * meter);
  std::vector<Scheduled> out;

  if (part.contains("pattern")) {
    auto pat = lib.patterns.find(part["pattern"].get<std::string>());
    if (pat == lib.patterns.end()) throw std::runtime_error(where + ": unknown pattern");
    std::string chordsName = part.at("chords").get<std::string>();
    auto prog = lib.progressions.find(chordsName);
    std::vector<std::string> chords = words(prog != lib.progressions.end() ? prog->second : chordsName);
    if (chords.empty()) throw std::runtime_error(where + ": no chords");
    for (int bar = from; bar < to; ++bar) {
      // One chord per bar, starting over when they run out. The index is the bar's place in the
      // track, not in the part, so with four chords a part with from 2 begins on the third.
      std::vector<int> chord = chordNotes(chords[std::size_t(bar) % chords.size()]);
      for (const auto& step : pat->second) {
        std::vector<int> notes;
        if (step.tone < 0) notes = chord;
        else {
          std::size_t n = chord.size();
          // Tones beyond the chord continue an octave up: on a triad, tone 4 gives index 1 and
          // adds 12, the third an octave higher.
          notes.push_back(chord[std::size_t(step.tone) % n] + 12 * int(std::size_t(step.tone) / n));
        }
        for (int m : notes)
          out.push_back({double(bar * meter) + step.beat, step.beats, m + 12 * step.octave + shift, step.velocity});
      }
    }
    return out;
  }

  std::vector<NoteEvent> events;
  if (part.contains("melody")) {
    auto mel = lib.melodies.find(part["melody"].get<std::string>());
    if (mel == lib.melodies.end()) throw std::runtime_error(where + ": unknown melody");
    events = parseNotes(mel->second);
  } else if (part.contains("notes")) {
    events = parseNotes(part["notes"].get<std::string>());
  } else {
    throw std::runtime_error(where + ": needs a melody, notes or a pattern");
  }
  if (part.contains("onBeats")) events = thinOut(events, part["onBeats"].get<std::vector<double>>(), meter);
  double cycle = totalBeats(events);
  // A cycle of 0 would keep the loop below from ever advancing.
  if (cycle <= 0) throw std::runtime_error(where + ": empty note line");
  double offset = part.value("delay", 0.0); // in beats, for echoes and canons
  for (double base = startBeat; base < endBeat; base += cycle)
    for (const auto& ev : events) {
      double at = base + ev.beat + offset;
      // The offset cancels out, so a note is judged by where it would start undelayed, and an echo
      // may begin after endBeat. Events are in order of beat, so the rest of the pass can be
      // skipped.
      if (at >= endBeat + offset) break;
      for (int m : ev.midi) out.push_back({at, ev.beats, m + shift, ev.velocity});
    }
  return out;
}

} // namespace

// After the root letter, sharps and flats are taken first and what remains must match a quality
// exactly. "Bbm7" splits into "Bb", 58 in octave 3, and "m7", giving 58, 61, 65, 68.
std::vector<int> chordNotes(const std::string& symbol) {
  if (symbol.empty()) throw std::runtime_error("empty chord");
  std::size_t at = 1;
  while (at < symbol.size() && (symbol[at] == '#' || symbol[at] == 'b')) ++at;
  int root = parsePitch(symbol.substr(0, at) + "3");
  std::string quality = symbol.substr(at);
  static const std::map<std::string, std::vector<int>> kQualities = {
      {"", {0, 4, 7}},        {"m", {0, 3, 7}},     {"7", {0, 4, 7, 10}}, {"m7", {0, 3, 7, 10}},
      {"maj7", {0, 4, 7, 11}}, {"dim", {0, 3, 6}},   {"aug", {0, 4, 8}},   {"sus4", {0, 5, 7}},
      {"m6", {0, 3, 7, 9}},    {"dim7", {0, 3, 6, 9}}};
  auto q = kQualities.find(quality);
  if (q == kQualities.end()) throw std::runtime_error("unknown chord '" + symbol + "'");
  std::vector<int> notes;
  for (int i : q->second) notes.push_back(root + i);
  return notes;
}

MusicLibrary parseMusicLibrary(const json& j) {
  MusicLibrary lib;
  lib.levelDb = j.value("level", -20.0);
  for (const auto& [k, v] : j.at("melodies").items()) lib.melodies[k] = v.get<std::string>();
  for (const auto& [k, v] : j.at("progressions").items()) lib.progressions[k] = v.get<std::string>();
  for (const auto& [k, v] : j.at("patterns").items()) {
    std::vector<PatternStep> steps;
    for (const auto& s : v) { // [beat, tone or "chord", octave, beats, velocity]
      if (!s.is_array() || s.size() < 4) throw std::runtime_error("pattern " + k + ": steps are [beat, tone, octave, beats, velocity?]");
      PatternStep p;
      p.beat = s[0].get<double>();
      // A string in this place means the whole chord, which partNotes recognises by the negative
      // tone.
      p.tone = s[1].is_string() ? -1 : s[1].get<int>();
      p.octave = s[2].get<int>();
      p.beats = s[3].get<double>();
      p.velocity = s.size() > 4 ? s[4].get<double>() : 1.0;
      steps.push_back(p);
    }
    lib.patterns[k] = std::move(steps);
  }
  return lib;
}

Buffer renderTrack(const json& track, const std::string& name, const MusicLibrary& lib,
                   const InstrumentMap& instruments, std::uint64_t seed) {
  static const std::set<std::string> kTrackKeys = {"bpm", "meter", "bars", "transpose", "parts", "comment"};
  static const std::set<std::string> kPartKeys = {"instrument", "melody", "notes", "pattern", "chords",
                                                  "octave",     "transpose", "gain", "from", "to",
                                                  "onBeats",    "legato", "humanize", "accent", "delay", "comment"};
  // Unknown keys are refused because a misspelt optional one would otherwise fall back to its
  // default unnoticed.
  for (const auto& [k, v] : track.items())
    if (!kTrackKeys.count(k)) throw std::runtime_error("track " + name + ": unknown key '" + k + "'");

  double bpm = track.at("bpm").get<double>();
  int meter = track.value("meter", 3);
  int bars = track.at("bars").get<int>();
  int transpose = track.value("transpose", 0);
  double beatSeconds = 60.0 / bpm;
  double seconds = bars * meter * beatSeconds;
  if (seconds < kMinLoop || seconds > kMaxLoop)
    throw std::runtime_error("track " + name + ": loop of " + std::to_string(seconds) + " s is outside 20-60 s");

  Buffer loop(toSamples(seconds), 0.0f);
  // One generator serves the parts in order, so adding a part or a note changes the random
  // variation of those after it.
  Rng rng(seed);
  int index = 0;
  for (const auto& part : track.at("parts")) {
    std::string where = "track " + name + " part " + std::to_string(index++);
    for (const auto& [k, v] : part.items())
      if (!kPartKeys.count(k)) throw std::runtime_error(where + ": unknown key '" + k + "'");
    auto inst = instruments.find(part.at("instrument").get<std::string>());
    if (inst == instruments.end()) throw std::runtime_error(where + ": unknown instrument");
    double gain = part.value("gain", 1.0);
    double legato = part.value("legato", 1.0);
    double humanize = part.value("humanize", 0.008);
    std::vector<double> accent = part.value("accent", std::vector<double>{});
    if (accent.empty()) accent.push_back(1.0);

    for (const auto& n : partNotes(part, where, lib, meter, bars)) {
      // The small addition corrects sums that fall just short: ten lengths of 0.1 add up to
      // 0.9999999999999999, which must count as beat 1. Beats past the accent list reuse its last
      // entry, so [1.0, 0.8] gives beats 1 and 2 both 0.8.
      std::size_t beatInBar = std::size_t(std::fmod(n.beat, double(meter)) + 1e-6);
      double accentGain = accent[std::min(beatInBar, accent.size() - 1)];
      Instance note;
      note.pitch = midiToFreq(n.midi + transpose) / kInstrumentPitch;
      note.gain = gain * n.velocity * accentGain * (1.0 + 0.08 * rng.bipolar());
      note.gate = n.beats * legato * beatSeconds;
      note.seed = rng.next();
      double at = n.beat * beatSeconds + humanize * rng.bipolar();
      // A note nudged ahead of time 0 belongs at the end of the loop.
      if (at < 0) at += seconds;
      addWrapped(loop, renderInstance(inst->second, note, instruments), toSamples(at));
    }
  }
  normalize(loop, lib.levelDb, kCeilingDb, 1e9);
  return loop;
}

} // namespace soundgen
