// Benchmarks of the hot raster operations: disc and screen fills, long lines, a line of text.
#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>

#include "core/framebuffer.hpp"
#include "core/text.hpp"

namespace novalik {
namespace {

// Fills the inside of a blue outline, as a disc is drawn, alternating two colours so every
// pass repaints.
void BM_FloodFillDisc(benchmark::State& state) {
  auto fb = std::make_unique<Framebuffer>();
  draw_circle(*fb, 320, 240, static_cast<float>(state.range(0)), 1);
  int colour = 2;
  for (auto _ : state) {
    flood_fill(*fb, 320, 240, colour, 1);
    colour ^= 1;
    benchmark::DoNotOptimize(fb->at(320, 240));
  }
}
BENCHMARK(BM_FloodFillDisc)->Arg(6)->Arg(50);

void BM_FloodFillFullScreen(benchmark::State& state) {
  auto fb = std::make_unique<Framebuffer>();
  int colour = 8;
  for (auto _ : state) {
    flood_fill(*fb, 10, 10, colour, 7);
    colour ^= 8;
    benchmark::DoNotOptimize(fb->at(639, 479));
  }
  state.SetItemsProcessed(state.iterations() * screen_width * screen_height);
}
BENCHMARK(BM_FloodFillFullScreen);

void BM_Line600(benchmark::State& state) {
  auto fb = std::make_unique<Framebuffer>();
  int colour = 1;
  for (auto _ : state) {
    draw_line(*fb, 20, 40, 620, 300, colour);
    colour = colour % 15 + 1;
    benchmark::DoNotOptimize(fb->at(20, 40));
  }
}
BENCHMARK(BM_Line600);

// Ends far off the screen: the clipped part costs what the visible part costs.
void BM_LineFarOffEnds(benchmark::State& state) {
  auto fb = std::make_unique<Framebuffer>();
  int colour = 1;
  for (auto _ : state) {
    draw_line(*fb, -30000, 100, 30000, 400, colour);
    colour = colour % 15 + 1;
    benchmark::DoNotOptimize(fb->at(0, 0));
  }
}
BENCHMARK(BM_LineFarOffEnds);

void BM_TextLine52(benchmark::State& state) {
  constexpr std::string_view text = "Beschrijving van de opties en hun actieve toetsen: !";
  static_assert(text.size() == 52);
  auto fb = std::make_unique<Framebuffer>();
  for (auto _ : state) {
    for (int column = 1; column <= 52; ++column)
      draw_cell(*fb, 4, column, static_cast<unsigned char>(text[static_cast<std::size_t>(column - 1)]), 15);
    benchmark::DoNotOptimize(fb->at(0, 48));
  }
}
BENCHMARK(BM_TextLine52);

}  // namespace
}  // namespace novalik
