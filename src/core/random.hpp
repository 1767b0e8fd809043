// The seeded uniform random source: xoshiro256** seeded through SplitMix64.
#pragma once

#include <array>
#include <cstdint>

namespace novalik {

class RandomSource {
 public:
  RandomSource() { seed(0.0); }
  // The same seed always restarts the same sequence.
  void seed(double seed_value);
  // 24 random bits as a single in [0, 1).
  float next_unit() { return static_cast<float>(next() >> 40) * 0x1p-24f; }

 private:
  std::uint64_t next();
  std::array<std::uint64_t, 4> state_{};
};

}  // namespace novalik
