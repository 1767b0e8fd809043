// Sine and cosine of a single angle: the library call rounded to single against sin_cos_single,
// over the angles a turning disc reaches in its first hours.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>

#include "core/numeric.hpp"
#include "core/single_trig.hpp"

namespace novalik {
namespace {

// Angles as a star's are: frame count times a step of 1 to 20 degrees, plus its own start.
std::array<float, 1024> disc_angles() {
  std::array<float, 1024> angles{};
  std::uint32_t seed = 7;
  for (float& a : angles) {
    seed = seed * 1664525U + 1013904223U;
    const double frame = seed >> 12;  // up to a million frames: about 4.6 hours at 60 a second
    const double step = (1 + (seed & 15)) * 3.14159265358979 / 180;
    a = static_cast<float>(frame * step + (seed & 0xfff) / 4096.0 * 6.283);
  }
  return angles;
}

void BM_LibrarySinCos(benchmark::State& state) {
  const auto angles = disc_angles();
  for (auto _ : state) {
    for (float a : angles) {
      float c = cos_single(a);
      float s = sin_single(a);
      benchmark::DoNotOptimize(c);
      benchmark::DoNotOptimize(s);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(angles.size()));
}
BENCHMARK(BM_LibrarySinCos);

void BM_SinCosSingle(benchmark::State& state) {
  const auto angles = disc_angles();
  for (auto _ : state) {
    for (float a : angles) {
      SinCos sc = sin_cos_single(a);
      benchmark::DoNotOptimize(sc);
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(angles.size()));
}
BENCHMARK(BM_SinCosSingle);

}  // namespace
}  // namespace novalik
