// The 4-connected flood fill: a scanline fill, with a fast path for the small regions most
// fills meet.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/framebuffer.hpp"

namespace novalik {

namespace {

using Seed = FillScratch::Seed;

bool bit_set(const std::uint64_t* row, int x) { return ((row[x / 64] >> (x % 64)) & 1U) != 0; }

// Sets the bits first..last inclusive of one row.
void set_bits(std::uint64_t* row, int first, int last) {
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

// The scanline fill. Every run of non-border pixels in a row is painted whole the first time a
// seed lands in it, so one visited mark at the seed tells whether its run is done; that lets the
// fill pass through pixels that already have the fill colour without looping. Takes the seeds
// in `scratch` and the visited marks so far, which lie in the box x_min..x_max, y_min..y_max.
void scanline_fill(Framebuffer& fb, std::uint8_t f, std::uint8_t b, FillScratch& scratch, int x_min, int x_max,
                   int y_min, int y_max) {
  constexpr int words = FillScratch::visited_words;
  std::uint64_t* visited = scratch.visited.data();
  std::vector<Seed>& seeds = scratch.seeds;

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
    const Seed s = seeds.back();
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

// The small fill works in a box of `box` columns, x0..x0 + box - 1, and as many rows about the
// seed; its marks and seeds live on the stack, so it asks nothing of the screen-sized marks.
constexpr int box = 64;
constexpr int box_seeds = 256;
// A span is at most `box` pixels, so its two neighbour rows seed at most this many runs.
constexpr int seeds_per_span = box;
// Most spans are a small disc's row: one look at this many pixels finds both its ends.
constexpr int near = 16;
static_assert(screen_width >= box && box == 64, "a box row is one word of marks");

// Bit k set where row[k] == b, k = 0..15.
std::uint32_t border_bits16(const std::uint8_t* row, std::uint8_t b) {
#if defined(__SSE2__)
  __m128i v;
  std::memcpy(&v, row, sizeof v);
  return static_cast<std::uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(static_cast<char>(b)))));
#else
  constexpr std::uint64_t ones = 0x0101010101010101, low7 = 0x7F7F7F7F7F7F7F7F;
  std::uint32_t bits = 0;
  for (int k = 0; k < 2; ++k) {
    std::uint64_t w;
    std::memcpy(&w, row + 8 * k, sizeof w);
    if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
    const std::uint64_t x = w ^ (ones * b);
    // The top bit of each byte of x that is zero, exactly (no borrow runs between bytes).
    const std::uint64_t zero = ~(((x & low7) + low7) | x | low7);
    // Gathers the eight top bits into one byte: the products land on distinct bits.
    bits |= static_cast<std::uint32_t>((zero * 0x0002040810204081) >> 56) << (8 * k);
  }
  return bits;
#endif
}

// Bit k set where row[k] == b, k = 0..63.
std::uint64_t border_bits64(const std::uint8_t* row, std::uint8_t b) {
  return std::uint64_t{border_bits16(row, b)} | std::uint64_t{border_bits16(row + 16, b)} << 16 |
         std::uint64_t{border_bits16(row + 32, b)} << 32 | std::uint64_t{border_bits16(row + 48, b)} << 48;
}

// The low `count` bits, 1 <= count <= 64.
std::uint64_t low_bits(int count) { return ~std::uint64_t{0} >> (64 - count); }

// The same fill, step for step, for a region that stays in a box about its seed: a row's
// border pixels near a seed are one mask, so a span's ends and its neighbours' runs come from a
// few bit operations in place of scans. When the region reaches past the box, the seeds and
// marks so far go to the scanline fill, which goes on exactly where this one stopped.
void small_fill(Framebuffer& fb, int x, int y, std::uint8_t f, std::uint8_t b, FillScratch& scratch) {
  const int x0 = std::clamp(x - box / 2, 0, screen_width - box);
  const int y0 = y - box / 2;
  // Marks of rows y0 - 1..y0 + box, the box's rows and the neighbours they seed, bit k for
  // x0 + k; only rows marks_first..marks_last are cleared, as far as the spans have come.
  std::array<std::uint64_t, box + 2> seen;
  const auto seen_row = [&](int row_y) -> std::uint64_t& {
    const int i = row_y - y0 + 1;
    return seen[static_cast<std::size_t>(i)];
  };
  int marks_first = y - 1, marks_last = y + 1;
  for (int row_y = marks_first; row_y <= marks_last; ++row_y) seen_row(row_y) = 0;
  // A seed in the box is one word, its column in the low half and its row of marks above: a
  // pop right after its push then loads the whole of what one store wrote, at once.
  const auto pack = [&](int seed_x, int seed_y) {
    return static_cast<std::uint32_t>(seed_x - x0) | static_cast<std::uint32_t>(seed_y - y0 + 1) << 16;
  };
  const auto unpack = [&](std::uint32_t seed) {
    return Seed{x0 + static_cast<int>(seed & 0xFFFFU), y0 - 1 + static_cast<int>(seed >> 16)};
  };
  std::array<std::uint32_t, box_seeds> stack;
  int n = 0;
  stack[n++] = pack(x, y);

  const auto hand_over = [&] {
    constexpr int words = FillScratch::visited_words;
    if (scratch.visited.empty()) scratch.visited.resize(static_cast<std::size_t>(words) * screen_height);
    const int first_row = std::max(0, marks_first), last_row = std::min(screen_height - 1, marks_last);
    const int word = x0 / 64, shift = x0 % 64;
    for (int row_y = first_row; row_y <= last_row; ++row_y) {
      std::uint64_t* row = scratch.visited.data() + std::ptrdiff_t{row_y} * words;
      const std::uint64_t marks = seen_row(row_y);
      row[word] |= marks << shift;
      if (shift != 0) row[word + 1] |= marks >> (64 - shift);
    }
    scratch.seeds.clear();
    for (int k = 0; k < n; ++k) scratch.seeds.push_back(unpack(stack[k]));
    scanline_fill(fb, f, b, scratch, x0, x0 + box - 1, first_row, last_row);
  };

  while (n > 0) {
    const Seed s = unpack(stack[--n]);
    std::uint64_t& marks = seen_row(s.y);
    if (((marks >> (s.x - x0)) & 1U) != 0) continue;
    const auto leave = [&] {
      stack[n++] = pack(s.x, s.y);
      hand_over();
    };
    if (s.y < y0 || s.y >= y0 + box || n > box_seeds - seeds_per_span) return leave();

    // The seed's pixel is no border, so the span reaches from the border before it to the one
    // after it, or to the screen's edge.
    const std::uint8_t* row = fb.row(s.y);
    const int p = std::clamp(s.x - near / 2, 0, screen_width - near);
    const std::uint32_t around = border_bits16(row + p, b);
    const std::uint32_t before = around & ((1U << (s.x - p)) - 1);
    const std::uint32_t after = around & ~((2U << (s.x - p)) - 1);
    int left = 0, right = screen_width - 1;
    if (before != 0 && after != 0) {
      left = p + 32 - std::countl_zero(before);
      right = p + std::countr_zero(after) - 1;
    } else {
      const std::uint64_t border = border_bits64(row + x0, b);
      const int at = s.x - x0;
      const std::uint64_t below = border & ((std::uint64_t{1} << at) - 1);
      const std::uint64_t above = border & ~((std::uint64_t{2} << at) - 1);
      if (below != 0)
        left = x0 + box - std::countl_zero(below);
      else if (x0 != 0)
        return leave();
      if (above != 0)
        right = x0 + std::countr_zero(above) - 1;
      else if (x0 + box != screen_width)
        return leave();
    }
    if (left < x0 || right >= x0 + box) return leave();

    fb.put_span(s.y, left, right, f);
    const int width = right - left + 1, from = left - x0;
    const std::uint64_t span = low_bits(width);
    marks |= span << from;
    // A seed's row is one whose marks are cleared, so the rows about it are at most one further.
    if (marks_first > s.y - 1) seen_row(--marks_first) = 0;
    if (marks_last < s.y + 1) seen_row(++marks_last) = 0;
    // Each run of the neighbour rows within the span is seeded at its first pixel, left to
    // right, the row above first.
    for (const int ny : {s.y - 1, s.y + 1}) {
      if (ny < 0 || ny >= screen_height) continue;
      const std::uint8_t* next = fb.row(ny);
      std::uint64_t walls = 0;
      if (width <= near) {
        const int q = std::min(left, screen_width - near);
        walls = std::uint64_t{border_bits16(next + q, b) >> (left - q)} & span;
      } else {
        walls = (border_bits64(next + x0, b) >> from) & span;
      }
      std::uint64_t starts = ~walls & span & ((walls << 1) | 1U) & ~(seen_row(ny) >> from);
      while (starts != 0) {
        stack[n++] = pack(left + std::countr_zero(starts), ny);
        starts &= starts - 1;
      }
    }
  }
}

}  // namespace

void flood_fill(Framebuffer& fb, int x, int y, int fill, int border, FillScratch& scratch) {
  if (!on_screen(x, y)) return;
  const std::uint8_t f = draw_colour(fill), b = draw_colour(border);
  if (fb.at(x, y) == b) return;

  // A small fill's rows lie far apart in the screen and its drawn marks: their memory is asked
  // for at once, so the waits overlap instead of coming row by row. A seed drawn since the
  // changes were taken was drawn a moment ago, its rows with it, as a disc's fill after its
  // outline: they are at hand already.
  if (!fb.drawn(x, y))
    for (int ny = std::max(0, y - 8); ny <= std::min(screen_height - 1, y + 8); ++ny) fb.prefetch(x, ny);
  small_fill(fb, x, y, f, b, scratch);
}

}  // namespace novalik
