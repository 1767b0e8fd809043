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
  record_run(index(x_first, y), index(x_last, y));
  std::memset(pixels_.data() + index(x_first, y), colour, static_cast<std::size_t>(x_last) - x_first + 1);
}

void Framebuffer::put_row(int x, int y, const std::uint8_t* colours, int count) {
  assert(y >= 0 && y < screen_height && x >= 0 && count > 0 && x + count <= screen_width &&
         "put_row: clip the row to the screen first");
  assert(std::all_of(colours, colours + count, [](std::uint8_t c) { return c <= 15; }) &&
         "put_row: pass colours through draw_colour");
  record_run(index(x, y), index(x + count - 1, y));
  std::memcpy(pixels_.data() + index(x, y), colours, static_cast<std::size_t>(count));
}

void Framebuffer::record_run(int first, int last) {
  // A word of the drawn bits at a time: a run over pixels already drawn this frame costs a
  // test, not a visit each.
  for (int w = first / 64; w <= last / 64; ++w) {
    const int lo = std::max(first, w * 64) - w * 64;
    const int hi = std::min(last, w * 64 + 63) - w * 64;
    const std::uint64_t run = (~std::uint64_t{0} >> (63 - hi + lo)) << lo;
    std::uint64_t& word = drawn_[static_cast<std::size_t>(w)];
    for (std::uint64_t fresh = run & ~word; fresh != 0; fresh &= fresh - 1) record(w * 64 + std::countr_zero(fresh));
    word |= run;
  }
}

Framebuffer::TileMap Framebuffer::dirty_tiles() const {
  TileMap tiles{};
  if (all_dirty_) {
    for (TileRow& row : tiles) {
      for (int tx = 0; tx < tiles_x; ++tx) row[static_cast<std::size_t>(tx / 64)] |= std::uint64_t{1} << (tx % 64);
    }
    return tiles;
  }
  for (const FirstWrite& w : first_writes_) {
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
  // A frame's few hundred writes clear their own bits; past the cap some bits have no write.
  if (first_writes_.size() >= max_first_writes / 8 || all_dirty_) {
    drawn_.fill(0);
  } else {
    for (const FirstWrite& w : first_writes_) drawn_[w.index() / 64] &= ~(std::uint64_t{1} << (w.index() % 64));
  }
  first_writes_.clear();
  all_dirty_ = false;
}

}  // namespace novalik
