/*
 * Supplies the sound sources, the filter and the buffer operations from which sounds are rendered
 * at kRate. Oscillator, Noise, Wander and Biquad carry phase or history from one call to the next,
 * so each voice needs its own object, stepped once per sample in order. The buffer functions work
 * on whole sounds: adding places them, trimming, fading and folding shape their ends, and
 * normalize scales by a loudness measured through two Biquads.
 */
#include "dsp.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

double dbToGain(double db) { return std::pow(10.0, db / 20.0); }
// The floor keeps the logarithm finite: a gain of zero reads as -240 dB.
double gainToDb(double gain) { return 20.0 * std::log10(std::max(gain, 1e-12)); }

Curve::Curve(std::vector<Point> points, bool geometric)
    : points_(std::move(points)), geometric_(geometric) {
  // An empty list becomes a constant zero, since at() and end() need at least one point.
  if (points_.empty()) points_.push_back({0.0, 0.0});
  // Stable order lets two points with the same time form a step: just after that time at() starts
  // from the later one.
  std::stable_sort(points_.begin(), points_.end(),
                   [](const Point& a, const Point& b) { return a.t < b.t; });
}

double Curve::at(double t) const {
  if (t <= points_.front().t) return points_.front().v;
  if (t >= points_.back().t) return points_.back().v;
  // The returns above leave t strictly inside the curve, so hi is never the first point nor past
  // the last, and hi - 1 exists.
  auto hi = std::upper_bound(points_.begin(), points_.end(), t,
                             [](double x, const Point& p) { return x < p.t; });
  auto lo = hi - 1;
  double span = hi->t - lo->t;
  double k = span > 0 ? (t - lo->t) / span : 1.0;
  // Equal ratios in equal times: halfway from 200 to 800 gives 400, where the linear form gives
  // 500. A zero or negative end has no usable ratio and falls through to linear.
  if (geometric_ && lo->v > 0 && hi->v > 0) return lo->v * std::pow(hi->v / lo->v, k);
  return lo->v + (hi->v - lo->v) * k;
}

Curve Curve::scaled(double factor) const {
  Curve c = *this;
  for (auto& p : c.points_) p.v *= factor;
  return c;
}

// Rounds off an upward jump at phase 0 over one sample on either side, running from 0 to 1 before
// the wrap and from -1 to 0 after it. The saw falls there, so it subtracts this: at phase 0 it
// yields -1 + 1 = 0, midway through its jump. With dt at 0 neither branch is taken.
static double polyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

float Oscillator::next(double freq) {
  double dt = std::clamp(freq / kRate, 0.0, 0.5);
  double v = 0.0;
  switch (wave_) {
  case Wave::Sine:
    v = std::sin(2.0 * kPi * phase_);
    break;
  case Wave::Triangle:
    v = 1.0 - 4.0 * std::abs(phase_ - 0.5);
    break;
  case Wave::Saw:
    v = 2.0 * phase_ - 1.0 - polyBlep(phase_, dt);
    break;
  case Wave::Square:
  case Wave::Pulse: {
    double duty = wave_ == Wave::Square ? 0.5 : std::clamp(duty_, 0.02, 0.98);
    v = phase_ < duty ? 1.0 : -1.0;
    v += polyBlep(phase_, dt);
    // The shifted phase is 0 where phase_ equals duty, which puts the correction on the falling
    // edge.
    v -= polyBlep(std::fmod(phase_ + 1.0 - duty, 1.0), dt);
    v -= 2.0 * duty - 1.0; // keep narrow pulses free of DC
    break;
  }
  }
  phase_ += dt;
  // One subtraction is enough because dt is at most 0.5.
  if (phase_ >= 1.0) phase_ -= 1.0;
  return static_cast<float>(v);
}

float Noise::next() {
  double w = rng_.bipolar();
  switch (color_) {
  case NoiseColor::White:
    return static_cast<float>(w);
  case NoiseColor::Pink: // Paul Kellet's refined filter
    b_[0] = 0.99886 * b_[0] + w * 0.0555179;
    b_[1] = 0.99332 * b_[1] + w * 0.0750759;
    b_[2] = 0.96900 * b_[2] + w * 0.1538520;
    b_[3] = 0.86650 * b_[3] + w * 0.3104856;
    b_[4] = 0.55000 * b_[4] + w * 0.5329522;
    b_[5] = -0.7616 * b_[5] - w * 0.0168980;
    {
      double p = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + w * 0.5362;
      b_[6] = w * 0.115926;
      return static_cast<float>(p * 0.2);
    }
  case NoiseColor::Brown:
    // The 0.995 leak pulls the running sum back towards zero; without it the random walk would
    // drift ever further off.
    brown_ = 0.995 * brown_ + 0.1 * w;
    return static_cast<float>(brown_ * 0.6);
  }
  return 0.0f;
}

double Wander::next() {
  pos_ += rate_ / kRate;
  // pos_ starts at 1, so the first call already draws a target and the glide sets out from 0. The
  // cosine easing below is flat at both ends, so segments join without a kink.
  if (pos_ >= 1.0) {
    pos_ -= std::floor(pos_);
    from_ = to_;
    to_ = rng_.bipolar();
  }
  double k = 0.5 - 0.5 * std::cos(kPi * pos_);
  return from_ + (to_ - from_) * k;
}

// Changes only the coefficients and keeps the sample history, so it can be called while a sound is
// running. The clamps hold the corner between 10 Hz and 0.45 of the rate and keep q from dividing
// by zero.
void Biquad::set(FilterType type, double freq, double q, double gainDb) {
  freq = std::clamp(freq, 10.0, 0.45 * kRate);
  q = std::max(q, 0.05);
  double w0 = 2.0 * kPi * freq / kRate;
  double cw = std::cos(w0), sw = std::sin(w0);
  double alpha = sw / (2.0 * q);
  // A is the square root of the linear gain, as a peak's centre gain is A * A: 6 dB gives A =
  // 1.413 and a gain of about 2.
  double A = std::pow(10.0, gainDb / 40.0);
  double b0 = 1, b1 = 0, b2 = 0, a0 = 1, a1 = 0, a2 = 0;
  switch (type) {
  case FilterType::Lowpass:
    b0 = (1 - cw) / 2; b1 = 1 - cw; b2 = (1 - cw) / 2;
    a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
    break;
  case FilterType::Highpass:
    b0 = (1 + cw) / 2; b1 = -(1 + cw); b2 = (1 + cw) / 2;
    a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
    break;
  case FilterType::Bandpass: // 0 dB at the centre
    b0 = alpha; b1 = 0; b2 = -alpha;
    a0 = 1 + alpha; a1 = -2 * cw; a2 = 1 - alpha;
    break;
  case FilterType::Peak:
    b0 = 1 + alpha * A; b1 = -2 * cw; b2 = 1 - alpha * A;
    a0 = 1 + alpha / A; a1 = -2 * cw; a2 = 1 - alpha / A;
    break;
  case FilterType::HighShelf: {
    double s = 2 * std::sqrt(A) * alpha;
    b0 = A * ((A + 1) + (A - 1) * cw + s);
    b1 = -2 * A * ((A - 1) + (A + 1) * cw);
    b2 = A * ((A + 1) + (A - 1) * cw - s);
    a0 = (A + 1) - (A - 1) * cw + s;
    a1 = 2 * ((A - 1) - (A + 1) * cw);
    a2 = (A + 1) - (A - 1) * cw - s;
    break;
  }
  }
  b0_ = b0 / a0; b1_ = b1 / a0; b2_ = b2 / a0; a1_ = a1 / a0; a2_ = a2 / a0;
}

float Biquad::process(float x) {
  double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_; x1_ = x;
  y2_ = y1_; y1_ = y;
  return static_cast<float>(y);
}

void addAt(Buffer& into, const Buffer& from, std::size_t offset, float gain) {
  if (into.size() < offset + from.size()) into.resize(offset + from.size(), 0.0f);
  for (std::size_t i = 0; i < from.size(); ++i) into[offset + i] += from[i] * gain;
}

void addWrapped(Buffer& into, const Buffer& from, std::size_t offset, float gain) {
  if (into.empty()) return;
  std::size_t n = into.size();
  // The target never grows: with 10 samples, offset 23 starts at 3, and a longer source goes round
  // more than once.
  std::size_t pos = offset % n;
  for (float s : from) {
    into[pos] += s * gain;
    if (++pos == n) pos = 0;
  }
}

float peakOf(const Buffer& b) {
  float p = 0.0f;
  for (float s : b) p = std::max(p, std::abs(s));
  return p;
}

double rmsOf(const Buffer& b, std::size_t from, std::size_t count) {
  if (from >= b.size()) return 0.0;
  // Comparing with what is left avoids adding from to the default count of SIZE_MAX, which would
  // overflow.
  std::size_t to = count > b.size() - from ? b.size() : from + count;
  double sum = 0.0;
  for (std::size_t i = from; i < to; ++i) sum += double(b[i]) * b[i];
  return to > from ? std::sqrt(sum / double(to - from)) : 0.0;
}

double loudnessDb(const Buffer& b, double windowSeconds) {
  if (b.empty()) return -120.0;
  // The two stages of the K-weighting used for broadcast loudness.
  Biquad low, presence;
  low.set(FilterType::Highpass, 38.0, 0.5);
  presence.set(FilterType::HighShelf, 1681.0, 0.707, 4.0);
  Buffer w(b.size());
  for (std::size_t i = 0; i < b.size(); ++i) w[i] = presence.process(low.process(b[i]));
  std::size_t win = std::max<std::size_t>(1, toSamples(windowSeconds));
  std::size_t hop = std::max<std::size_t>(1, win / 4);
  double best = 0.0;
  if (w.size() <= win) return gainToDb(rmsOf(w));
  // Windows overlap by three quarters, so a short burst is caught nearly whole by one of them.
  for (std::size_t at = 0; at + win <= w.size(); at += hop) best = std::max(best, rmsOf(w, at, win));
  return gainToDb(best);
}

void normalize(Buffer& b, double targetDb, double ceilingDb, double windowSeconds) {
  float peak = peakOf(b);
  if (peak <= 0.0f) return;
  double gain = dbToGain(targetDb - loudnessDb(b, windowSeconds));
  // The smaller gain wins. From -30 dB to a target of -18 dB asks for +12 dB, but a peak of 0.5
  // under a -1 dB ceiling allows only 0.891 / 0.5, about +5 dB.
  gain = std::min(gain, dbToGain(ceilingDb) / peak);
  for (float& s : b) s = static_cast<float>(s * gain);
}

void removeDc(Buffer& b) {
  Biquad hp;
  hp.set(FilterType::Highpass, 25.0, 0.707);
  for (float& s : b) s = hp.process(s);
}

void trimTail(Buffer& b, double thresholdDb) {
  float limit = static_cast<float>(peakOf(b) * dbToGain(thresholdDb));
  std::size_t end = b.size();
  while (end > 0 && std::abs(b[end - 1]) <= limit) --end;
  // Up to 10 ms past the last loud sample is kept, so the fade falls mostly on near-silence.
  b.resize(std::min(b.size(), end + toSamples(0.01)));
  fadeEdges(b, 0.0, 0.01);
}

void trimLead(Buffer& b, double thresholdDb, double keepSeconds) {
  float limit = static_cast<float>(peakOf(b) * dbToGain(thresholdDb));
  std::size_t start = 0;
  while (start < b.size() && std::abs(b[start]) <= limit) ++start;
  std::size_t keep = toSamples(keepSeconds);
  // Steps back by the kept time so that a soft attack below the limit survives.
  start = start > keep ? start - keep : 0;
  b.erase(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(start));
}

void fadeEdges(Buffer& b, double inSeconds, double outSeconds) {
  std::size_t in = std::min(b.size(), toSamples(inSeconds));
  std::size_t out = std::min(b.size(), toSamples(outSeconds));
  for (std::size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(i) / static_cast<float>(in);
  for (std::size_t i = 0; i < out; ++i)
    b[b.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(out);
}

void foldLoop(Buffer& b, std::size_t loopSamples, std::size_t fadeSamples) {
  b.resize(std::max(b.size(), loopSamples + fadeSamples), 0.0f);
  fadeSamples = std::min(fadeSamples, loopSamples);
  // At i = 0 the start is replaced by b[loopSamples], the natural successor of the last sample
  // kept; by the end of the fade the original start has taken over.
  for (std::size_t i = 0; i < fadeSamples; ++i) {
    double k = 0.5 * kPi * double(i) / double(fadeSamples);
    b[i] = static_cast<float>(b[i] * std::sin(k) + b[loopSamples + i] * std::cos(k));
  }
  b.resize(loopSamples);
}

} // namespace soundgen
