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
  // Inline: a display draws a few hundred a frame.
  std::uint64_t next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
  }
  static std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

  std::array<std::uint64_t, 4> state_{};
};

}  // namespace novalik
