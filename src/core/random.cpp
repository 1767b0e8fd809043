// xoshiro256** with SplitMix64 seeding: fast, well tested, and the same on every machine.
#include "core/random.hpp"

#include <cstring>

namespace novalik {

namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void RandomSource::seed(double seed_value) {
  // The seed's bit pattern: every distinct clock reading starts its own sequence.
  std::uint64_t bits = 0;
  if (seed_value == 0.0) seed_value = 0.0;  // -0 and +0 are the same seed
  std::memcpy(&bits, &seed_value, sizeof bits);
  for (auto& word : state_) word = splitmix64(bits);
}

}  // namespace novalik
