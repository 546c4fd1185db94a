// The one source of random numbers, so that tests can fix the sequence.
#pragma once

#include <cstdint>
#include <random>

namespace rt {

class Random {
 public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void seed(uint64_t s) { engine_.seed(s); }
  // Uniform in [0, 1).
  double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
  // Uniform integer in [0, n).
  int below(int n) { return n <= 0 ? 0 : static_cast<int>(next() * n); }

 private:
  std::mt19937_64 engine_;
};

}  // namespace rt
