// The 640x480 indexed screen, the PC palette, and the raster operations drawn into it.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

namespace novalik {

inline constexpr int screen_width = 640;
inline constexpr int screen_height = 480;

// Standard 16-colour PC palette as 0xRRGGBB.
inline constexpr std::array<std::uint32_t, 16> palette_rgb = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Pixels plus a record of which 8x8 tiles changed since the host last took them,
// so a present sends only what moved.
class Framebuffer {
 public:
  static constexpr int tile_size = 8;
  static constexpr int tiles_x = screen_width / tile_size;
  static constexpr int tiles_y = screen_height / tile_size;

  std::uint8_t at(int x, int y) const { return pixels_[index(x, y)]; }
  // Caller keeps (x, y) on the screen and colour in 0..15.
  void put(int x, int y, std::uint8_t colour) {
    assert(x >= 0 && x < screen_width && y >= 0 && y < screen_height && "put: clip to the screen first");
    assert(colour <= 15 && "put: pass colours through draw_colour");
    mark(x, y);
    pixels_[index(x, y)] = colour;
  }
  // A run of one row in one colour, x_first..x_last inclusive; caller keeps it on the screen.
  void put_span(int y, int x_first, int x_last, std::uint8_t colour);
  // `count` pixels from `colours` into row y from x on; caller keeps them on the screen, in 0..15.
  void put_row(int x, int y, const std::uint8_t* colours, int count);
  void fill(std::uint8_t colour);
  const std::uint8_t* row(int y) const { return pixels_.data() + std::ptrdiff_t{y} * screen_width; }

  // Which eight-pixel blocks of row y were drawn into since the host last took the changes:
  // bit b of word b / 64 for pixels 8b..8b+7. The one record the drawing keeps; the tiles
  // below are read from it.
  static constexpr int block_size = 8;
  static constexpr int blocks_x = screen_width / block_size;
  static constexpr int block_words = (blocks_x + 63) / 64;
  const std::uint64_t* changed_blocks(int y) const { return blocks_.data() + std::ptrdiff_t{y} * block_words; }
  // A tile is a block wide, so tile row ty's drawn tiles are its rows' blocks together, bit tx.
  static_assert(tile_size == block_size);
  using TileRow = std::array<std::uint64_t, block_words>;
  TileRow dirty_tiles(int ty) const;
  bool tile_dirty(int tx, int ty) const { return ((dirty_tiles(ty)[tx / 64] >> (tx % 64)) & 1) != 0; }
  // Each of those blocks as it was before its first draw since then, in the order drawn: what
  // a present compares against, so it reads only what the drawing touched. At most
  // `max_blocks_before`; past that `blocks_before_lost()`, and a present redraws whole.
  struct BlockBefore {
    std::uint16_t y;
    std::uint16_t block;
    std::array<std::uint8_t, block_size> pixels;
  };
  static constexpr std::size_t max_blocks_before = 8192;
  const std::vector<BlockBefore>& blocks_before() const { return before_; }
  bool blocks_before_lost() const { return before_lost_; }
  bool all_dirty() const { return all_dirty_; }
  // The drawn tiles, counted.
  int dirty_count() const;
  // Every first draw into a block keeps it, or notes that it could not.
  bool any_dirty() const { return all_dirty_ || !before_.empty() || before_lost_; }
  void clear_dirty();

 private:
  static int index(int x, int y) { return y * screen_width + x; }
  void mark_blocks(int y, int x_first, int x_last);
  // Before the pixels change: the block's first draw keeps what it held.
  void mark_block(int y, int b) {
    std::uint64_t& word = blocks_[y * block_words + b / 64];
    const std::uint64_t bit = std::uint64_t{1} << (b % 64);
    if ((word & bit) != 0) return;
    word |= bit;
    keep_before(y, b);
  }
  void keep_before(int y, int b);
  void mark(int x, int y) { mark_block(y, x / block_size); }

  std::array<std::uint8_t, std::size_t{screen_width} * screen_height> pixels_{};
  std::array<std::uint64_t, std::size_t{block_words} * screen_height> blocks_{};
  std::vector<BlockBefore> before_;
  bool before_lost_ = false;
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
void set_pixel(Framebuffer& fb, int x, int y, int colour);
void draw_line(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour);  // both ends set
void draw_box(Framebuffer& fb, int x1, int y1, int x2, int y2, int colour);   // outline
void draw_circle(Framebuffer& fb, int x, int y, float radius, int colour);    // radius to nearest pixel
// 4-connected, no recursion.
void flood_fill(Framebuffer& fb, int x, int y, int fill, int border, FillScratch& scratch);
inline void flood_fill(Framebuffer& fb, int x, int y, int fill, int border) {
  FillScratch scratch;
  flood_fill(fb, x, y, fill, border, scratch);
}

}  // namespace novalik
