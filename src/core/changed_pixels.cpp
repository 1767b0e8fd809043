// Which window pixels a present repaints: changed pixels as scaled blocks grouped by colour.
#include "core/changed_pixels.hpp"

#include <algorithm>
#include <bit>
#include <cstring>

namespace novalik {

namespace {

static_assert(screen_width % 8 == 0, "rows are whole words of eight pixels");

// Eight palette indices (each below 16) as eight four-bit fields, the first lowest.
std::uint32_t pack_eight(const std::uint8_t* pixels) {
  std::uint64_t v = 0;
  std::memcpy(&v, pixels, 8);
  // Little-endian: byte i holds pixel i. Each step halves the width of the fields.
  v = (v | (v >> 4)) & 0x00FF00FF00FF00FFULL;
  v = (v | (v >> 8)) & 0x0000FFFF0000FFFFULL;
  v = (v | (v >> 16)) & 0x00000000FFFFFFFFULL;
  return static_cast<std::uint32_t>(v);
}

std::uint8_t nibble(const std::uint32_t* row, int x) {
  return static_cast<std::uint8_t>((row[x / 8] >> (4 * (x % 8))) & 15U);
}

void set_nibble(std::uint32_t* row, int x, std::uint8_t colour) {
  const int shift = 4 * (x % 8);
  row[x / 8] = (row[x / 8] & ~(15U << shift)) | (static_cast<std::uint32_t>(colour & 15) << shift);
}

// The first block from `from` on whose mark is `set`; blocks_x when there is none.
int next_block(const std::uint64_t* words, int from, bool set) {
  for (int b = from; b < Framebuffer::blocks_x;) {
    std::uint64_t word = words[b / 64];
    if (!set) word = ~word;
    word >>= b % 64;
    if (word != 0) return std::min(Framebuffer::blocks_x, b + std::countr_zero(word));
    b = (b / 64 + 1) * 64;
  }
  return Framebuffer::blocks_x;
}

}  // namespace

void ChangedPixels::shown_all(const Framebuffer& screen) {
  const std::uint8_t* pixels = screen.row(0);
  for (std::size_t w = 0; w < shown_.size(); ++w) shown_[w] = pack_eight(pixels + w * 8);
}

int ChangedPixels::collect(const Framebuffer& screen, const VisibleArea& visible, Placement at) {
  for (auto& rects : by_colour_) rects.clear();
  const auto s = static_cast<std::uint16_t>(at.scale);
  int count = 0;
  for (int y = visible.y0; y < visible.y1; ++y) {
    const std::uint64_t* blocks = screen.changed_blocks(y);
    const std::uint8_t* now = screen.row(y);
    std::uint32_t* was = shown_.data() + static_cast<std::ptrdiff_t>(y) * (screen_width / 8);
    // Each run of blocks the drawing marked in this row, clipped to what the window shows.
    for (int b = next_block(blocks, 0, true); b < Framebuffer::blocks_x;) {
      const int b_end = next_block(blocks, b, false);
      const int start = std::max(b * Framebuffer::block_size, visible.x0);
      const int end = std::min(b_end * Framebuffer::block_size, visible.x1);
      b = next_block(blocks, b_end, true);
      for (int x = start; x < end;) {
        // Drawn over is not always changed (a star erased and drawn again): eight pixels are
        // compared at once.
        if ((x & 7) == 0 && x + 8 <= end && pack_eight(now + x) == was[x / 8]) {
          x += 8;
          continue;
        }
        if (now[x] == nibble(was, x)) {
          ++x;
          continue;
        }
        // One block for a run of changed pixels of one colour: a line or a row of text is a
        // few blocks, not one a pixel.
        const std::uint8_t colour = now[x];
        const int first = x;
        while (x < end && now[x] == colour && nibble(was, x) != colour) set_nibble(was, x++, colour);
        by_colour_[colour & 15].push_back({static_cast<std::int16_t>(at.origin_x + first * at.scale),
                                           static_cast<std::int16_t>(at.origin_y + y * at.scale),
                                           static_cast<std::uint16_t>((x - first) * at.scale), s});
        ++count;
      }
    }
  }
  return count;
}

}  // namespace novalik
