/*
 * Reads one layer of a recipe from JSON and renders it to samples. parseLayer picks a source, an
 * envelope and optional effects, and throws on unknown keys. renderLayer then places one or more
 * varied copies, each made by renderInstance, which runs the source, formants, filters, drive and
 * finally envelope and gain. A notes source calls renderInstance again for each note, with an
 * instrument that is itself a layer. Randomness flows from the seed passed in, so equal input
 * gives equal sound.
 */
#include "layer.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <set>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "notes.h"

namespace soundgen {

using nlohmann::json;

namespace {

// exp(-kLn1000 * t / d) is 1/1000 at t = d, so a time used with it is the time taken to fall by 60
// dB.
constexpr double kLn1000 = 6.907755278982137; // a 60 dB fall
constexpr std::size_t kControlStep = 32;      // samples between filter updates

// Typos in recipes should stop the build, not pass silently.
void checkKeys(const json& j, const std::set<std::string>& allowed, const std::string& where) {
  if (!j.is_object()) throw std::runtime_error(where + ": expected an object");
  for (const auto& [key, value] : j.items())
    if (!allowed.count(key)) throw std::runtime_error(where + ": unknown key '" + key + "'");
}

// A plain number gives a constant curve, as does a single point; applyFilter uses that to skip
// re-tuning.
Curve parseCurve(const json& j, bool geometric, const std::string& where) {
  if (j.is_number()) return Curve(j.get<double>());
  if (!j.is_array() || j.empty()) throw std::runtime_error(where + ": expected a number or [[t, v], ...]");
  std::vector<Curve::Point> points;
  for (const auto& p : j) {
    if (!p.is_array() || p.size() != 2) throw std::runtime_error(where + ": curve points are [t, v]");
    points.push_back({p[0].get<double>(), p[1].get<double>()});
  }
  return Curve(std::move(points), geometric);
}

Wave parseWave(const std::string& name, const std::string& where) {
  if (name == "sine") return Wave::Sine;
  if (name == "triangle") return Wave::Triangle;
  if (name == "square") return Wave::Square;
  if (name == "saw") return Wave::Saw;
  if (name == "pulse") return Wave::Pulse;
  throw std::runtime_error(where + ": unknown wave '" + name + "'");
}

FilterType parseFilterType(const std::string& name, const std::string& where) {
  if (name == "lowpass") return FilterType::Lowpass;
  if (name == "highpass") return FilterType::Highpass;
  if (name == "bandpass") return FilterType::Bandpass;
  if (name == "peak") return FilterType::Peak;
  if (name == "highshelf") return FilterType::HighShelf;
  throw std::runtime_error(where + ": unknown filter '" + name + "'");
}

// Kinds are tried in a fixed order and the first one present is used. Required fields are read
// with at(), which throws when they are missing, while value() supplies a default.
Source parseSource(const json& j, const std::string& where) {
  if (j.contains("tone")) {
    const json& t = j["tone"];
    std::string w = where + ".tone";
    checkKeys(t, {"wave", "duty", "freq", "harmonics", "vibrato", "rough"}, w);
    ToneSource s;
    s.wave = parseWave(t.value("wave", "sine"), w);
    s.duty = t.value("duty", 0.5);
    s.freq = parseCurve(t.at("freq"), true, w + ".freq");
    if (t.contains("harmonics")) s.harmonics = t["harmonics"].get<std::vector<double>>();
    if (t.contains("vibrato")) { // [rate Hz, depth semitones, delay s]
      auto v = t["vibrato"].get<std::vector<double>>();
      // Pads a short list with zeros, so [5, 0.3] means vibrato from the very start.
      v.resize(3, 0.0);
      s.vibratoRate = v[0];
      s.vibratoDepth = v[1];
      s.vibratoDelay = v[2];
    }
    if (t.contains("rough")) { // [amount, rate Hz]
      auto r = t["rough"].get<std::vector<double>>();
      // Giving only the amount leaves the rate at 40 Hz.
      r.resize(2, 40.0);
      s.rough = r[0];
      s.roughRate = r[1];
    }
    return s;
  }
  if (j.contains("noise")) {
    std::string c = j["noise"].get<std::string>();
    NoiseSource s;
    if (c == "white") s.color = NoiseColor::White;
    else if (c == "pink") s.color = NoiseColor::Pink;
    else if (c == "brown") s.color = NoiseColor::Brown;
    else throw std::runtime_error(where + ": unknown noise '" + c + "'");
    return s;
  }
  if (j.contains("modal")) {
    const json& m = j["modal"];
    checkKeys(m, {"freq", "partials"}, where + ".modal");
    ModalSource s;
    s.freq = m.at("freq").get<double>();
    for (const auto& p : m.at("partials")) { // [ratio, gain, decay]
      auto v = p.get<std::vector<double>>();
      if (v.size() != 3) throw std::runtime_error(where + ".modal: partials are [ratio, gain, decay]");
      s.partials.push_back({v[0], v[1], v[2]});
    }
    return s;
  }
  if (j.contains("fm")) {
    const json& f = j["fm"];
    checkKeys(f, {"freq", "ratio", "index"}, where + ".fm");
    FmSource s;
    s.freq = parseCurve(f.at("freq"), true, where + ".fm.freq");
    s.ratio = f.value("ratio", 1.0);
    if (f.contains("index")) s.index = parseCurve(f["index"], false, where + ".fm.index");
    return s;
  }
  if (j.contains("pluck")) {
    const json& p = j["pluck"];
    checkKeys(p, {"freq", "decay", "bright"}, where + ".pluck");
    PluckSource s;
    s.freq = p.at("freq").get<double>();
    s.decay = p.value("decay", 1.0);
    s.bright = p.value("bright", 0.5);
    return s;
  }
  if (j.contains("notes")) {
    NotesSource s;
    s.instrument = j.at("instrument").get<std::string>();
    s.notes = j["notes"].get<std::string>();
    s.bpm = j.value("bpm", 120.0);
    return s;
  }
  throw std::runtime_error(where + ": needs one of tone, noise, modal, fm, pluck or notes");
}

// Finds how long a layer sounds when no gate is given: an explicit length wins, then a point or
// strike envelope, then the source. Flat and Adsr envelopes have no length of their own and so
// fall through to the source, with 0.1 s for kinds that have none either.
double intrinsicLength(const Layer& layer, const InstrumentMap& instruments) {
  if (layer.length) return *layer.length;
  if (layer.env.kind == Envelope::Kind::Points) return layer.env.points.end();
  if (layer.env.kind == Envelope::Kind::Strike) return layer.env.attack + layer.env.decay;
  if (const auto* m = std::get_if<ModalSource>(&layer.source)) {
    double longest = 0.0;
    for (const auto& p : m->partials) longest = std::max(longest, p.decay);
    return longest;
  }
  if (const auto* p = std::get_if<PluckSource>(&layer.source)) return p->decay;
  if (const auto* n = std::get_if<NotesSource>(&layer.source)) {
    auto events = parseNotes(n->notes);
    // The last note may ring past its beats, so the instrument's own length is added: 8 beats at
    // 120 bpm with a 0.5 s ring make 4.5 s. An unknown name adds nothing here; renderNotes throws
    // for it.
    double ring = 0.0;
    if (auto it = instruments.find(n->instrument); it != instruments.end())
      ring = intrinsicLength(it->second, instruments);
    return totalBeats(events) * 60.0 / n->bpm + ring;
  }
  return 0.1;
}

// --- sources -------------------------------------------------------------

Buffer renderTone(const ToneSource& s, std::size_t n, double pitch, std::uint64_t seed) {
  Buffer out(n);
  Oscillator osc(s.wave, s.duty);
  Wander wander(s.roughRate, seed);
  // Phase is accumulated rather than computed as frequency times time, so a gliding pitch does not
  // make the wave jump.
  double phase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double f = s.freq.at(t) * pitch;
    if (s.vibratoDepth > 0 && t >= s.vibratoDelay) {
      // Vibrato swells in over 0.3 s after its delay. Depth is in semitones: at full swing, depth
      // 1 moves 440 Hz to about 466 Hz.
      double ramp = std::min(1.0, (t - s.vibratoDelay) / 0.3);
      f *= std::pow(2.0, ramp * s.vibratoDepth * std::sin(2 * kPi * s.vibratoRate * t) / 12.0);
    }
    if (s.rough > 0) f *= 1.0 + s.rough * wander.next();
    if (s.harmonics.empty()) {
      out[i] = osc.next(f);
      continue;
    }
    double v = 0.0;
    // Harmonics near or above half the sample rate would fold back as false tones, so they are
    // left out: at 3000 Hz the third (9000) stays and the fourth (12000) goes. This path sums
    // sines and does not use the chosen wave.
    for (std::size_t k = 0; k < s.harmonics.size(); ++k)
      if (f * double(k + 1) < 0.45 * kRate) v += s.harmonics[k] * std::sin(2 * kPi * phase * double(k + 1));
    phase += f / kRate;
    // Dropping whole cycles is harmless because each harmonic uses a whole multiple of the phase.
    phase -= std::floor(phase);
    out[i] = static_cast<float>(v);
  }
  return out;
}

Buffer renderModal(const ModalSource& s, std::size_t n, double pitch) {
  Buffer out(n, 0.0f);
  for (const auto& p : s.partials) {
    double f = s.freq * pitch * p.ratio;
    // Partials too high for the sample rate are dropped, and a zero decay would divide by zero in
    // the step below.
    if (f >= 0.45 * kRate || p.decay <= 0) continue;
    // A decaying phasor: one complex multiply per sample.
    std::complex<double> step = std::polar(std::exp(-kLn1000 / (p.decay * kRate)), 2 * kPi * f / kRate);
    std::complex<double> z(0.0, -p.gain); // real part starts at 0: no click
    // Each multiply turns z by f / kRate of a cycle and shrinks it, so the real part traces gain
    // times a decaying sine.
    for (std::size_t i = 0; i < n; ++i) {
      out[i] += static_cast<float>(z.real());
      z *= step;
    }
  }
  return out;
}

// The index is the swing of the carrier's phase in radians. The modulator follows the carrier at a
// fixed ratio, so the spectrum keeps its shape as the pitch moves.
Buffer renderFm(const FmSource& s, std::size_t n, double pitch) {
  Buffer out(n);
  double carrier = 0.0, modulator = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double f = s.freq.at(t) * pitch;
    out[i] = static_cast<float>(std::sin(2 * kPi * carrier + s.index.at(t) * std::sin(2 * kPi * modulator)));
    carrier += f / kRate;
    modulator += f * s.ratio / kRate;
    carrier -= std::floor(carrier);
    modulator -= std::floor(modulator);
  }
  return out;
}

// Plucked string as a loop: a burst of noise circulates in a delay line one period long, and each
// pass is damped, tuned and slightly weakened. The clamp on f keeps the period above two samples,
// the shortest line allowed.
Buffer renderPluck(const PluckSource& s, std::size_t n, double pitch, std::uint64_t seed) {
  Buffer out(n);
  double f = std::clamp(s.freq * pitch, 20.0, 0.3 * kRate);
  double period = kRate / f - 0.5 * (1.0 - s.bright); // the damping filter's own delay
  // The line holds whole samples only, and the all-pass supplies the rest. At 440 Hz and bright
  // 0.5 the period is 50.11 - 0.25 = 49.86, so len is 49, frac 0.86 and c about 0.073.
  std::size_t len = std::max<std::size_t>(2, static_cast<std::size_t>(period));
  double frac = period - double(len);
  double c = (1.0 - frac) / (1.0 + frac); // all-pass tunes the fraction
  // The loop is passed f times a second, so decay * f passes multiply up to 1/1000. For 1 s at 440
  // Hz the factor is about 0.984.
  double loopGain = std::pow(10.0, -3.0 / (std::max(s.decay, 0.01) * f));

  std::vector<double> line(len);
  Rng rng(seed);
  double lp = 0.0, mean = 0.0;
  for (auto& v : line) {
    // Low bright smooths the burst for a duller pluck; at 1 the noise goes in unfiltered.
    lp += (0.15 + 0.85 * s.bright) * (rng.bipolar() - lp);
    v = lp;
    mean += lp;
  }
  // The damping and the all-pass both let a constant level through unchanged, so an offset left in
  // the line would ring for as long as the note.
  mean /= double(len);
  for (auto& v : line) v -= mean;

  double prev = 0.0, apIn = 0.0, apOut = 0.0;
  std::size_t idx = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Read before overwriting: this slot holds what was written len samples ago.
    double x = line[idx];
    out[i] = static_cast<float>(x);
    double damped = s.bright * x + (1.0 - s.bright) * 0.5 * (x + prev);
    prev = x;
    double ap = c * damped + apIn - c * apOut;
    apIn = damped;
    apOut = ap;
    line[idx] = loopGain * ap;
    if (++idx == len) idx = 0;
  }
  return out;
}

Buffer renderNotes(const NotesSource& s, double pitch, double gain, std::uint64_t seed,
                   const InstrumentMap& instruments) {
  auto it = instruments.find(s.instrument);
  if (it == instruments.end()) throw std::runtime_error("unknown instrument '" + s.instrument + "'");
  Buffer out;
  std::uint64_t k = 0;
  for (const auto& ev : parseNotes(s.notes)) {
    for (int midi : ev.midi) {
      Instance note;
      // Instruments are described at kInstrumentPitch, so a note becomes a ratio to it, times the
      // caller's pitch.
      note.pitch = pitch * midiToFreq(midi) / kInstrumentPitch;
      note.gain = gain * ev.velocity;
      note.gate = ev.beats * 60.0 / s.bpm;
      note.seed = mixSeed(seed, ++k);
      // Beats become seconds by 60 / bpm: beat 3 at 90 bpm starts at 2 s. addAt lets a ringing
      // note overlap the next.
      addAt(out, renderInstance(it->second, note, instruments), toSamples(ev.beat * 60.0 / s.bpm));
    }
  }
  return out;
}

// Filters whose corner moves are re-tuned every few samples.
void applyFilter(Buffer& b, const FilterStage& f, double scale) {
  Biquad bq;
  bool moving = !f.freq.isConstant();
  bq.set(f.type, f.freq.at(0) * scale, f.q, f.gainDb);
  for (std::size_t i = 0; i < b.size(); ++i) {
    // Computing coefficients costs far more than filtering one sample, and 32 samples are only
    // about 1.5 ms. The filter's history survives set(), so the sound carries on across the
    // change.
    if (moving && i % kControlStep == 0) bq.set(f.type, f.freq.at(double(i) / kRate) * scale, f.q, f.gainDb);
    b[i] = bq.process(b[i]);
  }
}

// Formants work side by side: each filters its own copy of the input and the weighted sum replaces
// it. The layer's ordinary filters run one after another instead.
void applyFormants(Buffer& b, const std::vector<Formant>& formants, double scale) {
  Buffer sum(b.size(), 0.0f);
  for (const auto& fm : formants) {
    Buffer part = b;
    applyFilter(part, FilterStage{FilterType::Bandpass, fm.freq, fm.q, 0.0}, scale);
    for (std::size_t i = 0; i < b.size(); ++i) sum[i] += static_cast<float>(part[i] * fm.gain);
  }
  b = std::move(sum);
}

} // namespace

// Turns the time a note is held into the time it sounds. Adsr adds its release, so a 1 s gate with
// 0.3 s release lasts 1.3 s, while Strike ignores the gate.
double Envelope::length(double gate) const {
  switch (kind) {
  case Kind::Flat:
  case Kind::Points:
    return gate;
  case Kind::Strike:
    return attack + decay;
  case Kind::Adsr:
    return gate + release;
  }
  return gate;
}

double Envelope::at(double t, double gate, double total) const {
  switch (kind) {
  case Kind::Flat: {
    const double edge = 0.002;
    // The nearer end sets the level, giving 2 ms ramps at both sides; a sound shorter than 4 ms
    // never reaches full level.
    return std::clamp(std::min(t, total - t) / edge, 0.0, 1.0);
  }
  case Kind::Points:
    return points.at(t);
  case Kind::Strike:
    if (t < attack) return t / attack;
    // Falls to 1/1000 just where length() ends the strike, at attack + decay.
    return decay > 0 ? std::exp(-kLn1000 * (t - attack) / decay) : 0.0;
  case Kind::Adsr: {
    // Level while the note is held. The exponent of -5 leaves under 1% of the way to sustain when
    // decay is over: with sustain 0.5 the level is then about 0.503.
    auto held = [&](double x) {
      if (x < attack) return attack > 0 ? x / attack : 1.0;
      double k = decay > 0 ? std::exp(-5.0 * (x - attack) / decay) : 0.0;
      return sustain + (1.0 - sustain) * k;
    };
    if (t < gate) return held(t);
    double r = release > 0 ? std::exp(-kLn1000 * (t - gate) / release) : 0.0;
    // The last millisecond closes fully so a note never ends on a step.
    double close = std::clamp((total - t) / 0.002, 0.0, 1.0);
    // Release starts from the level actually reached, so a note let go halfway through its attack
    // falls from 0.5 without a jump.
    return held(gate) * r * close;
  }
  }
  return 1.0;
}

Layer parseLayer(const json& j, const std::string& where) {
  checkKeys(j,
            {"tone", "noise", "modal", "fm", "pluck", "notes", "instrument", "bpm", "at", "gain", "length", "env",
             "attack", "decay", "adsr", "am", "formants", "filters", "drive", "keytrack", "fixedPitch", "repeat",
             "scatter", "vary", "comment"},
            where);
  Layer l;
  l.source = parseSource(j, where);
  l.at = j.value("at", 0.0);
  l.gain = j.value("gain", 1.0);
  if (j.contains("length")) l.length = j["length"].get<double>();

  // Only one envelope is taken: env comes before adsr, and adsr before decay. With none of them
  // the layer keeps its default envelope.
  if (j.contains("env")) {
    l.env.kind = Envelope::Kind::Points;
    l.env.points = parseCurve(j["env"], false, where + ".env");
  } else if (j.contains("adsr")) {
    auto v = j["adsr"].get<std::vector<double>>();
    if (v.size() != 4) throw std::runtime_error(where + ": adsr is [attack, decay, sustain, release]");
    l.env = {Envelope::Kind::Adsr, {}, v[0], v[1], v[2], v[3]};
  } else if (j.contains("decay")) {
    l.env.kind = Envelope::Kind::Strike;
    // The floor of 0.1 ms keeps a ramp from zero even when the recipe asks for no attack.
    l.env.attack = std::max(j.value("attack", 0.002), 1e-4);
    l.env.decay = j["decay"].get<double>();
  }
  if (j.contains("am")) { // [rate Hz, depth 0..1]
    auto v = j["am"].get<std::vector<double>>();
    if (v.size() != 2) throw std::runtime_error(where + ": am is [rate, depth]");
    l.amRate = v[0];
    l.amDepth = v[1];
  }
  if (j.contains("formants"))
    for (const auto& f : j["formants"]) { // [freq, q, gain]
      if (!f.is_array() || f.size() != 3) throw std::runtime_error(where + ": formants are [freq, q, gain]");
      l.formants.push_back({parseCurve(f[0], true, where + ".formants"), f[1].get<double>(), f[2].get<double>()});
    }
  if (j.contains("filters"))
    for (const auto& f : j["filters"]) {
      checkKeys(f, {"type", "freq", "q", "gain"}, where + ".filters");
      l.filters.push_back({parseFilterType(f.at("type").get<std::string>(), where),
                           parseCurve(f.at("freq"), true, where + ".filters.freq"), f.value("q", 0.707),
                           f.value("gain", 0.0)});
    }
  l.drive = j.value("drive", 0.0);
  l.keytrack = j.value("keytrack", 1.0);
  l.fixedPitch = j.value("fixedPitch", false);

  if (j.contains("repeat")) {
    const json& r = j["repeat"];
    checkKeys(r, {"count", "every", "jitter", "gainStep", "pitchStep", "shape"}, where + ".repeat");
    l.count = r.at("count").get<int>();
    l.every = r.at("every").get<double>();
    l.jitter = r.value("jitter", 0.0);
    l.gainStep = r.value("gainStep", 1.0);
    l.pitchStep = r.value("pitchStep", 0.0);
    if (r.contains("shape")) l.shape = parseCurve(r["shape"], false, where + ".repeat.shape");
  }
  // Scatter is read after repeat and writes the same count and shape, so its values win if both
  // are given.
  if (j.contains("scatter")) {
    const json& s = j["scatter"];
    checkKeys(s, {"count", "span", "shape"}, where + ".scatter");
    l.count = s.at("count").get<int>();
    l.scatterSpan = s.at("span").get<double>();
    if (s.contains("shape")) l.shape = parseCurve(s["shape"], false, where + ".scatter.shape");
  }
  if (j.contains("vary")) {
    const json& v = j["vary"];
    checkKeys(v, {"pitch", "gain"}, where + ".vary");
    l.varyPitch = v.value("pitch", 0.0);
    l.varyGain = v.value("gain", 0.0);
  }
  // Checked after both blocks, as either may set the count.
  if (l.count < 1) throw std::runtime_error(where + ": count must be at least 1");
  return l;
}

InstrumentMap parseInstruments(const json& j) {
  InstrumentMap map;
  for (const auto& [name, value] : j.at("instruments").items()) map.emplace(name, parseLayer(value, "instrument " + name));
  return map;
}

// Renders one copy of a layer. A gate set by renderNotes fixes how long the note is held;
// otherwise the layer's own length serves. With fixedPitch the instance's pitch is ignored, for
// the source and the filters alike.
Buffer renderInstance(const Layer& layer, const Instance& instance, const InstrumentMap& instruments) {
  double pitch = layer.fixedPitch ? 1.0 : instance.pitch;
  double gate = instance.gate ? *instance.gate : intrinsicLength(layer, instruments);
  double total = layer.env.length(gate);
  // A strike's length comes from attack and decay alone, so an explicit length has to be applied
  // here: decay 2 with length 0.5 stops at 0.5 s.
  if (layer.length && !instance.gate && layer.env.kind == Envelope::Kind::Strike) total = *layer.length;
  std::size_t n = toSamples(total);

  Buffer b;
  std::visit(
      [&](const auto& s) {
        using T = std::decay_t<decltype(s)>;
        if constexpr (std::is_same_v<T, ToneSource>) b = renderTone(s, n, pitch, instance.seed);
        else if constexpr (std::is_same_v<T, NoiseSource>) {
          Noise noise(s.color, instance.seed);
          b.resize(n);
          for (auto& v : b) v = noise.next();
        } else if constexpr (std::is_same_v<T, ModalSource>) b = renderModal(s, n, pitch);
        else if constexpr (std::is_same_v<T, FmSource>) b = renderFm(s, n, pitch);
        else if constexpr (std::is_same_v<T, PluckSource>) b = renderPluck(s, n, pitch, instance.seed);
        else if constexpr (std::is_same_v<T, NotesSource>) b = renderNotes(s, pitch, 1.0, instance.seed, instruments);
      },
      layer.source);
  if (std::holds_alternative<NotesSource>(layer.source)) { // the tune's own notes decide its length
    // The envelope loop below indexes b up to n, so n must match the buffer renderNotes returned,
    // whose size owes nothing to the n computed above.
    n = b.size();
    total = double(n) / kRate;
  }

  // keytrack sets how far filters follow the pitch: an octave up scales corners by 2 at 1, by 1.41
  // at 0.5 and not at all at 0.
  double filterScale = std::pow(pitch, layer.keytrack);
  if (!layer.formants.empty()) applyFormants(b, layer.formants, filterScale);
  for (const auto& f : layer.filters) applyFilter(b, f, filterScale);
  if (layer.drive > 0) {
    // Dividing by tanh(drive) keeps full scale at 1 while quiet parts are lifted, about 2.07 times
    // at drive 2. Drive comes before the envelope, so the distortion does not thin out as the
    // sound fades.
    double norm = std::tanh(layer.drive);
    for (auto& v : b) v = static_cast<float>(std::tanh(layer.drive * v) / norm);
  }
  double amPhase = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    double t = double(i) / kRate;
    double g = layer.gain * instance.gain * layer.env.at(t, gate, total);
    if (layer.amDepth > 0) {
      // Starts at full level and dips to 1 - amDepth half a cycle later, so depth 0.6 swings
      // between 1 and 0.4.
      g *= 1.0 - layer.amDepth * (0.5 - 0.5 * std::cos(2 * kPi * amPhase));
      amPhase += layer.amRate / kRate;
    }
    b[i] = static_cast<float>(b[i] * g);
  }
  return b;
}

Buffer renderLayer(const Layer& layer, std::uint64_t seed, const InstrumentMap& instruments) {
  Buffer out;
  Rng rng(seed);
  for (int i = 0; i < layer.count; ++i) {
    // The random draws run in a fixed order: start, pitch, gain. Adding, removing or swapping one
    // changes how existing recipes sound. Jitter could move the first copy before zero, hence the
    // max.
    double start = layer.scatterSpan > 0 ? rng.range(0.0, layer.scatterSpan)
                                         : std::max(0.0, i * layer.every + layer.jitter * rng.bipolar());
    Instance inst;
    // Steps add up in semitones: the fourth copy (i = 3) with pitchStep 2 is 6 semitones up, a
    // factor of 1.41.
    inst.pitch = std::pow(2.0, (i * layer.pitchStep + layer.varyPitch * rng.bipolar()) / 12.0);
    // gainStep compounds, so 0.8 gives 1, 0.8, 0.64. The shape is read at the copy's start time
    // and scales that whole copy.
    inst.gain = std::pow(layer.gainStep, i) * (1.0 + layer.varyGain * rng.bipolar()) * layer.shape.at(start);
    // Seeded by index, not from rng, so what a copy draws while rendering does not disturb the
    // placing of later ones.
    inst.seed = mixSeed(seed, std::uint64_t(i) + 1);
    addAt(out, renderInstance(layer, inst, instruments), toSamples(start));
  }
  return out;
}

} // namespace soundgen
