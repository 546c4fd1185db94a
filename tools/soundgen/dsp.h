#pragma once

// Synthesis building blocks: curves, oscillators, noise, filters and the
// level helpers the mixer needs. All run at one fixed rate.

#include <cstddef>
#include <cstdint>
#include <numbers>
#include <vector>

#include "rng.h"

namespace soundgen {

constexpr int kRate = 22050;
constexpr double kPi = std::numbers::pi;

using Buffer = std::vector<float>;

inline std::size_t toSamples(double seconds) {
  return seconds <= 0 ? 0 : static_cast<std::size_t>(seconds * kRate + 0.5);
}

double dbToGain(double db);
double gainToDb(double gain);

// A value over time given by breakpoints, held flat beyond the ends.
// Frequencies glide geometrically so that a slide sounds even in pitch.
class Curve {
public:
  struct Point {
    double t;
    double v;
  };
  Curve(double constant = 0.0) : points_{{0.0, constant}} {}
  Curve(std::vector<Point> points, bool geometric);

  double at(double t) const;
  double end() const { return points_.back().t; }
  bool isConstant() const { return points_.size() == 1; }
  Curve scaled(double factor) const;

private:
  std::vector<Point> points_;
  bool geometric_ = false;
};

enum class Wave { Sine, Triangle, Square, Saw, Pulse };

// Band-limited enough (polyBLEP) that high notes do not fold back as hiss.
class Oscillator {
public:
  explicit Oscillator(Wave wave, double duty = 0.5) : wave_(wave), duty_(duty) {}
  float next(double freq);

private:
  Wave wave_;
  double duty_;
  double phase_ = 0.0;
};

enum class NoiseColor { White, Pink, Brown };

class Noise {
public:
  Noise(NoiseColor color, std::uint64_t seed) : color_(color), rng_(seed) {}
  float next();

private:
  NoiseColor color_;
  Rng rng_;
  double b_[7] = {};
  double brown_ = 0.0;
};

// Slowly wandering value in about [-1, 1], for pitch roughness and drift.
class Wander {
public:
  Wander(double rate, std::uint64_t seed) : rate_(rate), rng_(seed) {}
  double next();

private:
  double rate_;
  Rng rng_;
  double from_ = 0.0, to_ = 0.0, pos_ = 1.0;
};

enum class FilterType { Lowpass, Highpass, Bandpass, Peak, HighShelf };

// Biquad after the well-known cookbook formulas.
class Biquad {
public:
  void set(FilterType type, double freq, double q, double gainDb = 0.0);
  float process(float x);

private:
  double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Buffer helpers used by the mixer.
void addAt(Buffer& into, const Buffer& from, std::size_t offset, float gain = 1.0f);
// Adds with wrap-around, so that tails ring on into the start of a loop.
void addWrapped(Buffer& into, const Buffer& from, std::size_t offset, float gain = 1.0f);
float peakOf(const Buffer& b);
double rmsOf(const Buffer& b, std::size_t from = 0, std::size_t count = SIZE_MAX);
// Loudest short-term level, weighted roughly like the ear (less deep bass,
// a little more presence), in dBFS.
double loudnessDb(const Buffer& b, double windowSeconds = 0.2);
// Brings the sound to the target loudness unless that would push the peak
// past the ceiling.
// A long window measures the whole sound, as music wants.
void normalize(Buffer& b, double targetDb, double ceilingDb, double windowSeconds = 0.2);
void removeDc(Buffer& b);
// Cuts trailing near-silence and fades the last few milliseconds.
void trimTail(Buffer& b, double thresholdDb);
void trimLead(Buffer& b, double thresholdDb, double keepSeconds);
void fadeEdges(Buffer& b, double inSeconds, double outSeconds);
// Folds the part past `loopSamples` back over the start with an
// equal-power cross-fade, so the loop's last sample runs into its first.
void foldLoop(Buffer& b, std::size_t loopSamples, std::size_t fadeSamples);

} // namespace soundgen
