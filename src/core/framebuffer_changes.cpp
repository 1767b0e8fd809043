// The screen's own writes and the record of what they changed, which presents take.
#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "core/framebuffer.hpp"

namespace novalik {

void Framebuffer::put_span(int y, int x_first, int x_last, std::uint8_t colour) {
  assert(y >= 0 && y < screen_height && x_first >= 0 && x_first <= x_last && x_last < screen_width &&
         "put_span: clip the run to the screen first");
  assert(colour <= 15 && "put_span: pass colours through draw_colour");
  mark_blocks(y, x_first, x_last);
  std::memset(pixels_.data() + index(x_first, y), colour, static_cast<std::size_t>(x_last) - x_first + 1);
}

void Framebuffer::put_row(int x, int y, const std::uint8_t* colours, int count) {
  assert(y >= 0 && y < screen_height && x >= 0 && count > 0 && x + count <= screen_width &&
         "put_row: clip the row to the screen first");
  assert(std::all_of(colours, colours + count, [](std::uint8_t c) { return c <= 15; }) &&
         "put_row: pass colours through draw_colour");
  mark_blocks(y, x, x + count - 1);
  std::memcpy(pixels_.data() + index(x, y), colours, static_cast<std::size_t>(count));
}

void Framebuffer::mark_blocks(int y, int x_first, int x_last) {
  for (int b = x_first / block_size; b <= x_last / block_size; ++b) mark_block(y, b);
}

void Framebuffer::keep_before(int y, int b) {
  if (before_.size() >= max_blocks_before) {
    before_lost_ = true;
    return;
  }
  if (before_.capacity() == 0) before_.reserve(max_blocks_before / 4);
  BlockBefore& kept = before_.emplace_back();
  kept.y = static_cast<std::uint16_t>(y);
  kept.block = static_cast<std::uint16_t>(b);
  std::memcpy(kept.pixels.data(), pixels_.data() + index(b * block_size, y), block_size);
}

Framebuffer::TileRow Framebuffer::dirty_tiles(int ty) const {
  TileRow tiles{};
  for (int y = ty * tile_size; y < (ty + 1) * tile_size; ++y) {
    const std::uint64_t* blocks = changed_blocks(y);
    for (int w = 0; w < block_words; ++w) tiles[static_cast<std::size_t>(w)] |= blocks[w];
  }
  return tiles;
}

int Framebuffer::dirty_count() const {
  int count = 0;
  for (int ty = 0; ty < tiles_y; ++ty) {
    for (const std::uint64_t word : dirty_tiles(ty)) count += std::popcount(word);
  }
  return count;
}

void Framebuffer::fill(std::uint8_t colour) {
  assert(colour <= 15 && "fill: pass colours through draw_colour");
  pixels_.fill(colour);
  all_dirty_ = true;
}

void Framebuffer::clear_dirty() {
  blocks_.fill(0);
  before_.clear();
  before_lost_ = false;
  all_dirty_ = false;
}

}  // namespace novalik
