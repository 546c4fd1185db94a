#pragma once

#include <cstdint>
#include <string_view>

namespace soundgen {

// splitmix64: our own generator rather than <random>'s distributions, whose
// output differs between standard libraries; the sounds must be the same
// bytes on every machine.
class Rng {
public:
  explicit Rng(std::uint64_t seed) : state_(seed) {}

  std::uint64_t next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // In [0, 1).
  double uniform() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
  double range(double lo, double hi) { return lo + (hi - lo) * uniform(); }
  // In [-1, 1).
  double bipolar() { return uniform() * 2.0 - 1.0; }

private:
  std::uint64_t state_;
};

// Seeds are derived from names so that adding a sound never changes another.
inline std::uint64_t hashName(std::string_view text, std::uint64_t salt = 0) {
  std::uint64_t h = 0xCBF29CE484222325ull ^ salt;
  for (char c : text) {
    h ^= static_cast<unsigned char>(c);
    h *= 0x100000001B3ull;
  }
  return h;
}

inline std::uint64_t mixSeed(std::uint64_t a, std::uint64_t b) {
  Rng r(a ^ (b * 0x9E3779B97F4A7C15ull));
  return r.next();
}

} // namespace soundgen
