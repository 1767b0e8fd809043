// A frame's drawing, recorded as it goes, and the X11 present's rectangles made from that record,
// on a frame like a display's: a few hundred pixels changed, scattered, on a screen of many colours.
#include <benchmark/benchmark.h>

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

}  // namespace
