// Benchmarks of the hot raster operations: fills, small circles, lines, a field's plus signs, a line of text.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>

#include "core/framebuffer.hpp"
#include "core/text.hpp"

namespace novalik {
namespace {

// The next of a fixed sequence of places, the same in every run.
std::uint32_t next_seed(std::uint32_t& seed) { return seed = seed * 1664525U + 1013904223U; }

// Fills the inside of a blue outline, as a disc is drawn, alternating two colours so every
// pass repaints; with the scratch kept from fill to fill, as the console keeps it.
void BM_FloodFillDisc(benchmark::State& state) {
  auto fb = std::make_unique<Framebuffer>();
  draw_circle(*fb, 320, 240, static_cast<float>(state.range(0)), 1);
  FillScratch scratch;
  int colour = 2;
  for (auto _ : state) {
    flood_fill(*fb, 320, 240, colour, 1, scratch);
    colour ^= 1;
    benchmark::DoNotOptimize(fb->at(320, 240));
  }
}
BENCHMARK(BM_FloodFillDisc)->Arg(6)->Arg(50);

// A frame's worth of small disc outlines, as a field of discs redraws them.
void BM_SmallCircles(benchmark::State& state) {
  auto fb = std::make_unique<Framebuffer>();
  std::array<std::array<int, 3>, 64> circles{};
  std::uint32_t seed = 3;
  for (auto& c : circles) {
    next_seed(seed);
    c = {static_cast<int>((seed >> 8) % 640), static_cast<int>((seed >> 18) % 480), static_cast<int>(seed >> 29) + 1};
  }
  int colour = 1;
  for (auto _ : state) {
    for (const auto& c : circles) draw_circle(*fb, c[0], c[1], static_cast<float>(c[2]), colour);
    colour = colour % 15 + 1;
    fb->clear_dirty();
    benchmark::DoNotOptimize(fb->at(320, 240));
  }
}
BENCHMARK(BM_SmallCircles);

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

// A turning field's frame of plus signs: a 3-pixel row and a 5-pixel column about each of 90
// centres on a disc larger than the screen, so about half lie beside it, each erased and drawn
// again one pixel on.
void BM_StarCrosses(benchmark::State& state) {
  auto fb = std::make_unique<Framebuffer>();
  std::array<std::array<int, 2>, 90> centres{};
  std::uint32_t seed = 7;
  for (auto& c : centres) {
    next_seed(seed);
    c = {static_cast<int>((seed >> 8) % 1400) - 380, static_cast<int>((seed >> 20) % 1100) - 310};
  }
  int shift = 0;
  for (auto _ : state) {
    for (std::size_t i = 0; i < centres.size(); ++i) {
      const int x = centres[i][0] + shift, y = centres[i][1];
      for (const int colour : {0, static_cast<int>(i % 15 + 1)}) {
        const int at = colour == 0 ? x : x + 1;
        draw_line(*fb, at - 1, y, at + 1, y, colour);
        draw_line(*fb, at, y - 2, at, y + 2, colour);
      }
    }
    shift = (shift + 1) % 64;
    fb->clear_dirty();
    benchmark::DoNotOptimize(fb->at(320, 240));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(centres.size()) * 4);
}
BENCHMARK(BM_StarCrosses);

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
