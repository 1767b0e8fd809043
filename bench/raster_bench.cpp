// Benchmarks of the hot raster operations: fills, small circles, lines, a field's plus signs, a line of text.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#if defined(__x86_64__)
#include <emmintrin.h>
#endif

#include "core/framebuffer.hpp"
#include "core/text.hpp"
#include "disc_field.hpp"

namespace novalik {
namespace {

using bench::next_seed;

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

// A display's frame as it runs: after the pause between frames other programs have used the
// machine, so the screen's memory is out of this core's caches (argument 0: a few MB written
// over them) or out of every cache (argument 1: its lines flushed). Each iteration makes the
// screen cold, then times one frame's drawing and the taking of its changes.
enum class Cold : std::uint8_t { evicted, flushed };

void flush_memory(const void* p, std::size_t bytes) {
#if defined(__x86_64__)
  const auto* c = static_cast<const char*>(p);
  for (std::size_t i = 0; i < bytes; i += 64) _mm_clflush(c + i);
#else
  static_cast<void>(p);
  static_cast<void>(bytes);
#endif
}

void make_cold(const Framebuffer& fb, const FillScratch* scratch, Cold how) {
  static std::vector<std::uint64_t> other(std::size_t{4} << 17);  // 4 MB, past this core's caches
  if (how == Cold::evicted) {
    for (std::size_t i = 0; i < other.size(); i += 8) other[i] += 1;
    benchmark::DoNotOptimize(other.data());
    return;
  }
  flush_memory(&fb, sizeof fb);
  // The record's first 64 KB: more than any of these frames writes.
  flush_memory(fb.first_writes().data(), std::size_t{64} << 10);
  if (scratch != nullptr) flush_memory(scratch->visited.data(), scratch->visited.size() * sizeof(std::uint64_t));
#if defined(__x86_64__)
  _mm_mfence();
#endif
}

template <typename Frame>
void run_cold_frames(benchmark::State& state, Framebuffer& fb, const FillScratch* scratch, Frame frame) {
  const auto how = static_cast<Cold>(state.range(0));
  fb.clear_dirty();
  for (auto _ : state) {
    make_cold(fb, scratch, how);
    const auto start = std::chrono::steady_clock::now();
    frame();
    fb.clear_dirty();
    const auto end = std::chrono::steady_clock::now();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
  benchmark::DoNotOptimize(fb.at(320, 240));
}

// A turning field: 80 stars on a disc about (250, 200) that reaches the farthest corner,
// turning a degree a frame; each frame erases the 3x5 plus where a star was and draws a
// plus (one star in ten) or a pixel where it is, asking for the memory first.
void BM_ColdTurningField(benchmark::State& state) {
  constexpr int stars = 80, turn = 360;
  std::vector<std::array<std::array<int, 2>, stars>> at(turn);  // frame by frame
  std::uint32_t seed = 11;
  for (int i = 0; i < stars; ++i) {
    next_seed(seed);
    const double radius = 470 * std::sqrt((seed >> 8) / 16777216.0);
    next_seed(seed);
    const double angle = (seed >> 8) / 16777216.0 * 2 * 3.141592653589793;
    for (int f = 0; f < turn; ++f) {
      const double a = angle + f * 3.141592653589793 / 180;
      at[static_cast<std::size_t>(f)][static_cast<std::size_t>(i)] = {
          static_cast<int>(std::lround(250 + radius * std::cos(a))),
          static_cast<int>(std::lround(200 + radius * std::sin(a)))};
    }
  }
  auto fb = std::make_unique<Framebuffer>();
  int frame = 0;
  const auto plus = [&fb](int x, int y, int colour) {
    draw_line(*fb, x - 1, y, x + 1, y, colour);
    draw_line(*fb, x, y - 2, x, y + 2, colour);
  };
  run_cold_frames(state, *fb, nullptr, [&] {
    const auto& was = at[static_cast<std::size_t>(frame)];
    frame = (frame + 1) % turn;
    const auto& now = at[static_cast<std::size_t>(frame)];
    for (int i = 0; i < stars; ++i) {
      for (int dy = -2; dy <= 2; ++dy) fb->prefetch(was[i][0], was[i][1] + dy);
      fb->prefetch(now[i][0], now[i][1]);
    }
    for (int i = 0; i < stars; ++i) {
      plus(was[i][0], was[i][1], 0);
      const int colour = i % 15 + 1;
      if ((i + frame) % 10 == 0)
        plus(now[i][0], now[i][1], colour);
      else
        set_pixel(*fb, now[i][0], now[i][1], colour);
    }
  });
}
BENCHMARK(BM_ColdTurningField)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2000);

// A field of 250 small discs, eight steps a frame: one disc cleared black up to black, its
// radius one larger (back to none past its largest), its blue outline drawn and filled.
void BM_ColdDiscSteps(benchmark::State& state) {
  auto fb = std::make_unique<Framebuffer>();
  FillScratch scratch;
  const auto circle = [&](const bench::Disc& d, int colour) {
    draw_circle(*fb, d.x, d.y, static_cast<float>(d.radius), colour);
  };
  const auto fill = [&](const bench::Disc& d, int colour, int border) {
    flood_fill(*fb, d.x, d.y, colour, border, scratch);
  };
  std::uint32_t seed = 5;
  std::vector<bench::Disc> field = bench::draw_disc_field(seed, circle, fill);
  run_cold_frames(state, *fb, &scratch, [&] {
    for (int step = 0; step < 8; ++step) bench::disc_step(field, seed, circle, fill);
  });
}
BENCHMARK(BM_ColdDiscSteps)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2000);

// A sliding field: 150 pixels moving right 1 to 15 pixels a frame through a 600-pixel window,
// each back in at the left on a new row when it leaves.
void BM_ColdSlidingField(benchmark::State& state) {
  constexpr int stars = 150, left = 20, width = 600;
  struct Star {
    int x, y, speed, colour;
  };
  std::vector<Star> field(stars);
  std::uint32_t seed = 9;
  const auto enter = [&seed](Star& s, int x) {
    s.speed = static_cast<int>(next_seed(seed) >> 8) % 15 + 1;
    s.x = x;
    s.y = static_cast<int>(next_seed(seed) >> 8) % 417 + 18;
    s.colour = static_cast<int>(next_seed(seed) >> 8) % 15 + 1;
  };
  for (Star& s : field) enter(s, static_cast<int>(next_seed(seed) >> 8) % width);
  auto fb = std::make_unique<Framebuffer>();
  std::vector<Star> was(field);
  run_cold_frames(state, *fb, nullptr, [&] {
    for (int i = 0; i < stars; ++i) {
      Star& s = field[static_cast<std::size_t>(i)];
      was[static_cast<std::size_t>(i)] = s;
      s.x += s.speed;
      if (s.x >= width) enter(s, static_cast<int>(next_seed(seed) >> 8) % s.speed);
      fb->prefetch(was[static_cast<std::size_t>(i)].x + left, was[static_cast<std::size_t>(i)].y);
      fb->prefetch(s.x + left, s.y);
    }
    for (int i = 0; i < stars; ++i) {
      const Star& w = was[static_cast<std::size_t>(i)];
      const Star& s = field[static_cast<std::size_t>(i)];
      set_pixel(*fb, w.x + left, w.y, 0);
      set_pixel(*fb, s.x + left, s.y, s.colour);
    }
  });
}
BENCHMARK(BM_ColdSlidingField)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2000);

// An approaching field: 25 pixels moving out from the middle, each 5 to 25 percent farther a
// frame, and back near the middle on a new ray when it reaches the edge.
void BM_ColdApproachingField(benchmark::State& state) {
  constexpr int stars = 25;
  struct Star {
    double radius, angle, growth;
    int x, y, colour;
  };
  std::vector<Star> field(stars);
  std::uint32_t seed = 13;
  const auto unit = [&seed] { return (next_seed(seed) >> 8) / 16777216.0; };
  const auto place = [](Star& s) {
    s.x = static_cast<int>(std::lround(320 + s.radius * std::cos(s.angle)));
    s.y = static_cast<int>(std::lround(226 + s.radius * std::sin(s.angle)));
  };
  const auto renew = [&](Star& s) {
    s.radius = 11 + unit() * 100;
    s.angle = unit() * 2 * 3.141592653589793;
    s.growth = 0.05 + unit() * 0.2;
    s.colour = static_cast<int>(unit() * 15) + 1;
    place(s);
  };
  for (Star& s : field) renew(s);
  auto fb = std::make_unique<Framebuffer>();
  std::vector<std::array<int, 2>> was(stars);
  run_cold_frames(state, *fb, nullptr, [&] {
    for (int i = 0; i < stars; ++i) {
      Star& s = field[static_cast<std::size_t>(i)];
      was[static_cast<std::size_t>(i)] = {s.x, s.y};
      s.radius *= 1 + s.growth;
      place(s);
      if (s.x <= 20 || s.x >= 620 || s.y <= 18 || s.y >= 435) renew(s);
      fb->prefetch(s.x, s.y);
      fb->prefetch(was[static_cast<std::size_t>(i)][0], was[static_cast<std::size_t>(i)][1]);
    }
    for (int i = 0; i < stars; ++i) {
      const Star& s = field[static_cast<std::size_t>(i)];
      set_pixel(*fb, was[static_cast<std::size_t>(i)][0], was[static_cast<std::size_t>(i)][1], 0);
      set_pixel(*fb, s.x, s.y, s.colour);
    }
  });
}
BENCHMARK(BM_ColdApproachingField)->Arg(0)->Arg(1)->UseManualTime()->Iterations(2000);

}  // namespace
}  // namespace novalik
