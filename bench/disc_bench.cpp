// The disc display's drawing: a frame of eight steps over a field of 250 small discs, by the
// drawing as it is and by the plain drawing it stands in for (argument 1), the screen warm or
// pushed out of this core's caches first, as the pause between frames leaves it (argument 2).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/disc_reference.hpp"
#include "core/framebuffer.hpp"
#include "disc_field.hpp"

namespace novalik {
namespace {

void BM_DiscFrame(benchmark::State& state) {
  const bool plain = state.range(0) != 0, cold = state.range(1) != 0;
  std::uint32_t seed = 5;
  auto fb = std::make_unique<Framebuffer>();
  FillScratch scratch;
  const auto circle = [&](const bench::Disc& d, int colour) {
    if (plain)
      reference::draw_circle(*fb, d.x, d.y, static_cast<float>(d.radius), colour);
    else
      draw_circle(*fb, d.x, d.y, static_cast<float>(d.radius), colour);
  };
  const auto fill = [&](const bench::Disc& d, int colour, int border) {
    if (plain)
      reference::flood_fill(*fb, d.x, d.y, colour, border, scratch);
    else
      flood_fill(*fb, d.x, d.y, colour, border, scratch);
  };
  std::vector<bench::Disc> field = bench::draw_disc_field(seed, circle, fill);
  fb->clear_dirty();
  std::vector<std::uint64_t> other(std::size_t{4} << 17);  // 4 MB, past this core's caches
  for (auto _ : state) {
    if (cold) {
      for (std::size_t i = 0; i < other.size(); i += 8) other[i] += 1;
      benchmark::DoNotOptimize(other.data());
    }
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < 8; ++step) bench::disc_step(field, seed, circle, fill);
    fb->clear_dirty();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  benchmark::DoNotOptimize(fb->at(320, 240));
}
BENCHMARK(BM_DiscFrame)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"plain", "cold"})->UseManualTime()->Iterations(20000);

}  // namespace
}  // namespace novalik
