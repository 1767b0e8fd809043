// A frame's drawing, recorded as it goes, and the X11 present's rectangles made from that record,
// on a frame like a display's: a few hundred pixels changed, scattered, on a screen of many colours.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "core/changed_pixels.hpp"
#include "core/framebuffer.hpp"

namespace {

using namespace novalik;

void BM_ChangedPixelsCollect(benchmark::State& state) {
  const int changed_per_frame = static_cast<int>(state.range(0));
  Framebuffer screen;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) screen.put(x, y, static_cast<std::uint8_t>((x / 5 + y / 7) % 16));
  }
  ChangedPixels changed;
  screen.clear_dirty();
  std::uint32_t seed = 1;
  std::uint8_t frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < changed_per_frame; ++i) {
      seed = seed * 1664525U + 1013904223U;
      screen.put(static_cast<int>((seed >> 8) % screen_width), static_cast<int>((seed >> 20) % screen_height),
                 static_cast<std::uint8_t>((frame + i) % 16));
    }
    benchmark::DoNotOptimize(changed.collect(screen, VisibleArea{}, {0, 0, 2}));
    screen.clear_dirty();
  }
}
BENCHMARK(BM_ChangedPixelsCollect)->Arg(300)->Arg(3000);

// A sliding field's frame as a display draws it: each star erased in black where it was and drawn
// in its own colour a few pixels on, so most of the record is runs of black.
void BM_ChangedPixelsCollectStars(benchmark::State& state) {
  const int stars = static_cast<int>(state.range(0));
  std::vector<int> x(static_cast<std::size_t>(stars));
  std::vector<int> y(x.size());
  std::vector<std::uint8_t> colour(x.size());
  std::uint32_t seed = 1;
  const auto next = [&seed] { return seed = seed * 1664525U + 1013904223U; };
  for (std::size_t i = 0; i < x.size(); ++i) {
    x[i] = static_cast<int>((next() >> 8) % screen_width);
    y[i] = static_cast<int>((next() >> 8) % screen_height);
    colour[i] = static_cast<std::uint8_t>(1 + (next() >> 8) % 15);
  }
  Framebuffer screen;
  ChangedPixels changed;
  screen.clear_dirty();
  for (auto _ : state) {
    for (std::size_t i = 0; i < x.size(); ++i) screen.put(x[i], y[i], 0);
    for (std::size_t i = 0; i < x.size(); ++i) {
      x[i] = (x[i] + 1 + static_cast<int>(i % 7)) % screen_width;
      screen.put(x[i], y[i], colour[i]);
    }
    benchmark::DoNotOptimize(changed.collect(screen, VisibleArea{}, {0, 0, 2}));
    screen.clear_dirty();
  }
}
BENCHMARK(BM_ChangedPixelsCollectStars)->Arg(80)->Arg(500);

}  // namespace
