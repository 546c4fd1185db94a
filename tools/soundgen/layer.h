#pragma once

// A layer is one voice of a recipe: a source, shaped by formants, filters,
// drive, tremolo and an envelope, played once or as a run of instances
// (repeats at a pace, or scattered at random). Effects are stacks of layers;
// music instruments are single layers tuned to A4 and played per note.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "dsp.h"

namespace soundgen {

constexpr double kInstrumentPitch = 440.0; // instruments are written for A4

struct ToneSource {
  Wave wave = Wave::Sine;
  double duty = 0.5;
  Curve freq{440.0};
  std::vector<double> harmonics; // additive sines instead of the wave
  double vibratoRate = 0.0;
  double vibratoDepth = 0.0; // semitones
  double vibratoDelay = 0.0;
  double rough = 0.0; // random pitch wobble, fraction of the pitch
  double roughRate = 40.0;
};

struct NoiseSource {
  NoiseColor color = NoiseColor::White;
};

struct Partial {
  double ratio = 1.0;
  double gain = 1.0;
  double decay = 1.0; // seconds to fall 60 dB
};

// Struck resonator: bells, wood, metal, glass.
struct ModalSource {
  double freq = 440.0;
  std::vector<Partial> partials;
};

struct FmSource {
  Curve freq{440.0};
  double ratio = 1.0;
  Curve index{1.0};
};

// Plucked string.
struct PluckSource {
  double freq = 440.0;
  double decay = 1.0;
  double bright = 0.5;
};

// A short tune played by one of the instruments.
struct NotesSource {
  std::string instrument;
  std::string notes;
  double bpm = 120.0;
};

using Source = std::variant<ToneSource, NoiseSource, ModalSource, FmSource, PluckSource, NotesSource>;

struct FilterStage {
  FilterType type = FilterType::Lowpass;
  Curve freq{1000.0};
  double q = 0.707;
  double gainDb = 0.0;
};

struct Formant {
  Curve freq{1000.0};
  double q = 5.0;
  double gain = 1.0;
};

struct Envelope {
  enum class Kind { Flat, Points, Strike, Adsr };
  Kind kind = Kind::Flat;
  Curve points;
  double attack = 0.002, decay = 0.0, sustain = 1.0, release = 0.0;

  double length(double gate) const;
  double at(double t, double gate, double total) const;
};

struct Layer {
  Source source;
  double at = 0.0;
  double gain = 1.0;
  std::optional<double> length;
  Envelope env;
  double amRate = 0.0, amDepth = 0.0;
  std::vector<Formant> formants;
  std::vector<FilterStage> filters;
  double drive = 0.0;
  double keytrack = 1.0; // how far filters follow the pitch
  bool fixedPitch = false; // drums ignore the note

  // Instances.
  int count = 1;
  double every = 0.0, jitter = 0.0, gainStep = 1.0, pitchStep = 0.0;
  double scatterSpan = 0.0; // above 0: instances fall at random in the span
  Curve shape{1.0};         // instance gain by start time
  double varyPitch = 0.0, varyGain = 0.0;
};

using InstrumentMap = std::map<std::string, Layer>;

struct Instance {
  double pitch = 1.0;
  double gain = 1.0;
  std::optional<double> gate; // a note's held time; the layer's own length otherwise
  std::uint64_t seed = 0;
};

Layer parseLayer(const nlohmann::json& j, const std::string& where);
InstrumentMap parseInstruments(const nlohmann::json& j);

Buffer renderInstance(const Layer& layer, const Instance& instance, const InstrumentMap& instruments);
// Every instance of the layer, from the layer's own time 0.
Buffer renderLayer(const Layer& layer, std::uint64_t seed, const InstrumentMap& instruments);

} // namespace soundgen
