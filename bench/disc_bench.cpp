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

namespace novalik {
namespace {

std::uint32_t next_seed(std::uint32_t& seed) { return seed = seed * 1664525U + 1013904223U; }

void BM_DiscFrame(benchmark::State& state) {
  const bool plain = state.range(0) != 0, cold = state.range(1) != 0;
  constexpr int discs = 250;
  struct Disc {
    int x, y, colour, radius, largest;
  };
  std::vector<Disc> field(discs);
  std::uint32_t seed = 5;
  auto fb = std::make_unique<Framebuffer>();
  FillScratch scratch;
  const auto circle = [&](const Disc& d, int colour) {
    if (plain)
      reference::draw_circle(*fb, d.x, d.y, static_cast<float>(d.radius), colour);
    else
      draw_circle(*fb, d.x, d.y, static_cast<float>(d.radius), colour);
  };
  const auto fill = [&](const Disc& d, int colour, int border) {
    if (plain)
      reference::flood_fill(*fb, d.x, d.y, colour, border, scratch);
    else
      flood_fill(*fb, d.x, d.y, colour, border, scratch);
  };
  for (Disc& d : field) {
    d.x = static_cast<int>(next_seed(seed) >> 8) % 639 + 1;
    d.y = static_cast<int>(next_seed(seed) >> 8) % 449 + 1;
    d.colour = static_cast<int>(next_seed(seed) >> 8) % 15 + 1;
    d.largest = d.radius = static_cast<int>(next_seed(seed) >> 8) % 5 + 1;
    circle(d, 1);
    fill(d, d.colour, 1);
  }
  fb->clear_dirty();
  std::vector<std::uint64_t> other(std::size_t{4} << 17);  // 4 MB, past this core's caches
  for (auto _ : state) {
    if (cold) {
      for (std::size_t i = 0; i < other.size(); i += 8) other[i] += 1;
      benchmark::DoNotOptimize(other.data());
    }
    const auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < 8; ++step) {
      Disc& d = field[(next_seed(seed) >> 8) % discs];
      fill(d, 0, 0);
      d.radius = (d.radius + 1) % d.largest;
      circle(d, 1);
      fill(d, d.colour, 1);
    }
    fb->clear_dirty();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  benchmark::DoNotOptimize(fb->at(320, 240));
}
BENCHMARK(BM_DiscFrame)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"plain", "cold"})->UseManualTime()->Iterations(20000);

}  // namespace
}  // namespace novalik
