// Which parts of the screen a present sends: changed tiles merged along each tile row.
#include "core/dirty_rects.hpp"

#include <algorithm>
#include <bit>

namespace novalik {

// Takes one snapshot of the changed tiles, counts its set bits over the whole screen, then scans
// the visible tile rows for runs and clips each to pixels.
int dirty_rects(const Framebuffer& screen, const VisibleArea& visible, std::vector<ScreenRect>& out, int join_gap) {
  out.clear();
  constexpr int t = Framebuffer::tile_size;
  const Framebuffer::TileMap tiles = screen.dirty_tiles();
  int changed = 0;
  for (const Framebuffer::TileRow& row : tiles) {
    for (const std::uint64_t word : row) changed += std::popcount(word);
  }
  for (int ty = visible.y0 / t; ty < Framebuffer::tiles_y && ty * t < visible.y1; ++ty) {
    const Framebuffer::TileRow& row = tiles[static_cast<std::size_t>(ty)];
    const auto dirty = [&row](int tx) { return ((row[static_cast<std::size_t>(tx / 64)] >> (tx % 64)) & 1) != 0; };
    for (int tx = 0; tx < Framebuffer::tiles_x;) {
      if (!dirty(tx)) {
        ++tx;
        continue;
      }
      const int first = tx;
      // With a `join_gap` of 1 and tiles 3 and 5 changed, this stops at `tx` 8 and the step back
      // leaves 6: pixels 24..47.
      for (int clean = 0; tx < Framebuffer::tiles_x && clean <= join_gap; ++tx) clean = dirty(tx) ? 0 : clean + 1;
      // Back over the clean tiles the run ended on.
      while (!dirty(tx - 1)) --tx;
      const int x = std::max(first * t, visible.x0);
      const int w = std::min(tx * t, visible.x1) - x;
      // A run beside the visible columns gets no positive width; `tx` is already past it, so the
      // scan still moves on.
      if (w <= 0) continue;
      const int top = std::max(ty * t, visible.y0);
      const int h = std::min(ty * t + t, visible.y1) - top;
      out.push_back({x, top, w, h});
    }
  }
  return changed;
}

}  // namespace novalik
