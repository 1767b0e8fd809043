// The 640x480 indexed screen, the PC palette, and the raster operations drawn into it.
#pragma once

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

namespace novalik {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;

// Standard 16-colour PC palette as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> palette_rgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Starts loading the memory at `p`, to be read soon.
inline void prefetch_memory(const void* p) {
#if defined(__x86_64__)
  // As an instruction of its own: the compiler drops the builtin behind a bounds check.
  asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p)));
#else
  __builtin_prefetch(p);
#endif
}

// Pixels plus a record of what was drawn since the host last took the changes, so a present
// sends only what moved.
class Framebuffer {
 public:
  // The screen in tiles, for the presents that copy rectangles of pixels.
  static constexpr int tile_size = 8;
  static constexpr int tiles_x = screen_width / tile_size;
  static constexpr int tiles_y = screen_height / tile_size;

  Framebuffer() = default;
  // A copy has the same pixels and the same record of what changed (moves copy too).
  Framebuffer(const Framebuffer& other) { *this = other; }
  Framebuffer& operator=(const Framebuffer& other) {
    if (this == &other) return *this;
    pixels_ = other.pixels_;
    drawn_ = other.drawn_;
    std::copy_n(other.first_writes_.get(), other.first_count_, first_writes_.get());
    first_count_ = other.first_count_;
    all_dirty_ = other.all_dirty_;
    return *this;
  }
  ~Framebuffer() = default;

  std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
  // Caller keeps (x, y) on the screen and colour in 0..15.
  void put(int x, int y, std::uint8_t colour) {
    assert(x >= 0 && x < screen_width && y >= 0 && y < screen_height && "put: clip to the screen first");
    assert(colour <= 15 && "put: pass colours through draw_colour");
    write(index(x, y), colour);
  }
  // A run of one row in one colour, x_first..x_last inclusive; caller keeps it on the screen.
  void put_span(int y, int x_first, int x_last, std::uint8_t colour) {
    assert(y >= 0 && y < screen_height && x_first >= 0 && x_first <= x_last && x_last < screen_width &&
           "put_span: clip the run to the screen first");
    assert(colour <= 15 && "put_span: pass colours through draw_colour");
    // Inline: most runs are a star's few pixels, and an erase over black is a compare a pixel.
    for (int i = index(x_first, y), last = index(x_last, y); i <= last; ++i) write(i, colour);
  }
  // A run of one column in one colour, y_first..y_last inclusive; caller keeps it on the screen.
  void put_column(int x, int y_first, int y_last, std::uint8_t colour) {
    assert(x >= 0 && x < screen_width && y_first >= 0 && y_first <= y_last && y_last < screen_height &&
           "put_column: clip the run to the screen first");
    for (int i = index(x, y_first), last = index(x, y_last); i <= last; i += screen_width) write(i, colour);
  }
  // `count` pixels from `colours` into row y from x on; caller keeps them on the screen, in 0..15.
  void put_row(int x, int y, const std::uint8_t* colours, int count) {
    assert(y >= 0 && y < screen_height && x >= 0 && count > 0 && x + count <= screen_width &&
           "put_row: clip the row to the screen first");
    // Text repainted as it stands is one compare a glyph row.
    if (std::memcmp(pixels_.data() + index(x, y), colours, static_cast<std::size_t>(count)) == 0) return;
    write_row(index(x, y), colours, count);
  }
  // A hint that (x, y) is drawn soon: its pixel and its drawn mark start loading from memory
  // now, beside other work, instead of one after another as the drawing reaches them.
  void prefetch(int x, int y) const {
    if (x < 0 || x >= screen_width || y < 0 || y >= screen_height) return;
    const auto u = static_cast<std::uint32_t>(index(x, y));
    prefetch_memory(pixels_.data() + u);
    prefetch_memory(drawn_.data() + u / 64);
  }
  void fill(std::uint8_t colour);
  const std::uint8_t* row(int y) const { return pixels_.data() + std::ptrdiff_t{y} * screen_width; }

  // One pixel's first write since the host last took the changes: where it is (y * screen_width
  // + x) and the colour it had, so a present compares each drawn pixel once and reads nothing else.
  struct FirstWrite {
    std::uint32_t packed;  // the index shifted past the colour's four bits
    std::uint32_t index() const { return packed >> 4; }
    std::uint8_t before() const { return static_cast<std::uint8_t>(packed & 15); }
  };
  // The first writes in the order drawn. At most `max_first_writes`: a frame that draws more
  // (a clear, a whole picture) asks for a whole redraw instead, as `fill` does.
  static constexpr std::size_t max_first_writes = std::size_t{1} << 16;
  std::span<const FirstWrite> first_writes() const { return {first_writes_.get(), first_count_}; }
  // Whether (x, y) was written since the host last took the changes.
  bool drawn(int x, int y) const {
    const int i = index(x, y);
    return ((drawn_[static_cast<std::size_t>(i / 64)] >> (i % 64)) & 1) != 0;
  }
  // Only a whole redraw shows the screen: it was filled, or drawn over past the record's cap.
  bool all_dirty() const { return all_dirty_; }
  bool any_dirty() const { return all_dirty_ || first_count_ != 0; }

  // The tiles holding a drawn pixel, tile row by tile row, bit tx % 64 of word tx / 64; every
  // tile when `all_dirty`. Made from the first writes when asked.
  static constexpr int tile_words = (tiles_x + 63) / 64;
  using TileRow = std::array<std::uint64_t, tile_words>;
  using TileMap = std::array<TileRow, tiles_y>;
  TileMap dirty_tiles() const;
  bool tile_dirty(int tx, int ty) const;
  // The drawn tiles, counted.
  int dirty_count() const;
  void clear_dirty();

 private:
  static int index(int x, int y) { return y * screen_width + x; }
  void record(std::uint32_t i) {
    if (first_count_ >= max_first_writes) {
      all_dirty_ = true;
      return;
    }
    first_writes_[first_count_++] = {i << 4 | pixels_[i]};
  }
  void write_row(int first, const std::uint8_t* colours, int count);
  // Writes colour_at(0..count-1) over pixels first.. of the screen, one row, recording the
  // first writes of those it changes.
  template <typename ColourAt>
  void write_run(int first, int count, ColourAt colour_at) {
    for (int k = 0; k < count; ++k) write(first + k, colour_at(k));
  }
  [[gnu::always_inline]] void write(int i, std::uint8_t colour) {
    // A write that leaves the colour as it is changes nothing to show: it is not recorded, so
    // an erase over black or a repaint of the same text costs the present nothing.
    // Unsigned, as an index is never negative: the word and bit are a shift and a mask.
    const auto u = static_cast<std::uint32_t>(i);
    if (pixels_[u] == colour) return;
    std::uint64_t& word = drawn_[u / 64];
    const std::uint64_t bit = std::uint64_t{1} << (u % 64);
    if ((word & bit) == 0) {
      word |= bit;
      record(u);
    }
    pixels_[u] = colour;
  }

  static constexpr int drawn_words = screen_width * screen_height / 64;

  std::array<std::uint8_t, std::size_t{screen_width} * screen_height> pixels_{};
  // One bit a pixel, written since the changes were taken. Row by row, as the pixels: the word
  // and bit are a shift and a mask of the index. Words of 8x8 tiles would let a star's rows
  // share a line of marks, but the instructions that adds to each write cost more than it saves.
  std::array<std::uint64_t, drawn_words> drawn_{};
  // Room for the most a frame records, taken at once so a write never checks for growth; the
  // pages a frame does not reach are never touched.
  std::unique_ptr<FirstWrite[]> first_writes_{new FirstWrite[max_first_writes]};
  std::size_t first_count_ = 0;
  bool all_dirty_ = true;
};

inline bool on_screen(int x, int y) { return x >= 0 && x < screen_width && y >= 0 && y < screen_height; }

// Colour numbers above 15 draw as 15, and those below 0 as 0.
inline std::uint8_t draw_colour(int colour) {
  return static_cast<std::uint8_t>(colour > 15 ? 15 : (colour < 0 ? 0 : colour));
}

// What a flood fill needs besides the screen. Its owner keeps it from fill to fill, so a small
// fill allocates nothing; `visited` is all zero between fills.
struct FillScratch {
  struct Seed {
    int x, y;
  };
  // One bit a pixel, a row being `visited_words` words, sized by the first fill: a byte a
  // pixel would be 300 KB more of the program's peak memory.
  static constexpr int visited_words = (screen_width + 63) / 64;
  std::vector<std::uint64_t> visited;
  std::vector<Seed> seeds;
};

// The raster operations; each clips to the screen and draws colours as draw_colour says.
inline void set_pixel(Framebuffer& fb, int x, int y, int colour) {
  if (on_screen(x, y)) fb.put(x, y, draw_colour(colour));
}
// Any line but the rows and columns on the screen that draw_line draws itself.
void draw_any_line(Framebuffer& fb, int x1, int y1, int x2, int y2, std::uint8_t colour);
// Both ends set. Inline: the displays draw a few hundred short lines a frame.
inline void draw_line(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour) {
  // Every pixel of a line lies in its ends' box: one beside the screen draws nothing, as the
  // off-screen parts of a field do a few hundred times a frame.
  if (std::max(x1, x2) < 0 || std::min(x1, x2) >= screen_width || std::max(y1, y2) < 0 ||
      std::min(y1, y2) >= screen_height)
    return;
  const std::uint8_t c = draw_colour(colour);
  // The short rows and columns drawn most often lie on the screen: no clipping to work out.
  if (on_screen(x1, y1) && on_screen(x2, y2)) {
    if (y1 == y2) return fb.put_span(y1, std::min(x1, x2), std::max(x1, x2), c);
    if (x1 == x2) return fb.put_column(x1, std::min(y1, y2), std::max(y1, y2), c);
  }
  draw_any_line(fb, x1, y1, x2, y2, c);
}
void draw_box(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour);  // outline
void draw_circle(Framebuffer& fb, int x, int y, float radius, int colour);   // radius to nearest pixel
// 4-connected, no recursion.
void flood_fill(Framebuffer& fb, int x, int y, int fill, int border, FillScratch& scratch);
inline void flood_fill(Framebuffer& fb, int x, int y, int fill, int border) {
  FillScratch scratch;
  flood_fill(fb, x, y, fill, border, scratch);
}

}  // namespace novalik
