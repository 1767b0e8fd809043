// The screen's own writes and the record of what they changed, which presents take.
#include <algorithm>
#include <bit>
#include <cassert>

#include "core/framebuffer.hpp"

namespace novalik {

void Framebuffer::write_row(int first, const std::uint8_t* colours, int count) {
  assert(std::all_of(colours, colours + count, [](std::uint8_t c) { return c <= 15; }) &&
         "put_row: pass colours through draw_colour");
  write_run(first, count, [colours](int k) { return colours[k]; });
}

Framebuffer::TileMap Framebuffer::dirty_tiles() const {
  TileMap tiles{};
  if (all_dirty_) {
    for (TileRow& row : tiles) {
      for (int tx = 0; tx < tiles_x; ++tx) row[static_cast<std::size_t>(tx / 64)] |= std::uint64_t{1} << (tx % 64);
    }
    return tiles;
  }
  for (const FirstWrite& w : first_writes()) {
    const int tx = static_cast<int>(w.index() % screen_width) / tile_size;
    const int ty = static_cast<int>(w.index() / screen_width) / tile_size;
    tiles[static_cast<std::size_t>(ty)][static_cast<std::size_t>(tx / 64)] |= std::uint64_t{1} << (tx % 64);
  }
  return tiles;
}

bool Framebuffer::tile_dirty(int tx, int ty) const {
  return ((dirty_tiles()[static_cast<std::size_t>(ty)][static_cast<std::size_t>(tx / 64)] >> (tx % 64)) & 1) != 0;
}

int Framebuffer::dirty_count() const {
  int count = 0;
  for (const TileRow& row : dirty_tiles()) {
    for (const std::uint64_t word : row) count += std::popcount(word);
  }
  return count;
}

void Framebuffer::fill(std::uint8_t colour) {
  assert(colour <= 15 && "fill: pass colours through draw_colour");
  pixels_.fill(colour);
  all_dirty_ = true;
}

void Framebuffer::clear_dirty() {
  // A frame's few hundred writes clear their own words: short of the cap every mark has its
  // write, so a word holds no other's. Past the cap, or after many, all at once.
  if (first_count_ >= max_first_writes / 8 || all_dirty_) {
    drawn_.fill(0);
  } else {
    for (const FirstWrite& w : first_writes()) drawn_[w.index() / 64] = 0;
  }
  first_count_ = 0;
  all_dirty_ = false;
}

}  // namespace novalik
