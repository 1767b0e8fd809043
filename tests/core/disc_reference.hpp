// The disc drawing as it was before its fast paths, step for step: what the fast paths must
// match pixel for pixel and write for write. Kept plain, for the tests and the benches only.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "core/framebuffer.hpp"
#include "core/numeric.hpp"

namespace novalik::reference {

using i64 = std::int64_t;

inline void put_clipped(Framebuffer& fb, i64 x, i64 y, std::uint8_t c) {
  if (x >= 0 && x < screen_width && y >= 0 && y < screen_height) fb.put(static_cast<int>(x), static_cast<int>(y), c);
}

inline void draw_circle(Framebuffer& fb, int x, int y, float radius, int colour) {
  if (std::isnan(radius)) return;
  const std::uint8_t c = draw_colour(colour);
  // A radius is a length: a negative one draws the same circle as its size.
  const i64 r = round_even(std::min(std::fabs(double{radius}), 2e9));

  // Every outline pixel lies within a pixel of distance r, so skip circles that miss the screen.
  const double cx = x, cy = y;
  const double near_x = std::max({0.0, -cx, cx - (screen_width - 1)});
  const double near_y = std::max({0.0, -cy, cy - (screen_height - 1)});
  const double far_x = std::max(std::fabs(cx), std::fabs(cx - (screen_width - 1)));
  const double far_y = std::max(std::fabs(cy), std::fabs(cy - (screen_height - 1)));
  const double rd = static_cast<double>(r);
  // A centre on the screen is never too far, and a radius within the farther side's distance
  // never too large: the common disc asks no square roots.
  const bool centre_on = near_x == 0 && near_y == 0;
  if (!centre_on && rd + 2 < std::hypot(near_x, near_y)) return;
  if (rd - 2 > std::max(far_x, far_y) && rd - 2 > std::hypot(far_x, far_y)) return;

  // Midpoint circle over one octant, mirrored eight ways; radius 0 leaves only the centre.
  i64 px = r, py = 0, err = 1 - r;
  while (px >= py) {
    put_clipped(fb, x + px, y + py, c);
    put_clipped(fb, x - px, y + py, c);
    put_clipped(fb, x + px, y - py, c);
    put_clipped(fb, x - px, y - py, c);
    put_clipped(fb, x + py, y + px, c);
    put_clipped(fb, x - py, y + px, c);
    put_clipped(fb, x + py, y - px, c);
    put_clipped(fb, x - py, y - px, c);
    ++py;
    if (err < 0) {
      err += 2 * py + 1;
    } else {
      --px;
      err += 2 * (py - px) + 1;
    }
  }
}

inline bool bit_set(const std::uint64_t* row, int x) { return ((row[x / 64] >> (x % 64)) & 1U) != 0; }

// Sets the bits first..last inclusive of one row.
inline void set_bits(std::uint64_t* row, int first, int last) {
  const int w0 = first / 64, w1 = last / 64;
  const std::uint64_t head = ~std::uint64_t{0} << (first % 64);
  const std::uint64_t tail = ~std::uint64_t{0} >> (63 - last % 64);
  if (w0 == w1) {
    row[w0] |= head & tail;
    return;
  }
  row[w0] |= head;
  for (int w = w0 + 1; w < w1; ++w) row[w] = ~std::uint64_t{0};
  row[w1] |= tail;
}

inline void flood_fill(Framebuffer& fb, int x, int y, int fill, int border, FillScratch& scratch) {
  if (!on_screen(x, y)) return;
  const std::uint8_t f = draw_colour(fill), b = draw_colour(border);
  if (fb.at(x, y) == b) return;

  // Scanline fill. Every run of non-border pixels in a row is painted whole the first time a
  // seed lands in it, so one visited mark at the seed tells whether its run is done; that
  // lets the fill pass through pixels that already have the fill colour without looping.
  constexpr int words = FillScratch::visited_words;
  if (scratch.visited.empty()) scratch.visited.resize(static_cast<std::size_t>(words) * screen_height);
  std::uint64_t* visited = scratch.visited.data();
  // A small fill's rows lie far apart in the screen, its drawn marks and its visited marks:
  // their memory is asked for at once, so the waits overlap instead of coming row by row.
  for (int ny = std::max(0, y - 8); ny <= std::min(screen_height - 1, y + 8); ++ny) {
    fb.prefetch(x, ny);
    prefetch_memory(visited + std::ptrdiff_t{ny} * words + x / 64);
  }
  std::vector<FillScratch::Seed>& seeds = scratch.seeds;
  seeds.clear();
  seeds.push_back({x, y});
  int x_min = x, x_max = x, y_min = y, y_max = y;

  const auto seed_runs = [&](int ny, int left, int right) {
    const std::uint8_t* row = fb.row(ny);
    const std::uint64_t* seen = visited + std::ptrdiff_t{ny} * words;
    int i = left;
    while (i <= right) {
      if (row[i] == b) {
        ++i;
        continue;
      }
      if (!bit_set(seen, i)) seeds.push_back({i, ny});
      const void* end = std::memchr(row + i, b, static_cast<std::size_t>(right) - i + 1);
      if (end == nullptr) break;
      i = static_cast<int>(static_cast<const std::uint8_t*>(end) - row) + 1;
    }
  };

  while (!seeds.empty()) {
    const FillScratch::Seed s = seeds.back();
    seeds.pop_back();
    std::uint64_t* seen = visited + std::ptrdiff_t{s.y} * words;
    if (bit_set(seen, s.x)) continue;
    const std::uint8_t* row = fb.row(s.y);
    int left = s.x;
    while (left > 0 && row[left - 1] != b) --left;
    const void* end = std::memchr(row + s.x, b, static_cast<std::size_t>(screen_width - s.x));
    const int right = end ? static_cast<int>(static_cast<const std::uint8_t*>(end) - row) - 1 : screen_width - 1;

    fb.put_span(s.y, left, right, f);
    set_bits(seen, left, right);
    x_min = std::min(x_min, left);
    x_max = std::max(x_max, right);
    y_min = std::min(y_min, s.y);
    y_max = std::max(y_max, s.y);
    if (s.y > 0) seed_runs(s.y - 1, left, right);
    if (s.y + 1 < screen_height) seed_runs(s.y + 1, left, right);
  }

  // Only bits inside the box were set, so clearing its whole words leaves all zero.
  for (int row_y = y_min; row_y <= y_max; ++row_y) {
    std::uint64_t* seen = visited + std::ptrdiff_t{row_y} * words;
    std::fill(seen + x_min / 64, seen + x_max / 64 + 1, std::uint64_t{0});
  }
}

}  // namespace novalik::reference
